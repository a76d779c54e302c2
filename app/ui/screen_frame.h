#pragma once

#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

class Screen;

// A screen inside its title bar: back control, the screen's leading widget, its title and its
// trailing widgets. A screen with no title, no back control and no title-bar widgets shows no bar.
class ScreenFrame final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenFrame)

public:
    explicit ScreenFrame(Screen* screen, QWidget* parent = nullptr);

    Screen* screen() const { return content; }
    void setBackVisible(bool visible);
    // Puts the keyboard into the screen: its initial control, or the screen itself.
    void focusScreen();
    // Keeps the control that had focus when another screen covers this one, so that the cashier
    // carries on where they were once it is uncovered.
    void rememberFocus();
    void restoreFocus();

Q_SIGNALS:
    void backRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    void _pointBack();
    void _showTitle();
    void _updateTitleBar();

    Screen* content;
    QWidget* titleBar;
    QToolButton* backButton;
    QLabel* titleLabel;
    QShortcut* escapeKey;
    const QList<QKeySequence> backKeys{QKeySequence(Qt::Key_Escape)};
    bool hasTitleBarWidgets = false;
    QPointer<QWidget> focused;
};

#pragma once

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The side menu: a panel that slides in over the side of its parent where reading starts (the left, or
// the right in a language written right to left), above a shade that covers the rest. A click on the
// shade, or Escape, dismisses it; choosing an entry closes it before the entry's signal is emitted.
// While it is open the keyboard stays in it: the arrow keys, Tab, Home and End move between the entries
// and Enter or Space chooses one; on closing the keyboard goes back to where it was.
class SideDrawer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SideDrawer)

public:
    explicit SideDrawer(QWidget* parent);

    // `reason` tells how it was opened: from the keyboard, the entry that has the keyboard shows it.
    void open(Qt::FocusReason reason = Qt::PopupFocusReason);
    void dismiss();
    bool isOpen() const { return isVisible(); }

    void setPaymentEntries(bool paymentsShown, bool confirmPaymentShown);
    void setEnrollmentCodeEntry(bool shown);

Q_SIGNALS:
    void paymentsChosen();
    void confirmPaymentChosen();
    void enrollmentCodeChosen();
    void activityChosen();
    void configureChosen();
    void logOutChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* _buildHeader();
    QPushButton* _addEntry(const QString& objectName, QIcon icon, void (SideDrawer::*chosen)());
    void _retranslate();
    void _fitParent();
    int _restingX() const;
    QList<QPushButton*> _shownEntries() const;
    void _moveFocus(int key, QPushButton* from);

    QFrame* panel;
    QLabel* header = nullptr;
    QPushButton* paymentsEntry = nullptr;
    QPushButton* confirmPaymentEntry = nullptr;
    QPushButton* enrollmentCodeEntry = nullptr;
    QPushButton* configureEntry = nullptr;
    QPushButton* activityEntry = nullptr;
    QPushButton* logOutEntry = nullptr;
    QList<QPushButton*> entries;
    QPropertyAnimation slide;
    // Where the keyboard was before the menu opened.
    QPointer<QWidget> focusedBefore;
};

#pragma once

#include <QLabel>
#include <QTimer>
#include <chrono>

// The transient message bar: a label laid over the bottom of a window, hidden again after a while.
// One per window; a newer message replaces the one shown.
class MessageBar final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBar)

public:
    // The window's bar, created on first use.
    static MessageBar* of(QWidget* window);

    void showText(const QString& text, std::chrono::milliseconds duration);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MessageBar(QWidget* window);
    void _place();

    QTimer hideTimer;
};

#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// Tells when nobody has used the counter for a while: every key press, click, wheel turn, touch or
// pointer move anywhere in the application starts the wait again. Watches the whole application from
// the moment it is made; emits idle() once per quiet period while started.
class IdleWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IdleWatch)

public:
    explicit IdleWatch(QObject* parent = nullptr);
    ~IdleWatch() override;

    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const { return quiet.intervalAsDuration(); }

    // Starts waiting from now; stop() waits no more until the next start().
    void start();
    void stop();
    bool isRunning() const { return quiet.isActive(); }
    // How long until idle() while running; negative when not running.
    std::chrono::milliseconds remainingTime() const { return quiet.remainingTimeAsDuration(); }

Q_SIGNALS:
    void idle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer quiet;
};

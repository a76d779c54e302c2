#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

// Ends the event loop on SIGTERM and SIGINT. The handler only writes a byte to a socket pair; the
// quit itself happens on the event loop, where it is safe.
class SignalQuitter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignalQuitter)

public:
    explicit SignalQuitter(QObject* parent = nullptr);
    ~SignalQuitter() override;

private:
    void _onSignal();

    std::unique_ptr<QSocketNotifier> notifier;
};

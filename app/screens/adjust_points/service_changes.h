#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

// What the Adjust points screen changed on the service. The screen, its running change and its opener
// share it, so that the opener learns of every change, even of one that ends after the screen closed.
class ServiceChanges final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceChanges)

public:
    ServiceChanges() = default;

    // True once the service has accepted any request that changes it (a redemption or a points change).
    bool anyMade() const { return made; }

    // What the opener should tell the cashier once the screen is gone: how a change whose reply was lost
    // turned out. Empty when there is nothing to tell.
    const QString& notice() const { return noticeText; }

    // True once the cashier kept a change that was not sent, to go out when the service answers again.
    bool keptForLater() const { return kept; }

    // Completes once no change is running.
    QCoro::Task<> settled();

Q_SIGNALS:
    void changeEnded();

private:
    friend class AdjustPointsScreen;
    void _begin() { running = true; }
    void _recordChange() { made = true; }
    void _end();
    void _setNotice(const QString& text) { noticeText = text; }
    void _keep() { kept = true; }

    QString noticeText;
    bool made = false;
    bool kept = false;
    bool running = false;
};

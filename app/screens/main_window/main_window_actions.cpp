#include "api/api.h"
#include "failure/failure.h"
#include "screens/adjust_points/adjust_points_screen.h"
#include "screens/main_window/main_window.h"
#include "screens/search/search_screen.h"
#include "flows/waiting_changes.h"
#include "ui/feedback.h"
#include "ui/navigator.h"

#include <QLineEdit>
#include <QPointer>

namespace {
constexpr int addPoints = 1;
constexpr int removePoints = -1;
} // namespace

void MainWindow::_onSearchTextChanged()
{
    _clearCustomer();
    rewardList.clear();
    purchaseList.clear();
    _redraw();
}

QCoro::Task<> MainWindow::_doSearch(QString text)
{
    if (text.isEmpty())
        co_return;
    // The next scan or typed search replaces this one.
    searchField->selectAll();
    const CashierFlow flow(*this);
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    try {
        // Should the text be a member's identifier, the requests of the load that follows find their
        // connections open.
        service->prepareConnections(memberRequests);
        const std::optional<Json> record = co_await service->customer(text);
        if (!self || !isOpen())
            co_return;
        // The record just fetched is the one the load would fetch again.
        if (record && record->is_object() && record->contains("customerid")) {
            // The cashier's choice is newer than a selection the till made meanwhile.
            tillSelectionDue = false;
            co_await _loadCustomerData(text, false, record);
            co_return;
        }
        const std::optional<QString> chosen = co_await _showSearchWindow(text);
        if (!self || !isOpen() || !chosen || chosen->isEmpty())
            co_return;
        searchField->setText(*chosen);
        searchField->selectAll();
        _redraw();
        tillSelectionDue = false;
        co_await _loadCustomerData(*chosen, false);
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(tr("Couldn't load customer data: ") + displayText(error));
    }
}

QCoro::Task<std::optional<QString>> MainWindow::_showSearchWindow(QString text)
{
    Navigator* screens = navigator();
    if (!screens)
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await screens->push(new SearchScreen(text, api));
    if (!result || result->typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return result->toString();
}

QCoro::Task<> MainWindow::_redeemReward(RewardAvailable reward)
{
    if (!shownCustomer.isEnrollable() || !shownCustomer.isEnrolled())
        co_return;
    // Named first: g++ 12 destroys temporaries made inside a co_await expression twice.
    const QString reason = QStringLiteral("Redeeming: ") + reward.title();
    const QString points = QString::number(reward.points());
    const std::optional<QString> messageId = reward.messageid();
    const ChangeOrigin origin{reward.title(), std::nullopt};
    co_await _openAdjustPoints(reason, points, removePoints, messageId, origin);
}

QCoro::Task<> MainWindow::_adjustPoints()
{
    if (shownCustomer.fullName().isEmpty() || !shownCustomer.isEnrolled())
        co_return;
    const QString noReason;
    const QString points = QStringLiteral("10");
    const std::optional<QString> noMessage;
    const ChangeOrigin noOrigin;
    co_await _openAdjustPoints(noReason, points, addPoints, noMessage, noOrigin);
}

// The customer is reloaded whenever the screen changed anything on the service, however it was left: a
// reward redeemed before a failed points change is gone from the service and must leave the list.
QCoro::Task<> MainWindow::_openAdjustPoints(QString reason, QString points, int direction,
                                            std::optional<QString> messageId, ChangeOrigin origin)
{
    Navigator* screens = navigator();
    const Customer target = shownCustomer;
    if (!screens)
        co_return;
    const CashierFlow flow(*this);
    QPointer self(this);
    auto* screen = new AdjustPointsScreen(target, reason, points, target.points().value_or(0), direction,
                                          std::move(messageId), std::move(origin), journalStore);
    const std::shared_ptr<ServiceChanges> changes = screen->changes();
    const std::optional<QVariant> result = co_await screens->push(screen);
    co_await changes->settled();
    if (self && isOpen() && !changes->notice().isEmpty())
        showMessageBar(this, changes->notice());
    if (self && changes->keptForLater() && waitingSender)
        waitingSender->start();
    const std::optional<QString> customerId = target.customerid();
    if (!self || !isOpen() || (!isTrue(result) && !changes->anyMade()) || !customerId)
        co_return;
    co_await _reloadAfterChange(*customerId);
}

QCoro::Task<> MainWindow::_reloadAfterChange(QString customerId)
{
    QPointer self(this);
    try {
        co_await _loadCustomerData(customerId, false);
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(tr("Could not load customer data: ") + displayText(error));
    }
}

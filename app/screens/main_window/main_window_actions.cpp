#include "api/api.h"
#include "api/failure.h"
#include "screens/adjust_points/adjust_points_screen.h"
#include "screens/main_window/main_window.h"
#include "screens/search/search_screen.h"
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
            co_await _loadCustomerData(text, false, record);
            co_return;
        }
        const std::optional<QString> chosen = co_await _showSearchWindow(text);
        if (!self || !isOpen() || !chosen || chosen->isEmpty())
            co_return;
        searchField->setText(*chosen);
        _redraw();
        co_await _loadCustomerData(*chosen, false);
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(QStringLiteral("Couldn't load customer data: ") + displayText(error));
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
    Navigator* screens = navigator();
    if (!screens)
        co_return;
    QPointer self(this);
    const Customer target = shownCustomer;
    const std::optional<QVariant> result = co_await screens->push(new AdjustPointsScreen(
        target, QStringLiteral("Redeeming: ") + reward.title(), QString::number(reward.points()),
        target.points().value_or(0), removePoints, reward.messageid()));
    if (!self || !isOpen() || !isTrue(result))
        co_return;
    co_await _reloadAfterChange(*target.customerid());
}

QCoro::Task<> MainWindow::_adjustPoints()
{
    if (shownCustomer.fullName().isEmpty() || !shownCustomer.isEnrolled())
        co_return;
    Navigator* screens = navigator();
    if (!screens)
        co_return;
    QPointer self(this);
    const Customer target = shownCustomer;
    const std::optional<QVariant> result = co_await screens->push(new AdjustPointsScreen(
        target, QString(), QStringLiteral("10"), target.points().value_or(0), addPoints, std::nullopt));
    if (!self || !isOpen() || !isTrue(result) || !target.customerid())
        co_return;
    co_await _reloadAfterChange(*target.customerid());
}

QCoro::Task<> MainWindow::_reloadAfterChange(QString customerId)
{
    QPointer self(this);
    try {
        co_await _loadCustomerData(customerId, false);
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(QStringLiteral("Could not load customer data: ") + displayText(error));
    }
}

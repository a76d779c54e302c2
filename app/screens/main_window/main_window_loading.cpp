#include "api/api.h"
#include "api/failure.h"
#include "pos_integration/pos_integration.h"
#include "screens/main_window/available_rewards.h"
#include "screens/main_window/main_window.h"
#include "ui/feedback.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// The customer record, taken out of a "customer" member when the service wrapped it in one.
Json unwrapCustomer(Json record)
{
    if (!record.is_object())
        return record;
    const auto wrapped = record.find("customer");
    if (wrapped == record.end())
        return record;
    if (!wrapped->is_object())
        throw MalformedReply(
            QStringLiteral("The member \"customer\" of the customer record is not an object"));
    return Json(*wrapped);
}

} // namespace

void MainWindow::_loadInitialData()
{
    _clearCustomer();
    _redraw();
}

void MainWindow::_clearCustomer()
{
    ++loadGeneration;
    shownCustomer = Customer();
}

QCoro::Task<> MainWindow::_checkPaymentsEnabled()
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    bool enabled = false;
    try {
        enabled = co_await service->paymentEnabled() == QStringLiteral("true");
    } catch (...) {
        enabled = false;
    }
    if (!self || !isOpen())
        co_return;
    paymentsEnabled = enabled;
    _redraw();
}

bool MainWindow::_isCurrentLoad(quint64 generation) const
{
    return isOpen() && generation == loadGeneration;
}

QCoro::Task<> MainWindow::_loadCustomerData(QString customerId, bool fromPOS)
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    const quint64 generation = ++loadGeneration;
    try {
        std::optional<Json> answer = co_await service->customer(customerId);
        if (!self || !_isCurrentLoad(generation) || !answer)
            co_return;
        Json record = unwrapCustomer(std::move(*answer));
        shownCustomer = Customer::fromJson(record, fromPOS);
        _redraw();

        if (!shownCustomer.isEnrolled()) {
            rewardList.clear();
            purchaseList.clear();
            _redraw();
            co_return;
        }
        const QString accountId = *shownCustomer.accountid();
        std::optional<qint64> balance;
        try {
            balance = co_await service->points(accountId);
        } catch (...) {
            // The points in the customer record serve instead, without a message.
        }
        if (!self || !_isCurrentLoad(generation))
            co_return;
        if (balance) {
            record["points"] = *balance;
            shownCustomer = Customer::fromJson(record, fromPOS);
            _redraw();
        }
        co_await _populateRewards(accountId, balance ? *balance : shownCustomer.points().value_or(0));
        if (!self || !_isCurrentLoad(generation))
            co_return;
        co_await _populateInterestingPurchases(accountId);
    } catch (const std::exception& error) {
        if (self && _isCurrentLoad(generation))
            _showErrorMessage(QStringLiteral("Error loading customer data: ") + displayText(error));
    }
}

QCoro::Task<> MainWindow::_populateRewards(QString accountId, qint64 balance)
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    const quint64 generation = loadGeneration;
    try {
        const std::optional<Json> redeemable = co_await service->redeemable(accountId);
        if (!self || !_isCurrentLoad(generation))
            co_return;
        std::vector<RewardAvailable> result = redeemableRewards(redeemable);
        const Json catalogue = co_await service->rewards();
        if (!self || !_isCurrentLoad(generation))
            co_return;
        appendCoveredCatalogue(result, catalogue, balance);
        rewardList = std::move(result);
        _redraw();
    } catch (const std::exception& error) {
        if (self && _isCurrentLoad(generation))
            _showErrorMessage(QStringLiteral("Error loading rewards: ") + displayText(error));
    }
}

QCoro::Task<> MainWindow::_populateInterestingPurchases(QString accountId)
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    const quint64 generation = loadGeneration;
    try {
        const std::optional<Json> purchases = co_await service->interestingPurchases(accountId);
        if (!self || !_isCurrentLoad(generation) || !purchases)
            co_return;
        std::vector<InterestingPurchase> result;
        for (const Json& item : *purchases)
            result.push_back(InterestingPurchase::fromJson(item));
        purchaseList = std::move(result);
        _redraw();
    } catch (const std::exception& error) {
        if (self && _isCurrentLoad(generation))
            _showErrorMessage(displayText(error));
    }
}

QCoro::Task<> MainWindow::refreshPOS()
{
    QPointer self(this);
    try {
        const std::optional<QString> customerId = co_await _getCustomerIdFromPOS();
        if (!self || !isOpen() || !customerId || customerId->isEmpty())
            co_return;
        const quint64 generation = loadGeneration + 1;
        co_await _loadCustomerData(*customerId, true);
        // A newer load has taken the screen: the identifier would no longer match it.
        if (!self || !_isCurrentLoad(generation))
            co_return;
        searchField->setText(*customerId);
        _redraw();
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(QStringLiteral("Couldn't load customer information: ") + displayText(error));
    }
}

QCoro::Task<std::optional<QString>> MainWindow::_getCustomerIdFromPOS()
{
    co_return co_await POSIntegration::getCustomerID();
}

void MainWindow::_showErrorMessage(const QString& message)
{
    if (isOpen())
        showErrorBox(this, message);
}

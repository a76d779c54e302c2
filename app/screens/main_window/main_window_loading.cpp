/*
 * Loads a customer by identifier, or the one selected at the till, and redraws the window as each
 * part arrives. Load numbers decide who may draw: lastLoad is the last number given out, shownLoad
 * the one on screen. _loadCustomerData takes a number, shows the record and then fetches points,
 * rewards and purchases side by side, telling the till link and the journal on the way. After a
 * wait each step checks its number again, so a slow answer cannot replace a newer customer.
 */
#include "api/api.h"
#include "failure/failure.h"
#include "pos_integration/pos_integration.h"
#include "screens/main_window/available_rewards.h"
#include "screens/main_window/customer_record.h"
#include "screens/main_window/main_window.h"
#include "ui/feedback.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

void MainWindow::_loadInitialData()
{
    _clearCustomer();
    _redraw();
}

void MainWindow::_clearCustomer()
{
    // Clearing takes a number of its own. If load 4 is running, both counters become 5, load 4
    // counts as overtaken and its answer is dropped.
    shownLoad = ++lastLoad;
    shownCustomer = Customer();
}

QCoro::Task<> MainWindow::_checkPaymentsEnabled()
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    bool enabled = false;
    try {
        // Only the exact text "true" turns payments on; any other answer or a failed request turns
        // them off.
        enabled = co_await service->paymentEnabled() == QStringLiteral("true");
    } catch (...) {
        enabled = false;
    }
    if (!self || !isOpen())
        co_return;
    paymentsEnabled = enabled;
    _redraw();
}

// Holds only once the load has put its record on screen, so it suits the steps after that point.
bool MainWindow::_isCurrentLoad(quint64 ticket) const
{
    return isOpen() && ticket == shownLoad;
}

// Also lets through a load that is not shown yet. With load 3 on screen, load 4 is not overtaken;
// once load 5 is shown, it is.
bool MainWindow::_isOvertaken(quint64 ticket) const
{
    return !isOpen() || shownLoad > ticket;
}

QCoro::Task<> MainWindow::_loadCustomerData(QString customerId, bool fromPOS, std::optional<Json> knownRecord)
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    const quint64 ticket = ++lastLoad;
    // Counted until its last step ends, however it ends.
    ++runningLoads;
    // The guard may run after the window is gone, so it goes through the QPointer.
    const auto counted = qScopeGuard([self] {
        if (self)
            --self->runningLoads;
    });
    try {
        std::optional<Json> answer = std::move(knownRecord);
        if (!answer) {
            service->prepareConnections(memberRequests);
            answer = co_await service->customer(customerId);
        }
        // Without a record the screen stays as it was, and no message is shown.
        if (!self || _isOvertaken(ticket) || !answer)
            co_return;
        Json record = unwrapCustomer(std::move(*answer));
        // The till may have cleared or changed its selection while the customer was on the way.
        shownCustomer = Customer::fromJson(record, fromPOS && _stillFromPOS(customerId));
        // From here on _isCurrentLoad accepts this ticket, which the steps below rely on.
        shownLoad = ticket;
        _redraw();

        if (!shownCustomer.isEnrolled()) {
            // Without an enrolled account there is nothing to fetch, so the lists of the customer
            // shown before are emptied.
            rewardList.clear();
            purchaseList.clear();
            _redraw();
            _tellTillBalance(customerId);
            _reconcileJournal(ticket, shownCustomer, std::nullopt);
            co_return;
        }
        const QString accountId = *shownCustomer.accountid();
        const qint64 recordPoints = shownCustomer.points().value_or(0);
        // None of these needs another's answer: all go out at once, and each part of the screen is
        // drawn as soon as what it shows has arrived.
        QCoro::Task<qint64> balanceRequest = service->points(accountId);
        // A QCoro task starts when it is called, not when it is awaited; the waits further down
        // only collect the answers.
        QCoro::Task<std::optional<Json>> redeemableRequest = service->redeemable(accountId);
        QCoro::Task<Json> catalogueRequest = service->rewards();
        QCoro::Task<std::optional<Json>> purchasesRequest = service->interestingPurchases(accountId);
        QCoro::Task<> purchases = _populateInterestingPurchases(ticket, std::move(purchasesRequest));

        std::optional<qint64> balance;
        try {
            balance = co_await balanceRequest;
        } catch (...) {
            // The points in the customer record serve instead, without a message.
        }
        // The window may have closed or moved on to another customer meanwhile; the requests still in
        // flight finish on their own.
        if (!self || !_isCurrentLoad(ticket))
            co_return;
        if (balance) {
            // The record is changed and parsed again, so the customer shown carries the fresh
            // balance, and the till's selection is looked up anew after the wait.
            record["points"] = *balance;
            shownCustomer = Customer::fromJson(record, fromPOS && _stillFromPOS(customerId));
            _redraw();
        }
        // Comes after the balance step because it reads the points from shownCustomer.
        _tellTillBalance(customerId);
        // Not awaited: settling open changes goes on by itself and does not hold up the rewards.
        _reconcileJournal(ticket, shownCustomer, balance);
        co_await _populateRewards(ticket, std::move(redeemableRequest), std::move(catalogueRequest),
                                  balance.value_or(recordPoints));
        // Awaited so that runningLoads still counts this load until the purchases are done.
        co_await purchases;
    } catch (const std::exception& error) {
        if (self && !_isOvertaken(ticket))
            _showErrorMessage(tr("Error loading customer data: ") + displayText(error));
    }
}

QCoro::Task<> MainWindow::_populateRewards(quint64 ticket, QCoro::Task<std::optional<Json>> redeemable,
                                           QCoro::Task<Json> catalogue, qint64 balance)
{
    QPointer self(this);
    try {
        // Both answers are needed before anything is replaced; if either request fails, the list
        // on screen stays as it is.
        const std::optional<Json> redeemableItems = co_await redeemable;
        const Json catalogueItems = co_await catalogue;
        if (!self || !_isCurrentLoad(ticket))
            co_return;
        std::vector<RewardAvailable> result = redeemableRewards(redeemableItems);
        appendCoveredCatalogue(result, catalogueItems, balance);
        rewardList = std::move(result);
        _redraw();
    } catch (const std::exception& error) {
        if (self && _isCurrentLoad(ticket))
            _showErrorMessage(tr("Error loading rewards: ") + displayText(error));
    }
}

QCoro::Task<> MainWindow::_populateInterestingPurchases(quint64 ticket,
                                                        QCoro::Task<std::optional<Json>> request)
{
    QPointer self(this);
    try {
        const std::optional<Json> purchases = co_await request;
        if (!self || !_isCurrentLoad(ticket) || !purchases)
            co_return;
        // Built aside, so an item that cannot be parsed leaves the shown list untouched.
        std::vector<InterestingPurchase> result;
        for (const Json& item : *purchases)
            result.push_back(InterestingPurchase::fromJson(item));
        purchaseList = std::move(result);
        _redraw();
    } catch (const std::exception& error) {
        if (self && _isCurrentLoad(ticket))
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
        // Foretells the number _loadCustomerData is about to take. That coroutine raises lastLoad
        // before its first wait, so with lastLoad at 7 its ticket is 8. Nothing may come between
        // these two lines that could start another load.
        const quint64 ticket = lastLoad + 1;
        co_await _loadCustomerData(*customerId, true);
        // A newer load has taken the screen: the identifier would no longer match it.
        if (!self || _isOvertaken(ticket))
            co_return;
        // A load that failed is not overtaken, so its identifier still reaches the field.
        searchField->setText(*customerId);
        searchField->selectAll();
        _redraw();
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(tr("Couldn't load customer information: ") + displayText(error));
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

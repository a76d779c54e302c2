/*
 * Follows up changes whose reply from the rewards service was lost, by reading the account again
 * and recording the verdict in the activity journal. _openJournal creates the store and the sender
 * of waiting changes; _startJournal then waits until the store is open before it prunes it and
 * starts the sender. A lost enrollment is checked with one or two reads, while entries still open
 * in the journal are judged against the account when a customer is loaded. The coroutines copy the
 * shared pointers they need before they wait, and test that the window still exists before they
 * touch it again.
 */
#include "api/api.h"
#include "failure/failure.h"
#include "journal/journal_thread.h"
#include "flows/read_back.h"
#include "screens/main_window/customer_record.h"
#include "screens/main_window/main_window.h"
#include "services/diagnostics.h"
#include "services/journal_upkeep.h"
#include "flows/waiting_changes.h"
#include "ui/feedback.h"

#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Whether the customer is a member now: nothing when the service cannot tell.
QCoro::Task<std::optional<bool>> isMember(std::shared_ptr<API> service, QString customerId, QString* failure)
{
    try {
        // An answer without a record counts as not a member. Only an exception gives the empty
        // result, and then the failure text has been filled in for the caller.
        const std::optional<Json> record = co_await service->customer(customerId);
        co_return record&& Customer::fromJson(unwrapCustomer(*record), false).isEnrolled();
    } catch (const std::exception& error) {
        *failure = displayText(error);
    }
    co_return std::nullopt;
}

} // namespace

// Must run before _startJournal, which dereferences the store. The settled signal is connected
// here, before start() is called there, so the first change to settle is already heard.
void MainWindow::_openJournal()
{
    journalStore = std::make_shared<JournalThread>();
    waitingSender = new WaitingChanges(api, journalStore, WaitingChanges::defaultRetryInterval, this);
    connect(waitingSender, &WaitingChanges::settled, this, &MainWindow::_onWaitingChangeSettled);
}

// A journal that cannot be opened costs the window nothing but the changes that need it, which the
// screens refuse; the cashier learns why once the window is shown.
QCoro::Task<> MainWindow::_startJournal()
{
    // The QPointer turns null if the window is destroyed during the wait, and the local copy of
    // the store keeps the journal alive until the wait ends.
    QPointer self(this);
    const std::shared_ptr<JournalThread> log = journalStore;
    std::optional<QString> failure;
    try {
        co_await log->opened();
    } catch (const std::exception& error) {
        failure = displayText(error);
    }
    // If the member no longer holds the store this call waited for, the result says nothing about
    // the current one and must not change it.
    if (!self || journalStore != log)
        co_return;
    if (failure) {
        // Kept because _requireJournal puts the reason into the error it throws once the store is
        // gone.
        journalFailure = *failure;
        journalStore.reset();
        // The member is null before the destructor runs, so a test such as the one in
        // _reconcileJournal cannot meet a dying sender.
        delete std::exchange(waitingSender, nullptr);
        _showErrorMessage(tr("The activity journal cannot be used: ") + journalFailure);
        co_return;
    }
    pruneJournal(api, log);
    waitingSender->start();
}

// Only the customer on screen is loaded again; a change settled for another customer alters
// nothing that is shown.
void MainWindow::_onWaitingChangeSettled(const JournalEntry& entry)
{
    const std::optional<QString> shown = shownCustomer.customerid();
    if (isOpen() && shown && *shown == entry.customerId)
        _reloadAfterChange(entry.customerId);
}

// Throws once opening has failed. A store that is still opening is returned as well, since the
// member is reset only after the failure is known.
std::shared_ptr<JournalThread> MainWindow::_requireJournal() const
{
    if (!journalStore)
        throw StorageError(tr("The activity journal cannot be used: ") + journalFailure);
    return journalStore;
}

// An enrolment whose reply was lost: the customer is a member now, or is not, or the service cannot
// tell. ENROLL is never offered again before the customer has been loaded afresh.
QCoro::Task<> MainWindow::_checkLostEnrollment(QString customerId, qint64 entryId, QString lostReply)
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    const std::shared_ptr<JournalThread> log = journalStore;
    showMessageBar(this, tr("The rewards service may have enrolled the customer. Checking…"));

    QString failure;
    std::optional<bool> member = co_await isMember(service, customerId, &failure);
    // An empty optional does not equal false, so only a clear "not a member" is asked again, not a
    // failed read.
    if (member == false) {
        // A slow service may still be opening the account.
        co_await pauseBeforeReadingAgain();
        // The second answer replaces the first: false followed by a failed read ends as Unknown,
        // not as NotAppliedAfterReadBack.
        member = co_await isMember(service, customerId, &failure);
    }
    const ChangeOutcome outcome = !member   ? ChangeOutcome::Unknown
                                  : *member ? ChangeOutcome::AppliedAfterReadBack
                                            : ChangeOutcome::NotAppliedAfterReadBack;
    // Written before the window is tested, so the entry is settled even when the window was closed
    // during the check.
    try {
        const auto write = [entryId, outcome](Journal& opened) { opened.settle(entryId, outcome); };
        if (log)
            co_await log->run(write);
    } catch (const StorageError& error) {
        diagnostic(QStringLiteral(">>> Could not update the activity journal: ") + error.displayText());
    }
    if (!self || !isOpen())
        co_return;

    // Clearing also takes a new load number, so an earlier load still on its way cannot bring the
    // old record back.
    if (!member) {
        _clearCustomer();
        _redraw();
        _showErrorMessage(tr("Enrollment may have succeeded: the rewards service's reply was lost (%1), and "
                             "the customer could not be checked: %2. Load the customer again before you "
                             "enroll again.")
                              .arg(lostReply, failure));
        co_return;
    }
    if (!*member) {
        _showErrorMessage(tr("Enrollment failed: the rewards service's reply was lost, and the customer is "
                             "still not a member. You can enroll again."));
        co_return;
    }
    _showErrorMessage(tr("The customer is enrolled, but the enrollment code was lost with the rewards "
                         "service's reply and cannot be printed. The customer collects points at this "
                         "counter as a member; for the mobile app, ask the rewards programme's support to "
                         "send the customer a new code."));
    // The record on screen predates the enrollment, so the customer is loaded again to appear as a
    // member.
    co_await _loadCustomerData(customerId, false);
}

namespace {

// What the account shows of an entry whose reply was lost: applied, not applied, or nothing when it cannot
// tell. `rewards` is the customer's redeemable list, when it was read.
std::optional<bool> judgeEntry(const JournalEntry& entry, const Customer& customer,
                               std::optional<qint64> balance,
                               const std::optional<std::optional<Json>>& rewards)
{
    switch (entry.kind) {
    case ChangeKind::Enrollment:
        return customer.isEnrolled();
    case ChangeKind::Redemption:
        // The outer optional is empty when the list was not read, which decides nothing. An empty
        // inner one is an answer and is passed on.
        if (!rewards)
            return std::nullopt;
        // A reward that is still offered is taken as not redeemed, one that has gone as redeemed.
        return !offersReward(*rewards, entry.messageId);
    case ChangeKind::Adjustment:
        break;
    }
    if (!balance || !entry.balanceBefore)
        return std::nullopt;
    // With 100 points before and a change of -30, a balance of 70 means applied and 100 means not
    // applied. Any other balance, such as 85, leaves the entry undecided, because something else
    // has moved the points.
    if (*balance == *entry.balanceBefore + entry.points)
        return true;
    if (*balance == *entry.balanceBefore)
        return false;
    return std::nullopt;
}

QString describeEntry(const JournalEntry& entry)
{
    const QLocale locale;
    switch (entry.kind) {
    case ChangeKind::Enrollment:
        return MainWindow::tr("the enrollment of %1").arg(entry.customerName);
    case ChangeKind::Redemption:
        return MainWindow::tr("the redemption of %1").arg(entry.rewardTitle);
    case ChangeKind::Adjustment:
        break;
    }
    // The locale writes the minus sign itself, so only the plus is added: 50 becomes +50.
    const QString points =
        (entry.points > 0 ? QStringLiteral("+") : QString()) + locale.toString(entry.points);
    // The three texts are filled in by one call, so a reason that happens to contain %3 is not
    // taken for a placeholder.
    return MainWindow::tr("%1 points (%2) of %3")
        .arg(points, entry.reason, locale.toString(entry.time.toLocalTime(), QLocale::ShortFormat));
}

} // namespace

// Changes whose reply was lost, also in an earlier run that was closed or killed while it waited, are
// settled by what the account shows now, and the cashier is told.
QCoro::Task<> MainWindow::_reconcileJournal(quint64 ticket, Customer customer, std::optional<qint64> balance)
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    const std::shared_ptr<JournalThread> log = journalStore;
    const QString customerId = customer.customerid().value_or(QString());
    if (!log || customerId.isEmpty())
        co_return;
    std::vector<JournalEntry> open;
    try {
        const auto read = [customerId](Journal& opened) { return opened.unsettled(customerId); };
        open = co_await log->run(read);
    } catch (const StorageError& error) {
        diagnostic(QStringLiteral("Could not read the activity journal: ") + error.displayText());
        co_return;
    }
    if (!self)
        co_return;
    // A waiting change being sent right now is pending until its own request ends.
    if (waitingSender && waitingSender->isSending())
        std::erase_if(open,
                      [](const JournalEntry& entry) { return entry.outcome == ChangeOutcome::Pending; });
    if (open.empty())
        co_return;

    std::optional<std::optional<Json>> rewards;
    const bool needsRewards = std::any_of(open.begin(), open.end(), [](const JournalEntry& entry) {
        return entry.kind == ChangeKind::Redemption;
    });
    // Asked for only when an open redemption needs it. Without an account, or when the request
    // fails, the list stays unread and judgeEntry leaves the redemptions undecided.
    if (needsRewards && customer.accountid()) {
        try {
            rewards = co_await service->redeemable(*customer.accountid());
        } catch (const std::exception& error) {
            diagnostic(QStringLiteral("Could not read the redeemable rewards back: ") + displayText(error));
        }
    }

    QStringList told;
    int stillUnknown = 0;
    for (const JournalEntry& entry : open) {
        const std::optional<bool> applied = judgeEntry(entry, customer, balance, rewards);
        if (!applied) {
            // Nothing is written for an undecided entry, so a later load can judge it again.
            ++stillUnknown;
            continue;
        }
        try {
            const ChangeOutcome outcome =
                *applied ? ChangeOutcome::AppliedAfterReadBack : ChangeOutcome::NotAppliedAfterReadBack;
            // Only an adjustment is judged by the balance, so only an adjustment records the
            // balance that was found.
            const std::optional<qint64> after = entry.kind == ChangeKind::Adjustment ? balance : std::nullopt;
            const auto write = [id = entry.id, outcome, after](Journal& opened) {
                opened.settle(id, outcome, after);
            };
            co_await log->run(write);
        } catch (const StorageError& error) {
            diagnostic(QStringLiteral("Could not update the activity journal: ") + error.displayText());
            // The cashier is not told of a verdict that could not be stored.
            continue;
        }
        told.append(*applied
                        ? tr("A change whose reply was lost was applied: %1.").arg(describeEntry(entry))
                        : tr("A change whose reply was lost was not applied: %1.").arg(describeEntry(entry)));
    }
    if (stillUnknown > 0)
        told.append(tr("Changes of this customer whose outcome is still unknown: %1. See Activity.")
                        .arg(QLocale().toString(stillUnknown)));
    // The entries are settled whatever the screen shows by now, but the message appears only while
    // the load that asked is still the one shown.
    if (self && _isCurrentLoad(ticket))
        showMessageBar(this, told.join(u'\n'), std::chrono::seconds(10));
}

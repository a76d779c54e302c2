#include "failure/failure.h"
#include "journal/journal_thread.h"
#include "screens/activity/activity_screen.h"
#include "screens/adjust_points/adjust_points_screen.h"
#include "screens/main_window/main_window.h"
#include "ui/navigator.h"

#include <QLineEdit>
#include <QPointer>

namespace {
constexpr int addPoints = 1;
constexpr int removePoints = -1;
} // namespace

QCoro::Task<> MainWindow::_showActivity()
{
    Navigator* screens = navigator();
    if (!screens)
        co_return;
    if (!journalStore) {
        _showErrorMessage(tr("The activity journal cannot be used: ") + journalFailure);
        co_return;
    }
    const CashierFlow flow(*this);
    QPointer self(this);
    const std::optional<QVariant> result = co_await screens->push(new ActivityScreen(journalStore, api));
    if (!self || !isOpen() || !result || result->metaType() != QMetaType::fromType<ReversalRequest>())
        co_return;
    co_await _reverseChange(result->value<ReversalRequest>().entryId);
}

// The reversal is an ordinary change on the Adjust points screen, which the cashier still confirms
// there: the opposite points, the original reason after "Reversal: ", and the link to the change it
// reverses, which the journal holds to once.
QCoro::Task<> MainWindow::_reverseChange(qint64 entryId)
{
    const CashierFlow flow(*this);
    QPointer self(this);
    const std::shared_ptr<JournalThread> changes = journalStore;
    if (!changes)
        co_return;
    std::optional<JournalEntry> original;
    std::optional<QString> failure;
    try {
        const auto read = [entryId](Journal& opened) {
            return opened.canReverse(entryId) ? opened.entry(entryId) : std::nullopt;
        };
        original = co_await changes->run(read);
    } catch (const std::exception& error) {
        failure = displayText(error);
    }
    if (!self || !isOpen())
        co_return;
    if (failure) {
        _showErrorMessage(tr("Couldn't reverse the change: %1").arg(*failure));
        co_return;
    }
    if (!original)
        co_return;
    tillSelectionDue = false;
    searchField->setText(original->customerId);
    searchField->selectAll();
    co_await _loadCustomerData(original->customerId, false);
    // A failed load has told the cashier why.
    if (!self || !isOpen() || shownCustomer.customerid() != original->customerId)
        co_return;
    if (!shownCustomer.isEnrolled()) {
        _showErrorMessage(tr("Couldn't reverse the change: the customer no longer has a rewards account."));
        co_return;
    }
    const qint64 points = original->points;
    // Counted without a sign first: the opposite of the lowest amount does not fit.
    const quint64 magnitude = points < 0 ? quint64(0) - quint64(points) : quint64(points);
    const QString reason = QStringLiteral("Reversal: ") + original->reason;
    const QString amount = QString::number(magnitude);
    const int direction = points > 0 ? removePoints : addPoints;
    const std::optional<QString> noMessage;
    const ChangeOrigin origin{QString(), entryId};
    co_await _openAdjustPoints(reason, amount, direction, noMessage, origin);
}

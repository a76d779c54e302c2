#include "api/failure.h"
#include "journal/journal.h"
#include "screens/main_window/main_window.h"
#include "services/journal_upkeep.h"
#include "services/waiting_changes.h"

// A journal that cannot be opened costs the window nothing but the changes that need it, which the
// screens refuse; the cashier learns why once the window is shown.
void MainWindow::_openJournal()
{
    try {
        journalStore = std::make_shared<Journal>();
    } catch (const std::exception& error) {
        journalFailure = displayText(error);
        return;
    }
    waitingSender = new WaitingChanges(api, journalStore, WaitingChanges::defaultRetryInterval, this);
    connect(waitingSender, &WaitingChanges::settled, this, &MainWindow::_onWaitingChangeSettled);
}

void MainWindow::_startJournal()
{
    if (!journalStore) {
        _showErrorMessage(tr("The activity journal cannot be used: ") + journalFailure);
        return;
    }
    pruneJournal(api, journalStore);
    waitingSender->start();
}

void MainWindow::_onWaitingChangeSettled(const JournalEntry& entry)
{
    const std::optional<QString> shown = shownCustomer.customerid();
    if (isOpen() && shown && *shown == entry.customerId)
        _reloadAfterChange(entry.customerId);
}

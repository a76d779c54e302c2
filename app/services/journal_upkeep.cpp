#include "services/journal_upkeep.h"

#include "api/api.h"
#include "failure/failure.h"
#include "journal/journal_thread.h"
#include "journal/retention.h"
#include "services/diagnostics.h"

#include <QDateTime>

namespace {

// A long backlog goes in slices, each its own transaction, so that a change the cashier sends meanwhile
// waits for one slice on the journal's thread, not for the whole backlog: deleting 500 entries from a
// year's journal took about 5 ms before the commit's sync.
constexpr int pruneSlice = 200;

} // namespace

QCoro::Task<> pruneJournal(std::shared_ptr<API> api, std::shared_ptr<JournalThread> journal)
{
    try {
        const QString setting = co_await api->journalRetentionDays();
        const int days = retentionDaysFrom(setting);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto slice = [days, now](Journal& opened) { return opened.prune(days, now, pruneSlice); };
        while (co_await journal->run(slice) == pruneSlice) {
        }
    } catch (const std::exception& error) {
        diagnostic(QStringLiteral("The activity journal was not pruned: ") + displayText(error));
    }
}

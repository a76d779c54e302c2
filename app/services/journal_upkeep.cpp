#include "services/journal_upkeep.h"

#include "api/api.h"
#include "api/failure.h"
#include "journal/journal.h"
#include "journal/retention.h"
#include "services/diagnostics.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <chrono>

namespace {

// About a frame's worth of deletions on a slow disk.
constexpr int pruneSlice = 500;
// Between slices the event loop handles what is due, drawing included.
constexpr std::chrono::milliseconds betweenSlices{0};

} // namespace

QCoro::Task<> pruneJournal(std::shared_ptr<API> api, std::shared_ptr<Journal> journal)
{
    try {
        const QString setting = co_await api->journalRetentionDays();
        const int days = retentionDaysFrom(setting);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        while (journal->prune(days, now, pruneSlice) == pruneSlice)
            co_await QCoro::sleepFor(betweenSlices);
    } catch (const std::exception& error) {
        diagnostic(QStringLiteral("The activity journal was not pruned: ") + displayText(error));
    }
}

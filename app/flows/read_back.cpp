/*
 * Decides whether a change whose reply was lost took effect, by reading the account at most twice.
 * readBack() accepts the first reading that gives a result, a failed one included; an unchanged
 * account is read again after a pause, and only a second unchanged reading counts as not applied.
 * With a message id the redeemable list decides, and the balance is merely reported.
 */
#include "flows/read_back.h"

#include "api/api.h"
#include "failure/failure.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace {

// One reading of the account: the verdict, or nothing when it is unchanged.
QCoro::Task<std::optional<ReadBack>> readOnce(const std::shared_ptr<API>& api, const QString& accountId,
                                              qint64 before, qint64 change,
                                              const std::optional<QString>& messageId)
{
    ReadBack result;
    try {
        result.balance = co_await api->points(accountId);
        if (messageId) {
            const std::optional<Json> rewards = co_await api->redeemable(accountId);
            if (offersReward(rewards, *messageId))
                co_return std::nullopt;
            result.verdict = ReadBack::Verdict::Applied;
            co_return result;
        }
    } catch (const std::exception& error) {
        // The verdict stays Uncertain, and readBack() does not read again. A balance read before
        // the list failed is kept.
        result.failure = displayText(error);
        co_return result;
    }
    // With 100 before and a change of -30, a balance of 100 gives nothing, 70 gives Applied and 90
    // stays Uncertain. A change of 0 would end here and never count as Applied.
    if (*result.balance == before)
        co_return std::nullopt;
    if (*result.balance == before + change)
        result.verdict = ReadBack::Verdict::Applied;
    co_return result;
}

} // namespace

bool offersReward(const std::optional<Json>& rewards, const QString& messageId)
{
    if (!rewards || !rewards->is_array())
        return false;
    for (const Json& reward : *rewards) {
        if (!reward.is_object())
            continue;
        const auto member = reward.find("messageid");
        // Comparing text forms lets an id match whether the service writes it as a number or a
        // string; a null id matches nothing.
        if (member != reward.end() && textForm(*member) == messageId)
            return true;
    }
    return false;
}

QCoro::Task<> pauseBeforeReadingAgain()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(readBackPause);
    co_await timer;
}

QCoro::Task<ReadBack> readBack(std::shared_ptr<API> api, QString accountId, qint64 before, qint64 change,
                               std::optional<QString> messageId)
{
    std::optional<ReadBack> first = co_await readOnce(api, accountId, before, change, messageId);
    if (first)
        co_return *first;
    co_await pauseBeforeReadingAgain();
    std::optional<ReadBack> second = co_await readOnce(api, accountId, before, change, messageId);
    if (second)
        co_return *second;
    ReadBack unchanged;
    unchanged.verdict = ReadBack::Verdict::NotApplied;
    // With a message id the balance was not compared and may have moved, so none is reported.
    if (!messageId)
        unchanged.balance = before;
    co_return unchanged;
}

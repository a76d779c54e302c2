/*
 * Gives tests a way to call the API by name and compare what comes back as plain text. Each small
 * coroutine calls one operation with fixed arguments and writes its result as a string; a table
 * maps names to these coroutines. outcomeOf() looks a name up, runs the coroutine to its end and
 * turns a thrown failure into text too, so results and failures share one string that
 * outcomeMatches() can judge.
 */
#include "operations.h"

#include "api_harness.h"
#include "support/task_runner.h"

#include <map>
#include <stdexcept>

namespace {

// An absent value becomes "none" without quotes, which differs from a JSON null, written as null,
// and from a JSON text, written with its quotes.
QString render(const std::optional<Json>& value)
{
    return value ? QString::fromStdString(value->dump()) : QStringLiteral("none");
}

// The pointer is taken by value so that the coroutine's frame shares ownership and the API
// outlives each suspension. The blank in the argument, like the & and + in others below, has to be
// escaped in a URL.
QCoro::Task<QString> customer(std::shared_ptr<API> api)
{
    co_return render(co_await api->customer(QStringLiteral("cust 7")));
}

QCoro::Task<QString> searchCustomer(std::shared_ptr<API> api)
{
    co_return render(co_await api->searchCustomer(QStringLiteral("a b&c")));
}

QCoro::Task<QString> points(std::shared_ptr<API> api)
{
    co_return QString::number(co_await api->points(QStringLiteral("acc1")));
}

QCoro::Task<QString> redeemable(std::shared_ptr<API> api)
{
    co_return render(co_await api->redeemable(QStringLiteral("acc1")));
}

QCoro::Task<QString> rewards(std::shared_ptr<API> api)
{
    co_return render(co_await api->rewards());
}

QCoro::Task<QString> interestingPurchases(std::shared_ptr<API> api)
{
    co_return render(co_await api->interestingPurchases(QStringLiteral("acc1")));
}

QCoro::Task<QString> adjustPoints(std::shared_ptr<API> api)
{
    co_await api->adjustPoints(QStringLiteral("acc1"), -50, QStringLiteral("Redeeming: Free coffee & cake"));
    // The operation returns nothing, so this fixed text stands for having ended without a failure.
    co_return QStringLiteral("done");
}

QCoro::Task<QString> markRedeemed(std::shared_ptr<API> api)
{
    co_await api->markRedeemed(QStringLiteral("msg 9"));
    co_return QStringLiteral("done");
}

QCoro::Task<QString> enroll(std::shared_ptr<API> api)
{
    co_return render(co_await api->enroll(QStringLiteral("cust7")));
}

QCoro::Task<QString> appName(std::shared_ptr<API> api)
{
    co_return co_await api->appName();
}

QCoro::Task<QString> registerDesktop(std::shared_ptr<API> api)
{
    const bool paired = co_await api->registerDesktop(
        QStringLiteral("Till 1"), QStringLiteral("owner@shop.example"), QStringLiteral("pa ss+word&"));
    co_return paired ? QStringLiteral("true") : QStringLiteral("false");
}

QCoro::Task<QString> integrations(std::shared_ptr<API> api)
{
    // The brackets make an empty list show as [] instead of an empty text.
    co_return QLatin1Char('[') + (co_await api->integrations()).join(u'|') + QLatin1Char(']');
}

QCoro::Task<QString> integrationPaths(std::shared_ptr<API> api)
{
    QStringList entries;
    // Pairs are written in the order received, so a test can also check that the order is kept.
    for (const auto& [name, value] : co_await api->integrationPaths(QStringLiteral("Harbor Till")))
        entries.append(name + u'=' + value);
    co_return entries.join(u'|');
}

const std::map<QString, OperationRun>& operations()
{
    // Built on the first call and kept, so the iterators used in operation() stay valid. A new
    // operation needs its coroutine and an entry here.
    static const std::map<QString, OperationRun> table{
        {QStringLiteral("customer"), customer},
        {QStringLiteral("searchCustomer"), searchCustomer},
        {QStringLiteral("points"), points},
        {QStringLiteral("redeemable"), redeemable},
        {QStringLiteral("rewards"), rewards},
        {QStringLiteral("interestingPurchases"), interestingPurchases},
        {QStringLiteral("adjustPoints"), adjustPoints},
        {QStringLiteral("markRedeemed"), markRedeemed},
        {QStringLiteral("enroll"), enroll},
        {QStringLiteral("appName"), appName},
        {QStringLiteral("registerDesktop"), registerDesktop},
        {QStringLiteral("integrations"), integrations},
        {QStringLiteral("integrationPaths"), integrationPaths},
    };
    return table;
}

} // namespace

OperationRun operation(const QString& name)
{
    const auto found = operations().find(name);
    if (found == operations().end())
        throw std::invalid_argument("unknown operation " + name.toStdString());
    return found->second;
}

QString outcomeOf(const QString& name, std::shared_ptr<API> api)
{
    try {
        // The lookup is inside the try as well, so a mistyped name comes back as a described
        // failure rather than an exception.
        return runTask(operation(name)(std::move(api)));
    } catch (const std::exception& failure) {
        return describeFailure(failure);
    }
}

bool outcomeMatches(const QString& outcome, const QString& expected)
{
    // "ServiceError: Exception" holds a colon and blank and must match in full, so it rejects
    // "ServiceError: Exception: m". A bare "MalformedReply" also accepts "MalformedReply: "
    // followed by any detail.
    if (expected.contains(QStringLiteral(": ")))
        return outcome == expected;
    return outcome == expected || outcome.startsWith(expected + QStringLiteral(": "));
}

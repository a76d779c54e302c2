// The reply envelope and the record builders, fed arbitrary replies: the first line of the input is the
// reply's HTTP status, the second its Content-Type, the rest its body. Decoding, parsing, judging the
// envelope and building every kind of record from every value of the reply either succeed or fail with one of
// the client's own failures, which the screens show; anything else (a crash, another exception) is a finding.

#include "api/envelope.h"
#include "failure/failure.h"
#include "api/json.h"
#include "api/service_exchange.h"
#include "fuzz/fuzz_support.h"
#include "models/customer/customer.h"
#include "models/customer/interesting_purchase.h"
#include "models/customer/reward_available.h"
#include "models/customer/search_box_data.h"

#include <QUrl>
#include <functional>

namespace {

// Runs `step`; a failure of the client's own kinds is an answer, not a finding.
void expectingFailures(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Failure&) {
    }
}

void buildEveryRecord(const Json& value)
{
    expectingFailures([&] { Customer::fromJson(value, false); });
    expectingFailures([&] { Customer::fromJson(value, true).fullName(); });
    expectingFailures([&] { RewardAvailable::fromJson(value); });
    expectingFailures([&] { RewardAvailable::fromRewardJson(value); });
    expectingFailures([&] { InterestingPurchase::fromJson(value); });
    expectingFailures([&] { SearchBoxData::fromJson(value); });
    textForm(value);
    wholeNumber(value);
}

void judgeEnvelope(const Json& reply, int status)
{
    for (const Envelope::Test test : {Envelope::Test::DataPresent, Envelope::Test::ErrorAbsent}) {
        for (const char* errorMember : {"errortext", "message"}) {
            const Envelope envelope{QStringLiteral("customer"), test, errorMember};
            expectingFailures([&] {
                const std::optional<Json> data = judge(reply, status, envelope);
                if (!data)
                    return;
                buildEveryRecord(*data);
                for (const Json& item : *data)
                    buildEveryRecord(item);
                const Json& object = objectData(data, envelope.operation);
                for (const char* name : {"customer", "points", "secret", "code", "schema"}) {
                    expectingFailures([&] { optionalText(object, name, envelope.operation); });
                    expectingFailures(
                        [&] { optionalMember(object, name, &Json::is_object, envelope.operation); });
                    expectingFailures(
                        [&] { optionalMember(object, name, &Json::is_array, envelope.operation); });
                }
            });
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFields fields(data, size, '\n');
    const int status = fields.nextOrEmpty().toInt();
    const QByteArray contentType = fields.nextOrEmpty();
    const QByteArray body = fields.next().value_or(QByteArray());
    expectingFailures([&] {
        const QString text = decodeBody(body, contentType);
        const Json reply = parseReplyJson(text, QUrl(QStringLiteral("https://rewards.test/v1/customer")));
        const Json copy = reply;
        copy.dump();
        judgeEnvelope(copy, status);
    });
    return 0;
}

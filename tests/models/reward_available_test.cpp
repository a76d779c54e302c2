/*
 * Checks the two ways of reading a RewardAvailable: fromJson for a redeemable entry and
 * fromRewardJson for a catalogue entry. Two tests compare whole entries, and the tables after them
 * cover the expiry text, the points, the optional texts and the refusals. Rows that concern both
 * readers carry a catalogue flag, which build() uses to pick the reader. Points that cannot be
 * read become 0, while a text member of the wrong kind fails with a MalformedReply that names it.
 */
#include "models/customer/reward_available.h"
#include "models/record_test_support.h"

#include <QTest>

class RewardAvailableTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
    // names of a pair must change together.
    void redeemableEntry();
    void catalogueEntry();
    void expiry_data();
    void expiry();
    void points_data();
    void points();
    void optionalTexts_data();
    void optionalTexts();
    void wrongKind_data();
    void wrongKind();
};

namespace {

// Gives both readers one signature, so that a table row can choose between them with a bool.
RewardAvailable build(bool catalogue, const QByteArray& json)
{
    return catalogue ? RewardAvailable::fromRewardJson(parsed(json))
                     : RewardAvailable::fromJson(parsed(json));
}

} // namespace

void RewardAvailableTest::redeemableEntry()
{
    // The title comes from "title" here, and "reward" has no effect; the catalogue reader does the
    // reverse. Points arrive as the text "150" and are compared as the number 150.
    const RewardAvailable reward = RewardAvailable::fromJson(parsed(R"({
        "messageid": "M-9", "title": "Free coffee", "shortbody": "Any size", "points": "150",
        "expire_hours": "5", "expire_days": "2", "reward": "ignored here"
    })"));
    QVERIFY(reward == RewardAvailable(RewardAvailable::Fields{
                          .points = 150,
                          .title = "Free coffee",
                          .shortbody = "Any size",
                          .expiresIn = "5h 2d",
                          .messageid = "M-9",
                      }));
}

void RewardAvailableTest::catalogueEntry()
{
    // Members that only redeemable rewards carry are ignored, even of the wrong kind.
    const RewardAvailable reward = RewardAvailable::fromRewardJson(parsed(R"({
        "reward": "Free muffin", "points": 150, "title": 7, "shortbody": "Blueberry",
        "messageid": 42, "expire_hours": "5"
    })"));
    QCOMPARE(reward.title(), QString("Free muffin"));
    QCOMPARE(reward.points(), qint64(150));
    // "shortbody" is a valid text in this entry and still stays absent, so the catalogue reader
    // passes over the member instead of merely tolerating a bad kind.
    QVERIFY(!reward.shortbody());
    // Absent, not empty: fromJson gives an empty text even when an entry has no expiry members.
    QVERIFY(!reward.expiresIn());
    QVERIFY(!reward.messageid());
}

void RewardAvailableTest::expiry_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expiresIn");

    QTest::newRow("hours and days") << QByteArray(R"({"expire_hours": "5", "expire_days": "2"})") << "5h 2d";
    QTest::newRow("hours alone") << QByteArray(R"({"expire_hours": "5"})") << "5h";
    QTest::newRow("days alone") << QByteArray(R"({"expire_days": "2"})") << "2d";
    // The text "0" drops its part, so two of them leave an empty result, not "0h 0d".
    QTest::newRow("both the text 0") << QByteArray(R"({"expire_hours": "0", "expire_days": "0"})") << "";
    QTest::newRow("hours the text 0") << QByteArray(R"({"expire_hours": "0", "expire_days": "3"})") << "3d";
    QTest::newRow("days the text 0") << QByteArray(R"({"expire_hours": "4", "expire_days": "0"})") << "4h";
    // Only the text "0" counts as no expiry. The number 0 is kept and gives "0h", so the zero
    // check has to come before numbers are turned into text.
    QTest::newRow("hours the number 0") << QByteArray(R"({"expire_hours": 0})") << "0h";
    QTest::newRow("days the number 0") << QByteArray(R"({"expire_days": 0})") << "0d";
    QTest::newRow("numbers") << QByteArray(R"({"expire_hours": 12, "expire_days": 1})") << "12h 1d";
    QTest::newRow("null") << QByteArray(R"({"expire_hours": null, "expire_days": null})") << "";
    QTest::newRow("neither") << QByteArray("{}") << "";
}

void RewardAvailableTest::expiry()
{
    QFETCH(QByteArray, json);
    const auto expiresIn = RewardAvailable::fromJson(parsed(json)).expiresIn();
    // A redeemable entry has an expiry text in every row, even if it is empty; the check also
    // guards the dereference below.
    QVERIFY(expiresIn);
    QTEST(*expiresIn, "expiresIn");
}

void RewardAvailableTest::points_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("points");

    // Runs the same seven cases through both readers, because they must agree on how points are
    // read. The source goes into the row name, which keeps the fourteen names distinct.
    for (const bool catalogue : {false, true}) {
        const char* source = catalogue ? "catalogue" : "redeemable";
        QTest::addRow("%s, text", source) << catalogue << QByteArray(R"({"points": "150"})") << qint64(150);
        QTest::addRow("%s, number", source) << catalogue << QByteArray(R"({"points": 150})") << qint64(150);
        // Blanks around the digits are skipped and the sign is kept, so " -20 " gives -20.
        QTest::addRow("%s, text with sign and blanks", source)
            << catalogue << QByteArray(R"({"points": " -20 "})") << qint64(-20);
        QTest::addRow("%s, absent", source) << catalogue << QByteArray("{}") << qint64(0);
        QTest::addRow("%s, null", source) << catalogue << QByteArray(R"({"points": null})") << qint64(0);
        // A real number is not rounded or cut to 12; it gives 0, as an absent member does.
        QTest::addRow("%s, real", source) << catalogue << QByteArray(R"({"points": 12.5})") << qint64(0);
        // The middle character is the letter O, so the text is no number. The result is 0, not the
        // leading 1 and not a failure.
        QTest::addRow("%s, letters", source) << catalogue << QByteArray(R"({"points": "1O0"})") << qint64(0);
    }
}

void RewardAvailableTest::points()
{
    QFETCH(bool, catalogue);
    QFETCH(QByteArray, json);
    QTEST(build(catalogue, json).points(), "points");
}

void RewardAvailableTest::optionalTexts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("title");
    // Optional columns let a row tell an absent text from an empty one; in a plain QString column
    // both would compare as equal.
    QTest::addColumn<std::optional<QString>>("shortbody");
    QTest::addColumn<std::optional<QString>>("messageid");

    QTest::newRow("absent") << QByteArray("{}") << "" << std::optional<QString>() << std::optional<QString>();
    QTest::newRow("null") << QByteArray(R"({"title": null, "shortbody": null, "messageid": null})") << ""
                          << std::optional<QString>() << std::optional<QString>();
    // A present empty text must stay a value. Only an absent or null member leaves shortbody and
    // messageid without one, whereas title is empty in all three rows.
    QTest::newRow("empty texts stay texts")
        << QByteArray(R"({"title": "", "shortbody": "", "messageid": ""})") << ""
        << std::optional<QString>("") << std::optional<QString>("");
}

void RewardAvailableTest::optionalTexts()
{
    QFETCH(QByteArray, json);
    const RewardAvailable reward = RewardAvailable::fromJson(parsed(json));
    QTEST(reward.title(), "title");
    QTEST(reward.shortbody(), "shortbody");
    QTEST(reward.messageid(), "messageid");
}

void RewardAvailableTest::wrongKind_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("named");

    QTest::newRow("title as a number") << false << QByteArray(R"({"title": 5})") << "\"title\"";
    QTest::newRow("shortbody as a bool") << false << QByteArray(R"({"shortbody": true})") << "\"shortbody\"";
    // The same value is ignored in catalogueEntry, since only fromJson reads "messageid".
    QTest::newRow("messageid as a number") << false << QByteArray(R"({"messageid": 42})") << "\"messageid\"";
    QTest::newRow("messageid as an array")
        << false << QByteArray(R"({"messageid": ["M-1"]})") << "\"messageid\"";
    // When the entry itself is not an object there is no member to blame, so the message names the
    // kind of record, without quotes.
    QTest::newRow("redeemable entry as a text") << false << QByteArray(R"("Free coffee")") << "reward";
    QTest::newRow("reward as a number") << true << QByteArray(R"({"reward": 3})") << "\"reward\"";
    QTest::newRow("catalogue entry as an array") << true << QByteArray("[]") << "reward";
}

void RewardAvailableTest::wrongKind()
{
    QFETCH(bool, catalogue);
    QFETCH(QByteArray, json);
    QFETCH(QString, named);
    // The built reward is discarded; what counts is whether building it throws. An exception other
    // than MalformedReply escapes malformedText and fails the test.
    const auto failure = malformedText([&] { build(catalogue, json); });
    QVERIFY(failure);
    QVERIFY2(failure->contains(named), qPrintable(*failure));
}

// Supplies a main with a QCoreApplication, so the test needs no display. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(RewardAvailableTest)
#include "reward_available_test.moc"

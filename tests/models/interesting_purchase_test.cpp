/*
 * Checks how InterestingPurchase::fromJson turns a JSON entry into a date and a description, and
 * which entries it refuses. One table pairs accepted entries with the values expected from them;
 * the other lists entries that must end in a MalformedReply whose text names the offending part.
 * The JSON of a row goes through parsed() before it reaches fromJson.
 */
#include "models/customer/interesting_purchase.h"
#include "models/record_test_support.h"

#include <QTest>

class InterestingPurchaseTest final : public QObject
{
    Q_OBJECT

private slots:
    void fromJson_data();
    void fromJson();
    void failure_data();
    void failure();
};

void InterestingPurchaseTest::fromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("description");

    QTest::newRow("timestamp cut to its date")
        << QByteArray(R"({"finishdate": "2025-03-07T09:05:00Z", "description": "Espresso machine"})")
        << "2025-03-07"
        << "Espresso machine";
    QTest::newRow("exactly a date") << QByteArray(R"({"finishdate": "2025-03-07"})") << "2025-03-07"
                                    << "";
    // A number is written out in decimal and cut to ten characters like a text, so 20250307123000
    // gives 2025030712 with no dashes added.
    QTest::newRow("number in decimal") << QByteArray(R"({"finishdate": 20250307123000})") << "2025030712"
                                       << "";
    QTest::newRow("characters, not bytes")
        << QByteArray(R"({"finishdate": "２０２５年３月７日 09:05"})") << "２０２５年３月７日 "
        << "";
    // The emoji takes two UTF-16 units but counts as one of the ten characters, so nine more
    // follow it and the final 7 is dropped.
    QTest::newRow("a character beyond the BMP counts once")
        << QByteArray(R"({"finishdate": "😀2025-03-07"})") << "😀2025-03-0"
        << "";
    // A missing or null finishdate gives an empty date, whereas a present but empty text is
    // refused in failure_data.
    QTest::newRow("absent") << QByteArray(R"({"description": "Grinder"})") << ""
                            << "Grinder";
    QTest::newRow("null") << QByteArray(R"({"finishdate": null, "description": null})") << ""
                          << "";
}

void InterestingPurchaseTest::fromJson()
{
    QFETCH(QByteArray, json);
    const InterestingPurchase purchase = InterestingPurchase::fromJson(parsed(json));
    QTEST(purchase.date(), "date");
    QTEST(purchase.description(), "description");
}

void InterestingPurchaseTest::failure_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("named");

    QTest::newRow("short finishdate") << QByteArray(R"({"finishdate": "2025-03-7"})") << "\"finishdate\"";
    QTest::newRow("empty finishdate") << QByteArray(R"({"finishdate": ""})") << "\"finishdate\"";
    QTest::newRow("short number") << QByteArray(R"({"finishdate": 2025})") << "\"finishdate\"";
    QTest::newRow("short in characters, long in bytes")
        << QByteArray(R"({"finishdate": "２０２５年３月７日"})") << "\"finishdate\"";
    // Counting QString units would give ten here and accept the entry; counting characters gives
    // nine.
    QTest::newRow("nine characters, ten UTF-16 units")
        << QByteArray(R"({"finishdate": "😀2025-03-"})") << "\"finishdate\"";
    QTest::newRow("description as a number")
        << QByteArray(R"({"finishdate": "2025-03-07", "description": 12})") << "\"description\"";
    QTest::newRow("entry as an array") << QByteArray(R"(["2025-03-07"])") << "purchase";
}

void InterestingPurchaseTest::failure()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, named);
    const auto failure = malformedText([&] { InterestingPurchase::fromJson(parsed(json)); });
    // Ends the test when nothing was thrown, so that the next line never dereferences an empty
    // optional.
    QVERIFY(failure);
    QVERIFY2(failure->contains(named), qPrintable(*failure));
}

QTEST_GUILESS_MAIN(InterestingPurchaseTest)
#include "interesting_purchase_test.moc"

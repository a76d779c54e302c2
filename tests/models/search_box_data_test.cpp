/*
 * Checks how SearchBoxData::fromJson builds one search result from a customer entry. The display
 * name is joined from the first and last name, points are read leniently with 0 as the fallback,
 * and the remaining texts are taken over as they are. One test compares a complete entry, tables
 * cover each of these rules, and the last table lists entries that must fail with a MalformedReply
 * naming the offending part.
 */
#include "models/customer/search_box_data.h"
#include "models/record_test_support.h"

#include <QTest>

class SearchBoxDataTest final : public QObject
{
    Q_OBJECT

private slots:
    void completeEntry();
    void displayName_data();
    void displayName();
    void points_data();
    void points();
    void texts_data();
    void texts();
    void wrongKind_data();
    void wrongKind();
};

void SearchBoxDataTest::completeEntry()
{
    // "accountid" has no counterpart in the expected fields, so an additional member must not make
    // the entry fail.
    const SearchBoxData row = SearchBoxData::fromJson(parsed(R"({
        "customerid": "C-1001", "firstname": "Ann", "lastname": "Lee", "smsphone": "5551234567",
        "email": "ann@example.com", "points": "250", "accountid": "A-77"
    })"));
    QVERIFY(row == SearchBoxData(SearchBoxData::Fields{
                       .displayName = "Ann Lee",
                       .smsphone = "5551234567",
                       .email = "ann@example.com",
                       .points = 250,
                       .customerid = "C-1001",
                   }));
}

void SearchBoxDataTest::displayName_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("displayName");

    QTest::newRow("both") << QByteArray(R"({"firstname": "Ann", "lastname": "Lee"})") << "Ann Lee";
    // The blank between the names must not survive when one of them is missing; the result is
    // "Ann", not "Ann" with a blank behind it.
    QTest::newRow("first only, no trailing blank") << QByteArray(R"({"firstname": "Ann"})") << "Ann";
    QTest::newRow("last only, no leading blank") << QByteArray(R"({"lastname": "Lee"})") << "Lee";
    QTest::newRow("null parts") << QByteArray(R"({"firstname": null, "lastname": "Lee"})") << "Lee";
    QTest::newRow("neither") << QByteArray("{}") << "";
    // Names may be numbers and are written in decimal, unlike smsphone, email and customerid, for
    // which wrongKind_data expects a failure.
    QTest::newRow("numbers in decimal") << QByteArray(R"({"firstname": 12, "lastname": -3})") << "12 -3";
    // White space is removed only at the ends of the joined name. The blank after "Ann" and the
    // joining blank both stay, which gives two blanks in the middle, while the leading blank and
    // the final tab go.
    QTest::newRow("outer white space removed, inner kept")
        << QByteArray(R"({"firstname": " Ann ", "lastname": "Lee\t"})") << "Ann  Lee";
}

void SearchBoxDataTest::displayName()
{
    QFETCH(QByteArray, json);
    QTEST(SearchBoxData::fromJson(parsed(json)).displayName(), "displayName");
}

void SearchBoxDataTest::points_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("points");

    QTest::newRow("number") << QByteArray(R"({"points": 250})") << qint64(250);
    QTest::newRow("text of digits") << QByteArray(R"({"points": "250"})") << qint64(250);
    QTest::newRow("text with sign and blanks") << QByteArray(R"({"points": " -5 "})") << qint64(-5);
    // Text that is no number gives 0 instead of a failure, so one odd points value does not cost
    // the whole entry.
    QTest::newRow("text with letters") << QByteArray(R"({"points": "abc"})") << qint64(0);
    // A real number gives 0 too; it is not cut to 12.
    QTest::newRow("real") << QByteArray(R"({"points": 12.5})") << qint64(0);
    QTest::newRow("absent") << QByteArray("{}") << qint64(0);
    QTest::newRow("null") << QByteArray(R"({"points": null})") << qint64(0);
}

void SearchBoxDataTest::points()
{
    QFETCH(QByteArray, json);
    QTEST(SearchBoxData::fromJson(parsed(json)).points(), "points");
}

void SearchBoxDataTest::texts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("smsphone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("customerid");

    QTest::newRow("present")
        << QByteArray(R"({"smsphone": "5551234567", "email": "ann@example.com", "customerid": "C-1"})")
        << "5551234567"
        << "ann@example.com"
        << "C-1";
    QTest::newRow("absent") << QByteArray("{}") << ""
                            << ""
                            << "";
    // Null reads the same as absent: an empty text, with no optional to tell the two apart.
    QTest::newRow("null") << QByteArray(R"({"smsphone": null, "email": null, "customerid": null})") << ""
                          << ""
                          << "";
}

void SearchBoxDataTest::texts()
{
    QFETCH(QByteArray, json);
    const SearchBoxData row = SearchBoxData::fromJson(parsed(json));
    QTEST(row.smsphone(), "smsphone");
    QTEST(row.email(), "email");
    QTEST(row.customerid(), "customerid");
}

void SearchBoxDataTest::wrongKind_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("named");

    // The digits would make a usable phone number, yet a number is refused where a text is
    // expected.
    QTest::newRow("smsphone as a number") << QByteArray(R"({"smsphone": 5551234567})") << "\"smsphone\"";
    QTest::newRow("email as a bool") << QByteArray(R"({"email": false})") << "\"email\"";
    QTest::newRow("customerid as a number") << QByteArray(R"({"customerid": 1001})") << "\"customerid\"";
    // The valid first name does not rescue the entry; one member of the wrong kind fails it as a
    // whole.
    QTest::newRow("customerid as an object")
        << QByteArray(R"({"firstname": "Ann", "customerid": {"id": "C-1"}})") << "\"customerid\"";
    // An entry that is not an object is reported by the kind of record, because no member can be
    // named.
    QTest::newRow("entry as an array") << QByteArray(R"(["C-1"])") << "search entry";
}

void SearchBoxDataTest::wrongKind()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, named);
    const auto failure = malformedText([&] { SearchBoxData::fromJson(parsed(json)); });
    // Must come before the next line, which dereferences the optional; QVERIFY leaves the function
    // when nothing was thrown.
    QVERIFY(failure);
    // Looks for the name anywhere in the message, so the rest of the wording may change without
    // breaking the test. The full text is shown on a mismatch.
    QVERIFY2(failure->contains(named), qPrintable(*failure));
}

QTEST_GUILESS_MAIN(SearchBoxDataTest)
#include "search_box_data_test.moc"

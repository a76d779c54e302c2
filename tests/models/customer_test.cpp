/*
 * Checks how a JSON object becomes a Customer record: which members turn into texts, numbers and
 * flags, and which display texts and colours are derived from them. Apart from the two
 * whole-record tests, tests come in pairs, where the _data slot fills a table of inputs and
 * expected values and its partner runs once per row. The JSON goes through parsed() and then
 * Customer::fromJson(), whose second argument tells whether the record comes from the POS and
 * decides here whether it can pay. Tests share no state, since a fresh record is built for every
 * row.
 */
#include "models/customer/customer.h"
#include "models/record_test_support.h"

#include <QTest>

// Qt Test calls the private slots through the meta-object, in the order of their declaration. A
// slot ending in _data is not run as a test of its own but supplies the rows for the slot of the
// same name without the suffix, so renaming just one of the two leaves the test without its rows.
class CustomerTest final : public QObject
{
    Q_OBJECT

private slots:
    void completeRecord();
    void emptyRecord();
    void identifiers_data();
    void identifiers();
    void account_data();
    void account();
    void points_data();
    void points();
    void devices_data();
    void devices();
    void phone_data();
    void phone();
    void email_data();
    void email();
    void birthdate_data();
    void birthdate();
    void fullName_data();
    void fullName();
    void notAnObject_data();
    void notAnObject();
};

// Compares the record as a whole, so that the derived fields are checked together. phone1 wins
// over phone2, two devices fall in the green range, and the account together with the true passed
// to fromJson() makes canPay true.
void CustomerTest::completeRecord()
{
    const Json json = parsed(R"({
        "customerid": "C-1001", "accountid": "A-77", "firstname": "Ann", "lastname": "Lee",
        "email": "ann@example.com", "phone1": "5551234567", "phone2": "5559876543",
        "birthdate": "1990-04-01", "points": 250, "devices": 2
    })");
    // Designated initializers have to follow the declaration order of Fields. A field left out
    // keeps its default, so a new one that fromJson() fills has to be added here for the
    // comparison to hold.
    const Customer expected(Customer::Fields{
        .customerid = "C-1001",
        .accountid = "A-77",
        .firstname = "Ann",
        .lastname = "Lee",
        .email = "ann@example.com",
        .phone = "(555) 123-4567",
        .birthdate = "1990-04-01",
        .points = 250,
        .devicesBackground = "Green",
        .devicesForeground = "White",
        .devicesText = "2 devices",
        .birthdateBackground = "Orange",
        .birthdateForeground = "Black",
        .enrollBackground = "Blue",
        .enrollForeground = "White",
        .phoneBackground = "Blue",
        .phoneForeground = "White",
        .emailBackground = "Green",
        .emailForeground = "White",
        .paymentBackground = "Green",
        .paymentForeground = "White",
        .hasAccount = true,
        .canPay = true,
    });
    QVERIFY(Customer::fromJson(json, true) == expected);
}

// A default-constructed record equals one built from empty Fields, and its optional values are
// unset, display texts included. fullName() is different: it returns a plain empty text when there
// is no name.
void CustomerTest::emptyRecord()
{
    const Customer empty;
    QVERIFY(empty == Customer(Customer::Fields{}));
    QVERIFY(!empty.customerid());
    QVERIFY(!empty.points());
    QVERIFY(!empty.phone());
    QVERIFY(!empty.devicesText());
    QVERIFY(!empty.paymentBackground());
    QVERIFY(!empty.hasAccount());
    QVERIFY(!empty.canPay());
    QCOMPARE(empty.fullName(), QString());
    QVERIFY(!empty.isEnrolled());
    QVERIFY(!empty.isEnrollable());

    // Even a customer object without a single member is not the empty record: its display texts are set.
    const Customer bare = Customer::fromJson(parsed("{}"), false);
    QVERIFY(!(bare == empty));
    QCOMPARE(bare.email(), QString("No email"));
    QCOMPARE(bare.phone(), QString("No phone"));
    QCOMPARE(bare.birthdate(), QString("No birthdate"));
    QCOMPARE(bare.devicesText(), QString("No devices"));
    // Points are filled in as well: a missing member counts as 0, while the empty record has no
    // value at all.
    QCOMPARE(bare.points(), qint64(0));
    // The enroll and payment colours match those in completeRecord(), although that record has an
    // account and this one has none, so they do not depend on it.
    QCOMPARE(bare.enrollBackground(), QString("Blue"));
    QCOMPARE(bare.enrollForeground(), QString("White"));
    QCOMPARE(bare.paymentBackground(), QString("Green"));
    QCOMPARE(bare.paymentForeground(), QString("White"));
    QVERIFY(!bare.customerid());
    QVERIFY(!bare.firstname());
}

// The values streamed into a row must match the columns in number, order and type, which is why
// the expected texts are spelled out as std::optional<QString>.
void CustomerTest::identifiers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<QString>>("customerid");
    QTest::addColumn<std::optional<QString>>("accountid");
    QTest::addColumn<std::optional<QString>>("firstname");
    QTest::addColumn<std::optional<QString>>("lastname");

    // The letters outside ASCII check that names survive the way from UTF-8 bytes to QString.
    // QString reads these literals as UTF-8 too, so the source has to stay in that encoding.
    QTest::newRow("texts")
        << QByteArray(
               R"({"customerid": "C-1", "accountid": "A-1", "firstname": "Zoë", "lastname": "Łukasz"})")
        << std::optional<QString>("C-1") << std::optional<QString>("A-1") << std::optional<QString>("Zoë")
        << std::optional<QString>("Łukasz");
    // A JSON number is kept as its decimal text, so 1234 becomes "1234" and -5 becomes "-5".
    QTest::newRow("numbers in decimal")
        << QByteArray(R"({"customerid": 1234, "accountid": -5, "firstname": 7, "lastname": 8})")
        << std::optional<QString>("1234") << std::optional<QString>("-5") << std::optional<QString>("7")
        << std::optional<QString>("8");
    QTest::newRow("null")
        << QByteArray(R"({"customerid": null, "accountid": null, "firstname": null, "lastname": null})")
        << std::optional<QString>() << std::optional<QString>() << std::optional<QString>()
        << std::optional<QString>();
    QTest::newRow("absent") << QByteArray("{}") << std::optional<QString>() << std::optional<QString>()
                            << std::optional<QString>() << std::optional<QString>();
    // Null and absent members give no value, but an empty text is still a value. fullName()
    // depends on the difference, as its own table shows.
    QTest::newRow("empty texts stay empty")
        << QByteArray(R"({"customerid": "", "accountid": "", "firstname": "", "lastname": ""})")
        << std::optional<QString>("") << std::optional<QString>("") << std::optional<QString>("")
        << std::optional<QString>("");
}

// QFETCH finds a column by the name of the variable and QTEST by its second argument, so both have
// to repeat the names given to addColumn().
void CustomerTest::identifiers()
{
    QFETCH(QByteArray, json);
    const Customer customer = Customer::fromJson(parsed(json), false);
    QTEST(customer.customerid(), "customerid");
    QTEST(customer.accountid(), "accountid");
    QTEST(customer.firstname(), "firstname");
    QTEST(customer.lastname(), "lastname");
}

// Three facts decide the four flags. hasAccount and isEnrolled need a non-empty account id, canPay
// needs that and a record from the POS, and isEnrollable needs a non-empty customer id.
void CustomerTest::account_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fromPOS");
    QTest::addColumn<bool>("hasAccount");
    QTest::addColumn<bool>("canPay");
    QTest::addColumn<bool>("isEnrolled");
    QTest::addColumn<bool>("isEnrollable");

    // The same JSON serves two rows, so fromPOS is all that differs between them, and canPay is
    // the flag that changes.
    const QByteArray member = R"({"customerid": "C-1", "accountid": "A-1"})";
    QTest::newRow("member from the POS") << member << true << true << true << true << true;
    QTest::newRow("member from a search") << member << false << true << false << true << true;
    QTest::newRow("empty account from the POS")
        << QByteArray(R"({"customerid": "C-1", "accountid": ""})") << true << false << false << false << true;
    QTest::newRow("no account from the POS")
        << QByteArray(R"({"customerid": "C-1"})") << true << false << false << false << true;
    QTest::newRow("null account from the POS") << QByteArray(R"({"customerid": "C-1", "accountid": null})")
                                               << true << false << false << false << true;
    // The number 0 becomes the text "0", which is not empty, so it counts as an account.
    QTest::newRow("numeric account") << QByteArray(R"({"customerid": 9, "accountid": 0})") << true << true
                                     << true << true << true;
    // An account without a customer id is enrolled yet not enrollable, which shows that the two
    // flags are worked out independently.
    QTest::newRow("empty customer id")
        << QByteArray(R"({"customerid": "", "accountid": "A-1"})") << false << true << false << true << false;
    QTest::newRow("no identifiers") << QByteArray("{}") << true << false << false << false << false;
}

void CustomerTest::account()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, fromPOS);
    const Customer customer = Customer::fromJson(parsed(json), fromPOS);
    QTEST(customer.hasAccount(), "hasAccount");
    QTEST(customer.canPay(), "canPay");
    QTEST(customer.isEnrolled(), "isEnrolled");
    QTEST(customer.isEnrollable(), "isEnrollable");
}

// Integers and texts holding an integer are accepted; other values fall back to 0 rather than
// fail.
void CustomerTest::points_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("points");

    // The qint64 casts are needed because a plain literal would be stored as an int and not match
    // the column's type.
    QTest::newRow("number") << QByteArray(R"({"points": 250})") << qint64(250);
    QTest::newRow("text of digits") << QByteArray(R"({"points": "250"})") << qint64(250);
    QTest::newRow("text with sign and blanks") << QByteArray(R"({"points": "  -40 "})") << qint64(-40);
    QTest::newRow("text with plus sign") << QByteArray(R"({"points": "+7"})") << qint64(7);
    QTest::newRow("negative number") << QByteArray(R"({"points": -12})") << qint64(-12);
    // This is 2^53 + 1, which a double cannot hold: a detour through floating point would give
    // 9007199254740992.
    QTest::newRow("large number") << QByteArray(R"({"points": 9007199254740993})")
                                  << qint64(9007199254740993);
    QTest::newRow("text with letters") << QByteArray(R"({"points": "25a"})") << qint64(0);
    QTest::newRow("empty text") << QByteArray(R"({"points": ""})") << qint64(0);
    QTest::newRow("absent") << QByteArray("{}") << qint64(0);
    QTest::newRow("null") << QByteArray(R"({"points": null})") << qint64(0);
    // A number written with a fraction counts as real even when the fraction is zero, so 12.0
    // gives 0 and not 12.
    QTest::newRow("real with zero fraction") << QByteArray(R"({"points": 12.0})") << qint64(0);
    QTest::newRow("real") << QByteArray(R"({"points": 12.5})") << qint64(0);
    QTest::newRow("bool") << QByteArray(R"({"points": true})") << qint64(0);
    // The largest qint64 is 9223372036854775807, so this text does not fit and gives 0 instead of
    // a wrapped or clamped value.
    QTest::newRow("beyond 64 bits") << QByteArray(R"({"points": "99999999999999999999"})") << qint64(0);
}

void CustomerTest::points()
{
    QFETCH(QByteArray, json);
    const auto points = Customer::fromJson(parsed(json), false).points();
    // QVERIFY returns from the test when the value is missing, so the dereference below is not
    // reached without one.
    QVERIFY(points);
    QTEST(*points, "points");
}

// Counts of zero or less, and values that are no number, read "No devices" in gray. From 1 the
// count is shown in green, and above 10 in red.
void CustomerTest::devices_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("foreground");

    // Qt Test stores a bare literal in a row as a QString, so these columns have to be declared as
    // QString.
    QTest::newRow("none") << QByteArray(R"({"devices": 0})") << "No devices"
                          << "Gray"
                          << "Black";
    QTest::newRow("negative") << QByteArray(R"({"devices": -3})") << "No devices"
                              << "Gray"
                              << "Black";
    QTest::newRow("absent") << QByteArray("{}") << "No devices"
                            << "Gray"
                            << "Black";
    QTest::newRow("null") << QByteArray(R"({"devices": null})") << "No devices"
                          << "Gray"
                          << "Black";
    QTest::newRow("not a number") << QByteArray(R"({"devices": "many"})") << "No devices"
                                  << "Gray"
                                  << "Black";
    QTest::newRow("one, no singular") << QByteArray(R"({"devices": 1})") << "1 devices"
                                      << "Green"
                                      << "White";
    QTest::newRow("ten") << QByteArray(R"({"devices": 10})") << "10 devices"
                         << "Green"
                         << "White";
    // Together with the row for ten this pins the limit: 10 is still green, 11 is red.
    QTest::newRow("eleven") << QByteArray(R"({"devices": 11})") << "11 devices"
                            << "Red"
                            << "White";
    // The count may also come as text with a leading blank, and it gives the same result as the
    // number.
    QTest::newRow("eleven as text") << QByteArray(R"({"devices": " 11"})") << "11 devices"
                                    << "Red"
                                    << "White";
}

void CustomerTest::devices()
{
    QFETCH(QByteArray, json);
    const Customer customer = Customer::fromJson(parsed(json), false);
    QTEST(*customer.devicesText(), "text");
    QTEST(*customer.devicesBackground(), "background");
    QTEST(*customer.devicesForeground(), "foreground");
}

// The text comes from phone1 unless that is empty, null or absent, and then from phone2. The
// colours follow phone1 alone, so a number taken from phone2 is shown in gray like a missing one.
void CustomerTest::phone_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("foreground");

    QTest::newRow("first phone of ten digits")
        << QByteArray(R"({"phone1": "5551234567", "phone2": "5559876543"})") << "(555) 123-4567"
        << "Blue"
        << "White";
    QTest::newRow("second phone, first empty")
        << QByteArray(R"({"phone1": "", "phone2": "5551234567"})") << "(555) 123-4567"
        << "Gray"
        << "Black";
    QTest::newRow("second phone, first null")
        << QByteArray(R"({"phone1": null, "phone2": "5551234567"})") << "(555) 123-4567"
        << "Gray"
        << "Black";
    QTest::newRow("second phone, first absent")
        << QByteArray(R"({"phone2": "5551234567"})") << "(555) 123-4567"
        << "Gray"
        << "Black";
    QTest::newRow("first phone as a number") << QByteArray(R"({"phone1": 5551234567})") << "(555) 123-4567"
                                             << "Blue"
                                             << "White";
    // Only a text of exactly ten characters is split into groups of three, three and four; other
    // lengths are shown as they came.
    QTest::newRow("eleven characters unchanged")
        << QByteArray(R"({"phone1": "15551234567"})") << "15551234567"
        << "Blue"
        << "White";
    QTest::newRow("seven characters unchanged") << QByteArray(R"({"phone1": "1234567"})") << "1234567"
                                                << "Blue"
                                                << "White";
    // The split goes by position and does not look for digits: "555", ".12" and "3.45" make up the
    // result.
    QTest::newRow("ten characters of any kind")
        << QByteArray(R"({"phone1": "555.123.45"})") << "(555) .12-3.45"
        << "Blue"
        << "White";
    // These ten letters take twenty bytes in UTF-8, so a length counted in bytes would leave the
    // text unformatted.
    QTest::newRow("ten characters, more bytes")
        << QByteArray(R"({"phone1": "ÄÖÜäöüßéèê"})") << "(ÄÖÜ) äöü-ßéèê"
        << "Blue"
        << "White";
    // The emoji takes two UTF-16 units, so QString::size() gives 11 for this text. It is still
    // formatted, which means that code points are counted and that the pair is not cut in half.
    QTest::newRow("ten characters, one beyond the BMP")
        << QByteArray(R"({"phone1": "😀234567890"})") << "(😀23) 456-7890"
        << "Blue"
        << "White";
    QTest::newRow("none") << QByteArray("{}") << "No phone"
                          << "Gray"
                          << "Black";
    QTest::newRow("both empty") << QByteArray(R"({"phone1": "", "phone2": ""})") << "No phone"
                                << "Gray"
                                << "Black";
    QTest::newRow("first empty, second null") << QByteArray(R"({"phone1": "", "phone2": null})") << "No phone"
                                              << "Gray"
                                              << "Black";
}

void CustomerTest::phone()
{
    QFETCH(QByteArray, json);
    const Customer customer = Customer::fromJson(parsed(json), false);
    QTEST(*customer.phone(), "phone");
    QTEST(*customer.phoneBackground(), "background");
    QTEST(*customer.phoneForeground(), "foreground");
}

void CustomerTest::email_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("foreground");

    QTest::newRow("present") << QByteArray(R"({"email": "ann@example.com"})") << "ann@example.com"
                             << "Green"
                             << "White";
    QTest::newRow("absent") << QByteArray("{}") << "No email"
                            << "Gray"
                            << "Black";
    QTest::newRow("null") << QByteArray(R"({"email": null})") << "No email"
                          << "Gray"
                          << "Black";
    // An empty address is kept and not replaced by "No email", but it gets the gray of a missing
    // one. The text depends on whether there is a value, the colour on whether it is non-empty.
    QTest::newRow("empty stays empty") << QByteArray(R"({"email": ""})") << ""
                                       << "Gray"
                                       << "Black";
}

void CustomerTest::email()
{
    QFETCH(QByteArray, json);
    const Customer customer = Customer::fromJson(parsed(json), false);
    QTEST(*customer.email(), "email");
    QTEST(*customer.emailBackground(), "background");
    QTEST(*customer.emailForeground(), "foreground");
}

void CustomerTest::birthdate_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("birthdate");
    QTest::addColumn<QString>("background");

    QTest::newRow("present") << QByteArray(R"({"birthdate": "1990-04-01"})") << "1990-04-01"
                             << "Orange";
    QTest::newRow("absent") << QByteArray("{}") << "No birthdate"
                            << "Gray";
    QTest::newRow("null") << QByteArray(R"({"birthdate": null})") << "No birthdate"
                          << "Gray";
    // As with the e-mail address, the empty text stays while the background turns gray.
    QTest::newRow("empty stays empty") << QByteArray(R"({"birthdate": ""})") << ""
                                       << "Gray";
}

void CustomerTest::birthdate()
{
    QFETCH(QByteArray, json);
    const Customer customer = Customer::fromJson(parsed(json), false);
    QTEST(*customer.birthdate(), "birthdate");
    QTEST(*customer.birthdateBackground(), "background");
    // The foreground is black on orange and on gray alike, so it needs no column.
    QCOMPARE(*customer.birthdateForeground(), QString("Black"));
}

void CustomerTest::fullName_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("fullName");

    QTest::newRow("both") << QByteArray(R"({"firstname": "Ann", "lastname": "Lee"})") << "Ann Lee";
    QTest::newRow("last only") << QByteArray(R"({"lastname": "Lee"})") << "Lee";
    QTest::newRow("first only") << QByteArray(R"({"firstname": "Ann", "lastname": null})") << "Ann";
    // The blank is added when both names have a value, even an empty one, so "Ann" and "" give
    // "Ann " with a trailing blank. With a null last name, as in the row above, there is none.
    QTest::newRow("empty last") << QByteArray(R"({"firstname": "Ann", "lastname": ""})") << "Ann ";
    QTest::newRow("empty first") << QByteArray(R"({"firstname": "", "lastname": "Lee"})") << " Lee";
    QTest::newRow("neither") << QByteArray("{}") << "";
}

void CustomerTest::fullName()
{
    QFETCH(QByteArray, json);
    QTEST(Customer::fromJson(parsed(json), false).fullName(), "fullName");
}

// Well-formed JSON whose top level is not an object has to be refused. The array is refused
// although its one element would make a valid customer.
void CustomerTest::notAnObject_data()
{
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("array") << QByteArray(R"([{"customerid": "C-1"}])");
    QTest::newRow("text") << QByteArray(R"("C-1")");
    QTest::newRow("null") << QByteArray("null");
}

void CustomerTest::notAnObject()
{
    QFETCH(QByteArray, json);
    // The call is wrapped in a lambda so that it runs inside malformedText(), which hands back the
    // text of the failure for the checks below.
    const auto failure = malformedText([&] { Customer::fromJson(parsed(json), false); });
    QVERIFY(failure);
    // The text has to name the customer, so a failure with an unrelated message does not pass.
    QVERIFY2(failure->contains("customer"), qPrintable(*failure));
}

// The colours are compared as texts and no window is opened, so a main function without a GUI
// application is enough. The class is defined in this source file, which is why its moc output is
// included after it.
QTEST_GUILESS_MAIN(CustomerTest)
#include "customer_test.moc"

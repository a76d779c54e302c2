/*
 * Table-driven checks of the helpers that turn JSON values and failures into text and numbers for
 * the rest of the program. Most rows give the input as JSON source, which the test parses before
 * it calls the helper; nestingDepth is the exception and gets the raw text, as it counts without
 * parsing. Two distinctions run through the tables: an absent value is not an empty one, and a
 * number counts as whole by the way it is written, not by its value.
 */
#include "failure/failure.h"
#include "api/json.h"

#include <QTest>
#include <limits>
#include <stdexcept>

// The slots carry the names of the functions they test. Inside the class a plain name would find
// the slot, so each call needs the leading :: to reach the function.
class JsonTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textForm_data();
    void textForm();
    void parseWholeNumber_data();
    void parseWholeNumber();
    void wholeNumber_data();
    void wholeNumber();
    void memberText();
    void nestingDepth_data();
    void nestingDepth();
    void displayText_data();
    void displayText();
};

void JsonTest::textForm_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected"); // "<absent>" for no text form

    QTest::newRow("text") << R"("Gold tier")"
                          << "Gold tier";
    // An empty text is present and stays empty; it must not be confused with null, which has no
    // text form at all.
    QTest::newRow("empty text") << R"("")"
                                << "";
    QTest::newRow("whole number") << "120"
                                  << "120";
    QTest::newRow("negative number") << "-5"
                                     << "-5";
    // This is 2 to the power of 53, plus 1, which a double cannot hold: a detour through one would
    // end in 2 instead of 3.
    QTest::newRow("large number") << "9007199254740993"
                                  << "9007199254740993";
    QTest::newRow("decimal number") << "1.5"
                                    << "1.5";
    // The decimal point survives, so the text still shows that the value was not written as a
    // whole number.
    QTest::newRow("whole-valued decimal stays decimal") << "12.0"
                                                        << "12.0";
    QTest::newRow("true") << "true"
                          << "true";
    QTest::newRow("null") << "null"
                          << "<absent>";
    QTest::newRow("text with accents") << R"("Café Łódź")"
                                       << "Café Łódź";
}

void JsonTest::textForm()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    const std::optional<QString> text = ::textForm(Json::parse(json.toStdString()));
    // The absent case is mapped to a marker text so that one string column can express both
    // outcomes. No row may use that marker as a real value.
    QCOMPARE(text.value_or(QStringLiteral("<absent>")), expected);
}

void JsonTest::parseWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    // On rows that do not parse, this column is a placeholder 0 that the test never compares.
    QTest::addColumn<qint64>("expected");

    QTest::newRow("digits") << "120" << true << qint64(120);
    QTest::newRow("surrounding blanks") << "  35 " << true << qint64(35);
    QTest::newRow("tabs and line breaks") << "\t42\r\n" << true << qint64(42);
    QTest::newRow("plus sign") << "+7" << true << qint64(7);
    QTest::newRow("minus sign") << "-50" << true << qint64(-50);
    // Leading zeros do not switch to octal, and the "0x10" row below shows that no prefix is
    // understood either.
    QTest::newRow("leading zeros") << "007" << true << qint64(7);
    QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    // The smallest value has a magnitude one above the largest, so reading the digits as a
    // positive qint64 and negating afterwards would overflow here.
    QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("above largest") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("below smallest") << "-9223372036854775809" << false << qint64(0);
    QTest::newRow("far too long") << "123456789012345678901234567890" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blank") << "   " << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("two signs") << "--1" << false << qint64(0);
    QTest::newRow("blank after sign") << "- 1" << false << qint64(0);
    QTest::newRow("decimal point") << "12.0" << false << qint64(0);
    QTest::newRow("trailing letter") << "12a" << false << qint64(0);
    QTest::newRow("inner blank") << "1 2" << false << qint64(0);
    QTest::newRow("hexadecimal") << "0x10" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    // An Arabic-Indic three is a digit to Unicode, but only 0 to 9 are accepted here.
    QTest::newRow("non-ASCII digit") << QStringLiteral("\u0663") << false << qint64(0);
}

void JsonTest::parseWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(qint64, expected);
    const std::optional<qint64> number = ::parseWholeNumber(text);
    QCOMPARE(number.has_value(), parses);
    if (parses)
        QCOMPARE(*number, expected);
}

void JsonTest::wholeNumber_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("number") << "120" << true << qint64(120);
    // A JSON text is read by the same rules as parseWholeNumber() shows: signs and outer blanks
    // pass, words do not.
    QTest::newRow("text of digits") << R"("120")" << true << qint64(120);
    QTest::newRow("text with sign and blanks") << R"(" -3 ")" << true << qint64(-3);
    // The value is 12, yet it is refused because it was written as a decimal. Booleans are not
    // turned into 0 or 1 either.
    QTest::newRow("whole-valued decimal") << "12.0" << false << qint64(0);
    QTest::newRow("decimal") << "12.5" << false << qint64(0);
    QTest::newRow("boolean") << "true" << false << qint64(0);
    QTest::newRow("null") << "null" << false << qint64(0);
    QTest::newRow("text that is no number") << R"("twelve")" << false << qint64(0);
    QTest::newRow("list") << "[1]" << false << qint64(0);
}

void JsonTest::wholeNumber()
{
    QFETCH(QString, json);
    QFETCH(bool, parses);
    QFETCH(qint64, expected);
    const std::optional<qint64> number = ::wholeNumber(Json::parse(json.toStdString()));
    QCOMPARE(number.has_value(), parses);
    if (parses)
        QCOMPARE(*number, expected);
}

void JsonTest::memberText()
{
    const Json object = Json::parse(R"({"name":"Ada","points":7,"none":null})");
    QCOMPARE(::memberText(object, "name"), std::optional<QString>(QStringLiteral("Ada")));
    QCOMPARE(::memberText(object, "points"), std::optional<QString>(QStringLiteral("7")));
    // A null member and a missing one give the same answer: no text.
    QVERIFY(!::memberText(object, "none"));
    QVERIFY(!::memberText(object, "missing"));
    // Asking a list for a member must give no text rather than throw, so callers need not check
    // the kind first.
    QVERIFY(!::memberText(Json::parse("[1]"), "name"));
}

void JsonTest::nestingDepth_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("depth");

    QTest::newRow("number") << QByteArray("12") << qsizetype(0);
    // The brackets stand inside a JSON text and open nothing.
    QTest::newRow("text") << QByteArray(R"("[{")") << qsizetype(0);
    QTest::newRow("empty object") << QByteArray("{}") << qsizetype(1);
    // Four brackets open here but the deepest point is three: the outer object, the object in b
    // and the list in c. Siblings do not add up.
    QTest::newRow("siblings") << QByteArray(R"({"a":[1],"b":{"c":[]}})") << qsizetype(3);
    // The escaped quote in x\"] does not end the text, so the bracket after it is not a closer.
    // What counts is the object and the list in b.
    QTest::newRow("brackets in texts") << QByteArray(R"({"a":"]]}}[[{{","b":["x\"]"]})") << qsizetype(2);
    // Two backslashes are one escaped backslash, so the quote after them does end the text. Taking
    // that quote as escaped would swallow the inner lists and give 1 instead of 3.
    QTest::newRow("escaped backslash ends the text") << QByteArray(R"(["\\",[[]]])") << qsizetype(3);
    // Surplus closers must not take the count below zero, or the last opener would bring it to -2
    // and the depth of 1 would be missed.
    QTest::newRow("unbalanced closers") << QByteArray("]]}[") << qsizetype(1);
    // The input is never closed, and the count must still cope with it at this depth.
    QTest::newRow("100,000 levels") << QByteArray(100000, '[') << qsizetype(100000);
}

void JsonTest::nestingDepth()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, depth);
    QCOMPARE(::nestingDepth(std::string_view(text.constData(), size_t(text.size()))), depth);
}

void JsonTest::displayText_data()
{
    // Held by pointer because copying a std::exception by value would cut off the derived class,
    // and with it the message.
    QTest::addColumn<std::shared_ptr<std::exception>>("failure");
    QTest::addColumn<QString>("expected");

    QTest::newRow("service error with message")
        << std::shared_ptr<std::exception>(std::make_shared<ServiceError>(QStringLiteral("Invalid secret")))
        << "Exception: Invalid secret";
    QTest::newRow("service error without message")
        << std::shared_ptr<std::exception>(std::make_shared<ServiceError>(std::nullopt)) << "Exception";
    // An empty message still counts as a message, so the colon and blank stay; with std::nullopt
    // they are left out.
    QTest::newRow("service error with empty message")
        << std::shared_ptr<std::exception>(std::make_shared<ServiceError>(QString())) << "Exception: ";
    QTest::newRow("other failure") << std::shared_ptr<std::exception>(std::make_shared<TransportError>(
                                          QStringLiteral("Connection refused")))
                                   << "Connection refused";
    QTest::newRow("standard exception")
        << std::shared_ptr<std::exception>(std::make_shared<std::runtime_error>("Łódź")) << "Łódź";
}

void JsonTest::displayText()
{
    QFETCH(std::shared_ptr<std::exception>, failure);
    QFETCH(QString, expected);
    QCOMPARE(::displayText(*failure), expected);
    // what() has to carry the same text as UTF-8, so code that sees only a std::exception reports
    // the same words.
    QCOMPARE(QString::fromUtf8(failure->what()), expected);
}

QTEST_GUILESS_MAIN(JsonTest)
#include "json_test.moc"

/*
 * Checks, through tables of inputs and expected results, how PrinterService sorts addresses into
 * types and guesses receipt printers from names, how PrinterInfo compares and prints itself, and
 * how an enrollment link is built and later stripped of its secret for the console. Qt Test runs
 * the slot with the `_data` suffix first, then calls its partner once per row, where QFETCH pulls
 * that row's columns by name. The link rows also depend on the environment variable set in
 * initTestCase.
 */
#include "services/enroll_printer_service.h"
#include "services/enrollment_receipt.h"
#include "services/printer_info.h"
#include "services/printer_service.h"

#include <QSet>
#include <QTest>

// How discovery reads a printer's name and address, and what the enrollment link looks like.
class PrinterClassificationTest final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first row. The value ends in a slash and the expected links go
    // straight on with the schema, so a change here must be carried into the rows of
    // enrollmentUrl_data.
    void initTestCase() { qputenv("TALLYGROVE_ENROLLMENT_URL", "https://enroll.example.test/app/"); }

    // The scheme at the start of the address decides the type: usb and bt have their own, while
    // tcp, http and https all expect "network".
    void printerType_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("type");
        QTest::newRow("usb") << "usb://EPSON/TM-T20III?serial=1"
                             << "usb";
        QTest::newRow("tcp") << "tcp://192.168.1.20:9100"
                             << "network";
        QTest::newRow("http") << "http://printer.local:631/ipp"
                              << "network";
        QTest::newRow("https") << "https://printer.local/ipp/print"
                               << "network";
        QTest::newRow("bluetooth") << "bt://00:11:22:33:44:55"
                                   << "bluetooth";
        // ipp and socket also reach printers over a network, yet they expect "other": the type
        // follows a fixed set of schemes, not the kind of connection.
        QTest::newRow("ipp") << "ipp://printer.local/ipp/print"
                             << "other";
        QTest::newRow("socket") << "socket://192.168.1.20:9100"
                                << "other";
        // Schemes are matched case-sensitively, so "USB:" is not taken for "usb:".
        QTest::newRow("capitals") << "USB://EPSON/TM"
                                  << "other";
        // The address holds "usb" after its scheme, which must not count: a search anywhere in the
        // text would wrongly give "usb" here.
        QTest::newRow("usb inside") << "ipp://usb-printer.local"
                                    << "other";
        QTest::newRow("empty") << ""
                               << "other";
    }
    void printerType()
    {
        QFETCH(QString, address);
        QFETCH(QString, type);
        QCOMPARE(PrinterService::_determinePrinterType(address), type);
    }

    // The name is the only input, so the result is a guess from keywords. A name without a known
    // one, such as "Star TSP143", stays false.
    void receiptPrinter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("receipt");
        QTest::newRow("epson receipt") << "EPSON TM-T20III Receipt" << true;
        QTest::newRow("laser") << "HP LaserJet Pro" << false;
        QTest::newRow("star") << "Star TSP143" << false;
        // "Composer" contains "pos" (com-pos-er), so keywords match inside words and regardless of
        // case. Requiring whole words would turn this row false.
        QTest::newRow("pos inside a word") << "Composer Office" << true;
        QTest::newRow("thermal") << "Generic THERMAL 58" << true;
        QTest::newRow("epson tm") << "Epson TM m30" << true;
        QTest::newRow("tm-") << "Counter TM-88" << true;
        QTest::newRow("tmt") << "TMT82" << true;
        QTest::newRow("bixolon") << "Bixolon SRP-350" << true;
        QTest::newRow("citizen") << "Citizen CT-S310" << true;
        QTest::newRow("rongta") << "Rongta RP80" << true;
        QTest::newRow("zjiang") << "ZJiang 5890" << true;
        QTest::newRow("gprinter") << "GPrinter GP-80" << true;
        // A queue without a name is listed under its address, so address text can reach this check
        // as well.
        QTest::newRow("address as name") << "usb://EPSON/TM-T20III" << true;
        QTest::newRow("brother") << "Brother HL-L2350" << false;
        QTest::newRow("empty") << "" << false;
    }
    void receiptPrinter()
    {
        QFETCH(QString, name);
        QFETCH(bool, receipt);
        QCOMPARE(PrinterService::_isProbablyReceiptPrinter(name), receipt);
    }

    // Identity is the id together with the type. `b` differs from `a` in name and receipt flag and
    // still equals it, while changing just the type or just the id makes a different printer.
    void equalityIgnoresNameAndReceiptFlag()
    {
        const PrinterInfo a(QStringLiteral("usb://A"), QStringLiteral("Front desk"), QStringLiteral("usb"),
                            true);
        const PrinterInfo b(QStringLiteral("usb://A"), QStringLiteral("Renamed"), QStringLiteral("usb"),
                            false);
        const PrinterInfo otherType(QStringLiteral("usb://A"), QStringLiteral("Front desk"),
                                    QStringLiteral("other"), true);
        const PrinterInfo otherId(QStringLiteral("usb://B"), QStringLiteral("Front desk"),
                                  QStringLiteral("usb"), true);
        QVERIFY(a == b);
        // Equal values must hash alike, with and without a seed, or a QSet could keep both `a` and
        // `b`.
        QCOMPARE(qHash(a), qHash(b));
        QCOMPARE(qHash(a, 7), qHash(b, 7));
        QVERIFY(a != otherType);
        QVERIFY(a != otherId);
        // `b` is dropped as a duplicate of `a`, which leaves `a` and `otherType`.
        QCOMPARE(QSet<PrinterInfo>({a, b, otherType}).size(), 2);
    }

    // The text is the name followed by the type in brackets. The receipt flag leaves no trace in
    // it, as the "Bar" printer shows.
    void textForm()
    {
        QCOMPARE(PrinterInfo::fallback().toString(), QStringLiteral("Default System Printer (other)"));
        QCOMPARE(
            PrinterInfo(QStringLiteral("tcp://x"), QStringLiteral("Bar"), QStringLiteral("network"), true)
                .toString(),
            QStringLiteral("Bar (network)"));
        const PrinterInfo fallback = PrinterInfo::fallback();
        QCOMPARE(fallback.id(), QStringLiteral("default_printer"));
        QCOMPARE(fallback.name(), QStringLiteral("Default System Printer"));
        QCOMPARE(fallback.type(), QStringLiteral("other"));
        QCOMPARE(fallback.isPOS(), false);
    }

    // A full link is the base address, the schema as a path segment, then a fragment with the
    // secret, account and customer as s, id and no. If one of these four values is missing, the
    // payload is the bare code instead.
    void enrollmentUrl_data()
    {
        QTest::addColumn<std::optional<QString>>("accountId");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("payload");
        // Declared as an optional because a row stores each value under its exact type, and a
        // plain QString would not match the accountId column.
        const std::optional<QString> account = QStringLiteral("A-17");
        QTest::newRow("link") << account << "C-42"
                              << "ENR-1"
                              << "acme"
                              << "s3cr3t"
                              << "https://enroll.example.test/app/acme/#s=s3cr3t;id=A-17;no=C-42";
        // Letters, digits and the marks - . _ ~ pass through unescaped in every part of the link.
        QTest::newRow("unreserved kept") << std::optional<QString>(QStringLiteral("A.b_c~9")) << "C-4.2~x_"
                                         << "ENR-1"
                                         << "Acme-Corp_2.0~"
                                         << "S3-cr.3t_~"
                                         << "https://enroll.example.test/app/Acme-Corp_2.0~/#s=S3-cr.3t_~;"
                                            "id=A.b_c~9;no=C-4.2~x_";
        // Semicolons and equals signs separate the fragment's fields, so they must be escaped
        // inside values. The secret "p&q#r;id=s" becomes "p%26q%23r%3Bid%3Ds" and cannot be read
        // as a second id field.
        QTest::newRow("reserved escaped")
            << std::optional<QString>(QStringLiteral("a b")) << "c/d;no=e"
            << "ENR-1"
            << "x?y"
            << "p&q#r;id=s"
            << "https://enroll.example.test/app/x%3Fy/#s=p%26q%23r%3Bid%3Ds;id=a%20b;no=c%2Fd%3Bno%3De";
        // Escaping works on UTF-8 bytes, so one character can give two escapes: U+00E9 becomes
        // %C3%A9 and U+0141 becomes %C5%81. A percent sign in the input is itself escaped, as %25.
        QTest::newRow("beyond ASCII as UTF-8")
            << std::optional<QString>(QStringLiteral("\u00c5se")) << "\u0141-1"
            << "ENR-1"
            << "caf\u00e9"
            << "+%/"
            << "https://enroll.example.test/app/caf%C3%A9/#s=%2B%25%2F;id=%C3%85se;no=%C5%81-1";
        QTest::newRow("no schema") << account << "C-42"
                                   << "ENR-1"
                                   << ""
                                   << "s3cr3t"
                                   << "ENR-1";
        QTest::newRow("no secret") << account << "C-42"
                                   << "ENR-1"
                                   << "acme"
                                   << ""
                                   << "ENR-1";
        QTest::newRow("no account") << std::optional<QString>() << "C-42"
                                    << "ENR-1"
                                    << "acme"
                                    << "s3cr3t"
                                    << "ENR-1";
        // The optional holds a value here, but an empty one. It counts as missing just like the
        // row above, so testing has_value() alone would not be enough.
        QTest::newRow("empty account") << std::optional<QString>(QString()) << "C-42"
                                       << "ENR-1"
                                       << "acme"
                                       << "s3cr3t"
                                       << "ENR-1";
        QTest::newRow("no customer") << account << ""
                                     << "ENR-1"
                                     << "acme"
                                     << "s3cr3t"
                                     << "ENR-1";
        // The code is passed on unchanged, whatever it says, so this placeholder text becomes the
        // payload itself.
        QTest::newRow("no code either") << std::optional<QString>() << "C-42"
                                        << "NO-CODE"
                                        << "acme"
                                        << "s3cr3t"
                                        << "NO-CODE";
    }
    void enrollmentUrl()
    {
        QFETCH(std::optional<QString>, accountId);
        QFETCH(QString, customerId);
        QFETCH(QString, code);
        QFETCH(QString, schema);
        QFETCH(QString, secret);
        QFETCH(QString, payload);
        QCOMPARE(EnrollPrinterService::_generateEnrollmentUrl(accountId, customerId, code, schema, secret),
                 payload);
    }

    // The secret's value is cut out while the "s=" key and the other fields stay, so the console
    // still shows which account and customer the link is for.
    void payloadOnConsoleHoldsNoSecret_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("link") << "https://enroll.example.test/app/acme/#s=s3cr3t;id=A-17;no=C-42"
                              << "ENR-1"
                              << "https://enroll.example.test/app/acme/#s=;id=A-17;no=C-42";
        // The secret is "a;id=b", so the cut has to run to the last ";id=". Stopping at the first
        // one would show ";id=b;id=A;no=C" and leak the secret's tail.
        QTest::newRow("secret with ;id=") << "https://e.test/app/acme/#s=a;id=b;id=A;no=C"
                                          << "ENR-1"
                                          << "https://e.test/app/acme/#s=;id=A;no=C";
        // A payload equal to the code is no link, and nothing of it is shown.
        QTest::newRow("code") << "ENR-1"
                              << "ENR-1"
                              << "";
    }
    void payloadOnConsoleHoldsNoSecret()
    {
        QFETCH(QString, payload);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(EnrollmentReceiptForms::payloadForConsole(payload, code), shown);
    }
};

// The class is declared in this source file, so its moc output has to be included below for the
// slots to be found and linked.
QTEST_GUILESS_MAIN(PrinterClassificationTest)
#include "tst_printer_classification.moc"

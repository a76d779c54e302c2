/*
 * Turns the command line into checked Options. There are three outcomes: the options, nothing when
 * help was asked for and printed, or a UsageError whose text is meant for the user. Numbers are
 * range-checked here, so later code can use them without checks of its own.
 */
#include "options.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

// toInt() also fails on empty text and on numbers too large for int, so these get the same
// message: --port 70000 and --port x both answer "--port takes a whole number from 0 to 65535".
int wholeNumber(const QString& text, int maximum, const char* option)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > maximum)
        throw UsageError(std::string("--") + option + " takes a whole number from 0 to " +
                         std::to_string(maximum));
    return value;
}

} // namespace

std::optional<Options> parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The local rewards service: the whole HTTPS interface of the "
                       "rewards service on 127.0.0.1, with a demo merchant."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Directory of the database, certificates and demo login; created "
                       "and seeded on first start."),
        QStringLiteral("DIR"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port on 127.0.0.1; 0 chooses a free one."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption latency(QStringLiteral("latency"),
                                     QStringLiteral("Delay every reply by MS milliseconds."),
                                     QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption guests(
        QStringLiteral("guests"),
        QStringLiteral("When the database is new, also seed N customers without an account "
                       "(Guest 1 to Guest N), for long search results."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption faults(QStringLiteral("faults"),
                                    QStringLiteral("Read faults to inject per operation from FILE at every "
                                                   "request (for tests)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption passwordOnStdin(
        QStringLiteral("dashboard-password-stdin"),
        QStringLiteral("Take the demo merchant's dashboard password from the first line of standard input; "
                       "it is then neither printed nor written to the data directory."));
    parser.addOptions({data, port, latency, guests, faults, passwordOnStdin});
    // parse() reports an error by its result, whereas process() would print it and end the
    // program, bypassing the usage text and exit code of main().
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText().toStdString());
    // Comes before the checks below, so that --help works without --data.
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText() << Qt::flush;
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unexpected argument " + parser.positionalArguments().front().toStdString());
    // An empty value, as in --data=, is refused like a missing option.
    if (!parser.isSet(data) || parser.value(data).isEmpty())
        throw UsageError("--data DIR is required");
    Options options;
    options.dataDirectory = parser.value(data);
    // The upper limit is the largest quint16, so the cast cannot cut the number.
    options.port = quint16(wholeNumber(parser.value(port), 65535, "port"));
    options.latency = std::chrono::milliseconds(wholeNumber(parser.value(latency), 600'000, "latency"));
    options.guests = wholeNumber(parser.value(guests), 10'000, "guests");
    // Empty when the option is absent, which FaultPlan takes as no faults.
    options.faultsFile = parser.value(faults);
    options.passwordOnStdin = parser.isSet(passwordOnStdin);
    return options;
}

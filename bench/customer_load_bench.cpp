// How long a customer takes to reach the screen over a line with a real round trip: the real main window
// against the local rewards service behind a proxy that delays every chunk by half the round trip each
// way. Times are given in round trips of that line, so that they do not depend on the machine.
//
//     scripts/with-test-env build/bench/customer_load_bench [--round-trip MS] [--runs N] [--tcp-handshake]

#include "bench_counter.h"
#include "screens/main_window/main_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <chrono>
#include <vector>

namespace {

using std::chrono::milliseconds;

struct Load
{
    double toLastByte = 0; // round trips from Enter to the last byte the client received
    double toPanel = 0;    // round trips from Enter to the last change of what the window shows
    int connections = 0;   // connections opened meanwhile
};

struct Series
{
    QString name;
    std::vector<Load> loads;

    double medianOf(double Load::*figure) const
    {
        std::vector<double> values;
        for (const Load& load : loads)
            values.push_back(load.*figure);
        return median(values);
    }
    double medianConnections() const
    {
        std::vector<double> values;
        for (const Load& load : loads)
            values.push_back(load.connections);
        return median(values);
    }
};

// Members with rewards and purchases, taken in turn so that every load replaces the customer shown.
const QStringList customers{QStringLiteral("C1001"), QStringLiteral("C1006"), QStringLiteral("C1010")};

Load measure(BenchCounter& bench, const QString& customerId)
{
    DelayProxy& proxy = bench.proxy();
    const double roundTrip = double(proxy.roundTrip().count());
    const int openedBefore = proxy.connectionsOpened();
    bench.type(customerId);
    const qint64 enter = proxy.now();
    bench.pressEnter();
    const qint64 lastChange = bench.settle(milliseconds(proxy.roundTrip() * 10));
    if (bench.mainWindow().customer().customerid() != customerId)
        qFatal("the customer %s did not reach the screen", qPrintable(customerId));
    return Load{double(proxy.lastDeliveryToClient() - enter) / roundTrip,
                double(lastChange - enter) / roundTrip, proxy.connectionsOpened() - openedBefore};
}

// The offscreen platform's note on every new window says nothing about the counter.
void quietConsole(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtInfoMsg && !message.contains(QLatin1String("propagateSizeHints")))
        fprintf(stderr, "%s\n", qPrintable(message));
}

// The server has dropped every kept connection, and the client has had time to notice.
void dropConnections(BenchCounter& bench)
{
    bench.proxy().closeAll();
    runFor(bench.proxy().roundTrip() * 4);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietConsole);
    QCommandLineParser parser;
    const QCommandLineOption roundTripOption(QStringLiteral("round-trip"),
                                             QStringLiteral("Round trip in ms."), QStringLiteral("MS"),
                                             QStringLiteral("50"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Loads per kind."),
                                        QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp-handshake"),
                                       QStringLiteral("Let every new connection also pay the TCP handshake's "
                                                      "round trip."));
    parser.addOptions({roundTripOption, runsOption, tcpOption});
    parser.addHelpOption();
    parser.process(app);
    const milliseconds roundTrip(parser.value(roundTripOption).toInt());
    const int runs = std::max(1, parser.value(runsOption).toInt());

    BenchCounter bench(roundTrip, parser.isSet(tcpOption));
    Series first{QStringLiteral("first (new process)"), {}};
    Series cold{QStringLiteral("cold (no connection open)"), {}};
    Series warm{QStringLiteral("warm (after a load)"), {}};
    int turn = 0;
    const auto next = [&turn] { return customers.at(turn++ % customers.size()); };

    first.loads.push_back(measure(bench, next()));
    for (int run = 0; run < runs; ++run) {
        warm.loads.push_back(measure(bench, next()));
        dropConnections(bench);
        cold.loads.push_back(measure(bench, next()));
        // The next warm load follows a load.
        measure(bench, next());
    }

    QTextStream out(stdout);
    out << "Customer load: Enter on a member's identifier, through the real main window, to the local\n"
        << "rewards service behind a line of " << roundTrip.count() << " ms round trip (median of " << runs
        << " loads; the first load of the process alone)"
        << (parser.isSet(tcpOption) ? ", TCP handshakes included" : "") << "\n\n";
    out << qSetFieldWidth(28) << Qt::left << "" << qSetFieldWidth(20) << Qt::right << "to last reply byte"
        << "to panel complete"
        << "connections opened" << qSetFieldWidth(0) << "\n";
    for (const Series* series : {&first, &cold, &warm}) {
        out << qSetFieldWidth(28) << Qt::left << series->name << qSetFieldWidth(20) << Qt::right
            << QStringLiteral("%1 RT").arg(series->medianOf(&Load::toLastByte), 0, 'f', 1)
            << QStringLiteral("%1 RT").arg(series->medianOf(&Load::toPanel), 0, 'f', 1)
            << QString::number(series->medianConnections()) << qSetFieldWidth(0) << "\n";
    }
    out << "\nRT: round trips of the line. Goal: at most 3 warm and 4 cold.\n" << Qt::flush;
    return 0;
}

// Sends a job to a queue of the scheduler named on the command line and quits the application when its
// standard input closes, as a cashier quits while a job waits for a printer that is off.
//   print_then_quit SERVER QUEUE

#include "platform/printing/cups_printing_system.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <chrono>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    CupsPrintingSystem::Options options;
    options.server = arguments.at(1);
    options.jobTimeout = std::chrono::minutes(10);
    CupsPrintingSystem system(options);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&input] {
        char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    const QString queue = arguments.at(2);
    QCoro::Task<bool> job = system.printRaw({queue, queue, queue, false}, QStringLiteral("Waiting Job"),
                                            QByteArrayLiteral("waiting"));
    return QCoreApplication::exec();
}

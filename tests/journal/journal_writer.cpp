// Records entries in a journal for a test that kills this process: "one" records one entry and then
// waits; "many" records entries until it is killed. Prints the id of each entry once it is written.

#include "journal/journal.h"
#include "sample_entry.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    Journal journal(arguments.at(1));
    const bool keepWriting = arguments.at(2) == QStringLiteral("many");
    for (int n = 0;; ++n) {
        const qint64 id = journal.record(sampleEntry(n));
        std::printf("%lld\n", static_cast<long long>(id));
        std::fflush(stdout);
        if (!keepWriting)
            break;
    }
    // The test kills it long before this; the limit only keeps a forgotten writer from staying.
    QThread::sleep(60);
    return 3;
}

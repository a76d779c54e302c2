/*
 * Starts, queries and stops a private scheduler through support scripts, the CUPS command line
 * tools and direct IPP requests. Opening either borrows the environment's scheduler or creates one
 * in a temporary directory, and ownership of that directory decides whether the destructor stops
 * anything. Job queries and queue control address the scheduler by its own socket, not by the
 * system's default server.
 */
#include "printing/cups_scheduler.h"

#include <QDir>
#include <QProcess>
#include <QtGlobal>
#include <algorithm>
#include <cups/cups.h>
#include <stdexcept>

namespace {

QString supportScript(const QString& name)
{
    return qEnvironmentVariable("TALLY_SOURCE_DIR") + QStringLiteral("/tests/support/cups/") + name;
}

// Runs a program to its end and throws with its error output unless it exits with 0. An empty
// `server` leaves the environment as inherited.
void run(const QString& program, const QStringList& arguments, const QString& server = {})
{
    QProcess process;
    if (!server.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), server);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    // The wait also fails when the program could not be started, so a missing script or tool ends
    // here too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                                  QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
}

// A missing member gives -1, which no test can mistake for a real margin of 0.
int integerMember(ipp_t* collection, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute ? ippGetInteger(attribute, 0) : -1;
}

} // namespace

std::unique_ptr<CupsScheduler> CupsScheduler::open(Queues queues)
{
    const QString shared = qEnvironmentVariable("TALLY_CUPS_DIR");
    // The shared scheduler serves only the Standard request; a caller who wants no queues gets a
    // new one even inside the test environment. The null directory marks it as borrowed.
    if (queues == Queues::Standard && !shared.isEmpty())
        return std::unique_ptr<CupsScheduler>(new CupsScheduler(shared, nullptr));
    auto owned = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tally-cups-XXXXXX"));
    if (!owned->isValid())
        throw std::runtime_error("no temporary directory for a scheduler");
    QStringList arguments{owned->path()};
    if (queues == Queues::None)
        arguments.append(QStringLiteral("--no-queues"));
    run(supportScript(QStringLiteral("start")), arguments);
    // Read before the move: the order in which arguments are evaluated is not fixed, and `owned`
    // could already be empty.
    const QString path = owned->path();
    return std::unique_ptr<CupsScheduler>(new CupsScheduler(path, std::move(owned)));
}

CupsScheduler::CupsScheduler(QString directory, std::unique_ptr<QTemporaryDir> owned)
    : dir(std::move(directory)), ownedDir(std::move(owned))
{}

CupsScheduler::~CupsScheduler()
{
    // The directory is still there at this point, as its member is destroyed after this body; the
    // stop script needs the path it was started with.
    if (ownedDir)
        QProcess::execute(supportScript(QStringLiteral("stop")), {dir});
}

QList<CupsScheduler::Job> CupsScheduler::jobs(const QString& queue) const
{
    const QByteArray host = server().toUtf8();
    // The host is a socket path, which CUPS takes as a local connection. The attempt gives up
    // after 5000 ms.
    http_t* http = httpConnect2(host.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                5000, nullptr);
    if (!http)
        throw std::runtime_error("the test scheduler cannot be reached");
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // Without this the scheduler lists only unfinished jobs, and completed, aborted or cancelled
    // ones would be lost.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const char* const wanted[] = {"job-id", "job-name", "job-state", "media-col"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    // The call frees the request, so only the reply is deleted below.
    ipp_t* reply = cupsDoRequest(http, request, "/");
    QList<Job> jobs;
    Job job;
    // The reply is one flat run of attributes. `job` gathers them until a separator or the end of
    // the list closes it.
    for (ipp_attribute_t* attribute = ippFirstAttribute(reply); attribute;
         attribute = ippNextAttribute(reply)) {
        const char* name = ippGetName(attribute);
        if (!name) { // separator between two jobs
            // The attributes ahead of the first job end in a separator too; the id is still 0
            // then, so they add no job.
            if (job.id)
                jobs.append(job);
            job = {};
            continue;
        }
        const QByteArray key(name);
        if (key == "job-id")
            job.id = ippGetInteger(attribute, 0);
        else if (key == "job-name")
            job.name = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
        else if (key == "job-state")
            job.state = ippGetInteger(attribute, 0);
        else if (key == "media-col") {
            // A job without media-col keeps sizes of 0, while one whose media-col lacks a member
            // gets -1 for it.
            ipp_t* media = ippGetCollection(attribute, 0);
            ipp_attribute_t* sizeAttribute = ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
            ipp_t* size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
            job.width = size ? integerMember(size, "x-dimension") : -1;
            job.height = size ? integerMember(size, "y-dimension") : -1;
            job.marginTop = integerMember(media, "media-top-margin");
            job.marginBottom = integerMember(media, "media-bottom-margin");
            job.marginLeft = integerMember(media, "media-left-margin");
            job.marginRight = integerMember(media, "media-right-margin");
        }
    }
    // No separator follows the last job.
    if (job.id)
        jobs.append(job);
    ippDelete(reply);
    httpClose(http);
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return jobs;
}

void CupsScheduler::setEnabled(const QString& queue, bool enabled) const
{
    run(enabled ? QStringLiteral("cupsenable") : QStringLiteral("cupsdisable"), {queue}, server());
}

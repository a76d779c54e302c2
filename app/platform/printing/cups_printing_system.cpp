/*
 * Lists printers and prints documents through CUPS. The public methods copy what they need into a
 * closure and run the blocking CUPS calls away from the calling thread, each request on a
 * connection of its own. A print job is created, filled with one document and then watched until
 * it ends, so a true result means that the scheduler reported it completed. The print dialog runs
 * in the calling thread and either writes the PDF to a file or hands it to the direct printing
 * path. A shared flag ends the waiting when the application quits.
 */
#include "platform/printing/cups_printing_system.h"

#include "platform/printing/off_thread.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>
#include <atomic>
#include <cmath>
#include <cups/cups.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

struct HttpClose
{
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// Used for replies only: cupsDoRequest frees the request it is given, so wrapping a request as
// well would free it twice.
struct IppDelete
{
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDelete>;

// CUPS keeps its last error per thread and overwrites it with later calls, so this must run on the
// thread of the failed call and before another request.
QString lastErrorText()
{
    return QString::fromUtf8(ippErrorString(cupsLastError()));
}

Connection connectTo(const QString& server, std::chrono::milliseconds timeout)
{
    // An empty server name means the server that CUPS itself is configured to use.
    const QByteArray host = server.isEmpty() ? QByteArray(cupsServer()) : server.toUtf8();
    Connection http(httpConnect2(host.constData(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 int(timeout.count()), nullptr));
    if (!http)
        throw PrintingError(
            QCoreApplication::translate("Printing", "the printing system at %1 cannot be reached")
                .arg(QString::fromUtf8(host)));
    // The connect call above takes milliseconds, this one seconds: 1500 ms becomes 1.5. Without a
    // callback, a read or write that exceeds the limit fails instead of being retried.
    httpSetTimeout(http.get(), double(timeout.count()) / 1000.0, nullptr, nullptr);
    return http;
}

// A missing option gives an empty text, which the callers test to choose a fallback.
QString option(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// The address falls back from the device to the queue's URI and last to the queue name, so it is
// filled whenever the queue has a name. The display name falls back to that address.
SystemPrinter toSystemPrinter(const cups_dest_t& dest)
{
    QString address = option(dest, "device-uri");
    if (address.isEmpty())
        address = option(dest, "printer-uri-supported");
    if (address.isEmpty())
        address = QString::fromUtf8(dest.name);
    QString name = option(dest, "printer-info");
    if (name.isEmpty())
        name = address;
    // The scheduler describes a queue without a driver (a raw queue) by this model name.
    const QString model = option(dest, "printer-make-and-model");
    const bool hasDriver = !model.isEmpty() && model != QLatin1String("Local Raw Printer");
    return {address, name, QString::fromUtf8(dest.name), hasDriver};
}

// Owns the array that cupsGetDests2 allocates, so it is freed on an exception too. Copying is
// disabled because two owners would free the same array.
struct DestinationList
{
    int count = 0;
    cups_dest_t* dests = nullptr;

    DestinationList() = default;
    ~DestinationList() { cupsFreeDests(count, dests); }
    Q_DISABLE_COPY_MOVE(DestinationList)
};

QList<SystemPrinter> listBlocking(const QString& server, std::chrono::milliseconds timeout)
{
    const Connection http = connectTo(server, timeout);
    DestinationList list;
    list.count = cupsGetDests2(http.get(), &list.dests);
    // With no queues at all the scheduler answers "not found"; that is an empty list, not a failure.
    if (list.count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        throw PrintingError(QCoreApplication::translate("Printing", "the printers cannot be listed: %1")
                                .arg(lastErrorText()));
    QList<SystemPrinter> printers;
    for (int i = 0; i < list.count; ++i) {
        // Instances are saved option sets of a queue listed already, not printers of their own.
        if (!list.dests[i].instance)
            printers.append(toSystemPrinter(list.dests[i]));
    }
    return printers;
}

// Asks for the default printer merely to see whether the scheduler answers. "Not found" means that
// no default is set, which still proves a working scheduler. An unreachable server gives false
// here, whereas listing and printing throw.
bool canPrintBlocking(const QString& server, std::chrono::milliseconds timeout)
{
    try {
        const Connection http = connectTo(server, timeout);
        const IppMessage reply(cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
        return reply && (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE ||
                         cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND);
    } catch (const PrintingError&) {
        return false;
    }
}

// IPP lengths are in hundredths of a millimetre.
QByteArray hundredthsOfMillimetre(double points)
{
    // A point is 1/72 inch and an inch is 2540 hundredths of a millimetre: 72 points give 2540,
    // and 595 points give 20990 after rounding.
    return QByteArray::number(qRound(points * 2540.0 / 72.0));
}

// Writes the page size and margins in the text form of a CUPS collection option. A page 72 points
// wide starts it with "{media-size={x-dimension=2540".
QByteArray mediaCollection(const PageFormat& format)
{
    return "{media-size={x-dimension=" + hundredthsOfMillimetre(format.width) +
           " y-dimension=" + hundredthsOfMillimetre(format.height) +
           "} media-top-margin=" + hundredthsOfMillimetre(format.marginTop) +
           " media-bottom-margin=" + hundredthsOfMillimetre(format.marginBottom) +
           " media-left-margin=" + hundredthsOfMillimetre(format.marginLeft) +
           " media-right-margin=" + hundredthsOfMillimetre(format.marginRight) + "}";
}

// Holds a queue and its capabilities together, as the job calls need both. Once constructed, both
// pointers are set.
struct Destination
{
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;

    Destination(http_t* http, const QByteArray& queue)
        : dest(cupsGetNamedDest(http, queue.constData(), nullptr))
    {
        if (!dest)
            throw PrintingError(QCoreApplication::translate("Printing", "the printer %1 does not exist")
                                    .arg(QString::fromUtf8(queue)));
        info = cupsCopyDestInfo(http, dest);
        if (!info) {
            // The destructor does not run when the constructor throws, so the queue has to be
            // freed by hand here.
            cupsFreeDests(1, dest);
            throw PrintingError(
                QCoreApplication::translate("Printing", "the printer %1 cannot be queried: %2")
                    .arg(QString::fromUtf8(queue), lastErrorText()));
        }
    }
    ~Destination()
    {
        cupsFreeDestInfo(info);
        cupsFreeDests(1, dest);
    }
    Q_DISABLE_COPY_MOVE(Destination)
};

// How long a job may wait for its printer, and the flag that tells it the application is quitting.
struct JobLimits
{
    // Limits the wait for completion only; connecting and single requests have their own, separate
    // timeout.
    std::chrono::milliseconds timeout;
    // Shared ownership keeps the flag alive for a job that is still running after the printing
    // system is gone.
    std::shared_ptr<const std::atomic_bool> quitting;
};

// The longest pause between two looks at a job: it bounds how long quitting waits for a job.
constexpr auto maximumPause = 250ms;

// Reads one enumerated attribute of a job; the search asks for the enum type, so an attribute of
// another type counts as missing. An unreadable state throws, because taking it for a result would
// report a job as printed or failed without knowing.
int jobAttribute(http_t* http, int jobId, const char* name)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
    // Frees the request whether or not a reply comes, so there is no clean-up on the failure path.
    const IppMessage reply(cupsDoRequest(http, request, "/"));
    ipp_attribute_t* attribute = reply ? ippFindAttribute(reply.get(), name, IPP_TAG_ENUM) : nullptr;
    if (!attribute)
        throw PrintingError(QCoreApplication::translate("Printing", "the state of job %1 cannot be read: %2")
                                .arg(QString::number(jobId), lastErrorText()));
    return ippGetInteger(attribute, 0);
}

int printerState(http_t* http, const cups_dest_t& dest)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 cupsGetOption("printer-uri-supported", dest.num_options, dest.options));
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    const IppMessage reply(cupsDoRequest(http, request, "/"));
    ipp_attribute_t* attribute =
        reply ? ippFindAttribute(reply.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
    // An unknown state counts as idle: a failed query must not make the job look stuck and get it
    // cancelled. The wait then goes on until another limit ends it.
    return attribute ? ippGetInteger(attribute, 0) : IPP_PSTATE_IDLE;
}

// Waits until the job has ended. A job that the printer has not completed, or that could not go on
// without someone's help (held, or waiting behind a stopped printer), is not printed. Neither is a job
// still waiting when the application quits: it is cancelled then, so that the process can end.
bool awaitCompletion(http_t* http, const Destination& destination, int jobId, const JobLimits& limits)
{
    QElapsedTimer elapsed;
    elapsed.start();
    auto pause = 10ms;
    for (;;) {
        // The state is read before the quit flag and the time limit are checked, so a job that
        // completed during the last pause still counts as printed.
        const int state = jobAttribute(http, jobId, "job-state");
        if (state == IPP_JSTATE_COMPLETED)
            return true;
        if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_STOPPED)
            return false;
        // The printer is asked only while the job is pending, which saves a second request in the
        // other states. A job already being processed is not treated as stuck, even if its printer
        // stops.
        const bool stuck =
            state == IPP_JSTATE_HELD ||
            (state == IPP_JSTATE_PENDING && printerState(http, *destination.dest) == IPP_PSTATE_STOPPED);
        if (stuck || *limits.quitting || elapsed.elapsed() >= limits.timeout.count()) {
            // Cancelling keeps a job that is reported as not printed from coming out later, when
            // the printer is resumed.
            cupsCancelDestJob(http, destination.dest, jobId);
            return false;
        }
        QThread::msleep(pause.count());
        // The pauses run 10, 20, 40, 80, 160 and then 250 ms: short jobs are noticed quickly, long
        // ones cause few requests.
        pause = std::min(pause * 2, maximumPause);
    }
}

// One document as one job: `format` is the MIME type the document is sent as.
struct JobRequest
{
    QByteArray queue;
    QByteArray jobName;
    // Only the pointer is kept, so the text must outlive the job; the CUPS format constants used
    // here are string literals and do.
    const char* format;
    QByteArray document;
    QByteArray mediaCol; // empty for none
};

// Runs the whole life of one job on a single connection: look up the queue, create the job, send
// the document, wait for the end. Failures up to the end of sending throw; a job that was accepted
// but did not complete returns false.
bool printBlocking(const QString& server, std::chrono::milliseconds requestTimeout, const JobLimits& limits,
                   const JobRequest& job)
{
    const Connection http = connectTo(server, requestTimeout);
    const Destination destination(http.get(), job.queue);

    // Must start as null: cupsAddOption allocates the array when the count passed in is 0.
    cups_option_t* options = nullptr;
    const int optionCount =
        job.mediaCol.isEmpty() ? 0 : cupsAddOption("media-col", job.mediaCol.constData(), 0, &options);
    int jobId = 0;
    const ipp_status_t created = cupsCreateDestJob(http.get(), destination.dest, destination.info, &jobId,
                                                   job.jobName.constData(), optionCount, options);
    // Freed before the result is checked, so that the throw below cannot leak the options.
    cupsFreeOptions(optionCount, options);
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId == 0)
        throw PrintingError(
            QCoreApplication::translate("Printing", "the printer refused the job: %1").arg(lastErrorText()));

    // The steps depend on each other: data is written only after the server has agreed to take the
    // document. The final 1 marks this document as the last of the job.
    const bool sent =
        cupsStartDestDocument(http.get(), destination.dest, destination.info, jobId, job.jobName.constData(),
                              job.format, 0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), job.document.constData(), size_t(job.document.size())) ==
            HTTP_STATUS_CONTINUE;
    // Called even when sending failed, to close the request that was begun. Its status matters as
    // well, since the server may reject the document only after receiving it.
    const ipp_status_t finished = cupsFinishDestDocument(http.get(), destination.dest, destination.info);
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // The text is saved first because the cancel request below replaces the last error.
        const QString error = lastErrorText();
        // The job already exists at this point, so without the cancel an incomplete job would stay
        // in the queue.
        cupsCancelDestJob(http.get(), destination.dest, jobId);
        throw PrintingError(
            QCoreApplication::translate("Printing", "the document could not be sent to the printer: %1")
                .arg(error));
    }
    return awaitCompletion(http.get(), destination, jobId, limits);
}

// Takes everything by value and moves it into the closure, so the worker does not depend on the
// caller's variables while it waits for the printer.
QCoro::Task<bool> printOffThread(QString server, std::chrono::milliseconds requestTimeout, JobLimits limits,
                                 JobRequest job)
{
    return runOffThread(
        [server = std::move(server), requestTimeout, limits = std::move(limits), job = std::move(job)] {
            return printBlocking(server, requestTimeout, limits, job);
        });
}

// The orientation is always portrait because the width and height already describe the page as it
// is to be printed. QMarginsF takes left, top, right, bottom, unlike the field order of
// PageFormat.
QPageLayout pageLayout(const PageFormat& format)
{
    return QPageLayout(
        QPageSize(QSizeF(format.width, format.height), QPageSize::Point), QPageLayout::Portrait,
        QMarginsF(format.marginLeft, format.marginTop, format.marginRight, format.marginBottom),
        QPageLayout::Point);
}

// The reverse of pageLayout for the layout that the dialog leaves behind. Qt keeps the page size
// upright and the orientation apart, so landscape swaps the sides: 595 by 842 points becomes 842
// by 595. The margins already follow the orientation and are not swapped.
PageFormat pageFormat(const QPageLayout& layout)
{
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return {landscape ? size.height() : size.width(),
            landscape ? size.width() : size.height(),
            margins.top(),
            margins.bottom(),
            margins.left(),
            margins.right()};
}

} // namespace

CupsPrintingSystem::CupsPrintingSystem() : CupsPrintingSystem(Options{}) {}

// The quit handler is connected only if the application object exists by now; otherwise nothing
// sets the flag and a waiting job runs to its time limit. The handler holds its own share of the
// flag, not a pointer to this object.
CupsPrintingSystem::CupsPrintingSystem(Options options)
    : options(std::move(options)), quitting(std::make_shared<std::atomic_bool>(false))
{
    // Qt waits for every thread-pool task before the application object goes: a job still waiting for
    // its printer would hold the process until its time limit.
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, [flag = quitting] { *flag = true; });
}

// Each request's closure is named before it is awaited: g++ 12 destroys a lambda written inside a
// co_await expression twice.
QCoro::Task<QList<SystemPrinter>> CupsPrintingSystem::listPrinters()
{
    // The options are copied into the closure, so the worker thread does not touch this object.
    auto request = [server = options.server, timeout = options.requestTimeout] {
        return listBlocking(server, timeout);
    };
    co_return co_await runOffThread(std::move(request));
}

QCoro::Task<bool> CupsPrintingSystem::canPrint()
{
    auto request = [server = options.server, timeout = options.requestTimeout] {
        return canPrintBlocking(server, timeout);
    };
    co_return co_await runOffThread(std::move(request));
}

// Not coroutines: g++ 12 destroys a temporary made inside a co_await expression twice, so the job is
// handed on as it is made, and awaited by the caller.
QCoro::Task<bool> CupsPrintingSystem::printDirect(SystemPrinter printer, PageFormat format, QString jobName,
                                                  QByteArray pdf)
{
    // The page format travels with the job as its media option, so that the printer is asked for
    // the same paper and margins the PDF was made for.
    return printOffThread(options.server, options.requestTimeout, JobLimits{options.jobTimeout, quitting},
                          JobRequest{printer.queue.toUtf8(), jobName.toUtf8(), CUPS_FORMAT_PDF,
                                     std::move(pdf), mediaCollection(format)});
}

// Sends the bytes under the raw type, which CUPS passes on without converting them, so they must
// already be in the printer's own language. No media option is set, as the data itself governs the
// layout.
QCoro::Task<bool> CupsPrintingSystem::printRaw(SystemPrinter printer, QString jobName, QByteArray data)
{
    return printOffThread(
        options.server, options.requestTimeout, JobLimits{options.jobTimeout, quitting},
        JobRequest{printer.queue.toUtf8(), jobName.toUtf8(), CUPS_FORMAT_RAW, std::move(data), QByteArray()});
}

// Lets the user pick a printer or a file. False covers a cancelled dialog, a file that could not
// be written and a job that did not complete; printing errors are thrown as in printDirect.
QCoro::Task<bool> CupsPrintingSystem::showPrintDialog(PageFormat format, QString jobName, QByteArray pdf)
{
    // The printer and the dialog are owned by this frame; the system outlives every call made on it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setPageLayout(pageLayout(format));
    const std::unique_ptr<QPrintDialog> dialog =
        std::make_unique<QPrintDialog>(&printer, QApplication::activeWindow());
    dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
    // open returns at once, and the coroutine resumes when the dialog is finished, so the event
    // loop keeps running meanwhile.
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    if (result != QDialog::Accepted)
        co_return false;
    if (!printer.outputFileName().isEmpty()) {
        QFile file(printer.outputFileName());
        // The finished PDF is written as it is, so a layout changed in the dialog has no effect on
        // the file. A short write or a failed flush, for example on a full disk, gives false.
        co_return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.flush();
    }
    // The layout is read back from the printer, so paper and margins chosen in the dialog reach
    // the job. The address stays empty because printDirect uses only the queue name.
    co_return co_await printDirect(SystemPrinter{{}, printer.printerName(), printer.printerName()},
                                   pageFormat(printer.pageLayout()), jobName, pdf);
}

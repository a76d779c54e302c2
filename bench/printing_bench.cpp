/*
 * Times the making of one enrolment receipt in two forms, PDF and ESC/POS, with Google Benchmark.
 * Both benchmarks pass the same sample customer to one shared EnrollPrinterService and unwrap its
 * coroutine through resultOf(), so the figures cover generation and no printing. main() creates
 * the QGuiApplication before any benchmark runs.
 */
#include "services/enroll_printer_service.h"
#include "services/printer_service.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <optional>
#include <stdexcept>

namespace {

// The receipt as a cashier prints it for a typical customer.
const QString businessName = QStringLiteral("Corner Cafe");
const QString customerName = QStringLiteral("Ana Lima");
const QString email = QStringLiteral("ana.lima@example.com");
const QString phone = QStringLiteral("+1 555 0101");
const QString enrollmentCode = QStringLiteral("ENR-7Q2K");
const QString qrData =
    QStringLiteral("https://app.tallygrove.com/app/acme_bakery/#s=Qm9yZWFsaXMtOTk3MjE0;id=104233;no=88213");

// Both generators finish without suspending; this takes the value of such a finished task.
template <typename T>
T resultOf(QCoro::Task<T> task)
{
    // A QCoro task starts at once, so the lambda's coroutine has filled the optional by the time
    // the call returns, without an event loop. An empty optional means that no value was ready.
    std::optional<T> result;
    [](QCoro::Task<T> running, std::optional<T>& out) -> QCoro::Task<> {
        out.emplace(co_await running);
    }(std::move(task), result);
    if (!result)
        throw std::logic_error("the generator suspended");
    return std::move(*result);
}

const EnrollPrinterService& service()
{
    // Built at the first call, inside a benchmark and so after QGuiApplication exists, then reused
    // by both benchmarks.
    static const EnrollPrinterService enroll(PrinterService::instance());
    return enroll;
}

void pdfEnrollmentReceipt(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray pdf = resultOf(service().generatePdfEnrollment(businessName, customerName, email,
                                                                        enrollmentCode, phone, qrData));
        // Keeps the compiler from treating the receipt as unused and dropping work from the timed
        // loop.
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(pdfEnrollmentReceipt)->Unit(benchmark::kMillisecond);

void escPosEnrollmentReceipt(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray stream = resultOf(service().generateEscPosEnrollment(
            businessName, customerName, email, enrollmentCode, phone, qrData));
        benchmark::DoNotOptimize(stream.constData());
    }
}
BENCHMARK(escPosEnrollmentReceipt)->Unit(benchmark::kMicrosecond);

// The generators report each receipt on the console; that is not what is measured.
void quietConsole(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtInfoMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(quietConsole);
    // Comes after QGuiApplication, which has by then taken Qt's own options out of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

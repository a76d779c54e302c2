/*
 * Sends the day on the screen to paper or to a CSV file. Printing and exporting are coroutines
 * that share one shape: refuse to start while the same job runs, a day is being read or the last
 * read failed, then set a flag, redraw, wait, clear the flag and redraw again. The two flags are
 * separate, so one job does not hold up the other. After a wait the screen may be closed or
 * destroyed, so each coroutine checks for that before it touches a member again.
 */
#include "api/api.h"
#include "failure/failure.h"
#include "screens/activity/activity_model.h"
#include "screens/activity/activity_screen.h"
#include "screens/activity/day_csv.h"
#include "screens/activity/day_report.h"
#include "services/day_slip_printer.h"
#include "services/printer_choice.h"
#include "services/printer_service.h"
#include "ui/feedback.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace {

const auto outcomeTime = std::chrono::seconds(5);

} // namespace

void ActivityScreen::exportCsv(const QString& path) const
{
    DayCsv::write(model->entries(), path);
}

// The slip is made of what the screen shows now; the printer is the one enrollment receipts go to.
QCoro::Task<> ActivityScreen::_printDay()
{
    if (printing || isReading() || !readFailure.isEmpty())
        co_return;
    // What the waits below need is taken out of the screen first, so that the lookup and the
    // printing can run to their end without reading members of a screen that may be gone.
    QPointer self(this);
    const std::shared_ptr<API> settings = api;
    PrinterService& printers = printerService;
    // Built before the first wait: moving to another day while the printer is looked up does not
    // change what is printed.
    const DaySlip slip = DayReport::slip(day, totals, model->entries(), QDateTime::currentDateTime());
    printing = true;
    _redraw();

    // Three results leave the block: printed is true; failure holds a text for a missing printer
    // or an exception; or both stay unset when printDaySlip returns false, which gets the general
    // message about the receipt printer.
    bool printed = false;
    QString failure;
    try {
        const QString savedId = co_await settings->selectedPrinterId();
        const QString savedType = co_await settings->selectedPrinterType();
        const QList<PrinterInfo> found = co_await printers.getPrinters();
        if (const std::optional<PrinterInfo> printer = choosePrinter(found, savedId, savedType))
            printed = co_await printDaySlip(printers, *printer, slip);
        else
            failure = tr("Couldn't print the day slip: no printer was found.");
    } catch (const std::exception& error) {
        failure = tr("Couldn't print the day slip: %1").arg(displayText(error));
    }
    if (!self || !isOpen())
        co_return;
    printing = false;
    _redraw();
    if (printed)
        showMessageBar(this, tr("Day slip printed."), outcomeTime);
    else
        showMessageBar(this,
                       failure.isEmpty()
                           ? tr("Couldn't print the day slip. Check the receipt printer in Configure.")
                           : failure,
                       outcomeTime);
}

QCoro::Task<> ActivityScreen::_exportDay()
{
    if (exporting || isReading() || !readFailure.isEmpty())
        co_return;
    QPointer self(this);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = tr("activity-%1.csv").arg(day.toString(Qt::ISODate));
    // The dialog is a child of the screen and is destroyed with it, so the pointer has to be one
    // that turns null by itself.
    QPointer<QFileDialog> dialog =
        new QFileDialog(this, tr("Export CSV"), QDir(folder).filePath(suggested), tr("CSV files (*.csv)"));
    dialog->setObjectName(QStringLiteral("exportCsvDialog"));
    dialog->setAccessibleName(tr("Export CSV"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets this one: "march" is saved as "march.csv".
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    exporting = true;
    _redraw();
    dialog->open();
    // Not deleted on close: the wait resumes from the event loop, and a deleted dialog would never
    // resume it.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // Read before the dialog is released. A cancelled or vanished dialog gives an empty list,
    // which ends the export below without a message.
    const QStringList chosen =
        dialog && result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    if (dialog)
        dialog->deleteLater();
    if (!self || !isOpen())
        co_return;
    exporting = false;
    _redraw();
    if (chosen.isEmpty())
        co_return;
    try {
        exportCsv(chosen.first());
        showMessageBar(this, tr("Saved %1.").arg(QDir::toNativeSeparators(chosen.first())), outcomeTime);
    } catch (const std::exception& error) {
        showErrorBox(this, tr("Couldn't export the CSV file: %1").arg(displayText(error)));
    }
}

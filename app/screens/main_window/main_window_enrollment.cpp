/*
 * Enrols the shown customer in the rewards programme and gets the resulting code to them, on paper
 * or on screen. The flow is one coroutine: it writes a journal entry, sends the request, settles
 * the entry by how the request ended, then prints the receipt and reloads the customer. The
 * entry's id links the steps, so recording must finish before sending. The window may close during
 * a wait, so the flow works on local copies and shared pointers, and tests the window before
 * drawing on it.
 */
#include "api/api.h"
#include "failure/failure.h"
#include "journal/journal_thread.h"
#include "models/customer/json_members.h"
#include "screens/main_window/main_window.h"
#include "services/diagnostics.h"
#include "services/enroll_printer_service.h"
#include "services/printer_choice.h"
#include "services/printer_service.h"
#include "ui/feedback.h"

#include <QPointer>
#include <QStringList>
#include <chrono>
#include <exception>

using namespace std::chrono_literals;

namespace {

constexpr auto resultTime = 5s;
const char* const replyRecord = "enrolment reply";

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The member names alone: the values of "secret" and "enrollpass" must never reach the console.
QString memberNames(const Json& reply)
{
    QStringList names;
    // A reply that is not an object gives an empty string; one with the members accountid and
    // secret gives "accountid, secret".
    if (reply.is_object()) {
        for (const auto& [name, value] : reply.items())
            names.append(QString::fromStdString(name));
    }
    return names.join(QStringLiteral(", "));
}

// The customer id becomes an empty string when the customer has none; fields not set here keep the
// defaults of JournalEntry.
JournalEntry enrollmentEntry(const Customer& customer)
{
    JournalEntry entry;
    entry.kind = ChangeKind::Enrollment;
    entry.customerId = customer.customerid().value_or(QString());
    entry.customerName = customer.fullName();
    return entry;
}

// Once the request went, a journal that cannot be written must not hide what the service did.
QCoro::Task<> settleQuietly(JournalThread& journal, qint64 entryId, ChangeOutcome outcome)
{
    try {
        // Named before the wait because g++ 12 destroys temporaries made inside a co_await
        // expression twice. Only StorageError is swallowed below; other exceptions reach the
        // caller.
        const auto write = [entryId, outcome](Journal& opened) { opened.settle(entryId, outcome); };
        co_await journal.run(write);
    } catch (const StorageError& error) {
        diagnostic(QStringLiteral(">>> Could not update the activity journal: ") + error.displayText());
    }
}

QString describe(const PrinterInfo& printer)
{
    return printer.name() + QStringLiteral(", ID: ") + printer.id() + QStringLiteral(", Type: ") +
           printer.type();
}

} // namespace

QCoro::Task<> MainWindow::_enrollCustomer()
{
    // Turns null when the window is destroyed during a wait, which is why it is tested before
    // isOpen(), a call on the window itself.
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    // The receipt still prints when the window closes meanwhile: the customer is enrolled by then.
    const std::shared_ptr<EnrollPrinterService> receipts = enrollPrinterService;
    PrinterService& printers = printerService;
    // A copy, since another customer may be shown during the waits; the journal entry, the request
    // and the receipt must all name the same one.
    const Customer customer = shownCustomer;

    diagnostic(QStringLiteral(">>> _enrollCustomer called, isEnrollable: ") + yesNo(customer.isEnrollable()));
    if (!customer.isEnrollable()) {
        diagnostic(QStringLiteral(">>> Customer not enrollable"));
        co_return;
    }
    // Set before the first wait and cleared by hand on the ways out below, so a new early return
    // after this point must clear it too.
    isEnrolling = true;
    const CashierFlow flow(*this);
    _redraw();

    try {
        // What the receipt needs of the workstation is taken now: a logout during the waits below clears
        // the schema, and the receipt's link would lead nowhere.
        co_await service->waitForSettings();
        const QString schema = service->schema();
        const QString savedId = co_await service->selectedPrinterId();
        const QString savedType = co_await service->selectedPrinterType();

        const QString customerId = *customer.customerid();
        diagnostic(QStringLiteral(">>> Calling API.enroll for customer ID: ") + customerId);
        // Throws when the journal could not be opened, which ends the flow before anything is
        // sent: no enrolment goes out unrecorded.
        const std::shared_ptr<JournalThread> log = _requireJournal();
        const auto write = [entry = enrollmentEntry(customer)](Journal& opened) {
            return opened.record(entry);
        };
        // Waits until the entry is written, as its id is needed to settle it whichever way the
        // request ends.
        const qint64 entryId = co_await log->run(write);
        std::optional<Json> answer;
        std::optional<QString> lostReply;
        // A coroutine cannot wait inside a handler: the refusal is settled in the journal after it.
        std::exception_ptr refusal;
        // Read only when a refusal was caught; the lost reply and the success pass their own
        // outcome when settling.
        ChangeOutcome outcome = ChangeOutcome::Applied;
        try {
            answer = co_await service->enroll(customerId);
        } catch (const UnknownOutcomeError& error) {
            lostReply = error.displayText();
        } catch (const ServiceError&) {
            refusal = std::current_exception();
            outcome = ChangeOutcome::Refused;
        } catch (const NotSentError&) {
            refusal = std::current_exception();
            outcome = ChangeOutcome::NotSent;
        }
        // Settled before rethrowing, so the journal holds Refused or NotSent by the time the outer
        // handler tells the cashier. A journal write failing with StorageError does not replace
        // the original error.
        if (refusal) {
            co_await settleQuietly(*log, entryId, outcome);
            std::rethrow_exception(refusal);
        }
        // Without a reply it is not known whether the customer was enrolled, and there is no code
        // to print. The entry is marked unknown first, then the check gets its id.
        if (lostReply) {
            co_await settleQuietly(*log, entryId, ChangeOutcome::Unknown);
            diagnostic(QStringLiteral(">>> Enrollment reply lost: ") + *lostReply);
            // A window closed meanwhile leaves the entry unknown, for the next load of the customer.
            if (!self)
                co_return;
            QCoro::Task<> checking = _checkLostEnrollment(customerId, entryId, *lostReply);
            co_await checking;
            // This path returns before the common ending, so it clears the flag itself.
            if (self && isOpen()) {
                isEnrolling = false;
                _redraw();
            }
            co_return;
        }
        co_await settleQuietly(*log, entryId, ChangeOutcome::Applied);
        // The answer is set here: both ways of ending without one have already left the flow.
        const Json reply = *answer;
        diagnostic(QStringLiteral(">>> Enrollment successful, received data: ") + memberNames(reply));

        const std::optional<QString> code = optionalText(reply, "enrollpass", replyRecord);
        const QString enrollmentSecret = optionalText(reply, "secret", replyRecord).value_or(QString());
        const std::optional<QString> accountId = optionalText(reply, "accountid", replyRecord);
        // The placeholder stands in for a missing code on the receipt, in the message and in the
        // offered code alike.
        const QString enrollmentCode = code.value_or(QStringLiteral("NO-CODE"));
        diagnostic(QStringLiteral(">>> Enrollment code: ") +
                   (code ? QStringLiteral("(received, not shown)") : enrollmentCode));

        QString businessName;
        // Has its own handler because the customer is already enrolled: a name that cannot be read
        // falls back to a fixed one, and the receipt still goes ahead.
        try {
            businessName = co_await service->appName();
            diagnostic(QStringLiteral(">>> Got business name: ") + businessName);
        } catch (const std::exception& error) {
            businessName = QStringLiteral("Tally Rewards");
            diagnostic(QStringLiteral(">>> Error getting business name: ") + displayText(error));
        }

        diagnostic(QStringLiteral(">>> Saved printer settings - ID: ") + savedId +
                   QStringLiteral(", Type: ") + savedType);

        const QList<PrinterInfo> found = co_await printers.getPrinters();
        diagnostic(QStringLiteral(">>> Available printers: ") + QString::number(found.size()));
        for (const PrinterInfo& printer : found)
            diagnostic(QStringLiteral(">>> Printer: ") + describe(printer) + QStringLiteral(", POS: ") +
                       yesNo(printer.isPOS()));
        const std::optional<PrinterInfo> printer = choosePrinter(found, savedId, savedType);
        diagnostic(printer ? QStringLiteral(">>> Selected printer: ") + describe(*printer)
                           : QStringLiteral(">>> No printers found"));

        // Stays false both when no printer was chosen and when printing reports failure, so either
        // case leads to the code being offered on screen.
        bool printed = false;
        if (!printer) {
            diagnostic(QStringLiteral(">>> No printer selected for printing"));
        } else {
            diagnostic(QStringLiteral(">>> Calling EnrollPrinterService.printEnrollment"));
            printed = co_await receipts->printEnrollment(
                accountId, businessName, customerId, customer.fullName(), customer.email(), enrollmentCode,
                customer.phone(), *printer, schema, enrollmentSecret);
            diagnostic(QStringLiteral(">>> Print result: ") + yesNo(printed));
        }

        if (self && isOpen()) {
            diagnostic(QStringLiteral(">>> Showing success snackbar"));
            showMessageBar(this,
                           printed ? tr("Enrollment successful. Code printed.")
                                   : tr("Enrollment successful. Could not print code: ") + enrollmentCode,
                           resultTime);
            // The message bar is given only five seconds, so an unprinted code is also kept in the
            // window, with the link built from the same reply.
            if (!printed)
                _offerEnrollmentCode(
                    {customerId, enrollmentCode,
                     EnrollPrinterService::_generateEnrollmentUrl(accountId, customerId, enrollmentCode,
                                                                  service->schema(), enrollmentSecret)});
        }

        // Reloads whoever is shown now, not the customer enrolled: if B replaced A during
        // printing, B stays on screen.
        if (self && isOpen() && shownCustomer.customerid()) {
            diagnostic(QStringLiteral(">>> Reloading customer data"));
            co_await _loadCustomerData(*shownCustomer.customerid(), false);
        }
    } catch (const std::exception& error) {
        diagnostic(QStringLiteral(">>> ERROR in _enrollCustomer: ") + displayText(error));
        if (self && isOpen())
            _showErrorMessage(tr("Enrollment failed: ") + displayText(error));
    }

    diagnostic(QStringLiteral(">>> _enrollCustomer completed"));
    if (!self || !isOpen())
        co_return;
    // Reached after a success and after a caught error alike, so a failed enrolment also ends the
    // running state.
    isEnrolling = false;
    _redraw();
}

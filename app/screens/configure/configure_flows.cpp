#include "api/api.h"
#include "failure/failure.h"
#include "journal/retention.h"
#include "pos_integration/till_link.h"
#include "screens/configure/configure_screen.h"
#include "screens/configure/printer_selection.h"
#include "screens/configure/till_link_panel.h"
#include "services/printer_service.h"
#include "ui/feedback.h"
#include "ui/interface_language.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace {

// The value of `name` in an integration's paths, or "" when the service gave none.
QString pathEntry(const std::vector<std::pair<QString, QString>>& paths, const QString& name)
{
    for (const auto& [key, value] : paths) {
        if (key == name)
            return value;
    }
    return QString();
}

} // namespace

QCoro::Task<> ConfigureScreen::_loadSettings()
{
    const std::shared_ptr<API> service = api;
    PrinterService& discovery = printerService;
    QPointer self(this);
    // Once the cashier has left, nothing more is read, asked or drawn.
    const auto gone = [&self] { return !self || !self->isOpen(); };
    loading = true;
    _redraw();

    std::exception_ptr failure;
    try {
        const QString payments = co_await service->paymentEnabled();
        if (gone())
            co_return;
        paymentsEnabled = payments == QStringLiteral("true");
        _redraw();

        const QString integration = co_await service->posIntegration();
        if (gone())
            co_return;
        const QStringList offered = co_await service->integrations();
        if (gone())
            co_return;
        const QList<PrinterInfo> discovered = co_await discovery.getPrinters();
        if (gone())
            co_return;
        const QString savedPrinterId = co_await service->selectedPrinterId();
        if (gone())
            co_return;
        const QString savedPrinterType = co_await service->selectedPrinterType();
        if (gone())
            co_return;
        const QString retention = co_await service->journalRetentionDays();
        if (gone())
            co_return;

        integrationChoices = QStringList{noIntegration} + offered;
        selectedIntegration = integration.isEmpty() ? noIntegration : integration;
        storedIntegration = selectedIntegration;
        printers = discovered;
        selectedPrinter = savedOrFirstPrinter(discovered, savedPrinterId, savedPrinterType);
        retentionDays = retentionDaysFrom(retention);
        selectedLanguage = API::language();
        loadedLanguage = selectedLanguage;
        loaded = true;
        _redraw();
    } catch (...) {
        failure = std::current_exception();
    }
    if (gone())
        co_return;
    if (failure) {
        loadFailure = tr("Error loading configuration: ") + failureText(failure);
        _showFailure(tr("Error loading configuration: "), failure);
    }
    loading = false;
    _redraw();
}

QCoro::Task<> ConfigureScreen::_refreshPrinters()
{
    PrinterService& discovery = printerService;
    QPointer self(this);
    const quint64 refresh = ++latestRefresh;

    std::exception_ptr failure;
    QList<PrinterInfo> discovered;
    try {
        discovered = co_await discovery.getPrinters();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !isOpen() || refresh != latestRefresh)
        co_return;
    if (failure) {
        _showFailure(tr("Error refreshing printers: "), failure);
        co_return;
    }
    // A save that is running stores the printer chosen when it started; its outcome decides what the
    // screen shows next, so a list found meanwhile is not applied.
    if (loading)
        co_return;
    selectedPrinter = selectionAfterRefresh(discovered, selectedPrinter);
    printers = std::move(discovered);
    _redraw();
}

QCoro::Task<> ConfigureScreen::_saveSettings()
{
    if (loading || !loaded)
        co_return;
    // The steps go on when the screen is closed meanwhile (the back control stays usable), so they use
    // only these copies.
    const std::shared_ptr<API> service = api;
    const bool payments = paymentsEnabled;
    const QString integration = selectedIntegration;
    const std::optional<PrinterInfo> printer = selectedPrinter;
    const std::optional<QString> tillPort = tillLinkPanel->changedPort();
    const QString retention = QString::number(retentionDays);
    const QString language = selectedLanguage;
    // Against the language the screen opened with, so that a save tried again after a failure still
    // applies a language the failed one had stored.
    const bool languageChanged = language != loadedLanguage;
    QPointer self(this);
    loading = true;
    _redraw();

    // Every argument is a named value: g++ 12 mishandles temporaries made inside a co_await expression.
    const QString paymentsValue = payments ? QStringLiteral("true") : QStringLiteral("false");
    std::exception_ptr failure;
    try {
        if (tillPort) {
            // A port that the link cannot open is refused before anything is stored, and the link stays
            // on its port. Once the link has moved, the port is stored first, so that the two agree even
            // when a later step fails.
            if (integration != noIntegration)
                TillLink::claimPort(TillLink::portFromSetting(*tillPort));
            co_await service->setTillLinkPort(*tillPort);
        }
        co_await service->setPaymentEnabled(paymentsValue);
        co_await service->setJournalRetentionDays(retention);
        API::setLanguage(language);
        if (printer) {
            const QString printerId = printer->id();
            const QString printerType = printer->type();
            co_await service->setSelectedPrinter(printerId, printerType);
        }
        // The integration's name and its paths are stored together, and only once the paths are known:
        // a failed fetch leaves the stored integration whole.
        QString customerId;
        QString balance;
        if (integration != noIntegration) {
            const auto paths = co_await service->integrationPaths(integration);
            customerId = pathEntry(paths, QStringLiteral("customerid"));
            balance = pathEntry(paths, QStringLiteral("balance"));
        }
        co_await service->setPosIntegration(integration);
        co_await service->setIntegrationCustomerID(customerId);
        co_await service->setIntegrationBalance(balance);
        // Shown once everything is stored: the screens under this one retranslate while it closes.
        if (languageChanged)
            InterfaceLanguage::apply(language);
        if (self && isOpen())
            closeWith(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !isOpen())
        co_return;
    if (failure)
        _showFailure(tr("Error saving configuration: "), failure);
    loading = false;
    _redraw();
}

void ConfigureScreen::_showFailure(const QString& prefix, std::exception_ptr failure)
{
    if (isOpen())
        showMessageBar(this, prefix + failureText(std::move(failure)));
}

#include "api/api.h"
#include "screens/configure/configure_screen.h"
#include "screens/main_window/main_window.h"
#include "ui/navigator.h"

#include <QPointer>

// Reads the flag only once the settings have loaded: read earlier, it is always clear.
QCoro::Task<> MainWindow::_checkConfiguration()
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    try {
        co_await service->waitForSettings();
    } catch (...) {
        // The start page has already judged the settings; a store that cannot be read now shows up in
        // the first request.
        co_return;
    }
    if (!self || !isOpen() || !service->unconfigured())
        co_return;
    Navigator* screens = navigator();
    if (!screens)
        co_return;
    const CashierFlow flow(*this);
    co_await screens->push(new ConfigureScreen(service));
    if (self && isOpen())
        co_await _startTillLink();
    // Still unconfigured afterwards: the check ends here; the first request reports it.
}

QCoro::Task<> MainWindow::_showConfigurationDialog()
{
    Navigator* screens = navigator();
    if (!screens)
        co_return;
    const CashierFlow flow(*this);
    QPointer self(this);
    const std::optional<QVariant> result = co_await screens->push(new ConfigureScreen(api));
    if (!self || !isOpen() || !isTrue(result))
        co_return;
    _loadInitialData();
    co_await _checkPaymentsEnabled();
    if (self && isOpen())
        co_await _startTillLink();
}

#include "api/api.h"
#include "failure/failure.h"
#include "pos_integration/till_link.h"
#include "screens/main_window/main_window.h"
#include "ui/navigator.h"

#include <QPointer>

MainWindow::CashierFlow::CashierFlow(MainWindow& window) : window(&window)
{
    ++window.cashierFlows;
}

MainWindow::CashierFlow::~CashierFlow()
{
    if (!window)
        return;
    --window->cashierFlows;
    window->_followTillIfDue();
}

// Runs when the window opens and after a saved configuration: the link follows the stored integration.
QCoro::Task<> MainWindow::_startTillLink()
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    try {
        const QString integration = co_await service->posIntegration();
        if (integration.isEmpty() || integration == QStringLiteral("None")) {
            TillLink::stop();
            co_return;
        }
        TillLinkSettings settings;
        settings.customerIdPath = co_await service->integrationCustomerID();
        settings.balancePath = co_await service->integrationBalance();
        const QString port = co_await service->tillLinkPort();
        settings.port = TillLink::portFromSetting(port);
        TillLink* const link = co_await TillLink::start(settings);
        if (!self || !isOpen())
            co_return;
        connect(link, &TillLink::selectionChanged, this, &MainWindow::_onTillSelection, Qt::UniqueConnection);
        connect(link, &TillLink::selectionCleared, this, &MainWindow::_onTillCleared, Qt::UniqueConnection);
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(tr("Couldn't start the till link: ") + displayText(error));
    }
}

void MainWindow::_onTillSelection()
{
    tillSelectionDue = true;
    // Screens pushed over this one end in flows of their own, but any screen may cover it: coming back
    // to this one is also a moment to follow.
    if (Navigator* screens = navigator())
        connect(screens, &Navigator::screenChanged, this, &MainWindow::_followTillIfDue,
                Qt::UniqueConnection);
    _followTillIfDue();
}

// The sale is over: the customer on screen stays, but no longer as the one the till hands over.
void MainWindow::_onTillCleared()
{
    tillSelectionDue = false;
    if (!isOpen() || !shownCustomer.canPay())
        return;
    shownCustomer = shownCustomer.notFromPOS();
    _redraw();
}

bool MainWindow::_stillFromPOS(const QString& customerId) const
{
    const TillLink* link = TillLink::running();
    return link && link->selectedCustomerId() == customerId;
}

void MainWindow::_followTillIfDue()
{
    const Navigator* screens = navigator();
    const bool onTop = screens && screens->currentScreen() == this;
    if (!tillSelectionDue || !isOpen() || !onTop || cashierFlows > 0 || isEnrolling)
        return;
    tillSelectionDue = false;
    refreshPOS();
}

void MainWindow::_tellTillBalance(const QString& customerId)
{
    TillLink* const link = TillLink::running();
    if (!link)
        return;
    const std::optional<qint64> balance =
        shownCustomer.isEnrolled() ? std::optional<qint64>(shownCustomer.points().value_or(0)) : std::nullopt;
    link->customerLoaded(customerId, balance);
}

/*
 * Wires the side menu and the payment button, decides when payments are offered, and carries out
 * the logout. Choices in the menu arrive as signals that call the window's methods. Each redraw
 * derives the payment state from the shown customer and the service's setting and passes it to
 * both menu and button. A logout asks the cashier first, then calls the service, empties the
 * window and hands over to a Register screen.
 */
#include "api/api.h"
#include "failure/failure.h"
#include "screens/main_window/colour_names.h"
#include "screens/main_window/main_window.h"
#include "screens/main_window/payment_button.h"
#include "screens/main_window/side_drawer.h"
#include "screens/register/register_screen.h"
#include "ui/feedback.h"
#include "ui/navigator.h"

#include <QCoro/QCoroSignal>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto placeholderTime = 4s;

// After a logout the Register screen stands alone; a registration there leads to a new main window.
// The navigator, not the closed main window, carries that on.
void openRegistration(Navigator* screens, std::shared_ptr<API> api)
{
    auto* registration = new RegisterScreen(std::move(api));
    // The navigator is the context object, so the connection lasts as long as the navigator and
    // the Register screen do, whatever becomes of the main window.
    QObject::connect(
        registration, &Screen::closed, screens, [screens](const std::optional<QVariant>& result) {
            if (!isTrue(result))
                return;
            // Queued, so that the Register screen's own flow ends before it is replaced.
            QMetaObject::invokeMethod(
                screens, [screens] { screens->replaceAll(new MainWindow); }, Qt::QueuedConnection);
        });
    screens->replaceAll(registration);
}

} // namespace

SideDrawer* MainWindow::_buildDrawer()
{
    auto* menu = new SideDrawer(this);
    connect(menu, &SideDrawer::paymentsChosen, this, &MainWindow::_showPaymentHistoryScreen);
    connect(menu, &SideDrawer::confirmPaymentChosen, this, &MainWindow::_showConfirmPaymentScreen);
    connect(menu, &SideDrawer::enrollmentCodeChosen, this, &MainWindow::_showEnrollmentCode);
    connect(menu, &SideDrawer::activityChosen, this, [this] { _showActivity(); });
    connect(menu, &SideDrawer::configureChosen, this, [this] { _showConfigurationDialog(); });
    connect(menu, &SideDrawer::logOutChosen, this, [this] { _logOut(); });
    return menu;
}

PaymentButton* MainWindow::_buildPaymentButton()
{
    auto* button = new PaymentButton(this);
    // Stays hidden until _redrawPayments finds that payments are offered.
    button->hide();
    connect(button, &PaymentButton::clicked, this, &MainWindow::_showPaymentScreen);
    return button;
}

bool MainWindow::_paymentsOffered() const
{
    return shownCustomer.hasAccount() && paymentsEnabled;
}

// Narrower than _paymentsOffered, so the button is never enabled while it is hidden. A customer
// with an account who cannot pay sees it disabled.
bool MainWindow::_paymentPossible() const
{
    return _paymentsOffered() && shownCustomer.canPay();
}

void MainWindow::_redrawPayments()
{
    // Worked out once for both, so the menu entries and the button cannot disagree.
    const bool offered = _paymentsOffered();
    const bool possible = _paymentPossible();
    drawer->setPaymentEntries(offered, possible);
    paymentButton->setColors(colorFromName(shownCustomer.paymentBackground()),
                             colorFromName(shownCustomer.paymentForeground()));
    paymentButton->setEnabled(possible);
    paymentButton->setVisible(offered);
    _placePaymentButton();
}

void MainWindow::_showPaymentScreen()
{
    showMessageBar(this, tr("Payment screen would open here"), placeholderTime);
}

void MainWindow::_showPaymentHistoryScreen()
{
    showMessageBar(this, tr("Payment history screen would open here"), placeholderTime);
}

void MainWindow::_showConfirmPaymentScreen()
{
    showMessageBar(this, tr("Confirm payment screen would open here"), placeholderTime);
}

QCoro::Task<bool> MainWindow::_confirmLogOut()
{
    // The box is a child of the window and may be destroyed with it during the wait, hence the
    // QPointer.
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::NoIcon, tr("Log Out"),
        tr("Are you sure you want to log out? You will need to reconfigure the app to use it again."),
        QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("logOutDialog"));
    box->setAccessibleName(tr("Log Out"));
    QPushButton* cancel = box->addButton(tr("CANCEL"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("logOutCancelButton"));
    cancel->setAccessibleName(tr("CANCEL"));
    QPushButton* confirm = box->addButton(tr("LOG OUT"), QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("logOutConfirmButton"));
    confirm->setAccessibleName(tr("LOG OUT"));
    // Enter and Escape both lead to CANCEL, so a stray key does not log the till out.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Returns at once, unlike exec(), so no nested event loop runs while the cashier decides.
    box->open();
    // Not deleted on close: the wait resumes from the event loop, and a deleted box would never resume
    // it. The box has recorded the button it closed by before it emits finished.
    co_await qCoro(box.data(), &QDialog::finished);
    // Only the LOG OUT button counts as consent; a box that has gone or was closed in another way
    // means no.
    const bool confirmed = box && box->clickedButton() == confirm;
    if (box)
        box->deleteLater();
    co_return confirmed;
}

QCoro::Task<> MainWindow::_logOut()
{
    QPointer self(this);
    // The same service object is handed on to the Register screen, so it must outlast this window.
    const std::shared_ptr<API> service = api;
    const bool confirmed = co_await _confirmLogOut();
    if (!self || !isOpen() || !confirmed)
        co_return;
    try {
        // Comes before anything is cleared: if it throws, the customer stays on screen and the
        // cashier sees the error.
        co_await service->logout();
        if (!self || !isOpen())
            co_return;
        // The new load number also stops loads still running from drawing after the logout.
        _clearCustomer();
        // _clearCustomer resets only the customer and the load number, so the two lists are
        // emptied here.
        rewardList.clear();
        purchaseList.clear();
        _redraw();
        if (Navigator* screens = navigator())
            openRegistration(screens, service);
    } catch (const std::exception& error) {
        if (self && isOpen())
            _showErrorMessage(tr("Error during logout: ") + displayText(error));
    }
}

#include "screens/main_window/enrollment_code_dialog.h"
#include "screens/main_window/main_window.h"
#include "screens/main_window/side_drawer.h"

void MainWindow::_offerEnrollmentCode(UnprintedEnrollment enrollment)
{
    unprintedEnrollment = std::move(enrollment);
    _redrawEnrollmentCode();
    _showEnrollmentCode();
}

void MainWindow::_showEnrollmentCode()
{
    if (!unprintedEnrollment)
        return;
    auto* dialog =
        new EnrollmentCodeDialog(unprintedEnrollment->enrollmentCode, unprintedEnrollment->qrData, this);
    dialog->open();
}

// The side menu offers the code while its customer is shown. Another customer ends the offer; the
// empty record shown while the cashier types only hides it.
void MainWindow::_redrawEnrollmentCode()
{
    const QString shownId = shownCustomer.customerid().value_or(QString());
    if (unprintedEnrollment && !shownId.isEmpty() && shownId != unprintedEnrollment->customerId)
        unprintedEnrollment.reset();
    drawer->setEnrollmentCodeEntry(unprintedEnrollment && shownId == unprintedEnrollment->customerId);
}

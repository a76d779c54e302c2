#pragma once

#include "services/day_slip.h"
#include "services/printer_info.h"

#include <QCoro/QCoroTask>

class PrinterService;

// Prints the end-of-day slip through the printer service under the job name "Day slip", in the form the
// enrollment receipt takes on the same printer: the ESC/POS stream on a receipt printer that takes
// commands as they are, the PDF on any other. The form is built on the thread pool from a copy of
// `slip`. True when the slip reached the printer; never fails: a failure ends in false and a console
// line.
QCoro::Task<bool> printDaySlip(PrinterService& printers, PrinterInfo printer, DaySlip slip);

#pragma once

#include "platform/printing/printing_system.h"

#include <QByteArray>

// The page formats that documents are printed in, and the two stand-in pages printed when the
// enrollment receipt cannot go to a receipt printer as it is.
namespace PrintPages {

// Direct printing and the print dialog for a PDF receipt: 70 x 200 mm.
inline constexpr PageFormat receiptPrintFormat{
    pointsFromMillimetres(70), pointsFromMillimetres(200), 0, 10, 5, 5};
// The notice page, 80 mm receipt paper: 80 x 200 mm without margins.
inline constexpr PageFormat noticePageFormat{
    pointsFromMillimetres(80), pointsFromMillimetres(200), 0, 0, 0, 0};
// A4 with 20 mm margins: the print dialog on the receipt printer path, and the error page.
inline constexpr PageFormat dialogDefaultFormat{pointsFromMillimetres(210), pointsFromMillimetres(297),
                                                pointsFromMillimetres(20),  pointsFromMillimetres(20),
                                                pointsFromMillimetres(20),  pointsFromMillimetres(20)};

// One page telling that the receipt printer got this page instead of the receipt's commands.
QByteArray noticePage();

// One A4 page asking the cashier to choose the receipt printer in the dialog that follows.
QByteArray errorPage();

} // namespace PrintPages

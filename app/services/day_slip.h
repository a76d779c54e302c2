#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One figure of the day's totals: "Points added" and "1,250". A flagged figure asks for attention.
struct DaySlipFigure
{
    QString label;
    QString value;
    bool flagged = false;
};

// One change of the day, each part already written as the cashier reads it.
struct DaySlipChange
{
    QString time;
    QString customer;
    QString change; // the points, signed
    QString what;   // the reason or the reward
    QString outcome;
};

// The texts of an end-of-day slip, in the cashier's language and number forms. The slip builds no
// text of its own: what it prints is what the Activity screen shows.
struct DaySlip
{
    QString title;
    QString day;
    QList<DaySlipFigure> totals;
    // Printed under the totals when not empty: what a flagged figure asks the cashier to do.
    QString warning;
    QString changesHeading;
    QList<DaySlipChange> changes;
    QString printedAt;
};

namespace DaySlipForms {

// Characters a receipt printer can print of every line: 48 in its standard font on 80 mm paper.
inline constexpr int escPosLineWidth = 48;

// The ESC/POS form for 80 mm receipt printers. Each line prints as ReceiptText decides, as the
// enrollment receipt's do: a line with a letter the printer's table lacks ("Őry", a name in Greek,
// Arabic or Chinese) is printed as an image of the line.
QByteArray escPos(const DaySlip& slip);

// The PDF form: pages as narrow as the enrollment receipt's, as many as the day needs.
QByteArray pdf(const DaySlip& slip);

} // namespace DaySlipForms

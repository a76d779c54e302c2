/*
 * Shows the figures of one day in a grid of caption and value labels, with a warning banner below.
 * The constructor builds the labels empty and hides the banner; setTotals fills them and can be
 * called again for new totals. Both label lists run in the order of figureNames, which must match
 * that of DayReport::figures, because a figure finds its labels by index alone.
 */
#include "screens/activity/day_totals_panel.h"

#include "screens/activity/day_report.h"
#include "ui/warning_colour.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

namespace {

// In the order of DayReport::figures.
constexpr std::array figureNames{"pointsAdded",       "pointsRemoved",  "rewardsRedeemed",
                                 "customersEnrolled", "unknownChanges", "waitingChanges"};
constexpr int figuresPerRow = 3;

// Only the role set here overrides what the label inherits.
void setWarningLook(QLabel* label, bool warning)
{
    // Starting from an empty palette drops the colour of an earlier warning once a figure is no
    // longer flagged.
    QPalette colours;
    if (warning)
        colours.setColor(QPalette::WindowText, warningColour());
    label->setPalette(colours);
    // Changing a copy of the label's own font keeps the larger size that the constructor gave the
    // values.
    QFont font = label->font();
    font.setBold(warning);
    label->setFont(font);
}

} // namespace

DayTotalsPanel::DayTotalsPanel(QWidget* parent) : QWidget(parent), warning(new QLabel(this))
{
    setObjectName(QStringLiteral("dayTotals"));
    setAccessibleName(tr("Totals of the day"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    for (std::size_t at = 0; at < figureNames.size(); ++at) {
        const QString name = QString::fromLatin1(figureNames[at]);
        auto* caption = new QLabel(this);
        caption->setObjectName(name + QStringLiteral("Caption"));
        auto* value = new QLabel(this);
        value->setObjectName(name + QStringLiteral("Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont large = value->font();
        large.setPointSizeF(large.pointSizeF() * 1.25);
        value->setFont(large);
        // Each figure takes two columns: at = 4 gives row 1 and column 2 for the caption, so its
        // value goes in column 3.
        const int row = int(at) / figuresPerRow;
        const int column = 2 * (int(at) % figuresPerRow);
        grid->addWidget(caption, row, column);
        grid->addWidget(value, row, column + 1);
        captions.append(caption);
        values.append(value);
    }
    for (int column = 0; column < 2 * figuresPerRow; column += 2)
        grid->setColumnStretch(column, 1);

    warning->setObjectName(QStringLiteral("unknownWarning"));
    warning->setWordWrap(true);
    warning->setTextFormat(Qt::PlainText);
    warning->setMargin(8);
    warning->setAutoFillBackground(true);
    QPalette banner = warning->palette();
    banner.setColor(QPalette::Window, warningBackground());
    banner.setColor(QPalette::WindowText, warningColour());
    warning->setPalette(banner);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    warning->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(grid);
    layout->addWidget(warning);
}

void DayTotalsPanel::setTotals(const DayTotals& totals)
{
    const QList<DaySlipFigure> figures = DayReport::figures(totals);
    // With fewer figures than labels the remaining labels keep their texts; surplus figures are
    // not shown.
    for (qsizetype at = 0; at < figures.size() && at < values.size(); ++at) {
        const DaySlipFigure& figure = figures.at(at);
        captions[at]->setText(figure.label);
        values[at]->setText(figure.value);
        // Passing both texts to one arg call keeps a "%2" inside the label from being taken for a
        // place marker.
        values[at]->setAccessibleName(tr("%1: %2", "a figure and its value").arg(figure.label, figure.value));
        captions[at]->setAccessibleName(values[at]->accessibleName());
        setWarningLook(captions[at], figure.flagged);
        setWarningLook(values[at], figure.flagged);
    }
    const QString text = DayReport::warning(totals);
    warning->setText(text);
    warning->setAccessibleName(text);
    warning->setVisible(!text.isEmpty());
}

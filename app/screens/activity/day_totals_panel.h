#pragma once

#include "journal/journal.h"

#include <QList>
#include <QWidget>

class QLabel;

// The day's totals above the list of changes: one caption and value per figure, and a banner in the
// warning colour while changes of the day are still unknown.
class DayTotalsPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayTotalsPanel)

public:
    explicit DayTotalsPanel(QWidget* parent = nullptr);

    void setTotals(const DayTotals& totals);

private:
    QList<QLabel*> captions;
    QList<QLabel*> values;
    QLabel* warning;
};

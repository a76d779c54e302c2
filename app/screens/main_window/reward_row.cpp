/*
 * Builds a clickable row from a reward, whose values are read once, in the constructor. Two
 * columns made by stacked() hold labels from passiveLabel(), which let mouse events through to the
 * row.
 */
#include "screens/main_window/reward_row.h"

#include "models/customer/reward_available.h"
#include "screens/main_window/row_labels.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

namespace {

constexpr int rowMargin = 8;

QLabel* passiveLabel(const QString& text, const QString& objectName, bool bold, QWidget* parent)
{
    QLabel* label = rowLabel(text, objectName, bold, parent);
    // The row itself takes the click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// An absent or empty second text gets no label at all, so it leaves no gap. The labels belong to
// `parent`, while the returned column has no owner until the caller adds it to a layout.
QVBoxLayout* stacked(QLabel* first, const std::optional<QString>& second, const QString& secondName,
                     QWidget* parent)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(first);
    if (second && !second->isEmpty())
        column->addWidget(passiveLabel(*second, secondName, false, parent));
    // The stretch takes the spare height, so both columns start at the top even when one is
    // shorter.
    column->addStretch(1);
    return column;
}

} // namespace

RewardRow::RewardRow(const RewardAvailable& reward, QWidget* parent) : ListRow(parent)
{
    setObjectName(QStringLiteral("rewardRow"));
    setAccessibleName(reward.title());
    setAccessibleDescription(QString::number(reward.points()) + QStringLiteral(" points"));
    // Minimum lets the row grow beyond its hinted height but not shrink below it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    // Created in reading order, so that assistive tools meet them as they are drawn.
    QLabel* points =
        passiveLabel(QString::number(reward.points()), QStringLiteral("rewardPoints"), true, this);
    QVBoxLayout* left = stacked(points, reward.expiresIn(), QStringLiteral("rewardExpiresIn"), this);
    QLabel* title = passiveLabel(reward.title(), QStringLiteral("rewardTitle"), true, this);
    QVBoxLayout* right = stacked(title, reward.shortbody(), QStringLiteral("rewardShortbody"), this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(rowMargin, rowMargin, rowMargin, rowMargin);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
}

/*
 * Builds a clickable search result from a customer record, copying its texts in the constructor.
 * The labels from the local rowLabel() let the mouse through to the row, and the row itself
 * carries the name and a combined description for assistive tools.
 */
#include "screens/search/search_result_row.h"

#include "models/customer/search_box_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* rowLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    // The row itself takes the click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

SearchResultRow::SearchResultRow(const SearchBoxData& record, QWidget* parent) : ListRow(parent)
{
    setObjectName(QStringLiteral("resultRow"));
    // The bullet is put in even if the phone or the email is empty.
    const QString subtitle = record.smsphone() + QStringLiteral(" • ") + record.email();
    const QString points = QString::number(record.points()) + QStringLiteral(" pts");
    setAccessibleName(record.displayName());
    // A record with 120 points gets a description ending in ", 120 pts", so the balance is
    // announced along with the contact details.
    setAccessibleDescription(subtitle + QStringLiteral(", ") + points);
    // Fixed holds the row at its hinted height, so spare room in a list does not stretch it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* title = rowLabel(record.displayName(), QStringLiteral("rowTitle"), this);
    auto* subtitleLabel = rowLabel(subtitle, QStringLiteral("rowSubtitle"), this);
    subtitleLabel->setForegroundRole(QPalette::PlaceholderText);
    auto* pointsLabel = rowLabel(points, QStringLiteral("rowPoints"), this);
    QFont bold = pointsLabel->font();
    bold.setBold(true);
    pointsLabel->setFont(bold);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitleLabel);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    // Only the texts have a stretch factor, so they take the spare width and the points keep to
    // their own size at the far end.
    layout->addLayout(texts, 1);
    layout->addWidget(pointsLabel, 0, Qt::AlignVCenter);
}

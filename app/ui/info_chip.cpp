/*
 * Shows an icon beside a single line of text on a rounded background. `fullText` stays whole and
 * feeds the size hints and the accessible name, while `textLabel` holds only what fits. The
 * constructor sets the colours and the layout and shortens the text once; after that each resize
 * shortens it again from `fullText`, so a chip that grows regains its words.
 */
#include "ui/info_chip.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <utility>

namespace {

constexpr int radius = 16;
constexpr int iconSize = 18;
constexpr int spacing = 8;
const QMargins chipMargins(12, 8, 12, 8);

// A chip reads to assistive tools as one piece of text, not as a pane holding an icon and a label.
class ChipAccessible final : public QAccessibleWidget
{
public:
    explicit ChipAccessible(QWidget* chip) : QAccessibleWidget(chip, QAccessible::StaticText) {}

    // These three overrides must agree, or assistive tools could still reach the inner labels.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* chipAccessible(const QString& className, QObject* object)
{
    // Factories are asked about objects of other classes too; returning nullptr leaves those to
    // the next factory.
    if (className != QLatin1String("InfoChip") || !object || !object->isWidgetType())
        return nullptr;
    return new ChipAccessible(static_cast<QWidget*>(object));
}

} // namespace

InfoChip::InfoChip(Glyph icon, QString text, std::optional<QColor> background,
                   std::optional<QColor> foreground, QWidget* parent)
    : QWidget(parent), fullText(std::move(text)), background(std::move(background)),
      foreground(std::move(foreground)), iconLabel(new QLabel(this)), textLabel(new QLabel(this))
{
    // The static initialiser runs once per process, so the factory is installed with the first
    // chip and not again for later ones.
    static const bool accessible = (QAccessible::installFactory(chipAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("infoChip"));
    // Assistive tools get the whole text even when the screen shows it cut off.
    setAccessibleName(fullText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    iconLabel->setObjectName(QStringLiteral("chipIcon"));
    iconLabel->setFixedSize(iconSize, iconSize);
    iconLabel->setPixmap(uiIcon(icon, foregroundColor()).pixmap(iconSize, iconSize));

    textLabel->setObjectName(QStringLiteral("chipText"));
    QPalette textPalette = textLabel->palette();
    textPalette.setColor(QPalette::WindowText, foregroundColor());
    textLabel->setPalette(textPalette);
    textLabel->setMinimumWidth(0);
    // Ignored keeps the label's own text width out of the layout, so a long text cannot stop the
    // chip from shrinking.
    textLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(chipMargins);
    layout->setSpacing(spacing);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel, 1);
    _elide();
}

QString InfoChip::shownText() const
{
    return textLabel->text();
}

QColor InfoChip::backgroundColor() const
{
    return background.value_or(QColor(0xEE, 0xEE, 0xEE));
}

QColor InfoChip::foregroundColor() const
{
    return foreground.value_or(palette().color(QPalette::WindowText));
}

QSize InfoChip::sizeHint() const
{
    // Measured on the full text: using the shortened one would make a narrowed chip ask to stay
    // narrow. The width comes to 50 pixels plus the text, and the height is at least 8 + 18 + 8 =
    // 34.
    const int textWidth = fontMetrics().horizontalAdvance(fullText);
    const int height = qMax(iconSize, fontMetrics().height());
    return {chipMargins.left() + iconSize + spacing + textWidth + chipMargins.right(),
            chipMargins.top() + height + chipMargins.bottom()};
}

QSize InfoChip::minimumSizeHint() const
{
    // At its narrowest, 42 pixels, the chip has room for the icon alone.
    return {chipMargins.left() + iconSize + chipMargins.right(), sizeHint().height()};
}

void InfoChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void InfoChip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _elide();
}

void InfoChip::_elide()
{
    // Must mirror the sum in sizeHint, so that at the hinted width the text fits uncut. A chip 150
    // wide leaves 100 for text; below 50 the result would be negative and is held at 0.
    const int available = qMax(0, width() - chipMargins.left() - iconSize - spacing - chipMargins.right());
    textLabel->setText(fontMetrics().elidedText(fullText, Qt::ElideRight, available));
}

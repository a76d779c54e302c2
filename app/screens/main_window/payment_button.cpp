/*
 * Draws a round button with a money icon, in the colours given to it or else in the palette's
 * highlight colours. setColors only stores the colours and asks for a repaint; paintEvent combines
 * them with the enabled, pressed and focus state of that moment.
 */
#include "screens/main_window/payment_button.h"

#include "ui/icons.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
constexpr int diameter = 56;
constexpr int iconPixels = 32;
} // namespace

PaymentButton::PaymentButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("paymentButton"));
    _retranslate();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // A fixed square keeps the ellipse drawn into it a circle.
    setFixedSize(sizeHint());
    setIconSize(QSize(iconPixels, iconPixels));
}

void PaymentButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

void PaymentButton::_retranslate()
{
    setAccessibleName(tr("Payment"));
    setToolTip(tr("Payment"));
}

void PaymentButton::setColors(std::optional<QColor> newBackground, std::optional<QColor> newForeground)
{
    background = std::move(newBackground);
    foreground = std::move(newForeground);
    update();
}

QColor PaymentButton::backgroundColor() const
{
    // Looked up at each painting, so without a colour of its own the button follows a changed
    // palette.
    return background.value_or(palette().color(QPalette::Highlight));
}

QColor PaymentButton::iconColor() const
{
    return foreground.value_or(palette().color(QPalette::HighlightedText));
}

QSize PaymentButton::sizeHint() const
{
    return {diameter, diameter};
}

void PaymentButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it fades the circle and the icon alike.
    if (!isEnabled())
        painter.setOpacity(0.38);
    QColor fill = backgroundColor();
    if (isDown())
        fill = fill.darker(115);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // One pixel is left free on each side, so the smoothed edge of the 54 pixel circle is not cut
    // off.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // Centres the icon: (56 - 32) / 2 leaves 12 pixels on each side.
    const QRect iconArea((width() - iconPixels) / 2, (height() - iconPixels) / 2, iconPixels, iconPixels);
    painter.drawPixmap(iconArea, uiIcon(Glyph::Money, iconColor()).pixmap(iconPixels, iconPixels));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

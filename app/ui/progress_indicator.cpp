/*
 * Draws three quarters of a ring and turns it by a timer that the show and hide events start and
 * stop.
 */
#include "ui/progress_indicator.h"

#include <QPainter>
#include <chrono>

using namespace std::chrono_literals;

ProgressIndicator::ProgressIndicator(int diameter, QWidget* parent) : QWidget(parent), diameter(diameter)
{
    setObjectName(QStringLiteral("progressIndicator"));
    setAccessibleName(tr("Loading"));
    setFixedSize(sizeHint());
    timer.setInterval(33ms);
    connect(&timer, &QTimer::timeout, this, [this] {
        // 12 degrees every 33 ms make a full turn in 30 steps, about a second.
        angle = (angle + 12) % 360;
        update();
    });
}

QSize ProgressIndicator::sizeHint() const
{
    return {diameter, diameter};
}

void ProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = qMax(2.0, diameter / 10.0);
    painter.setPen(QPen(palette().color(QPalette::Highlight), pen, Qt::SolidLine, Qt::RoundCap));
    const QRectF circle = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Angles count in sixteenths of a degree, counterclockwise; the minus turns the arc clockwise.
    painter.drawArc(circle, -angle * 16, 270 * 16);
}

void ProgressIndicator::showEvent(QShowEvent*)
{
    timer.start();
}

void ProgressIndicator::hideEvent(QHideEvent*)
{
    timer.stop();
}

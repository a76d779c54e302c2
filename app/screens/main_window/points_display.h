#pragma once

#include <QLabel>

// The points balance in a filled circle, 150 across, in the theme's secondary colour, with the number
// in white bold type.
class PointsDisplay final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PointsDisplay)

public:
    explicit PointsDisplay(QWidget* parent = nullptr);

    QColor circleColor() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

/*
 * Declares a widget of fixed size whose timer advances an angle that painting reads.
 */
#pragma once

#include <QTimer>
#include <QWidget>

// An indeterminate circular progress indicator; it animates only while visible.
class ProgressIndicator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressIndicator)

public:
    explicit ProgressIndicator(int diameter = 40, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool isAnimating() const { return timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Side of the square widget; the pen's width is derived from it too.
    int diameter;
    // Whole degrees, 0 to 359.
    int angle = 0;
    QTimer timer;
};

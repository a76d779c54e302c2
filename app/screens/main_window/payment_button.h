#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

// The round payment button that floats over the lower right corner, with a money pictogram.
class PaymentButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentButton)

public:
    explicit PaymentButton(QWidget* parent = nullptr);

    // Absent colours leave the default ones.
    void setColors(std::optional<QColor> background, std::optional<QColor> foreground);
    QColor backgroundColor() const;
    QColor iconColor() const;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _retranslate();
    std::optional<QColor> background;
    std::optional<QColor> foreground;
};

#pragma once

#include "ui/icons.h"

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <optional>

// A rounded box holding an icon and one line of text, cut off with an ellipsis when it does not fit.
// Without a background it is light grey; without a foreground the icon and text take the default text
// colour.
class InfoChip final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoChip)

public:
    InfoChip(Glyph icon, QString text, std::optional<QColor> background = std::nullopt,
             std::optional<QColor> foreground = std::nullopt, QWidget* parent = nullptr);

    const QString& text() const { return fullText; }
    // The text as drawn at the current width.
    QString shownText() const;
    QColor backgroundColor() const;
    QColor foregroundColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _elide();

    QString fullText;
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    QLabel* iconLabel;
    QLabel* textLabel;
};

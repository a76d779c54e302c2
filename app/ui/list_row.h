#pragma once

#include <QAbstractButton>

// A row of a list that is one button as a whole, so that a click or the keyboard chooses it: shaded
// while hovered or pressed, with the style's focus frame.
class ListRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListRow)

public:
    explicit ListRow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

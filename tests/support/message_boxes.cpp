/*
 * Picks the visible message boxes out of the application's top-level widgets, in the order Qt
 * lists them, which need not be the stacking order.
 */
#include "support/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

QList<QMessageBox*> openMessageBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

QMessageBox* shownMessageBox()
{
    const QList<QMessageBox*> boxes = openMessageBoxes();
    return boxes.isEmpty() ? nullptr : boxes.first();
}

#pragma once

#include <QList>

class QMessageBox;

// The message boxes shown now, over any window.
QList<QMessageBox*> openMessageBoxes();

#pragma once

#include <QList>

class QMessageBox;

// The message boxes shown now, over any window.
QList<QMessageBox*> openMessageBoxes();
// The first of them, or nullptr when none is shown.
QMessageBox* shownMessageBox();

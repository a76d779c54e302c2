#pragma once

#include <QString>
#include <QWidget>
#include <chrono>

// Shows `text` in a transient message bar at the bottom of the window that holds `anchor`, for
// `duration`. A newer message replaces the one shown.
void showMessageBar(QWidget* anchor, const QString& text,
                    std::chrono::milliseconds duration = std::chrono::seconds(4));

class QMessageBox;

// Opens the modal box titled "Error" with `message` and one button "OK"; returns the box at once without
// waiting for it to close. It deletes itself when closed.
QMessageBox* showErrorBox(QWidget* parent, const QString& message);

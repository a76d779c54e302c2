#pragma once

#include <QString>
#include <QWidget>
#include <chrono>

// Shows `text` in a transient message bar at the bottom of the window that holds `anchor`, for
// `duration`. A newer message replaces the one shown.
void showMessageBar(QWidget* anchor, const QString& text,
                    std::chrono::milliseconds duration = std::chrono::seconds(4));

// Opens the modal box titled "Error" with `message` and one button "OK"; returns at once without
// waiting for the box to close.
void showErrorBox(QWidget* parent, const QString& message);

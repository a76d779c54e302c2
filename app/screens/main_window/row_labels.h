#pragma once

#include <QLabel>
#include <QString>

// A plain-text label for a row: service texts are never read as markup.
QLabel* rowLabel(const QString& text, const QString& objectName, bool bold, QWidget* parent);

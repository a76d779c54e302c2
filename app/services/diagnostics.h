#pragma once

#include <QString>

// One plain line on the console, as the printing paths report what they do.
void diagnostic(const QString& line);

// The display text of the exception being handled; call only inside a catch block.
QString currentErrorText();

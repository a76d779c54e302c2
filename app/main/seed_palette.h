#pragma once

#include <QColor>
#include <QPalette>

// A light colour scheme generated from one seed colour: the seed's hue, at tones fit for each role.
QPalette seedPalette(const QColor& seed);

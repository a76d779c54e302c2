/*
 * Derives a palette from one seed by keeping its hue and varying saturation and lightness, with
 * plain white only for Base and HighlightedText.
 */
#include "main/seed_palette.h"

namespace {

// The saturation is a factor on the seed's own, the lightness an absolute value from 0 to 1: with
// a seed saturation of 0.9, a factor of 0.60 gives 0.54, whatever the seed's lightness.
QColor tone(const QColor& seed, double saturation, double lightness)
{
    return QColor::fromHslF(seed.hslHueF(), seed.hslSaturationF() * saturation, lightness);
}

} // namespace

QPalette seedPalette(const QColor& seed)
{
    const QColor primary = tone(seed, 1.0, 0.40);
    const QColor onSurface = tone(seed, 0.15, 0.11);
    const QColor surface = tone(seed, 0.30, 0.985);
    const QColor container = tone(seed, 0.60, 0.92);

    QPalette palette;
    palette.setColor(QPalette::Window, surface);
    palette.setColor(QPalette::WindowText, onSurface);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, container);
    palette.setColor(QPalette::Text, onSurface);
    palette.setColor(QPalette::PlaceholderText, tone(seed, 0.15, 0.45));
    palette.setColor(QPalette::Button, container);
    palette.setColor(QPalette::ButtonText, tone(seed, 1.0, 0.20));
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, primary);
    palette.setColor(QPalette::ToolTipBase, onSurface);
    palette.setColor(QPalette::ToolTipText, surface);
    const QColor disabledText = tone(seed, 0.10, 0.62);
    // Calling setColor without a group writes every colour group, so these disabled overrides must
    // come after the calls above.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Button, tone(seed, 0.10, 0.90));
    return palette;
}

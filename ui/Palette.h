#pragma once
// The terminal's recurring colours, named once: forms, dialogs and grids take them from here.
#include <QColor>

namespace Palette {
// Background of every dialog, keypad and picker band.
inline constexpr QRgb DialogBlue = qRgb(19, 150, 227);
// Grid header cells: background, text and the grid lines.
inline constexpr QRgb HeaderBack = qRgb(217, 222, 253);
inline constexpr QRgb HeaderText = qRgb(39, 63, 197);
inline constexpr QRgb GridLine = qRgb(192, 192, 255);
// The dark shade along the right and bottom edges of the grid's header cells.
inline constexpr QRgb HeaderDark = qRgb(128, 128, 255);
// Title strip of the list and report screens.
inline constexpr QRgb TitleBlue = qRgb(71, 121, 252);
// The work-centre name on the title strip; the output report's background.
inline constexpr QRgb PaleYellow = qRgb(255, 255, 128);
// Caption bands and header cells of the older screens.
inline constexpr QRgb CaptionNavy = qRgb(0, 0, 128);
// Form background of the grey screens and pickers.
inline constexpr QRgb FormGrey = qRgb(224, 224, 224);
} // namespace Palette

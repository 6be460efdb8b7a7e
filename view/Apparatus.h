#pragma once

#include <QImage>

// The pictures built into the main window, drawn in code at start-up.
namespace Apparatus {

constexpr int PictureWidth = 740;
constexpr int PictureHeight = 640;
constexpr int SymbolWidth = 32;
constexpr int SymbolHeight = 90;

// Colour of the lens interior. The magnifier view erases droplets by painting
// it, so every pixel of the interior must have exactly this colour.
constexpr QRgb LensColor = 0xfff0f0f0; // RGB(240,240,240)

// The apparatus picture (740 x 640, picture coordinates; the window shows it
// at (8, 8)). Pixel (x, y) means the pixel of column x and row y.
//  - A white frame (254) around a grey ground (85).
//  - The capacitor chamber (193) x 21..504, y 41..599, between the red top
//    plate x 21..504, y 22..40 and the blue bottom plate x 21..504,
//    y 600..617; the window lays flat panels exactly over the plates.
//  - A magnifying glass over the chamber. Its lens interior is every pixel
//    with ((x - 266.5) / 220)^2 + ((y - 318.5) / 218)^2 <= 1, all of it in
//    LensColor, so through the middle of the view region x 47..486,
//    y 99..538 the lens spans all 440 columns and rows 101..536. A metal rim
//    15 pixels wide surrounds it (antialiased only outside the interior);
//    the handle runs down to the lower right corner, in front of the wire.
//  - The voltage source: a box (191) with a 2-pixel white outline,
//    x 564..719, y 254..379, holding the "+" terminal (red disc
//    x 580..603, y 283..306), the "-" terminal (blue disc x 580..603,
//    y 333..356), the display field (white, black edge, x 632..690,
//    y 286..316) under the window's voltage edit box, and the caption
//    "Volt" in rows 323..337.
//  - 3-pixel white wires from the plates' right ends (rows 28..30 and
//    609..611) to column 548..550 and on to the terminals (rows 294..296 and
//    344..346).
QImage MakePicture();

// The same in two parts: the shaded picture without the caption "Volt" uses
// no fonts, so it can be drawn on a worker thread while the window loads its
// fonts; the caption is drawn on it afterwards.
QImage MakePictureWithoutCaption();
void DrawCaption(QImage& picture);

// The polarity symbol (32 x 90, grey 191): the voltage source's terminals
// with their signs swapped, a blue "-" disc x 4..27, y 8..31 above a red "+"
// disc x 4..27, y 58..81, with the wire ends (x 0..2, rows 18..20 and
// 68..70) leading to them. The window shows it at picture (576, 276), over
// the terminals, while the field is reversed.
QImage MakePolaritySymbol();

} // namespace Apparatus

#pragma once

#include <QImage>

#include "Zoom.h"

// The pictures built into the main window, drawn in code at start-up.
namespace Apparatus {

constexpr int PictureWidth = 740;
constexpr int PictureHeight = 640;
constexpr int SymbolWidth = 32;
constexpr int SymbolHeight = 90;

// The plates' colours with the field on: the top plate positive (red), the
// bottom negative (blue). The window's plate panels, the polarity symbol's
// swap and the information pages' diagrams show the same two.
constexpr QRgb RedPlateColour = qRgb(254, 73, 73);
constexpr QRgb BluePlateColour = qRgb(73, 73, 254);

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

// Where the window shows the two pictures, in designed window coordinates.
constexpr QPoint PicturePlace{8, 8};
constexpr QPoint SymbolPlace{584, 284};

// The apparatus picture drawn for the window at a zoom, at device
// resolution: a Format_RGB32 image of zoom.Device(QRect(PicturePlace,
// QSize(740, 640))).size() device pixels with zoom.devicePixelRatio set,
// whose device pixel (0, 0) is the window's device pixel
// zoom.Device(PicturePlace).
//  - Every straight-edged part (frame, chamber, plates, box, display field,
//    wires, the signs' bars) covers exactly the device pixels its designed
//    rectangle r covers in the window: zoom.Device(r.translated(PicturePlace))
//    moved by -zoom.Device(PicturePlace). The frame is at least one device
//    pixel wide even when reduced.
//  - Round and shaded parts are evaluated anew for each device pixel (i, j)
//    at the designed pixel index it stands for,
//    ((zoom.Device(8) + i + 0.5) / s - 8 - 0.5, the same for j) with
//    s = zoom.Scale(); their edges are antialiased over one device pixel,
//    and the rim, the handle and the shadows keep their designed widths.
//  - Every device pixel whose point lies inside the lens (the formula
//    above) is LensColor, and no other pixel is.
// At zoom 1 on a ratio of 1 it is MakePicture(), pixel for pixel. Large
// pictures are shaded on two threads.
QImage MakePicture(const Zoom& zoom);
// The same in two parts: the shaded picture without the caption "Volt" uses
// no fonts, so it can be drawn on a worker thread while the window loads its
// fonts; the caption is drawn on it afterwards. The split part has a name of
// its own: the window hands it to a worker thread by its address, which an
// overload would make ambiguous.
QImage MakeZoomedPictureWithoutCaption(const Zoom& zoom);
// The caption at round(20 z) logical pixels, drawn at device resolution;
// sets the picture's device pixel ratio to the zoom's.
void DrawCaption(QImage& picture, const Zoom& zoom);

// The polarity symbol (32 x 90, grey 191): the voltage source's terminals
// with their signs swapped, a blue "-" disc x 4..27, y 8..31 above a red "+"
// disc x 4..27, y 58..81, with the wire ends (x 0..2, rows 18..20 and
// 68..70) leading to them. The window shows it at picture (576, 276), over
// the terminals, while the field is reversed.
QImage MakePolaritySymbol();

// The polarity symbol at a zoom, on the window's device pixel grid from
// SymbolPlace as the picture is from PicturePlace: zoom.Device(QRect(SymbolPlace,
// 32 x 90)).size() device pixels, device pixel ratio set. At zoom 1 on a
// ratio of 1 it is MakePolaritySymbol().
QImage MakePolaritySymbol(const Zoom& zoom);

} // namespace Apparatus

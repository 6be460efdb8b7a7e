#pragma once

#include <QImage>

// The pictures built into the main window, drawn in code at start-up.
namespace Apparatus {

constexpr int PictureWidth = 740;
constexpr int PictureHeight = 640;

// The apparatus picture (740 x 640, picture coordinates; the window shows it
// at (8, 8)): the capacitor chamber between the red top and blue bottom plate,
// the magnifying glass whose lens interior, a disc in the lens colour
// RGB(240,240,240), is centred on (266.5, 318.5), and the voltage source with
// its terminals, display field and wires.
QImage MakePicture();

// The polarity symbol (32 x 90): the voltage source's terminals with their
// signs swapped, shown over them while the field is reversed.
QImage MakePolaritySymbol();

} // namespace Apparatus

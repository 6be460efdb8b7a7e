#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "Zoom.h"

class QLineEdit;
class QWidget;

// The window at any zoom. The controls are created at their designed places
// and fonts (zoom 1); the layout places each afresh at zoom z, its rectangle on
// the window's grid and its font exactly z times the designed pixel size,
// shrunk only where a text would not fit its control.

// The designed layout with its margin: every control lies in (8, 8)..(1006,
// 649), and the rest of the client area shows the window's colour.
constexpr QSize DesignedLayoutSize(1014, 657);
// Restored from maximized, the window's outer frame takes the form's designed
// bounds: 1168 x 1256 at (280, 657) on the screen, as far as the screen's free
// area allows.
constexpr QRect DesignedRestoredFrame(280, 657, 1168, 1256);

// Each control keeps its designed place (relative to its parent) and font as
// properties, so that the window can lay itself out afresh at any zoom.
constexpr const char* DesignedGeometry = "designedGeometry";
constexpr const char* DesignedFont = "designedFont";

// Gives a control its designed font (at zoom 1).
void SetDesignedFont(QWidget* w, const QFont& font);
// A font at a zoom: exactly z times the designed pixel size.
QFont ZoomedFont(const QFont& designed, double zoom, int logicalDpi);
// A rectangle designed within `parent` at a zoom, on the window's grid (as
// LayOut places it), in parent coordinates.
QRect OnGrid(const QWidget* parent, const QRect& designed, const Zoom& zoom);
// Lays out every control below `window` at a zoom, with the layout's top left
// corner at `corner` in the window: each designed rectangle on the layout's
// grid (Zoom::Logical of its place in the layout) and each designed font
// zoomed.
void LayOut(QWidget* window, const Zoom& zoom, QPoint corner);
// Fits a stopwatch time readout over its dial. The readout keeps its box
// while the text fits; a longer text widens it symmetrically about the dial's
// centre, up to the dial's width, and beyond that takes a smaller font, so
// the whole text shows from its first character. box and dial are the places
// within the parent at the zoom, designed the font at zoom 1.
void FitReadout(QLineEdit* readout, const QRect& box, const QRect& dial, const QFont& designed,
                double zoom);

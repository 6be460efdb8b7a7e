#pragma once

#include <QPoint>
#include <QSize>

#include "Zoom.h"

// The zoom's arithmetic: which zoom the window shows for a zoom asked for,
// and the steps of Ctrl+Plus and Ctrl+Minus. Zooms are factors of the
// designed size (zoom/ZoomLimits.h).
namespace ZoomPolicy {

// The largest zoom, in thousandths, at which the designed layout fits a
// client area of `client` logical pixels, never a pixel beyond it; 0.1 at
// the least.
double FitZoom(QSize client);

// The zoom the window shows: following the window, the fit; a factor asked
// for, as long as it fits.
double ShownZoom(double requested, double fit);

// Where the layout's top left corner lies in a client area of `client`
// logical pixels at a zoom: centred, what is left over on the right and at
// the bottom.
QPoint LayoutCorner(QSize client, const Zoom& zoom);

// Ctrl+Plus: about 10 % larger, in hundredths, up to what fits.
double LargerZoom(double current, double fit);
// Ctrl+Minus: about 10 % smaller, in hundredths, down to ZoomLimits::MinZoom.
double SmallerZoom(double current);

} // namespace ZoomPolicy

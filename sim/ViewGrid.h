#pragma once

// The magnifier view's pixel grid at its designed size: a square of ViewSize
// pixels, origin top left, y downwards. The centre of the lens, the origin of
// the droplets' positions, lies at pixel (ViewCenter, ViewCenter).
constexpr int ViewSize = 440;
constexpr int ViewCenter = ViewSize / 2;

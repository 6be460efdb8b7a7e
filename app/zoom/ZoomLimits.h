#pragma once

// The zooms a teacher may ask for (--zoom, Ctrl+Plus and Ctrl+Minus), and the
// request that follows the window at the largest zoom that fits it (the
// default, "fit", Ctrl+0).
namespace ZoomLimits {
constexpr double MinZoom = 0.5;
constexpr double MaxZoom = 8;
constexpr double FitToWindow = 0;
} // namespace ZoomLimits

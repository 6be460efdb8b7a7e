#pragma once

#include <QSize>

class QWidget;

// The client area a window not yet shown will have once the window manager
// shows it maximized or in full screen, so that what depends on its size can
// be made once, at that size, before the window appears.
//
// Full screen is the screen's size. Maximized is the screen's free area less
// the frame the window manager puts around a maximized window: on X11 the
// window manager is asked for that frame (the extended window manager hints'
// frame extents request, answered in a few milliseconds); elsewhere it is the
// frame Qt knows once the native window exists. Creates the window's native
// window. Empty when the size cannot be known; a guess may still be wrong
// (another screen, a panel that moves), so the window follows its real size
// when it differs. Ask before the window is shown: once it is, the window
// manager also sets the frame of the window on its way to maximized.
QSize ExpectedClientSize(QWidget& window, bool fullScreen);

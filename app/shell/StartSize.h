#pragma once

#include <QSize>
#include <memory>

class QWidget;

// The client area a window will have once the window manager shows it maximized
// or in full screen, so that what depends on its size can be made once, at that
// size, while the window appears.
//
// Full screen is the screen's size. Maximized is the screen's free area less
// the frame the window manager puts around a maximized window: on X11 the
// window manager is asked for that frame (the extended window manager hints'
// frame extents request) when this is made, and its answer read by ClientSize,
// a millisecond or two later, before the window is shown; elsewhere it is the
// frame Qt knows once the native window exists. For a maximized window, making
// it creates the window's native window. A guess may still be wrong (another
// screen, a panel that moves), so the window follows its real size when it
// differs.
class StartSize {
public:
    StartSize(QWidget& window, bool fullScreen);
    ~StartSize();
    StartSize(const StartSize&) = delete;
    StartSize& operator=(const StartSize&) = delete;

    // The expected client size; empty when it cannot be known. On X11 it
    // waits for the window manager's answer, briefly, and is read before the
    // window is shown.
    QSize ClientSize();

private:
    struct FrameQuestion;

    QWidget& window_;
    bool fullScreen_;
    std::unique_ptr<FrameQuestion> question_; // on X11, the question asked
};

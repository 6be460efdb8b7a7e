// The window on the screen: shown, maximized or in full screen, and
// restored to its designed bounds.

#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "window/MainWindow.h"
#include "zoom/ZoomLayout.h"

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window that shows itself does this once its controls are made.
    if (!controlsMade_)
        return;
    FirstShown();
    TakeZoomOnceSized();
}

void MainWindow::FirstShown() {
    // When the window is first shown, the spin arrows, the voltage and its
    // readout take the slider's position; switching to another program and
    // back changes nothing.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    OnVoltageSliderChanged();
    // On another screen the window may have another device pixel ratio.
    connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::UpdateZoom);
    // Its first exposure takes the start's pictures (eventFilter).
    windowHandle()->installEventFilter(this);
}

void MainWindow::TakeZoomOnceSized() {
    // Shown to be maximized or in full screen, the window gets that size from
    // the window manager a moment later. The layout waits for it (a resize),
    // or a short while at the most, rather than taking a zoom for a size the
    // window never shows: drawing the pictures afresh is the costly part of a
    // start.
    const bool large = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QSize largeSize =
        isFullScreen() ? screen()->geometry().size() : screen()->availableGeometry().size();
    if (large && frameGeometry().size() != largeSize)
        settleTimer_.start();
    else
        UpdateZoom();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        ReadLocale();
    if (event->type() == QEvent::WindowStateChange) {
        // Restored from maximized or full screen: once the window manager has
        // restored the window, it takes the designed bounds.
        const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
        // The window manager may pass through the normal state on its way
        // from maximized to full screen and back, within moments of F11 and
        // under load later than the first look at the frame; that is no
        // restore.
        constexpr qint64 PassThroughMs = 2000;
        const bool passingThrough =
            sinceLargeStateAsked_.isValid() && sinceLargeStateAsked_.elapsed() < PassThroughMs;
        if ((was & large) && !passingThrough && !(windowState() & (large | Qt::WindowMinimized))) {
            // The window manager redraws its frame around a restored window a
            // little later without telling the window: the window is placed
            // once it stays restored, and looked at again until its frame
            // stands where it should.
            placingChecks_ = 10;
            placingTimer_.start();
        }
    }
    QWidget::changeEvent(event);
}

QRect MainWindow::RestoredFrame() const {
    // The designed outer bounds, as far as the screen's free area allows and
    // moved onto it.
    const QRect free = screen()->availableGeometry();
    QRect frame(DesignedRestoredFrame.topLeft(),
                DesignedRestoredFrame.size().boundedTo(free.size()));
    frame.moveLeft(std::clamp(frame.left(), free.left(), free.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), free.top(), free.bottom() + 1 - frame.height()));
    return frame;
}

void MainWindow::PlaceRestoredWindow() {
    // The window manager's frame is known once the window is shown.
    const QMargins decoration = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(RestoredFrame().marginsRemoved(decoration));
}

void MainWindow::CheckRestoredFrame() {
    if (--placingChecks_ <= 0 || windowState() != Qt::WindowNoState)
        placingTimer_.stop();
    else if (frameGeometry() != RestoredFrame())
        PlaceRestoredWindow();
}

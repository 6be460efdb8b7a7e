// The window's zoom: the zoom asked for (Ctrl+Plus, Ctrl+Minus, Ctrl+0,
// --zoom), full screen, and the layout and the pictures drawn afresh at the
// zoom the window shows. The arithmetic of the zoom is zoom/ZoomPolicy.h.

#include <QLineEdit>

#include "Apparatus.h"
#include "log/ClassResultsWindow.h"
#include "widgets/Panel.h"
#include "window/MainWindow.h"
#include "zoom/WindowStyle.h"
#include "zoom/ZoomLayout.h"
#include "zoom/ZoomPolicy.h"
#ifdef Q_OS_WASM
#include "shell/Page.h"
#endif

double MainWindow::FitZoom() const {
    return ZoomPolicy::FitZoom(size());
}

void MainWindow::RequestZoom(double factor) {
    requestedZoom_ = factor;
    UpdateZoom();
}

void MainWindow::ZoomIn() {
    // Following the window, the layout is as large as fits already.
    if (requestedZoom_ == ZoomLimits::FitToWindow)
        return;
    RequestZoom(ZoomPolicy::LargerZoom(zoom_.factor, FitZoom()));
}

void MainWindow::ZoomOut() {
    RequestZoom(ZoomPolicy::SmallerZoom(zoom_.factor));
}

void MainWindow::ResetZoom() {
    RequestZoom(ZoomLimits::FitToWindow);
}

void MainWindow::ToggleFullScreen() {
#ifdef Q_OS_WASM
    // The window always fills the page; the browser shows the page on the
    // whole screen.
    Page::ToggleFullScreen();
    return;
#endif
    const bool shown = isVisible();
    // A restore that is still being placed would undo the new state.
    placingTimer_.stop();
    if (isFullScreen()) {
        requestedZoom_ = zoomBeforeFullScreen_;
        if (maximizedBeforeFullScreen_) {
            sinceLargeStateAsked_.start();
            showMaximized();
        } else {
            sinceLargeStateAsked_.invalidate();
            showNormal();
        }
    } else {
        zoomBeforeFullScreen_ = requestedZoom_;
        // A window started in full screen returns to the start state, maximized.
        maximizedBeforeFullScreen_ = isMaximized() || !isVisible();
        requestedZoom_ = ZoomLimits::FitToWindow;
        sinceLargeStateAsked_.start();
        showFullScreen();
    }
    // A window shown only now takes its zoom once it has its size.
    if (shown)
        UpdateZoom();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateZoom();
}

QRect MainWindow::LayoutRect() const {
    return QRect(layoutCorner_, zoom_.Logical(QRect(QPoint(0, 0), DesignedLayoutSize)).size());
}

void MainWindow::TakeStartZoom(bool fullScreen, QSize client) {
    if (client.isEmpty())
        return;
    const double fit = ZoomPolicy::FitZoom(client);
    // Full screen always shows the largest zoom that fits (ToggleFullScreen).
    zoom_ =
        Zoom{fullScreen ? fit : ZoomPolicy::ShownZoom(requestedZoom_, fit), devicePixelRatioF()};
    layoutCorner_ = ZoomPolicy::LayoutCorner(client, zoom_);
}

void MainWindow::UpdateZoom() {
    if (!isVisible())
        return; // still being created, or not shown yet
    const double fit = FitZoom();
    const Zoom zoom{ZoomPolicy::ShownZoom(requestedZoom_, fit), devicePixelRatioF()};
    const QPoint corner = ZoomPolicy::LayoutCorner(size(), zoom);
    if (zoom != zoom_) {
        layoutCorner_ = corner;
        ApplyZoom(zoom);
    } else if (corner != layoutCorner_) {
        layoutCorner_ = corner;
        PlaceControls();
    }
}

void MainWindow::PlaceControls() {
    LayOut(this, zoom_, layoutCorner_);
    for (QLineEdit* readout : {riseTimeReadout_, fallTimeReadout_})
        ShowTime(readout, readout->text());
}

void MainWindow::ApplyZoom(const Zoom& zoom) {
    // The start's picture, still being shaded, is taken at the zoom it is
    // shaded for; at the zoom the window shows, it is taken at the first
    // frame, which the window manager's resize comes before.
    View();
    zoom_ = zoom;
    style_->SetZoom(zoom.factor);
    PlaceControls();
    // The pictures, drawn afresh at the screen's device pixels (the polarity
    // symbol once it shows).
    if (polaritySymbol_->isVisibleTo(this))
        DrawPolaritySymbol();
    // The view shows what it showed, drawn at the new resolution into the
    // new picture's lens region.
    View().SetZoom(Apparatus::MakePicture(zoom), zoom);
    apparatusPicture_->SetPicture(View().ApparatusPicture());
    PresentView();
    if (classResults_)
        classResults_->SetZoom(zoom.factor);
    update();
}

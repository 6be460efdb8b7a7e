// The window as the simulation loop's host: the calls of the loop on the
// toolkit's timer, drawing into the magnifier view and presenting it, the
// dials, and the clock.

#include <chrono>

#include "widgets/LensSurface.h"
#include "widgets/StopwatchDial.h"
#include "window/MainWindow.h"

void MainWindow::LoopEntered() {
    // The timer's waits for the pace need fine system timers.
    fineTimers_.emplace();
    ScheduleLoopCall(loop_.NextCallNs());
}

void MainWindow::LoopLeft() {
    loopTimer_.stop();
    fineTimers_.reset();
}

void MainWindow::CallLoop() {
    loop_.Run();
    if (loop_.Running())
        ScheduleLoopCall(loop_.NextCallNs());
}

void MainWindow::ScheduleLoopCall(std::int64_t dueNs) {
    const std::int64_t waitNs = dueNs - NowNs();
    if (waitNs <= 0) {
        // Behind the pace, or without it: once the toolkit has handled what
        // is pending. The lens surface's own timer shows the frames.
        loopTimer_.start(0);
        return;
    }
    // Ahead of the pace: the lens shows the positions the loop holds until
    // its next call. So the program wakes once per frame, and that wake-up
    // both shows the droplets and moves them on.
    lensSurface_->FrameBeforeWait();
    loopTimer_.start(static_cast<int>((waitNs + 999'999) / 1'000'000));
}

void MainWindow::LoopMovedVoltageSlider() {
    ShowVoltageSlider();
    recorder_.PhaseVoltageSet(State);
}

void MainWindow::SetRiseDialProgress(int progress) {
    riseDial_->SetProgress(progress);
}

void MainWindow::SetFallDialProgress(int progress) {
    fallDial_->SetProgress(progress);
}

void MainWindow::ResetBackground() {
    View().ResetBackground();
}

void MainWindow::DrawScaleLines(bool on) {
    View().DrawScaleLines(on);
    PresentView();
}

void MainWindow::DrawDroplet(int cx, int cy, int pixR, double dist) {
    View().DrawDroplet(cx, cy, pixR, dist);
}

void MainWindow::EraseDroplet(int cx, int cy, int pixR) {
    View().EraseDroplet(cx, cy, pixR);
}

void MainWindow::PresentView() {
    lensSurface_->Present(View().ViewBitmap(), View().Dirty());
    if (markedNumber_ != 0)
        FollowMark();
}

std::int64_t MainWindow::NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t MainWindow::FrameIntervalNs() const {
    return lensSurface_->FrameIntervalNs();
}

#pragma once

#include <QRadioButton>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <unordered_set>

#include "WindowFixture.h"
#include "Zoom.h"

// A seeded monkey: a class of students clicking everything in every order.
// Thousands of random but reproducible actions - clicks on whatever button or
// radio button shows, is enabled and not covered, slider drags, clicks, wheel
// turns and keys (the zoom and full-screen keys among them), the spin arrows,
// the speed slider, the information overlay and its pages, resizes of the
// window, sprays up to and beyond 45 droplets, clears during a running loop
// with a spray in the same dispatch (the nested loop) - each run from inside
// the event dispatch of whatever runs, as a student's click is, into loops
// that run flat out or at the steady pace. After every action the monkey
// checks what a student could see and what the state must keep, the layout's
// zoom and place among it; on every pass it checks the droplet list and the
// stopwatches.
//
// QUINDEL_MONKEY_SEEDS (comma-separated) and QUINDEL_MONKEY_ACTIONS choose the
// seeds and the number of actions per seed. The window's clock is scripted, so
// a seed and an action count replay a run exactly: a failure prints both and
// the last actions before it.

constexpr int VoltageSliderMax = 500;
constexpr int MostDroplets = 45;
constexpr QSize Layout(1014, 657); // the controls with their margin
constexpr QRgb WindowColour = qRgb(60, 60, 60);
// A student may click "Löschen" and "Sprühen" within one dispatch a few times
// in a row, each pair starting a loop inside the running one, but not
// thousands of times: the monkey nests loops this deep at most.
constexpr int DeepestNesting = 4;
inline const QString Blanks11(11, QLatin1Char(' '));

// The window as the monkey drives it, on a scripted clock, so that the number
// of passes between two dispatches - and with it the whole run - follows from
// the seed alone. A reading advances the clock by 6.4 us; the loop reads it
// once per 64 droplet steps, so an unpaced loop dispatches every 10,000
// droplet steps or so, about what a millisecond holds. A loop at the steady
// pace that is ahead waits for events in the window's own WaitForEvents; there
// each reading advances the clock by a millisecond, so that every dispatch of
// the wait stands for a millisecond, as in the program. The window also counts
// the loop's passes and its loops.
class MonkeyWindow : public MainWindow {
public:
    static constexpr std::int64_t ClockStepNs = 6'400;
    static constexpr std::int64_t WaitStepNs = 1'000'000;

    MonkeyWindow() { CountsPasses = true; }

    std::function<void()> OnPass;
    long long Passes() const { return passes_; }
    long long LoopsStarted() const { return loopsStarted_; }
    long long NestedLoopsStarted() const { return nestedLoopsStarted_; }
    long long LoopsEndedByThemselves() const { return loopsEndedByThemselves_; }
    int DeepestLoop() const { return deepest_; }

    long long PacedLoopsStarted() const { return pacedLoopsStarted_; }
    long long Waits() const { return waits_; }

    std::int64_t NowNs() override {
        return clockNs_ += waitingAt_ == RunningLoops() ? WaitStepNs : ClockStepNs;
    }
    void WaitForEvents(std::int64_t untilNs) override {
        // A loop started by a handler during the wait runs on the fine clock.
        const int outer = waitingAt_;
        waitingAt_ = RunningLoops();
        ++waits_;
        MainWindow::WaitForEvents(untilNs);
        waitingAt_ = outer;
    }
    void PassBegins() override {
        ++passes_;
        if (OnPass)
            OnPass();
    }
    void LoopEntered() override {
        MainWindow::LoopEntered();
        ++loopsStarted_;
        if (SteadyPace())
            ++pacedLoopsStarted_;
        if (RunningLoops() > 1)
            ++nestedLoopsStarted_;
        deepest_ = std::max(deepest_, RunningLoops());
    }
    void LoopLeft() override {
        // The last droplet left the lens: neither a clear nor the end stopped it.
        if (State.DropletCount == 0 && !State.StopRequested)
            ++loopsEndedByThemselves_;
        MainWindow::LoopLeft();
    }

private:
    std::int64_t clockNs_ = 0;
    int waitingAt_ = -1; // the depth of the loop waiting for events, if any
    long long waits_ = 0;
    long long pacedLoopsStarted_ = 0;
    long long passes_ = 0;
    long long loopsStarted_ = 0;
    long long nestedLoopsStarted_ = 0;
    long long loopsEndedByThemselves_ = 0;
    int deepest_ = 0;
};

// The colours the view may hold: those of the bare view (lens, rim, chamber,
// handle), black scale lines and droplet greys from 85 (the darkest ring) to
// 255 (the white fill). A pixel that equals the bare view where it lies is
// accepted at once.
class ViewColours {
public:
    explicit ViewColours(const Zoom& zoom = Zoom{});

    const Zoom& ForZoom() const { return zoom_; }

    // The first pixel of a colour no droplet, line, lens or rim has; false if none.
    bool FindStray(const QImage& view, QPoint* at, QRgb* colour) const;

private:
    Zoom zoom_;
    QImage bare_;
    std::array<bool, 256> grey_{};
    std::unordered_set<QRgb> other_;
};

struct Figures {
    long long actions = 0, dispatches = 0, passes = 0, invariants = 0;
    long long loops = 0, nestedLoops = 0, pacedLoops = 0, loopsEndedByThemselves = 0, deepest = 0;
    long long waits = 0;
    long long spraysRefused = 0, actionsUnderOverlay = 0;
    long long zoomChanges = 0, fullScreens = 0, resizes = 0, layoutChecks = 0;
    long long marks = 0, unmarks = 0;
    int mostDroplets = 0;
};

class Monkey {
public:
    Monkey(MonkeyWindow& window, std::uint64_t seed, long long actions);
    ~Monkey() { form_.OnPass = nullptr; }

    // Runs the actions; returns when they are done and every loop has ended.
    void Run();

    const QString& Failure() const { return failure_; }
    const Figures& Counts() const { return figures_; }

    // The seed, the failure and the actions that led to it.
    QString Report() const;

    // A sanitizer report ends the process without a test failure: the actions
    // before it go to the error stream first.
    static void DumpCurrent();

private:
    // ---- Driving (MonkeyActions.cpp) ------------------------------------------

    void Tick();
    void Finish();

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    void Log(const QString& what);
    void Done(long long line, long long action);
    bool Reachable(QWidget* w, QPoint at) const;
    bool Reachable(QWidget* w) const { return Reachable(w, w->rect().center()); }
    QPoint Somewhere(QWidget* w);
    static QString Name(QWidget* w);

    void Click(QWidget* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
    void Drag(QSlider* s);
    void Wheel(QWidget* w);
    void Key();
    void Mark();
    void Resize();
    void Act();
    void ClickSomewhere(QWidget* w);

    // ---- Invariants (MonkeyChecks.cpp) ----------------------------------------

    void Fail(const QString& what);
    void Expect(bool ok, const QString& what);
    void CheckPass();
    void CheckSums();
    void Check();
    bool Fits(double z) const;
    double FitZoom() const { return form_.FitZoom(); }
    void CheckLayout();

    MonkeyWindow& form_;
    const std::uint64_t seed_;
    const long long target_;
    std::mt19937_64 random_;
    QTimer timer_;
    bool finished_ = false;
    int watching_ = 0;     // dispatches still to watch
    int watchedLoops_ = 0; // loops running when the watch began
    int sprayBurst_ = 0;   // sprays still to come in a row
    bool paced_ = false;   // loops started now keep the steady pace
    QString failure_;
    std::deque<QString> history_;
    long long logged_ = 0; // lines logged so far
    Figures figures_;
    long double lastRise_ = 0, lastFall_ = 0;
    ViewColours colours_;
    double request_ = MainWindow::FitToWindow; // the zoom asked for
    double requestBeforeFullScreen_ = MainWindow::FitToWindow;
    int layoutLooks_ = 0; // checks still to look at the whole window

    std::vector<QAbstractButton*> clickable_;
    QAbstractButton *clear_, *spray_, *info_, *fall_, *rise_, *stop_, *reset_;
    QWidget* ende_;
    QRadioButton* withoutField_;
    QSlider *voltage_, *speed_;
    UpDown* arrows_;
    QLineEdit *readout_, *riseTime_, *fallTime_, *rises_, *falls_;
    QWidget* overlay_;
    PaintBox* screen_;

    static inline Monkey* current_ = nullptr;
};

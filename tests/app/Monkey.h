#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <unordered_set>

#include "WindowFixture.h"
#include "Zoom.h"
#include "window/Readout.h" // BlankAfterReset

// A seeded monkey: a class of students clicking everything in every order.
// Thousands of random but reproducible actions - clicks on whatever button or
// radio button shows, is enabled and not covered, slider drags, clicks, wheel
// turns and keys (the zoom and full-screen keys among them), the spin arrows,
// the speed slider, the information overlay and its pages, resizes of the
// window, sprays up to and beyond 45 droplets, a clear and a spray within one
// dispatch while droplets move, "Ende" while the log holds rows never saved
// (the question opens, droplets move behind it, and the student cancels) -
// each run from the event dispatch between two calls of the simulation loop,
// as a student's click is, with the droplets moving flat out or at the steady
// pace. After every action the monkey checks what a student could see and
// what the state must keep, the layout's zoom and place among it; on every
// pass it checks the droplet list and the stopwatches.
//
// QUINDEL_MONKEY_SEEDS (comma-separated) and QUINDEL_MONKEY_ACTIONS choose the
// seeds and the number of actions per seed. The window's clock is scripted, so
// that the passes of a call follow from the seed alone: a failure prints the
// seed, the action count and the last actions before it.

constexpr int VoltageSliderMax = 500;
constexpr int MostDroplets = 45;
constexpr QRgb WindowColour = qRgb(60, 60, 60);

// The window as the monkey drives it, on a scripted clock. A reading advances
// the clock by 6.4 us; the loop reads it once per 256 droplet steps, so a call
// without the pace ends after some 40,000 droplet steps, about what a
// millisecond holds. A call at the steady pace that ends a frame ahead is due
// when the clock has caught up: the clock jumps there, and the call comes as
// soon as the toolkit has handled what is pending. The window also counts the
// loop's passes and its starts and ends.
class MonkeyWindow : public MainWindow {
public:
    static constexpr std::int64_t ClockStepNs = 6'400;

    MonkeyWindow() { CountsPasses = true; }

    std::function<void()> OnPass;
    // The monkey is acting: the motion ends by its hand, not by itself.
    bool Acting = false;
    long long Passes() const { return passes_; }
    long long LoopsStarted() const { return loopsStarted_; }
    long long LoopsEndedByThemselves() const { return loopsEndedByThemselves_; }
    long long PacedLoopsStarted() const { return pacedLoopsStarted_; }
    long long Waits() const { return waits_; }

    std::int64_t NowNs() override { return clockNs_ += ClockStepNs; }
    void PassBegins() override {
        ++passes_;
        if (OnPass)
            OnPass();
    }
    void LoopEntered() override {
        ++loopsStarted_;
        if (SteadyPace())
            ++pacedLoopsStarted_;
        MainWindow::LoopEntered();
    }
    void LoopLeft() override {
        // The last droplet left the lens: neither a clear nor the end stopped it.
        if (!Acting)
            ++loopsEndedByThemselves_;
        MainWindow::LoopLeft();
    }

protected:
    void ScheduleLoopCall(std::int64_t dueNs) override {
        if (dueNs > clockNs_) {
            clockNs_ = dueNs;
            ++waits_;
        }
        MainWindow::ScheduleLoopCall(dueNs);
    }

private:
    std::int64_t clockNs_ = 0;
    long long waits_ = 0;
    long long pacedLoopsStarted_ = 0;
    long long passes_ = 0;
    long long loopsStarted_ = 0;
    long long loopsEndedByThemselves_ = 0;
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
    long long loops = 0, restarts = 0, pacedLoops = 0, loopsEndedByThemselves = 0;
    long long waits = 0;
    long long questions = 0, passesBehindQuestions = 0;
    long long saveDialogs = 0, saves = 0, passesBehindSaveDialogs = 0;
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
    void Done(long long line);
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
    // The question before the end while it is open, or none.
    QMessageBox* Question() const;
    // Lets a modal dialog stand for a while, then answers it.
    void WaitThenAnswer(long long& since, long long& behind, const std::function<void()>& answer);
    // The log's save dialog while it is open, or none.
    QFileDialog* SaveDialog() const;
    // Opens the log and its save dialog (CSV or lab sheet).
    void AskToSave();
    // Saves into the monkey's folder, or cancels.
    void AnswerSaveDialog(QFileDialog* dialog);
    void AskToEnd();
    void Answer(QMessageBox* question);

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
    int watching_ = 0;                // dispatches still to watch
    int sprayBurst_ = 0;              // sprays still to come in a row
    long long passesAtQuestion_ = -1; // when the open question was first seen
    long long passesAtSaveDialog_ = -1;
    QTemporaryDir saveFolder_; // where the monkey's saves go
    bool paced_ = false;       // loops started now keep the steady pace
    QString failure_;
    std::deque<QString> history_;
    long long logged_ = 0; // lines logged so far
    Figures figures_;
    Real lastRise_ = 0, lastFall_ = 0;
    ViewColours colours_;
    double request_ = ZoomLimits::FitToWindow; // the zoom asked for
    double requestBeforeFullScreen_ = ZoomLimits::FitToWindow;
    int layoutLooks_ = 0; // checks still to look at the whole window

    std::vector<QAbstractButton*> clickable_;
    QAbstractButton *clear_, *spray_, *info_, *fall_, *rise_, *stop_, *reset_;
    QWidget* ende_;
    QRadioButton* withoutField_;
    QSlider *voltage_, *speed_;
    SpinArrows* arrows_;
    QLineEdit *readout_, *riseTime_, *fallTime_, *rises_, *falls_;
    QWidget* overlay_;
    LensSurface* screen_;

    static inline Monkey* current_ = nullptr;
};

#include "WindowFixture.h"

#include <QRadioButton>
#include <QScreen>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <random>
#include <unordered_set>

#include "Apparatus.h"
#include "Readout.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define QUINDEL_SANITIZER_CALLBACK 1
#endif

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

namespace {

constexpr int VoltageSliderMax = 500;
constexpr int MostDroplets = 45;
constexpr QSize Layout(1014, 657); // the controls with their margin
constexpr QRgb WindowColour = qRgb(60, 60, 60);
// A student may click "Löschen" and "Sprühen" within one dispatch a few times
// in a row, each pair starting a loop inside the running one, but not
// thousands of times: the monkey nests loops this deep at most.
constexpr int DeepestNesting = 4;
const QString Blanks11(11, QLatin1Char(' '));

// The window as the monkey drives it, on a scripted clock, so that the number
// of passes between two dispatches - and with it the whole run - follows from
// the seed alone. A reading advances the clock by 6.4 us; the loop reads it
// once per 64 droplet steps, so an unpaced loop dispatches every 10,000
// droplet steps or so, about what a millisecond holds. A loop at the steady
// pace that is ahead waits for events in the window's own WaitForEvents; there
// each reading advances the clock by a millisecond, so that every dispatch of
// the wait stands for a millisecond, as in the program. The window also counts
// the loop's passes (every pass reads the voltage slider once) and its loops.
class MonkeyWindow : public MainWindow {
public:
    static constexpr std::int64_t ClockStepNs = 6'400;
    static constexpr std::int64_t WaitStepNs = 1'000'000;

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
    int VoltageSliderPosition() const override {
        ++passes_;
        if (OnPass)
            OnPass();
        return MainWindow::VoltageSliderPosition();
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
    mutable long long passes_ = 0;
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
    explicit ViewColours(const Zoom& zoom = Zoom{})
        : zoom_(zoom),
          bare_(MagnifierView(Apparatus::MakePicture(zoom), zoom).ViewBitmap().copy()) {
        for (int g = 0; g < 256; ++g)
            grey_[g] = g == 0 || g >= 85;
        for (int y = 0; y < bare_.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(bare_.constScanLine(y));
            for (int x = 0; x < bare_.width(); ++x) {
                const QRgb p = row[x];
                if (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                    grey_[qRed(p)] = true;
                else
                    other_.insert(p | 0xff000000);
            }
        }
    }

    const Zoom& ForZoom() const { return zoom_; }

    // The first pixel of a colour no droplet, line, lens or rim has; false if none.
    bool FindStray(const QImage& view, QPoint* at, QRgb* colour) const {
        if (view.size() != bare_.size())
            return *at = QPoint(-1, -1), *colour = 0, true;
        const QImage rgb = view.format() == QImage::Format_RGB32
                               ? view
                               : view.convertToFormat(QImage::Format_RGB32);
        const int width = rgb.width(), height = rgb.height();
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            const auto* bare = reinterpret_cast<const QRgb*>(bare_.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x] | 0xff000000;
                if (p == (bare[x] | 0xff000000))
                    continue;
                const bool isGrey = qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
                if (isGrey ? grey_[qRed(p)] : other_.count(p) != 0)
                    continue;
                *at = QPoint(x, y);
                *colour = p;
                return true;
            }
        }
        return false;
    }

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
    Monkey(MonkeyWindow& window, std::uint64_t seed, long long actions)
        : form_(window), seed_(seed), target_(actions), random_(seed) {
        auto find = [&](const char* name) {
            QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
            if (!w)
                qFatal("no control %s", name);
            return w;
        };
        // Every button but "Ende", which ends the program (tst_ending has those cases).
        for (const char* name :
             {ControlNames::ClearButton, ControlNames::SprayButton, ControlNames::RiseButton,
              ControlNames::InfoButton, ControlNames::StopButton, ControlNames::ResetButton,
              ControlNames::FallButton, ControlNames::CloseInfoButton,
              ControlNames::InformationButton, ControlNames::Variant1Button,
              ControlNames::Variant2Button, ControlNames::ConstantsButton,
              ControlNames::InstructionsButton, ControlNames::LinesOffRadio,
              ControlNames::LinesOnRadio, ControlNames::WithoutFieldRadio,
              ControlNames::WithFieldRadio, ControlNames::LogButton})
            clickable_.push_back(static_cast<QAbstractButton*>(find(name)));
        clear_ = static_cast<QAbstractButton*>(find(ControlNames::ClearButton));
        spray_ = static_cast<QAbstractButton*>(find(ControlNames::SprayButton));
        info_ = static_cast<QAbstractButton*>(find(ControlNames::InfoButton));
        fall_ = static_cast<QAbstractButton*>(find(ControlNames::FallButton));
        rise_ = static_cast<QAbstractButton*>(find(ControlNames::RiseButton));
        stop_ = static_cast<QAbstractButton*>(find(ControlNames::StopButton));
        reset_ = static_cast<QAbstractButton*>(find(ControlNames::ResetButton));
        ende_ = find(ControlNames::EndButton);
        withoutField_ = static_cast<QRadioButton*>(find(ControlNames::WithoutFieldRadio));
        voltage_ = static_cast<QSlider*>(find(ControlNames::VoltageSlider));
        speed_ = static_cast<QSlider*>(find(ControlNames::SpeedSlider));
        arrows_ = static_cast<UpDown*>(find(ControlNames::VoltageArrows));
        readout_ = static_cast<QLineEdit*>(find(ControlNames::VoltageReadout));
        riseTime_ = static_cast<QLineEdit*>(find(ControlNames::RiseTimeReadout));
        fallTime_ = static_cast<QLineEdit*>(find(ControlNames::FallTimeReadout));
        rises_ = static_cast<QLineEdit*>(find(ControlNames::RiseCounter));
        falls_ = static_cast<QLineEdit*>(find(ControlNames::FallCounter));
        overlay_ = find(ControlNames::InfoOverlay);
        screen_ = static_cast<PaintBox*>(find(ControlNames::LensSurface));

        form_.OnPass = [this] { CheckPass(); };
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }
    ~Monkey() { form_.OnPass = nullptr; }

    // Runs the actions; returns when they are done and every loop has ended.
    void Run() {
        current_ = this;
        timer_.start();
        while (!finished_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        current_ = nullptr;
        figures_.passes = form_.Passes();
        figures_.loops = form_.LoopsStarted();
        figures_.nestedLoops = form_.NestedLoopsStarted();
        figures_.pacedLoops = form_.PacedLoopsStarted();
        figures_.waits = form_.Waits();
        figures_.loopsEndedByThemselves = form_.LoopsEndedByThemselves();
        figures_.deepest = form_.DeepestLoop();
    }

    const QString& Failure() const { return failure_; }
    const Figures& Counts() const { return figures_; }

    // The seed, the failure and the actions that led to it.
    QString Report() const {
        QString text = QStringLiteral("monkey seed %1, failed at action %2 of %3: %4\n")
                           .arg(seed_)
                           .arg(figures_.actions)
                           .arg(target_)
                           .arg(failure_);
        text += QStringLiteral("replay: QUINDEL_MONKEY_SEEDS=%1 QUINDEL_MONKEY_ACTIONS=%2\n")
                    .arg(seed_)
                    .arg(figures_.actions);
        text += QStringLiteral("last actions (droplets, running loops after each):\n");
        for (const QString& line : history_)
            text += QStringLiteral("  ") + line + QLatin1Char('\n');
        return text;
    }

    // A sanitizer report ends the process without a test failure: the actions
    // before it go to the error stream first.
    static void DumpCurrent() {
        if (!current_)
            return;
        std::fprintf(stderr, "\nmonkey seed %llu stopped by a sanitizer at action %lld:\n",
                     static_cast<unsigned long long>(current_->seed_), current_->figures_.actions);
        for (const QString& line : current_->history_)
            std::fprintf(stderr, "  %s\n", qPrintable(line));
    }

private:
    // ---- Driving -------------------------------------------------------------

    // One dispatch of whatever runs: the monkey acts or watches. The next tick
    // is scheduled before the action, so it runs inside a loop the action
    // starts (the 0-ms timer fires once per dispatch).
    void Tick() {
        if (finished_)
            return;
        ++figures_.dispatches;
        if (!failure_.isEmpty() || figures_.actions >= target_) {
            Finish();
            return;
        }
        timer_.start();
        // A watch ends early when the loop watched has ended.
        if (watching_ > 0 && form_.RunningLoops() >= watchedLoops_) {
            --watching_;
            return;
        }
        watching_ = 0;
        Act();
        Check();
        if (!failure_.isEmpty())
            Finish();
    }

    void Finish() {
        if (finished_)
            return;
        finished_ = true;
        timer_.stop();
        // "Löschen" ends every running loop after its current pass.
        if (form_.RunningLoops() > 0)
            form_.ClearDroplets();
    }

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    void Log(const QString& what) {
        history_.push_back(QStringLiteral("%1: %2").arg(figures_.actions).arg(what));
        ++logged_;
        while (history_.size() > 40)
            history_.pop_front();
    }
    // Adds the droplets and running loops after `action`, logged as line `line`.
    void Done(long long line, long long action) {
        const QString after =
            QStringLiteral("  [%1, %2]").arg(form_.State.DropletCount).arg(form_.RunningLoops());
        if (line == logged_)
            history_.back() += after;
        else
            Log(QStringLiteral("back from the loop that action %1 started").arg(action) + after);
    }

    // Whether a student can click w at `at` (w's coordinates): it shows, is
    // enabled, and nothing lies over that point.
    bool Reachable(QWidget* w, QPoint at) const {
        if (!w->isVisible() || !w->isEnabled())
            return false;
        QWidget* hit = form_.childAt(w->mapTo(&form_, at));
        return hit && (hit == w || w->isAncestorOf(hit));
    }
    bool Reachable(QWidget* w) const { return Reachable(w, w->rect().center()); }
    QPoint Somewhere(QWidget* w) {
        return QPoint(1 + Below(std::max(1, w->width() - 2)),
                      1 + Below(std::max(1, w->height() - 2)));
    }
    static QString Name(QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return QStringLiteral("\"%1\" (%2)").arg(b->text(), b->objectName());
        return w->objectName();
    }

    void Click(QWidget* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }

    // Grabs the slider's thumb and lets it go somewhere along the slider or
    // beyond its ends.
    void Drag(QSlider* s) {
        const QPoint from = WindowFixture::SliderHandle(s).center();
        QPoint to = from;
        if (s->orientation() == Qt::Vertical)
            to.setY(Below(s->height() + 80) - 40);
        else
            to.setX(Below(s->width() + 80) - 40);
        Log(QStringLiteral("drag %1 from %2 to %3 (at %4)")
                .arg(s->objectName())
                .arg(s->orientation() == Qt::Vertical ? from.y() : from.x())
                .arg(s->orientation() == Qt::Vertical ? to.y() : to.x())
                .arg(s->value()));
        QTest::mousePress(s, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, s->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(s, &move);
        QTest::mouseRelease(s, Qt::LeftButton, {}, to);
    }

    void Wheel(QWidget* w) {
        const QPoint at = Somewhere(w);
        const int delta = Chance(50) ? 120 : -120;
        Log(QStringLiteral("wheel %1 on %2")
                .arg(QLatin1String(delta > 0 ? "up" : "down"), w->objectName()));
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
    }

    // A key goes where the keyboard focus is; with none, to the window.
    void Key() {
        static const struct {
            Qt::Key key;
            const char* name;
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        } keys[] = {{Qt::Key_Up, "Up"},
                    {Qt::Key_Down, "Down"},
                    {Qt::Key_Left, "Left"},
                    {Qt::Key_Right, "Right"},
                    {Qt::Key_PageUp, "PageUp"},
                    {Qt::Key_PageDown, "PageDown"},
                    {Qt::Key_Home, "Home"},
                    {Qt::Key_End, "End"},
                    {Qt::Key_Tab, "Tab"},
                    {Qt::Key_Backtab, "Backtab"},
                    {Qt::Key_Space, "Space"},
                    {Qt::Key_Return, "Return"},
                    {Qt::Key_Escape, "Escape"},
                    {Qt::Key_F, "F"},
                    {Qt::Key_S, "S"},
                    {Qt::Key_P, "P"},
                    {Qt::Key_R, "R"},
                    // The zoom and full screen, while everything else goes on.
                    {Qt::Key_Plus, "Ctrl+Plus", Qt::ControlModifier},
                    {Qt::Key_Plus, "Ctrl+keypad plus", Qt::ControlModifier | Qt::KeypadModifier},
                    {Qt::Key_Equal, "Ctrl+=", Qt::ControlModifier},
                    {Qt::Key_Minus, "Ctrl+Minus", Qt::ControlModifier},
                    {Qt::Key_0, "Ctrl+0", Qt::ControlModifier},
                    {Qt::Key_F11, "F11"}};
        QWidget* target = form_.focusWidget() ? form_.focusWidget() : &form_;
        auto k = keys[Below(int(std::size(keys)))];
        // Space on a focused "Ende" ends the program; the endings have tests of their own.
        if (target == ende_ && k.key == Qt::Key_Space)
            k = {Qt::Key_Tab, "Tab"};
        Log(QStringLiteral("key %1 to %2").arg(QLatin1String(k.name), Name(target)));
        const double zoom = form_.ZoomFactor();
        const bool fullScreen = form_.isFullScreen();
        QTest::keyClick(target, k.key, k.modifiers);
        figures_.zoomChanges += form_.ZoomFactor() != zoom;
        figures_.fullScreens += !fullScreen && form_.isFullScreen();
        // What the teacher asked for: Ctrl+Plus and Ctrl+Minus a step from
        // the zoom shown, Ctrl+0 the default, F11 the largest in full screen
        // and afterwards what was asked for before.
        const bool layoutKey = k.modifiers & Qt::ControlModifier || k.key == Qt::Key_F11;
        if (k.key == Qt::Key_Plus || k.key == Qt::Key_Equal) {
            if (request_ != MainWindow::FitToWindow)
                request_ = std::min(std::round(zoom * 1.1 * 100) / 100, FitZoom());
        } else if (k.key == Qt::Key_Minus) {
            request_ = std::max(std::round(zoom / 1.1 * 100) / 100, MainWindow::MinZoom);
        } else if (k.key == Qt::Key_0) {
            request_ = MainWindow::FitToWindow;
        } else if (k.key == Qt::Key_F11) {
            std::swap(request_, requestBeforeFullScreen_);
            if (!fullScreen)
                request_ = MainWindow::FitToWindow;
        }
        if (layoutKey)
            layoutLooks_ = 2;
    }

    // A click in the lens: mostly on a droplet, which marks it or, when it is
    // the marked one, unmarks it; else on the lens, which unmarks.
    void Mark() {
        const SharedState& s = form_.State;
        QPoint at = Somewhere(screen_);
        if (Chance(75)) {
            const TDroplet& d = s.Droplets[1 + Below(s.DropletCount)];
            const QPointF device = form_.Magnifier().DevicePoint(QPointF(d.PixX, d.PixY));
            at = (device / screen_->devicePixelRatioF()).toPoint();
        }
        Log(QStringLiteral("click the lens at (%1,%2)").arg(at.x()).arg(at.y()));
        const bool marked = form_.MarkedDroplet();
        Click(screen_, at);
        figures_.marks += !marked && form_.MarkedDroplet();
        figures_.unmarks += marked && !form_.MarkedDroplet();
    }

    // The window as a student drags its frame: restored first when it is
    // maximized; full screen has no frame.
    void Resize() {
        if (form_.isFullScreen())
            return;
        if (form_.isMaximized())
            form_.showNormal();
        const QSize least = form_.minimumSize(), most = form_.screen()->availableGeometry().size();
        const QSize size(least.width() + Below(most.width() - least.width() + 1),
                         least.height() + Below(most.height() - least.height() + 1));
        Log(QStringLiteral("resize the window to %1 x %2").arg(size.width()).arg(size.height()));
        form_.resize(size);
        ++figures_.resizes;
        layoutLooks_ = 2;
    }

    // One student action, chosen at random among those possible now.
    void Act() {
        ++figures_.actions;
        const long long line = logged_ + 1, action = figures_.actions;
        const bool overlayOpen = overlay_->isVisible();
        if (overlayOpen)
            ++figures_.actionsUnderOverlay;
        const int loops = form_.RunningLoops();
        // Loops from now on run at the steady pace or flat out (a setting of
        // the test, not a student's action): nested loops of both kinds meet.
        if (Chance(3)) {
            paced_ = !paced_;
            form_.SetSteadyPace(paced_);
            Log(QStringLiteral("loops from now on %1")
                    .arg(QLatin1String(paced_ ? "at the steady pace" : "flat out")));
        }

        std::vector<QAbstractButton*> buttons;
        std::vector<int> buttonWeights;
        int buttonWeight = 0;
        for (QAbstractButton* b : clickable_) {
            if (!Reachable(b))
                continue;
            // "Info" hides the rest under the overlay: a student opens it now and then.
            const int w = b == info_ ? 1 : 3;
            buttons.push_back(b);
            buttonWeights.push_back(w);
            buttonWeight += w;
        }
        const bool canSpray = Reachable(spray_);
        const bool canNest = Reachable(clear_) && loops < DeepestNesting;
        const bool canStopwatch =
            Reachable(fall_) || Reachable(rise_) || Reachable(stop_) || Reachable(reset_);
        const bool slidersFree = Reachable(voltage_) && Reachable(speed_) && Reachable(arrows_);

        enum Kind {
            AnyButton,
            Spray,
            Stopwatch,
            ClearAndSpray,
            DragVoltage,
            ClickVoltage,
            WheelVoltage,
            SpinArrow,
            KeyPress,
            DragSpeed,
            ClickSpeed,
            Watch,
            ResizeWindow,
            MarkDroplet
        };
        std::array<int, 14> weights = {
            buttonWeight > 0 ? 30 : 0,
            canSpray ? 10 : 0,
            canStopwatch ? 14 : 0,
            canNest ? (loops > 0 ? 4 : 1) : 0,
            slidersFree ? 5 : 0,
            slidersFree ? 3 : 0,
            slidersFree ? 2 : 0,
            slidersFree ? 6 : 0,
            10,
            slidersFree ? 2 : 0,
            slidersFree ? 1 : 0,
            loops > 0 ? 8 : 0,
            1,
            Reachable(screen_) && form_.State.DropletCount > 0 ? 4 : 0,
        };
        if (sprayBurst_ > 0) {
            --sprayBurst_;
            if (canSpray)
                weights = {0, 1};
        }
        int total = 0;
        for (int w : weights)
            total += w;
        int pick = Below(total);
        int kind = 0;
        while (pick >= weights[kind])
            pick -= weights[kind++];

        switch (Kind(kind)) {
        case AnyButton: {
            int p = Below(buttonWeight), i = 0;
            while (p >= buttonWeights[i])
                p -= buttonWeights[i++];
            ClickSomewhere(buttons[i]);
            break;
        }
        case Spray:
            // Once started, a student tends to spray again and again.
            if (sprayBurst_ == 0 && Chance(30))
                sprayBurst_ = 2 + Below(9);
            if (form_.State.DropletCount > 40)
                ++figures_.spraysRefused;
            ClickSomewhere(spray_);
            break;
        case Stopwatch: {
            std::vector<QAbstractButton*> shown;
            for (QAbstractButton* b : {fall_, rise_, stop_, reset_})
                if (Reachable(b))
                    shown.push_back(b);
            ClickSomewhere(shown[Below(int(shown.size()))]);
            break;
        }
        case ClearAndSpray:
            // Two clicks in one dispatch: the clear ends the running loop after
            // its current pass, and the spray starts a new one inside it first.
            Log(QStringLiteral("click %1, then at once %2").arg(Name(clear_), Name(spray_)));
            Click(clear_, clear_->rect().center());
            if (Reachable(spray_))
                Click(spray_, spray_->rect().center());
            break;
        case DragVoltage:
            Drag(voltage_);
            break;
        case ClickVoltage:
            ClickSomewhere(voltage_);
            break;
        case WheelVoltage:
            Wheel(Chance(70) ? static_cast<QWidget*>(voltage_) : arrows_);
            break;
        case SpinArrow: {
            const bool up = Chance(50);
            Log(QStringLiteral("click spin arrow %1").arg(QLatin1String(up ? "up" : "down")));
            Click(arrows_, QPoint(8, up ? 10 : arrows_->height() - 10));
            break;
        }
        case KeyPress:
            Key();
            break;
        case DragSpeed:
            Drag(speed_);
            break;
        case ClickSpeed:
            ClickSomewhere(speed_);
            break;
        case ResizeWindow:
            Resize();
            break;
        case MarkDroplet:
            Mark();
            break;
        case Watch:
            --figures_.actions; // watching is no action
            // Mostly a glance; now and then the student sits back until the
            // droplets have left the lens, which takes a few million passes.
            watching_ = Chance(3) ? 2000 : 1 + Below(40);
            watchedLoops_ = loops;
            Log(QStringLiteral("watch for %1 dispatches at most").arg(watching_));
            break;
        }
        Done(line, action);
        figures_.mostDroplets = std::max(figures_.mostDroplets, form_.State.DropletCount);
    }

    void ClickSomewhere(QWidget* w) {
        const QPoint at = Somewhere(w);
        Log(QStringLiteral("click %1 at (%2,%3)").arg(Name(w)).arg(at.x()).arg(at.y()));
        Click(w, at);
    }

    // ---- Invariants ----------------------------------------------------------

    void Fail(const QString& what) {
        if (failure_.isEmpty())
            failure_ = what;
    }
    void Expect(bool ok, const QString& what) {
        ++figures_.invariants;
        if (!ok)
            Fail(what);
    }

    // On every pass of every loop: the droplet list and the stopwatches.
    void CheckPass() {
        const SharedState& s = form_.State;
        figures_.invariants += 2;
        if (s.DropletCount < 0 || s.DropletCount > MostDroplets)
            Fail(QStringLiteral("a pass runs with %1 droplets").arg(s.DropletCount));
        if (s.Rising && s.Falling)
            Fail(QStringLiteral("a pass runs with both stopwatches on"));
        CheckSums();
    }

    // The summed times only grow until a reset sets everything to zero. Checked
    // on every pass too: an action whose spray starts a loop is checked only
    // when that loop has ended, but the loop's first pass comes before any
    // other action and sees the reset.
    void CheckSums() {
        const SharedState& s = form_.State;
        ++figures_.invariants;
        if ((s.RiseTime < lastRise_ || s.FallTime < lastFall_) &&
            !(s.RiseTime == 0 && s.FallTime == 0 && s.RiseCount == 0 && s.FallCount == 0))
            Fail(QStringLiteral("stopwatch sums fell from %1 s / %2 s to %3 s / %4 s")
                     .arg(double(lastRise_))
                     .arg(double(lastFall_))
                     .arg(double(s.RiseTime))
                     .arg(double(s.FallTime)));
        lastRise_ = s.RiseTime;
        lastFall_ = s.FallTime;
    }

    // After every action: what a student sees and what the state keeps.
    void Check() {
        const SharedState& s = form_.State;
        Expect(s.DropletCount >= 0 && s.DropletCount <= MostDroplets,
               QStringLiteral("%1 droplets").arg(s.DropletCount));
        Expect(!(s.Rising && s.Falling), QStringLiteral("both stopwatches run"));
        // A marked droplet is ringed (a droplet that has gone loses its ring
        // with the next presentation, as its erasure reaches the screen).
        Expect(!form_.MarkedDroplet() || screen_->HasMark(),
               QStringLiteral("a marked droplet without its ring"));
        Expect(fall_->isVisible() != rise_->isVisible(),
               QStringLiteral("\"Fallen\" shows: %1, \"Steigen\" shows: %2")
                   .arg(fall_->isVisible())
                   .arg(rise_->isVisible()));
        Expect(stop_->isVisible() != reset_->isVisible(),
               QStringLiteral("\"Stopp\" shows: %1, \"Reset\" shows: %2")
                   .arg(stop_->isVisible())
                   .arg(reset_->isVisible()));

        // The readout shows the slider's voltage; only a fall without field
        // moves the slider behind the student's back, once per pass.
        const int volts = VoltageSliderMax - voltage_->value();
        if (!(s.Falling && withoutField_->isChecked())) {
            Expect(readout_->text() == QString::number(volts),
                   QStringLiteral("readout \"%1\" at slider position %2")
                       .arg(readout_->text())
                       .arg(voltage_->value()));
            Expect(std::fabs(s.Voltage) == volts,
                   QStringLiteral("voltage %1 V at slider position %2")
                       .arg(double(s.Voltage))
                       .arg(voltage_->value()));
        }
        Expect(arrows_->Position() == volts, QStringLiteral("spin arrows at %1, slider at %2")
                                                 .arg(arrows_->Position())
                                                 .arg(voltage_->value()));

        // The counters show the count, or blanks after a reset (nothing before the first).
        for (const auto& [edit, count, name] :
             {std::tuple{rises_, s.RiseCount, "rise"}, std::tuple{falls_, s.FallCount, "fall"}}) {
            const QString t = edit->text();
            const bool ok =
                count > 0 ? t == QString::number(count) : (t == Blanks11 || t.isEmpty());
            Expect(ok, QStringLiteral("%1 counter shows \"%2\" for %3 phases")
                           .arg(QLatin1String(name), t)
                           .arg(count));
        }

        CheckSums();

        // Stopped: both watches stand and the readouts show their sums.
        const bool stopped = reset_->isVisible();
        Expect(riseTime_->isVisible() == stopped && fallTime_->isVisible() == stopped,
               QStringLiteral("time readouts show: %1, stopped: %2")
                   .arg(riseTime_->isVisible())
                   .arg(stopped));
        if (stopped) {
            Expect(!s.Rising && !s.Falling, QStringLiteral("a stopwatch runs after \"Stopp\""));
            const QString sep = form_.DecimalSeparator();
            Expect(riseTime_->text() == FormatStopwatch(s.RiseTime, sep) &&
                       fallTime_->text() == FormatStopwatch(s.FallTime, sep),
                   QStringLiteral("stopped readouts \"%1\" / \"%2\" for %3 s / %4 s")
                       .arg(riseTime_->text(), fallTime_->text())
                       .arg(double(s.RiseTime))
                       .arg(double(s.FallTime)));
        }
        // "Sprühen" waits from the first "Fallen" until the next reset.
        Expect(spray_->isEnabled() == (s.FallCount == 0),
               QStringLiteral("\"Sprühen\" enabled: %1 after %2 fall phases")
                   .arg(spray_->isEnabled())
                   .arg(s.FallCount));

        // Droplets never stand still: with droplets in the lens a loop runs.
        Expect(form_.RunningLoops() > 0 || s.DropletCount == 0,
               QStringLiteral("%1 droplets and no loop").arg(s.DropletCount));
        Expect(form_.RunningLoops() <= DeepestNesting,
               QStringLiteral("%1 loops run").arg(form_.RunningLoops()));

        CheckLayout();

        // Whatever the zoom, no control is cut off.
        for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control->property("designedGeometry").isValid() && control->isVisible())
                Expect(
                    form_.rect().contains(control->geometry()),
                    QStringLiteral("%1 at (%2,%3 %4x%5) lies outside the window (%6x%7) at zoom %8")
                        .arg(control->objectName())
                        .arg(control->x())
                        .arg(control->y())
                        .arg(control->width())
                        .arg(control->height())
                        .arg(form_.width())
                        .arg(form_.height())
                        .arg(form_.ZoomFactor()));
        // The view is drawn at the window's zoom.
        if (colours_.ForZoom() != form_.Magnifier().ViewZoom())
            colours_ = ViewColours(form_.Magnifier().ViewZoom());
        const std::pair<const QImage*, const char*> pictures[] = {
            {&form_.Magnifier().ViewBitmap(), "view"},
            {&screen_->Shown(), "picture on the screen"}};
        for (const auto& [picture, name] : pictures) {
            QPoint at;
            QRgb colour = 0;
            Expect(!colours_.FindStray(*picture, &at, &colour),
                   QStringLiteral("the %1 has colour #%2 at (%3,%4)")
                       .arg(QLatin1String(name))
                       .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                       .arg(at.x())
                       .arg(at.y()));
        }
    }

    // Whether the layout fits the window at zoom z.
    bool Fits(double z) const {
        const Zoom zoom{z, 1};
        return zoom.Logical(Layout.width()) <= form_.width() &&
               zoom.Logical(Layout.height()) <= form_.height();
    }
    double FitZoom() const { return form_.FitZoom(); }

    // The layout stands at the zoom asked for as far as it fits, centred in
    // the window; after a zoom, F11 or a resize (and once more after the
    // next action, when the window has taken its new size) nothing but the
    // window colour lies beside it.
    void CheckLayout() {
        const double fit = FitZoom(), shown = form_.ZoomFactor();
        Expect(Fits(fit) && !Fits(fit + 0.005),
               QStringLiteral("zoom %1 is not the largest that fits %2 x %3")
                   .arg(fit)
                   .arg(form_.width())
                   .arg(form_.height()));
        const double expected = request_ == MainWindow::FitToWindow ? fit : std::min(request_, fit);
        Expect(shown == expected, QStringLiteral("zoom %1 where %2 is asked for and %3 fits")
                                      .arg(shown)
                                      .arg(request_)
                                      .arg(fit));
        const Zoom zoom{shown, 1};
        const QSize layout(zoom.Logical(Layout.width()), zoom.Logical(Layout.height()));
        const QRect centred(
            QPoint((form_.width() - layout.width()) / 2, (form_.height() - layout.height()) / 2),
            layout);
        const QRect at = form_.LayoutRect();
        Expect(at == centred, QStringLiteral("layout at %1,%2 %3x%4 in a window of %5 x %6")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(at.width())
                                  .arg(at.height())
                                  .arg(form_.width())
                                  .arg(form_.height()));
        if (layoutLooks_ == 0)
            return;
        --layoutLooks_;
        ++figures_.layoutChecks;
        const QImage shot = form_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside(at.topLeft() * shot.devicePixelRatio(),
                           at.size() * shot.devicePixelRatio());
        for (int y = 0; y < shot.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x)
                if ((row[x] | 0xff000000) != WindowColour && !inside.contains(x, y)) {
                    Fail(QStringLiteral("#%1 at (%2,%3) beside the layout at %4,%5 %6x%7")
                             .arg(row[x] & 0xffffff, 6, 16, QLatin1Char('0'))
                             .arg(x)
                             .arg(y)
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height()));
                    return;
                }
        }
    }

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

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    static long long Actions() {
        bool ok = false;
        const long long n = qEnvironmentVariable("QUINDEL_MONKEY_ACTIONS").toLongLong(&ok);
        return ok && n > 0 ? n : 2500;
    }

private slots:
    void initTestCase() {
#ifdef QUINDEL_SANITIZER_CALLBACK
        __sanitizer_set_death_callback([] { Monkey::DumpCurrent(); });
#endif
    }

    void monkey_data() {
        QTest::addColumn<quint64>("seed");
        const QString seeds = qEnvironmentVariable("QUINDEL_MONKEY_SEEDS", QStringLiteral("1,2"));
        for (const QString& s : seeds.split(QLatin1Char(','), Qt::SkipEmptyParts))
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s.trimmed())))
                << s.trimmed().toULongLong();
    }
    void monkey() {
        QFETCH(quint64, seed);
        const long long actions = Actions();
        qInfo("monkey seed %llu, %lld actions", static_cast<unsigned long long>(seed), actions);

        MonkeyWindow window;
        window.SetSteadyPace(false);
        window.SeedRandom(seed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The measurement log open beside the window: every "Stopp" adds a row
        // to the table shown.
        window.OpenLog();
        // Active, so that the zoom and full-screen keys reach the window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        Monkey monkey(window, seed, actions);
        monkey.Run();
        const Figures& f = monkey.Counts();
        qInfo("monkey seed %llu: %lld actions (%lld under the overlay), %lld dispatches, %lld "
              "passes, %lld invariants checked; %lld loops, %lld of them nested (deepest %lld), "
              "%lld at the steady pace (%lld waits for events), %lld ended when the last droplet "
              "left; %lld sprays refused above 40 droplets, at most %d droplets; %lld zoom "
              "changes, %lld times full screen, %lld resizes, %lld looks at the whole window; %lld "
              "droplets marked, %lld unmarked",
              static_cast<unsigned long long>(seed), f.actions, f.actionsUnderOverlay, f.dispatches,
              f.passes, f.invariants, f.loops, f.nestedLoops, f.deepest, f.pacedLoops, f.waits,
              f.loopsEndedByThemselves, f.spraysRefused, f.mostDroplets, f.zoomChanges,
              f.fullScreens, f.resizes, f.layoutChecks, f.marks, f.unmarks);
        if (!monkey.Failure().isEmpty())
            QFAIL(qPrintable(monkey.Report()));

        QCOMPARE(f.actions, actions);
        QCOMPARE(window.RunningLoops(), 0);
        QCOMPARE(window.State.DropletCount, 0);
        // The run did what it is for: full sprays, refused ones, and nested loops.
        if (actions >= 1000) {
            QCOMPARE(f.mostDroplets, MostDroplets);
            QVERIFY(f.spraysRefused > 0);
            QVERIFY(f.nestedLoops > 0);
            QVERIFY(f.pacedLoops > 0 && f.pacedLoops < f.loops);
            QVERIFY(f.zoomChanges > 0);
            QVERIFY(f.fullScreens > 0);
            QVERIFY(f.resizes > 0);
            QVERIFY(f.layoutChecks > 0);
            QVERIFY(window.Log().rowCount() > 0);
            QVERIFY(f.marks > 0 && f.unmarks > 0);
        }
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"

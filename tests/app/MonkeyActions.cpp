// The monkey's actions: what a student does, chosen at random, each from
// inside the event dispatch of whatever runs.
#include "Monkey.h"

#include <QScreen>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>

Monkey::Monkey(MonkeyWindow& window, std::uint64_t seed, long long actions)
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
          ControlNames::FallButton, ControlNames::CloseInfoButton, ControlNames::InformationButton,
          ControlNames::Variant1Button, ControlNames::Variant2Button, ControlNames::ConstantsButton,
          ControlNames::InstructionsButton, ControlNames::LinesOffRadio, ControlNames::LinesOnRadio,
          ControlNames::WithoutFieldRadio, ControlNames::WithFieldRadio, ControlNames::LogButton})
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

void Monkey::Run() {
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

QString Monkey::Report() const {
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

void Monkey::DumpCurrent() {
    if (!current_)
        return;
    std::fprintf(stderr, "\nmonkey seed %llu stopped by a sanitizer at action %lld:\n",
                 static_cast<unsigned long long>(current_->seed_), current_->figures_.actions);
    for (const QString& line : current_->history_)
        std::fprintf(stderr, "  %s\n", qPrintable(line));
}

// One dispatch of whatever runs: the monkey acts or watches. The next tick
// is scheduled before the action, so it runs inside a loop the action
// starts (the 0-ms timer fires once per dispatch).
void Monkey::Tick() {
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

void Monkey::Finish() {
    if (finished_)
        return;
    finished_ = true;
    timer_.stop();
    // "Löschen" ends every running loop after its current pass.
    if (form_.RunningLoops() > 0)
        form_.ClearDroplets();
}

void Monkey::Log(const QString& what) {
    history_.push_back(QStringLiteral("%1: %2").arg(figures_.actions).arg(what));
    ++logged_;
    while (history_.size() > 40)
        history_.pop_front();
}

// Adds the droplets and running loops after `action`, logged as line `line`.
void Monkey::Done(long long line, long long action) {
    const QString after =
        QStringLiteral("  [%1, %2]").arg(form_.State.DropletCount).arg(form_.RunningLoops());
    if (line == logged_)
        history_.back() += after;
    else
        Log(QStringLiteral("back from the loop that action %1 started").arg(action) + after);
}

// Whether a student can click w at `at` (w's coordinates): it shows, is
// enabled, and nothing lies over that point.
bool Monkey::Reachable(QWidget* w, QPoint at) const {
    if (!w->isVisible() || !w->isEnabled())
        return false;
    QWidget* hit = form_.childAt(w->mapTo(&form_, at));
    return hit && (hit == w || w->isAncestorOf(hit));
}

QPoint Monkey::Somewhere(QWidget* w) {
    return QPoint(1 + Below(std::max(1, w->width() - 2)), 1 + Below(std::max(1, w->height() - 2)));
}

QString Monkey::Name(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return QStringLiteral("\"%1\" (%2)").arg(b->text(), b->objectName());
    return w->objectName();
}

// Grabs the slider's thumb and lets it go somewhere along the slider or
// beyond its ends.
void Monkey::Drag(QSlider* s) {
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
    QMouseEvent move(QEvent::MouseMove, to, s->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &move);
    QTest::mouseRelease(s, Qt::LeftButton, {}, to);
}

void Monkey::Wheel(QWidget* w) {
    const QPoint at = Somewhere(w);
    const int delta = Chance(50) ? 120 : -120;
    Log(QStringLiteral("wheel %1 on %2")
            .arg(QLatin1String(delta > 0 ? "up" : "down"), w->objectName()));
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

// A key goes where the keyboard focus is; with none, to the window.
void Monkey::Key() {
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
void Monkey::Mark() {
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
void Monkey::Resize() {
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
void Monkey::Act() {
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

void Monkey::ClickSomewhere(QWidget* w) {
    const QPoint at = Somewhere(w);
    Log(QStringLiteral("click %1 at (%2,%3)").arg(Name(w)).arg(at.x()).arg(at.y()));
    Click(w, at);
}

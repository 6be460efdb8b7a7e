// The monkey's actions: what a student does, chosen at random, each from
// the event dispatch between two calls of the simulation loop.
#include "Monkey.h"

#include "log/LogWindow.h"
#include "window/ControlNames.h"

#include <QDir>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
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
    arrows_ = static_cast<SpinArrows*>(find(ControlNames::VoltageArrows));
    readout_ = static_cast<QLineEdit*>(find(ControlNames::VoltageReadout));
    riseTime_ = static_cast<QLineEdit*>(find(ControlNames::RiseTimeReadout));
    fallTime_ = static_cast<QLineEdit*>(find(ControlNames::FallTimeReadout));
    rises_ = static_cast<QLineEdit*>(find(ControlNames::RiseCounter));
    falls_ = static_cast<QLineEdit*>(find(ControlNames::FallCounter));
    overlay_ = find(ControlNames::InfoOverlay);
    screen_ = static_cast<LensSurface*>(find(ControlNames::LensSurface));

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
    figures_.pacedLoops = form_.PacedLoopsStarted();
    figures_.waits = form_.Waits();
    figures_.loopsEndedByThemselves = form_.LoopsEndedByThemselves();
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
    text += QStringLiteral("last actions (droplets, whether they move, after each):\n");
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

// One dispatch: the monkey acts or watches, or answers the open question.
void Monkey::Tick() {
    if (finished_)
        return;
    ++figures_.dispatches;
    if (!failure_.isEmpty() || figures_.actions >= target_) {
        Finish();
        return;
    }
    timer_.start();
    // The save dialog and the question before the end are modal: a student
    // can only answer the one that is open, while the droplets move on
    // behind it.
    if (QFileDialog* dialog = SaveDialog()) {
        WaitThenAnswer(passesAtSaveDialog_, figures_.passesBehindSaveDialogs,
                       [this, dialog] { AnswerSaveDialog(dialog); });
        return;
    }
    if (QMessageBox* question = Question()) {
        WaitThenAnswer(passesAtQuestion_, figures_.passesBehindQuestions,
                       [this, question] { Answer(question); });
        return;
    }
    // A watch ends early when the droplets have stopped.
    if (watching_ > 0 && form_.DropletsMove()) {
        --watching_;
        return;
    }
    watching_ = 0;
    form_.Acting = true;
    Act();
    form_.Acting = false;
    Check();
    if (!failure_.isEmpty())
        Finish();
}

// A dispatch while a modal dialog is open: mostly the student reads on,
// now and then answers. `since` is when the dialog was first seen (-1: not
// yet), `behind` sums the passes that ran behind dialogs of its kind.
void Monkey::WaitThenAnswer(long long& since, long long& behind,
                            const std::function<void()>& answer) {
    if (since < 0)
        since = form_.Passes();
    if (Chance(80))
        return;
    behind += form_.Passes() - since;
    since = -1;
    answer();
    Check();
    if (!failure_.isEmpty())
        Finish();
}

void Monkey::Finish() {
    if (finished_)
        return;
    finished_ = true;
    timer_.stop();
    if (QMessageBox* question = Question())
        question->reject();
    if (QFileDialog* dialog = SaveDialog())
        dialog->reject();
    // "Löschen" stops the droplets.
    form_.Acting = true;
    if (form_.DropletsMove())
        form_.ClearDroplets();
    form_.Acting = false;
}

QMessageBox* Monkey::Question() const {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(ConfirmQuestionName) && w->isVisible())
            return static_cast<QMessageBox*>(w);
    return nullptr;
}

QFileDialog* Monkey::SaveDialog() const {
    for (QFileDialog* d :
         form_.findChildren<QFileDialog*>(QString::fromLatin1(ControlNames::SaveDialog)))
        if (d->isVisible())
            return d;
    return nullptr;
}

// "Als CSV speichern …" or "Protokoll als PDF …" in the log's window: the
// dialog opens and the program goes on behind it.
void Monkey::AskToSave() {
    LogWindow& log = form_.LogWindowOf();
    const bool sheet = Chance(20);
    Log(QStringLiteral("open the log and save %1 rows as %2")
            .arg(form_.Log().rowCount())
            .arg(QLatin1String(sheet ? "lab sheet" : "CSV")));
    log.Open();
    if (sheet)
        log.SaveLabSheet();
    else
        log.SaveAsCsv();
    ++figures_.saveDialogs;
    Expect(SaveDialog() != nullptr, QStringLiteral("no save dialog"));
}

// The student saves (a name without suffix now and then) or cancels, then
// closes the log's window.
void Monkey::AnswerSaveDialog(QFileDialog* dialog) {
    if (Chance(30)) {
        Log(QStringLiteral("cancel the save dialog"));
        dialog->reject();
    } else {
        const QString name = QStringLiteral("save-%1").arg(figures_.saves);
        Log(QStringLiteral("save as %1").arg(name));
        // Typed into the name field, as a student does (selectFile() may be
        // overtaken by the dialog's own first selection while it still reads
        // the folder).
        const QString path = QDir(saveFolder_.path()).filePath(name);
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        else
            dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
        ++figures_.saves;
        Expect(!form_.Log().HasUnsavedRows(),
               QStringLiteral("a saved log still counts as unsaved"));
        Expect(!QDir(saveFolder_.path()).entryList({name + QStringLiteral(".*")}).isEmpty(),
               QStringLiteral("the saved file is missing: ") + form_.LogWindowOf().Status());
    }
    Expect(!SaveDialog(), QStringLiteral("the save dialog stays open after its answer"));
    form_.LogWindowOf().close();
    form_.activateWindow();
}

// "Ende" (or the window's close) while the log holds rows never copied or
// saved: the question opens, and the program goes on behind it.
void Monkey::AskToEnd() {
    const bool byWindowManager = Chance(50);
    Log(QStringLiteral("%1 with %2 unsaved rows in the log")
            .arg(QLatin1String(byWindowManager ? "close the window" : "click \"Ende\""))
            .arg(form_.Log().rowCount()));
    if (byWindowManager)
        form_.windowHandle()->close();
    else
        Click(ende_, ende_->rect().center());
    ++figures_.questions;
    Expect(Question() != nullptr, QStringLiteral("no question before the end"));
    Expect(form_.isVisible(), QStringLiteral("the window closed without a question"));
}

// The student cancels: the window stays, and so does everything in it.
void Monkey::Answer(QMessageBox* question) {
    Log(QStringLiteral("answer the question with \"Abbrechen\""));
    for (QAbstractButton* b : question->buttons())
        if (question->buttonRole(b) == QMessageBox::RejectRole)
            b->click();
    Expect(!Question(), QStringLiteral("the question stays open after its answer"));
    Expect(form_.isVisible(), QStringLiteral("\"Abbrechen\" closed the window"));
    // The window is active again, so that the zoom and full-screen keys reach it.
    form_.activateWindow();
}

void Monkey::Log(const QString& what) {
    history_.push_back(QStringLiteral("%1: %2").arg(figures_.actions).arg(what));
    ++logged_;
    while (history_.size() > 40)
        history_.pop_front();
}

// Adds the droplets, and whether they move, after the action logged as line `line`.
void Monkey::Done(long long line) {
    const QString after = QStringLiteral("  [%1, %2]")
                              .arg(form_.State.DropletCount)
                              .arg(QLatin1String(form_.DropletsMove() ? "moving" : "still"));
    if (line == logged_)
        history_.back() += after;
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
    // The log's window takes the keyboard when it opens: the student clicks
    // back into the experiment before typing there.
    if (!form_.isActiveWindow()) {
        Log(QStringLiteral("click into the main window"));
        QApplication::setActiveWindow(&form_);
    }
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
        if (request_ != ZoomLimits::FitToWindow)
            request_ = std::min(std::round(zoom * 1.1 * 100) / 100, FitZoom());
    } else if (k.key == Qt::Key_Minus) {
        request_ = std::max(std::round(zoom / 1.1 * 100) / 100, ZoomLimits::MinZoom);
    } else if (k.key == Qt::Key_0) {
        request_ = ZoomLimits::FitToWindow;
    } else if (k.key == Qt::Key_F11) {
        std::swap(request_, requestBeforeFullScreen_);
        if (!fullScreen)
            request_ = ZoomLimits::FitToWindow;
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
    const long long line = logged_ + 1;
    const bool overlayOpen = overlay_->isVisible();
    if (overlayOpen)
        ++figures_.actionsUnderOverlay;
    const bool moving = form_.DropletsMove();
    // Droplets sprayed from now on move at the steady pace or flat out (a
    // setting of the test, not a student's action).
    if (Chance(3)) {
        paced_ = !paced_;
        form_.SetSteadyPace(paced_);
        Log(QStringLiteral("droplets from now on move %1")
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
    const bool canClearAndSpray = Reachable(clear_);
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
        MarkDroplet,
        End,
        SaveLog
    };
    std::array<int, 16> weights = {
        buttonWeight > 0 ? 30 : 0,
        canSpray ? 10 : 0,
        canStopwatch ? 14 : 0,
        canClearAndSpray ? (moving ? 4 : 1) : 0,
        slidersFree ? 5 : 0,
        slidersFree ? 3 : 0,
        slidersFree ? 2 : 0,
        slidersFree ? 6 : 0,
        10,
        slidersFree ? 2 : 0,
        slidersFree ? 1 : 0,
        moving ? 8 : 0,
        1,
        Reachable(screen_) && form_.State.DropletCount > 0 ? 4 : 0,
        Reachable(ende_) && form_.Log().HasUnsavedRows() ? (moving ? 2 : 1) : 0,
        form_.Log().rowCount() > 0 ? 1 : 0,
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
        // Two clicks in one dispatch: the clear stops the droplets, and the
        // spray sets five new ones moving.
        Log(QStringLiteral("click %1, then at once %2").arg(Name(clear_), Name(spray_)));
        figures_.restarts += moving && Reachable(spray_);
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
    case End:
        AskToEnd();
        break;
    case SaveLog:
        AskToSave();
        break;
    case Watch:
        --figures_.actions; // watching is no action
        // Mostly a glance; now and then the student sits back until the
        // droplets have left the lens, which takes a few million passes.
        watching_ = Chance(3) ? 2000 : 1 + Below(40);
        Log(QStringLiteral("watch for %1 dispatches at most").arg(watching_));
        break;
    }
    Done(line);
    figures_.mostDroplets = std::max(figures_.mostDroplets, form_.State.DropletCount);
}

void Monkey::ClickSomewhere(QWidget* w) {
    const QPoint at = Somewhere(w);
    Log(QStringLiteral("click %1 at (%2,%3)").arg(Name(w)).arg(at.x()).arg(at.y()));
    Click(w, at);
}

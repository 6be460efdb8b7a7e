#include "window/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWindow>
#include <chrono>
#include <future>
#include <optional>
#include <utility>

#include "Apparatus.h"
#include "Fonts.h"
#include "Stopwatch.h"
#include "info/InfoOverlay.h"
#include "log/ClassResultsWindow.h"
#include "log/LogAutosave.h"
#include "log/LogWindow.h"
#include "shell/BackBuffer.h"
#include "shell/Language.h"
#include "shell/StartSize.h"
#include "widgets/LensSurface.h"
#include "widgets/Panel.h"
#include "widgets/SpinArrows.h"
#include "widgets/StopwatchDial.h"
#include "window/ControlNames.h"
#include "window/Controls.h"
#include "window/Readout.h"
#include "zoom/WindowStyle.h"
#include "zoom/ZoomLayout.h"

MainWindow::MainWindow(StartShape start, double requestedZoom)
    : style_(std::make_unique<WindowStyle>()),
      // The droplet generator, seeded once from a high-resolution clock.
      random_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())),
      requestedZoom_(requestedZoom) {
#ifdef QUINDEL_ONE_THREAD
    constexpr std::launch policy = std::launch::deferred;
#else
    constexpr std::launch policy = std::launch::async;
#endif
    SetUpWindow();
    QSize expectedSize;
    if (start != StartShape::Designed) {
        const bool fullScreen = start == StartShape::FullScreen;
        expectedSize = ExpectedClientSize(*this, fullScreen);
        TakeStartZoom(fullScreen, expectedSize);
    }
    // The apparatus picture takes several milliseconds to shade; it is drawn
    // on a second core while the window is shown and the controls are created
    // (with one thread, when it is needed).
    pendingPicture_ = std::async(policy, &Apparatus::MakeZoomedPictureWithoutCaption, zoom_);
    std::optional<BackBufferInAdvance> backBuffer;
#ifndef Q_OS_WASM
    if (!expectedSize.isEmpty()) {
        // The window takes that size now, and its back buffer is made at it:
        // the toolkit repaints the whole window when it shows it, and once
        // more only where the window manager gives another size. The back
        // buffer's memory is faulted in meanwhile.
        resize(expectedSize);
        winId();
        backBuffer.emplace(*this, expectedSize);
    }
    // Shown now, the window is mapped and maximized while the controls are
    // made; it paints once they are, from the toolkit's event loop.
    if (start == StartShape::FullScreen)
        ToggleFullScreen();
    else if (start == StartShape::Maximized)
        showMaximized();
#endif
    CreateControls();
    ConnectControls();
    // Every control is drawn in the window's style, at the window's zoom.
    setStyle(style_.get());
    for (QWidget* control : findChildren<QWidget*>())
        control->setStyle(style_.get());
    style_->SetZoom(zoom_.factor);
    PlaceControls();
    // The picture is taken when first needed (View), at the latest before
    // the first frame: a window being shown goes on while it is shaded.

    ReadLocale();
    SetUpKeyboardAndAccessibility();
    placingTimer_.setInterval(50);
    connect(&placingTimer_, &QTimer::timeout, this, &MainWindow::CheckRestoredFrame);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(250);
    connect(&settleTimer_, &QTimer::timeout, this, &MainWindow::UpdateZoom);
    // Precise: at the steady pace each call is due a frame after the one
    // before, and a coarse timer may fire up to a twentieth of that early or late.
    loopTimer_.setSingleShot(true);
    loopTimer_.setTimerType(Qt::PreciseTimer);
    connect(&loopTimer_, &QTimer::timeout, this, &MainWindow::CallLoop);

    backBuffer.reset(); // before anything can paint
    controlsMade_ = true;
    if (isVisible()) {
        // Children made in a shown window are shown one by one, as showing
        // the window would have shown them.
        for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                control->show();
        FirstShown();
        // The window manager's resize to the size the zoom was taken for is
        // still to come (a resize, or the settling time at the most).
        settleTimer_.start();
    }
}

MagnifierView& MainWindow::TakeStartPicture() const {
    // The zoom is still the one the picture was shaded at: ApplyZoom, the
    // only way to another zoom, takes the view first.
    QImage apparatus = pendingPicture_.get();
    Apparatus::DrawCaption(apparatus, zoom_);
    // The view draws into the picture's lens region, which the lens surface
    // shows; the picture box shows the rest of it. Qt paints every widget
    // through a back buffer, so the window is double-buffered without asking.
    view_ = std::make_unique<MagnifierView>(std::move(apparatus), zoom_);
    apparatusPicture_->SetPicture(view_->ApparatusPicture());
    lensSurface_->Present(view_->ViewBitmap(), view_->Dirty()); // the bare lens
    return *view_;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The start's pictures are taken as the window is first exposed, so that
    // its first paint shows them; taken in that paint, they would have the
    // controls that show them painted a second time.
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        windowHandle()->removeEventFilter(this);
        View();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::AfterFirstFrame(std::function<void()> work) {
    if (firstFrameShown_) {
        work();
        return;
    }
    afterFirstFrame_.push_back(std::move(work));
    // A window never exposed (on another desktop, say) does it all the same.
    constexpr int LongestWaitMs = 1000;
    QTimer::singleShot(LongestWaitMs, this, &MainWindow::RunAfterFirstFrame);
}

void MainWindow::RunAfterFirstFrame() {
    firstFrameShown_ = true;
    for (const std::function<void()>& work : std::exchange(afterFirstFrame_, {}))
        work();
}

void MainWindow::paintEvent(QPaintEvent*) {
    // Painted before its controls (also without being exposed, as grab()
    // paints): their pictures are there first.
    View();
    // The toolkit sends the frame on as the paint ends, before the event
    // loop's next turn.
    if (!firstFrameShown_)
        QTimer::singleShot(0, this, &MainWindow::RunAfterFirstFrame);
}

MainWindow::~MainWindow() {
    // The controls go before the style they are drawn with.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void MainWindow::SetUpWindow() {
    setObjectName(QString::fromLatin1(ControlNames::Window));
    //: The window's caption: the program's name, which stays, four blanks, and
    //: the two phases of the measurement.
    setWindowTitle(tr("Quindel-Versuch:    Steigen <--> Fallen"));
    setAutoFillBackground(true);
    SetPaletteColour(this, QPalette::Window, Colours::Window);
    SetDesignedFont(this, SansFont(11, false));
    PlaceRestoredWindow();
    // No smaller than the layout at the smallest zoom.
    setMinimumSize(
        Zoom{ZoomLimits::MinZoom, 1}.Logical(QRect(QPoint(0, 0), DesignedLayoutSize)).size());
}

void MainWindow::CreateControls() {
    // Every control with its designer name (its objectName) and designed
    // place, in the order of their parents.
    apparatusPicture_ = Place(new PictureBox(QImage(), this), ControlNames::ApparatusPicture,
                              QRect(8, 8, 740, 641));
    lensSurface_ =
        Place(new LensSurface(this), ControlNames::LensSurface, MagnifierView::WindowRect);
    polaritySymbol_ = Place(
        new PictureBox(QImage(), this), ControlNames::PolaritySymbol,
        QRect(Apparatus::SymbolPlace, QSize(Apparatus::SymbolWidth, Apparatus::SymbolHeight)));
    polaritySymbol_->hide();
    voltageReadout_ = MakeEdit(this, ControlNames::VoltageReadout, QRect(646, 299, 49, 22), false);
    SetDesignedFont(voltageReadout_, SansFont(16, true));
    voltageReadout_->setAlignment(Qt::AlignCenter);
    voltageReadout_->setText(QString::fromLatin1(ControlNames::VoltageReadout));
    topPlate_ = Place(new Panel(Colours::RedPlate, false, this), ControlNames::TopPlate,
                      QRect(29, 30, 484, 19));
    bottomPlate_ = Place(new Panel(Colours::BluePlate, false, this), ControlNames::BottomPlate,
                         QRect(29, 608, 484, 18));

    programPanel_ = Place(new Panel(Colours::Panel, true, this), ControlNames::ProgramPanel,
                          QRect(756, 8, 89, 105));
    //: Button that opens the information pages (67 px).
    infoButton_ =
        MakeButton(programPanel_, ControlNames::InfoButton, tr("Info"), QRect(14, 16, 67, 25));
    //: Button that ends the program (67 px wide).
    endButton_ =
        MakeButton(programPanel_, ControlNames::EndButton, tr("Ende"), QRect(14, 56, 67, 25));

    voltagePanel_ = Place(new Panel(Colours::Panel, true, this), ControlNames::VoltagePanel,
                          QRect(756, 120, 89, 529));
    //: Heading over the voltage slider, one blank each side (78 px).
    voltageLabel_ = MakeLabel(voltagePanel_, ControlNames::VoltageLabel, tr(" Spannung "),
                              QRect(8, 8, 78, 16), 13, true);
    voltageSliderPanel_ = Place(new Panel(Colours::VoltageSliderPanel, true, voltagePanel_),
                                ControlNames::VoltageSliderPanel, QRect(24, 32, 43, 481));
    voltageSlider_ = Place(new VoltageSlider(voltageSliderPanel_), ControlNames::VoltageSlider,
                           QRect(1, 8, 41, 393));
    voltageSlider_->setRange(0, VoltageSetting::MaxPosition);
    voltageSlider_->setTickInterval(10);
    voltageSlider_->setTickPosition(QSlider::TicksLeft);
    voltageSlider_->setSingleStep(1);
    voltageSlider_->setPageStep(10);
    // Position 0 (500 V) at the top; the keys and the wheel move the thumb the
    // way they point on screen.
    voltageSlider_->setInvertedAppearance(true);
    voltageSlider_->setInvertedControls(true);
    voltageSlider_->setValue(State.SliderPosition);
    voltageArrows_ = Place(new SpinArrows(0, VoltageSetting::MaxPosition, voltagePanel_),
                           ControlNames::VoltageArrows, QRect(38, 438, 17, 65));

    sprayPanel_ = Place(new Panel(Colours::Panel, true, this), ControlNames::SprayPanel,
                        QRect(853, 8, 153, 105));
    //: Button that sprays five oil droplets into the capacitor (99 px).
    sprayButton_ =
        MakeButton(sprayPanel_, ControlNames::SprayButton, tr("Sprühen"), QRect(27, 16, 99, 25));
    //: Button that removes all droplets (99 px).
    clearButton_ =
        MakeButton(sprayPanel_, ControlNames::ClearButton, tr("Löschen"), QRect(27, 56, 99, 25));

    fallModePanel_ = Place(new Panel(Colours::Panel, true, this), ControlNames::FallModePanel,
                           QRect(853, 120, 153, 81));
    //: Heading of the choice how the droplet falls: with the field switched
    //: off or reversed (98 px).
    fallModeLabel_ = MakeLabel(fallModePanel_, ControlNames::FallModeLabel, tr("Fallbewegung"),
                               QRect(16, 9, 98, 16), 13, true);
    withoutFieldRadio_ = MakeRadio(fallModePanel_, ControlNames::WithoutFieldRadio,
                                   tr("ohne E-Feld"), QRect(16, 32, 121, 17));
    withFieldRadio_ = MakeRadio(fallModePanel_, ControlNames::WithFieldRadio, tr("mit E-Feld"),
                                QRect(16, 56, 113, 17));
    withoutFieldRadio_->setChecked(true);

    scalePanel_ = Place(new Panel(Colours::Panel, true, this), ControlNames::ScalePanel,
                        QRect(853, 200, 153, 81));
    //: Heading of the choice whether the magnifier shows its scale lines (75 px).
    scaleLabel_ = MakeLabel(scalePanel_, ControlNames::ScaleLabel, tr("Skalierung"),
                            QRect(16, 9, 75, 16), 13, true);
    linesOffRadio_ = MakeRadio(scalePanel_, ControlNames::LinesOffRadio, tr("ohne Linien"),
                               QRect(16, 32, 97, 17));
    linesOnRadio_ =
        MakeRadio(scalePanel_, ControlNames::LinesOnRadio, tr("mit Linien"), QRect(16, 56, 89, 17));
    linesOffRadio_->setChecked(true);

    stopwatchPanel_ = Place(new Panel(Colours::StopwatchPanel, true, this),
                            ControlNames::StopwatchPanel, QRect(853, 280, 153, 297));
    //: Over the rise stopwatch, followed by the number of rise phases: the summed
    //: time is divided by it (70 px).
    riseLabel_ = MakeLabel(stopwatchPanel_, ControlNames::RiseLabel, tr("Steigzeit /"),
                           QRect(40, 8, 70, 16), 13, true);
    riseCounter_ =
        MakeEdit(stopwatchPanel_, ControlNames::RiseCounter, QRect(112, 8, 25, 22), false);
    riseDial_ = Place(new StopwatchDial(Colours::StopwatchPanel, stopwatchPanel_),
                      ControlNames::RiseDial, RiseDialBox);
    riseTimeReadout_ = MakeEdit(stopwatchPanel_, ControlNames::RiseTimeReadout, RiseTimeBox, true);
    //: Stopwatch button: the droplet rises from now on, timed on the rise
    //: stopwatch (99 px).
    riseButton_ = MakeButton(stopwatchPanel_, ControlNames::RiseButton, tr("Steigen"),
                             QRect(27, 120, 99, 25));
    //: Stopwatch button: the droplet falls from now on, timed on the fall
    //: stopwatch (99 px).
    fallButton_ =
        MakeButton(stopwatchPanel_, ControlNames::FallButton, tr("Fallen"), QRect(27, 120, 99, 25));
    //: Stopwatch button: ends the timing and shows the summed times (99 px).
    stopButton_ =
        MakeButton(stopwatchPanel_, ControlNames::StopButton, tr("Stopp"), QRect(27, 152, 99, 25));
    //: Stopwatch button: clears times and counts for a new measurement (99 px).
    resetButton_ =
        MakeButton(stopwatchPanel_, ControlNames::ResetButton, tr("Reset"), QRect(27, 152, 99, 25));
    //: Over the fall stopwatch, followed by the number of fall phases (60 px).
    fallLabel_ = MakeLabel(stopwatchPanel_, ControlNames::FallLabel, tr("Fallzeit /"),
                           QRect(52, 188, 60, 16), 13, true);
    fallCounter_ =
        MakeEdit(stopwatchPanel_, ControlNames::FallCounter, QRect(114, 188, 25, 22), false);
    fallDial_ = Place(new StopwatchDial(Colours::StopwatchPanel, stopwatchPanel_),
                      ControlNames::FallDial, FallDialBox);
    fallTimeReadout_ = MakeEdit(stopwatchPanel_, ControlNames::FallTimeReadout, FallTimeBox, true);
    for (QLineEdit* counter : {riseCounter_, fallCounter_}) {
        QPalette pal = counter->palette();
        pal.setColor(QPalette::Base, Colours::StopwatchPanel);
        pal.setColor(QPalette::Text, Colours::Yellow);
        counter->setPalette(pal);
    }
    SetPaletteColour(fallTimeReadout_, QPalette::Text, Qt::black);
    riseButton_->hide();
    resetButton_->hide();
    ShowStopwatch();

    speedPanel_ = Place(new Panel(Colours::Panel, true, this), ControlNames::SpeedPanel,
                        QRect(853, 576, 153, 73));
    //: Over the slider for the pace of the simulation (118 px, may wrap).
    speedLabel_ = MakeLabel(speedPanel_, ControlNames::SpeedLabel, tr("Simulationsgeschw."),
                            QRect(16, 9, 118, 16), 13, false);
    speedLabel_->setWordWrap(true);
    speedSlider_ = Place(new QSlider(Qt::Horizontal, speedPanel_), ControlNames::SpeedSlider,
                         QRect(12, 28, 129, 37));
    speedSlider_->setRange(SpeedSetting::MinPosition, SpeedSetting::MaxPosition);
    speedSlider_->setTickInterval(1);
    speedSlider_->setTickPosition(QSlider::TicksAbove);
    speedSlider_->setSingleStep(1);
    speedSlider_->setPageStep(5);
    speedSlider_->setValue(SpeedSetting::StartPosition);
    speedSlider_->setProperty(WindowStyle::ThumbLength, 16);

    // The information overlay lies over everything else; its own controls
    // are named where it creates them.
    CreateLogButton();
    infoOverlay_ = Place(new InfoOverlay(this), ControlNames::InfoOverlay, QRect(8, 8, 998, 641));
}

void MainWindow::ConnectControls() {
    connect(endButton_, &QPushButton::clicked, this, &MainWindow::End);
    connect(sprayButton_, &QPushButton::clicked, this, &MainWindow::Spray);
    connect(clearButton_, &QPushButton::clicked, this, &MainWindow::ClearDroplets);
    // A radio button's handler runs only when the selection changes to it.
    connect(linesOffRadio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            HideScaleLines();
    });
    connect(linesOnRadio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ShowScaleLines();
    });
    connect(withoutFieldRadio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            State.Fall = FallMode::WithoutField;
    });
    connect(withFieldRadio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            State.Fall = FallMode::WithField;
    });
    connect(voltageSlider_, &QSlider::valueChanged, this, &MainWindow::OnVoltageSliderChanged);
    voltageArrows_->OnClick([this] { OnVoltageArrowClicked(); });
    connect(speedSlider_, &QSlider::valueChanged, this, &MainWindow::OnSpeedSliderChanged);
    connect(fallButton_, &QPushButton::clicked, this, &MainWindow::StartFall);
    connect(riseButton_, &QPushButton::clicked, this, &MainWindow::StartRise);
    connect(stopButton_, &QPushButton::clicked, this, &MainWindow::StopTiming);
    connect(resetButton_, &QPushButton::clicked, this, &MainWindow::ResetStopwatch);
    connect(infoButton_, &QPushButton::clicked, this, &MainWindow::OpenInfo);
    connect(lensSurface_, &LensSurface::Clicked, this, &MainWindow::MarkDropletAt);
    connect(infoOverlay_, &InfoOverlay::Closed, this,
            [this] { infoButton_->setFocus(Qt::ActiveWindowFocusReason); });
}

void MainWindow::ReadLocale() {
    decimalSeparator_ = ReadoutDecimalSeparator();
    log_.SetDecimalSeparator(decimalSeparator_);
}

// ---- The end ------------------------------------------------------------------

void MainWindow::End() {
    // The droplets stop once the window closes: a student who keeps the
    // program for the log's sake keeps the droplets moving too.
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!MayEnd()) {
        event->ignore();
        return;
    }
    // No call of the loop runs while a handler does: the motion ends here,
    // and the application once the last window has closed.
    loop_.Stop();
    if (logWindow_)
        logWindow_->close();
    if (classResults_)
        classResults_->close();
    event->accept();
}

// ---- Droplets ---------------------------------------------------------------

void MainWindow::Spray() {
    SprayCommand(State, *this, loop_, random_);
}

void MainWindow::ClearDroplets() {
    ClearCommand(State, *this, loop_);
}

void MainWindow::HideScaleLines() {
    State.ScaleLines = false;
    DrawScaleLines(false);
}

void MainWindow::ShowScaleLines() {
    State.ScaleLines = true;
    DrawScaleLines(true);
}

// ---- Voltage and speed ------------------------------------------------------

void MainWindow::OnVoltageSliderChanged() {
    VoltageSliderMoved(State, voltageSlider_->value());
    ShowVoltage();
    recorder_.PhaseVoltageSet(State);
}

void MainWindow::OnVoltageArrowClicked() {
    voltageSlider_->setValue(VoltageSetting::MaxPosition - voltageArrows_->Position());
}

void MainWindow::OnSpeedSliderChanged() {
    State.SpeedFactor = SpeedSetting::SpeedFactorAt(speedSlider_->value());
}

// ---- Stopwatch ----------------------------------------------------------------

void MainWindow::StartFall() {
    ::StartFall(State);
    ShowStopwatch();
    fallCounter_->setText(QString::number(State.FallCount));
    recorder_.FallStarted(State, MarkedDroplet());
    ShowTime(fallTimeReadout_, BlankWhileTiming);
}

void MainWindow::StartRise() {
    const bool sliderMoved = ::StartRise(State);
    ShowStopwatch();
    riseCounter_->setText(QString::number(State.RiseCount));
    if (sliderMoved)
        ShowVoltageSlider();
    recorder_.PhaseVoltageSet(State);
    ShowTime(riseTimeReadout_, BlankWhileTiming);
    ShowTime(fallTimeReadout_, BlankWhileTiming);
}

void MainWindow::StopTiming() {
    // A second "Stopp" without a reset between ends no second measurement.
    const bool measuring = State.Phase != StopwatchPhase::Stopped;
    ::StopTiming(State);
    ShowStopwatch();
    ShowTime(riseTimeReadout_, FormatStopwatch(State.RiseTime, decimalSeparator_));
    ShowTime(fallTimeReadout_, FormatStopwatch(State.FallTime, decimalSeparator_));
    if (measuring)
        RecordMeasurement();
}

void MainWindow::ResetStopwatch() {
    ::ResetStopwatch(State);
    StopwatchWasReset();
}

void MainWindow::StopwatchWasReset() {
    ShowStopwatchReset();
    recorder_.Reset();
}

// ---- Information overlay ------------------------------------------------------

void MainWindow::OpenInfo() {
    infoOverlay_->Open();
}

// ---- The loop's host --------------------------------------------------------------

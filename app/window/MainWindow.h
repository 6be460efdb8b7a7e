#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "MagnifierView.h"
#include "SharedState.h"
#include "Simulation.h"
#include "Spray.h"
#include "log/Confirm.h"
#include "log/MeasurementLog.h"
#include "log/MeasurementRecorder.h"
#include "shell/Platform.h"
#include "zoom/WindowStyle.h"
#include "zoom/ZoomLimits.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class InfoOverlay;
class LogAutosave;
class ClassResultsWindow;
class LogWindow;
class LensSurface;
class Panel;
class PictureBox;
class StopwatchDial;
class SpinArrows;

// The main window of the experiment: the apparatus with the magnifier, the
// voltage, spray, fall-mode, scale, stopwatch and speed controls, and the
// information overlay. Every control carries its designer name as objectName
// (given where the controls are created), so tests and accessibility tools
// find it.
//
// The window also hosts the simulation loop: while droplets move, one timer
// calls the loop from the toolkit's event loop, at the steady pace once per
// frame of the lens, so every handler runs between two calls.
class MainWindow : public QWidget, public LoopHost {
    Q_OBJECT
public:
    // How the window will first be shown.
    enum class StartShape {
        Designed,   // at its designed bounds (or as its caller resizes it)
        Maximized,  // maximized, as the program starts
        FullScreen, // in full screen (--fullscreen, and always in the browser)
    };
    // A window asking for `requestedZoom` (RequestZoom). Maximized or in
    // full screen, it shows itself (on the desktop; the browser's page shows
    // it) and makes its layout and pictures once, at the zoom it will show:
    // the size the window manager will give it is asked before the window is
    // shown, and the window manager maps and maximizes the window while the
    // controls are made. Designed, it waits to be shown, and its layout and
    // pictures are made at zoom 1 until it is.
    explicit MainWindow(StartShape start = StartShape::Designed,
                        double requestedZoom = ZoomLimits::FitToWindow);
    ~MainWindow() override;

    // The state shared by the handlers and the simulation loop.
    SharedState State;

    // What the window's buttons, sliders and radio buttons do.
    void End();                    // "Ende"
    void Spray();                  // "Sprühen"
    void ClearDroplets();          // "Löschen"
    void ShowScaleLines();         // "mit Linien" chosen
    void HideScaleLines();         // "ohne Linien" chosen
    void OnVoltageSliderChanged(); // also once when the window is first shown
    void OnVoltageArrowClicked();
    void OnSpeedSliderChanged();
    void StartFall();      // "Fallen"
    void StartRise();      // "Steigen"
    void StopTiming();     // "Stopp"
    void ResetStopwatch(); // "Reset"
    void OpenInfo();       // "Info"
    void OpenLog();        // "Messwerte" or Ctrl+M: the measurement log's window

    // The measurement log: a row for every "Stopp" (WindowLog.cpp).
    MeasurementLog& Log() { return log_; }
    // The log's window, created when first asked for.
    LogWindow& LogWindowOf();
    // The teacher's log shows the marked droplet's true charge number, its
    // charge n e and its radius; and the teacher has the class results
    // (Ctrl+K).
    void SetTeacher(bool on) { log_.SetTeacher(on); }
    // The teacher's window "Klassenauswertung", created when first asked for.
    void OpenClassResults();
    ClassResultsWindow* ClassWindow() const { return classResults_; }
    // The marked droplet (DropletMark.cpp): a click in the lens at this
    // place of the view's bitmap (device pixels) marks the droplet there, or
    // unmarks when it is the marked one or none. One droplet at a time.
    void MarkDropletAt(QPointF device);
    // The marked droplet, or none.
    const TDroplet* MarkedDroplet() const;
    // Keeps the log's unexported rows in `folder` as they come (and those
    // measured before), and offers back the rows a program that died there left.
    void KeepLogIn(const QString& folder);
    // Runs `work` right after the window's first frame (at once if that was
    // shown), or a second after this call at the latest: for what the first
    // frame need not wait for.
    void AfterFirstFrame(std::function<void()> work);
    // Offers back the rows a program that died left (where they were kept is
    // the caller's); `discard` forgets them once they were taken back or
    // declined.
    void OfferLeftoverRows(const std::vector<MeasurementLog::NumberedRow>& rows,
                           std::function<void()> discard);
    // Who answers the questions before something is lost (tests answer them).
    void SetConfirm(Confirm confirm);

    // The zoom of the whole window: every control, font and picture at z
    // times its designed size, the layout centred in the window and the rest
    // in the window colour.
    double ZoomFactor() const { return zoom_.factor; }
    // Where the layout lies in the window, its margin included: its top left
    // corner is where the designed coordinates (0, 0) lie.
    QRect LayoutRect() const;
    // The largest zoom at which the designed layout fits the window.
    double FitZoom() const;
    // Asks for a zoom: ZoomLimits::FitToWindow (the default) follows the
    // window at the largest zoom that fits it; a factor stays while it fits,
    // and the window never takes more than fits.
    void RequestZoom(double factor);
    void ZoomIn();           // Ctrl+Plus: about 10 % larger, up to what fits
    void ZoomOut();          // Ctrl+Minus: about 10 % smaller, down to MinZoom
    void ResetZoom();        // Ctrl+0: back to the default, FitToWindow
    void ToggleFullScreen(); // F11: full screen at the largest zoom that fits

    const MagnifierView& Magnifier() const { return View(); }
    // Seeds the droplet generator (tests and benchmarks repeat a spray with it).
    void SeedRandom(std::uint64_t seed) { random_.Seed(seed); }
    // Lifts the steady pace so the loop runs as fast as the machine allows
    // (tests and benchmarks; not a setting for students).
    void SetSteadyPace(bool on) { steadyPace_ = on; }
    // Whether the droplets move (the loop's timer runs).
    bool DropletsMove() const { return loop_.Running(); }
    // The locale's decimal separator as last read.
    QString DecimalSeparator() const { return decimalSeparator_; }

    // LoopHost
    void LoopMovedVoltageSlider() override;
    void SetRiseDialProgress(int progress) override;
    void SetFallDialProgress(int progress) override;
    void StopwatchWasReset() override;
    void ShowFallButton() override;
    void ResetBackground() override;
    void DrawScaleLines(bool on) override;
    void DrawDroplet(int cx, int cy, int pixR, double dist) override;
    void EraseDroplet(int cx, int cy, int pixR) override;
    void PresentView() override;
    std::int64_t NowNs() override;
    std::int64_t FrameIntervalNs() const override;
    bool SteadyPace() const override { return steadyPace_; }
    void LoopEntered() override;
    void LoopLeft() override;

protected:
    // Sets the loop's timer for its next call, due at dueNs on NowNs()'s
    // clock; when the call waits, the lens shows its frame first.
    virtual void ScheduleLoopCall(std::int64_t dueNs);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The stopwatch dials and the time readouts that cover their centres, in
    // the stopwatch panel.
    static constexpr QRect RiseDialBox{36, 29, 81, 81};
    static constexpr QRect RiseTimeBox{56, 59, 41, 22};
    static constexpr QRect FallDialBox{36, 206, 81, 81};
    static constexpr QRect FallTimeBox{56, 236, 41, 22};

    std::unique_ptr<WindowStyle> style_; // the platform style with the window's measures

    // The window's name, caption, colour, font, restored bounds and smallest size.
    void SetUpWindow();
    // The zoom and the layout's corner for the client size the window will
    // be shown at; left at zoom 1 when that size is not known (empty).
    void TakeStartZoom(bool fullScreen, QSize client);
    // The first time the window is shown: the slider's voltage shown.
    void FirstShown();
    // What waited for the first frame.
    void RunAfterFirstFrame();
    // The polarity symbol at the zoom shown, drawn when it is to show.
    void DrawPolaritySymbol();
    // The zoom for the window's size, once the window manager has given it.
    void TakeZoomOnceSized();
    void CreateControls();
    void ConnectControls();
    // Tab order, the stopwatch keys' tooltips, accessible names (Keyboard.cpp).
    void SetUpKeyboardAndAccessibility();
    // The stopwatch key for a key event: the button it clicks, or none.
    QPushButton* StopwatchButtonFor(const QKeyEvent* event) const;
    void ReadLocale();
    // The "Messwerte" button, over the apparatus picture (WindowLog.cpp).
    void CreateLogButton();
    // Whether the program may end now: at once while the log holds nothing
    // that was not copied or saved. Otherwise it asks the student (the
    // question stays open while the droplets move on) and is false; the
    // answer "Trotzdem beenden" closes the window again.
    bool MayEnd();
    // One call of the loop, from its timer.
    void CallLoop();
    // Moves the ring to the marked droplet, or ends the mark when the droplet
    // has gone.
    void FollowMark();
    // Adds the row of the measurement "Stopp" ends, if any phase was timed.
    void RecordMeasurement();
    // Shows the stopwatch's buttons, its readouts' visibility, the plates and
    // the polarity symbol as the shared state has them.
    void ShowStopwatch();
    void ShowStopwatchReset(); // the readouts, counters and dials as after "Reset"
    // The voltage slider at the state's position, without running its change
    // handler, and the voltage with it.
    void ShowVoltageSlider();
    void ShowVoltage(); // the spin arrows and the readout
    // Shows a text in a stopwatch time readout, whole.
    void ShowTime(QLineEdit* readout, const QString& text);
    // The designed bounds of the restored window as its outer frame, kept on
    // the screen.
    void PlaceRestoredWindow();
    QRect RestoredFrame() const;
    void CheckRestoredFrame();
    // Takes the zoom the window should have now: the requested one, as far
    // as it fits, at the screen's device pixel ratio, centred.
    void UpdateZoom();
    void ApplyZoom(const Zoom& zoom);
    // Places every control at the zoom, the layout's corner at layoutCorner_.
    void PlaceControls();

    // The apparatus: its picture, the view through the lens, the plates, the
    // polarity symbol shown while the field is reversed, and the voltage
    // readout in the display field of the voltage source.
    PictureBox* apparatusPicture_;
    LensSurface* lensSurface_;
    PictureBox* polaritySymbol_;
    // The zoom the polarity symbol was last drawn at (DrawPolaritySymbol).
    std::optional<Zoom> polaritySymbolZoom_;
    QLineEdit* voltageReadout_;
    Panel* topPlate_;
    Panel* bottomPlate_;
    // "Info" and "Ende".
    Panel* programPanel_;
    QPushButton* infoButton_;
    QPushButton* endButton_;
    // The voltage: slider (500 V at the top) and spin arrows.
    Panel* voltagePanel_;
    QLabel* voltageLabel_;
    Panel* voltageSliderPanel_;
    QSlider* voltageSlider_;
    SpinArrows* voltageArrows_;
    // "Sprühen" and "Löschen".
    Panel* sprayPanel_;
    QPushButton* sprayButton_;
    QPushButton* clearButton_;
    // "Fallbewegung": the fall with the field switched off or reversed.
    Panel* fallModePanel_;
    QLabel* fallModeLabel_;
    QRadioButton* withoutFieldRadio_;
    QRadioButton* withFieldRadio_;
    // "Skalierung": the scale lines of the magnifier.
    Panel* scalePanel_;
    QLabel* scaleLabel_;
    QRadioButton* linesOffRadio_;
    QRadioButton* linesOnRadio_;
    // The stopwatch: counters, dials, time readouts over the dials, and the
    // two pairs of buttons that replace each other.
    Panel* stopwatchPanel_;
    QLabel* riseLabel_;
    QLineEdit* riseCounter_;
    StopwatchDial* riseDial_;
    QLineEdit* riseTimeReadout_;
    QPushButton* riseButton_;
    QPushButton* fallButton_;
    QPushButton* stopButton_;
    QPushButton* resetButton_;
    QLabel* fallLabel_;
    QLineEdit* fallCounter_;
    StopwatchDial* fallDial_;
    QLineEdit* fallTimeReadout_;
    // "Simulationsgeschw.": the pace of the simulation.
    Panel* speedPanel_;
    QLabel* speedLabel_;
    QSlider* speedSlider_;
    // The way into the measurement log.
    QPushButton* logButton_;
    InfoOverlay* infoOverlay_;

    // The view, with the apparatus picture at the zoom that it draws into;
    // keeps what it shows, to draw it afresh at a zoom. Made from the start's
    // picture, shaded on a worker thread, when first needed (the loop draws
    // through here for every droplet, so the made view is one test away).
    MagnifierView& View() const { return view_ ? *view_ : TakeStartPicture(); }
    MagnifierView& TakeStartPicture() const;
    mutable std::future<QImage> pendingPicture_;
    mutable std::unique_ptr<MagnifierView> view_;
    RandomSource random_;
    SimulationLoop loop_{State, *this};
    QTimer loopTimer_; // calls the loop while the droplets move
    // Fine system timers while the loop's timer runs (Windows).
    std::optional<FineTimerScope> fineTimers_;
    QString decimalSeparator_;
    bool shownOnce_ = false;
    bool firstFrameShown_ = false;
    std::vector<std::function<void()>> afterFirstFrame_;
    bool controlsMade_ = false; // a window that shows itself is shown before its controls are made
    Zoom zoom_;                 // the zoom the window shows
    QPoint layoutCorner_;       // where the layout's top left corner lies in the window
    double requestedZoom_ = ZoomLimits::FitToWindow; // what the teacher asked for
    double zoomBeforeFullScreen_ = ZoomLimits::FitToWindow;
    bool maximizedBeforeFullScreen_ = true;
    QTimer placingTimer_; // looks at the restored window's frame until it settles
    QTimer settleTimer_;  // the longest wait for the size of a maximized or full-screen start
    int placingChecks_ = 0;
    // Since F11 asked for full screen or maximized: a normal state shortly
    // after is the window manager's way there, not a restore.
    QElapsedTimer sinceLargeStateAsked_;
    bool steadyPace_ = true;
    MeasurementLog log_;
    LogWindow* logWindow_ = nullptr;
    ClassResultsWindow* classResults_ = nullptr;
    std::unique_ptr<LogAutosave> autosave_;
    Confirm confirm_ = ConfirmWithMessageBox;
    bool askingToEnd_ = false;  // the question before the end is open
    bool endConfirmed_ = false; // the student chose to end without the log's rows
    // The measurement since the last reset, as its row will show it.
    MeasurementRecorder recorder_;
    int markedNumber_ = 0; // the marked droplet's Number, 0 for none
};

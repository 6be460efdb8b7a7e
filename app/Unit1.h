#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "MagnifierView.h"
#include "SharedState.h"
#include "Simulation.h"
#include "Spray.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class InfoPage;
class PaintBox;
class Panel;
class PictureBox;
class PieGauge;
class UpDown;

// The main window of the experiment: the apparatus with the magnifier, the
// voltage, spray, fall-mode, scale, stopwatch and speed controls, and the
// information overlay. Every control carries its designer name as objectName.
//
// The window also hosts the simulation loop, which runs inside the "Sprühen"
// handler and lets the window dispatch its events once per pass (at most about
// once a millisecond), so every other handler runs between two passes.
class TForm1 : public QWidget, public LoopHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The state shared by the handlers and the simulation loop.
    SharedState State;

    // Handlers, named after their controls.
    void FormActivate();
    void EndeClick();
    void Button2Click();      // "Sprühen"
    void Button1Click();      // "Löschen"
    void RadioButton1Click(); // "ohne Linien"
    void RadioButton2Click(); // "mit Linien"
    void TrackBar1Change();
    void UpDown1Click();
    void TrackBar2Change();
    void Button8Click(); // "Fallen"
    void Button3Click(); // "Steigen"
    void Button6Click(); // "Stopp"
    void Button7Click(); // "Reset"
    void Button5Click(); // "Info"
    void Button9Click(); // "Infobox schließen"
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();

    const MagnifierView& Magnifier() const { return *view_; }
    // Seeds the droplet generator (tests and benchmarks repeat a spray with it).
    void SeedRandom(std::uint64_t seed) { random_.Seed(seed); }
    // Lifts the steady pace so the loop runs as fast as the machine allows
    // (tests and benchmarks; not a setting for students).
    void SetSteadyPace(bool on) { steadyPace_ = on; }
    // Simulation loops currently running (nested ones included).
    int RunningLoops() const { return runningLoops_; }
    // The locale's decimal separator as last read.
    QString DecimalSeparator() const { return decimalSeparator_; }

    // LoopHost
    int VoltageSliderPosition() const override;
    void SetVoltageSliderPosition(int position) override;
    bool LinesChecked() const override;
    bool WithoutFieldChecked() const override;
    bool WithFieldChecked() const override;
    void SetRiseDialProgress(int progress) override;
    void SetFallDialProgress(int progress) override;
    void SetFallButtonEnabled(bool enabled) override;
    void ClickReset() override;
    void ResetBackground() override;
    void DrawScaleLines(bool on) override;
    void DrawDroplet(int cx, int cy, int pixR, double dist) override;
    void EraseDroplet(int cx, int cy, int pixR) override;
    void PresentView() override;
    std::int64_t NowNs() override;
    void DispatchEvents() override;
    void WaitForEvents(std::int64_t untilNs) override;
    bool SteadyPace() const override { return steadyPace_; }
    void LoopEntered() override { ++runningLoops_; }
    void LoopLeft() override { --runningLoops_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void CreateControls();
    // Tab order, the stopwatch keys' tooltips, accessible names (Unit1Keys.cpp).
    void SetUpKeyboardAndAccessibility();
    // The stopwatch key for a key event: the button it clicks, or none.
    QPushButton* StopwatchButtonFor(const QKeyEvent* event) const;
    void ShowPage(InfoPage* page);
    void ReadLocale();

    // Controls, in the order of their parents.
    PictureBox* Image1;
    PaintBox* PaintBox1;
    PictureBox* Image3;
    QLineEdit* Edit2;
    Panel* Panel5;
    Panel* Panel6;
    Panel* Panel10;
    QPushButton* Button5;
    QPushButton* Ende;
    Panel* Panel1;
    QLabel* Label2;
    Panel* Panel4;
    QSlider* TrackBar1;
    UpDown* UpDown1;
    Panel* Panel3;
    QPushButton* Button2;
    QPushButton* Button1;
    Panel* Panel8;
    QLabel* Label6;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    Panel* Panel11;
    QLabel* Label7;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    Panel* Panel7;
    QLabel* Label4;
    QLineEdit* Edit9;
    PieGauge* Gauge1;
    QLineEdit* Edit6;
    QPushButton* Button3;
    QPushButton* Button8;
    QPushButton* Button6;
    QPushButton* Button7;
    QLabel* Label5;
    QLineEdit* Edit10;
    PieGauge* Gauge2;
    QLineEdit* Edit8;
    Panel* Panel9;
    QLabel* Label3;
    QSlider* TrackBar2;
    Panel* Panel12;
    QLabel* Label8;
    InfoPage* Image2;
    InfoPage* Image4;
    InfoPage* Image5;
    InfoPage* Image6;
    InfoPage* Image7;
    QLabel* Label9;
    QGroupBox* GroupBox1;
    QPushButton* Button10;
    QPushButton* Button11;
    QPushButton* Button12;
    QPushButton* Button14;
    QPushButton* Button13;
    QPushButton* Button9;

    QImage apparatus_; // the apparatus picture, drawn once
    std::unique_ptr<MagnifierView> view_;
    RandomSource random_;
    QTimer wakeTimer_; // ends a wait of the loop when the pace allows the next passes
    QString decimalSeparator_;
    bool activated_ = false;
    bool steadyPace_ = true;
    int runningLoops_ = 0;
};

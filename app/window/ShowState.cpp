// The window shows the shared state here, and only here: the stopwatch's
// buttons, readouts, counters and dials, the plates and the polarity symbol,
// the slider the loop moved. Nothing here writes the state.

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "Apparatus.h"
#include "Stopwatch.h"
#include "widgets/Panel.h"
#include "widgets/SpinArrows.h"
#include "widgets/StopwatchDial.h"
#include "window/Controls.h"
#include "window/MainWindow.h"
#include "window/Readout.h"

namespace {

// Shows `partner` in place of `button`. When `button` has the keyboard focus,
// the focus passes to its partner, where the student's attention is, rather
// than to the next control in the Tab order.
void Replace(QPushButton* button, QPushButton* partner) {
    partner->show();
    if (button->hasFocus() && partner->isEnabled())
        partner->setFocus(Qt::OtherFocusReason);
    button->hide();
}

// Shows `first` or, when not `showFirst`, `second`: the two share a place.
void ShowOneOf(QPushButton* first, QPushButton* second, bool showFirst) {
    if (showFirst && first->isHidden())
        Replace(second, first);
    else if (!showFirst && second->isHidden())
        Replace(first, second);
}

} // namespace

void MainWindow::ShowStopwatchReset() {
    ShowStopwatch();
    ShowTime(riseTimeReadout_, BlankAfterReset);
    ShowTime(fallTimeReadout_, BlankAfterReset);
    riseCounter_->setText(BlankAfterReset);
    fallCounter_->setText(BlankAfterReset);
    riseDial_->SetProgress(0);
    fallDial_->SetProgress(0);
}

void MainWindow::ShowStopwatch() {
    // Enabled first: the focus passes only to an enabled partner.
    const bool stopped = State.Phase == StopwatchPhase::Stopped;
    riseButton_->setEnabled(RiseEnabled(State));
    fallButton_->setEnabled(FallEnabled(State));
    sprayButton_->setEnabled(SprayEnabled(State));
    ShowOneOf(riseButton_, fallButton_, RiseOffered(State));
    ShowOneOf(resetButton_, stopButton_, stopped);
    riseTimeReadout_->setVisible(stopped);
    fallTimeReadout_->setVisible(stopped);
    switch (State.Plates) {
    case PlateState::FieldOn:
        topPlate_->SetColour(Colours::RedPlate);
        bottomPlate_->SetColour(Colours::BluePlate);
        break;
    case PlateState::FieldOff:
        topPlate_->SetColour(Qt::black);
        bottomPlate_->SetColour(Qt::black);
        break;
    case PlateState::FieldReversed:
        topPlate_->SetColour(Colours::BluePlate);
        bottomPlate_->SetColour(Colours::RedPlate);
        break;
    }
    const bool reversed = State.Plates == PlateState::FieldReversed;
    if (reversed)
        DrawPolaritySymbol();
    polaritySymbol_->setVisible(reversed);
}

void MainWindow::DrawPolaritySymbol() {
    // Drawn when first shown, and again when shown at another zoom: until
    // the field is first reversed, no frame shows it.
    if (polaritySymbolZoom_ == zoom_)
        return;
    polaritySymbol_->SetPicture(Apparatus::MakePolaritySymbol(zoom_));
    polaritySymbolZoom_ = zoom_;
}

void MainWindow::ShowTime(QLineEdit* readout, const QString& text) {
    readout->setText(text);
    const QRect dial = readout == riseTimeReadout_ ? RiseDialBox : FallDialBox;
    FitReadout(readout,
               OnGrid(stopwatchPanel_, readout->property(DesignedGeometry).toRect(), zoom_),
               OnGrid(stopwatchPanel_, dial, zoom_), readout->property(DesignedFont).value<QFont>(),
               zoom_.factor);
}

void MainWindow::ShowVoltageSlider() {
    // The state has the slider's new place and voltage already: its change
    // handler does not run again.
    {
        const QSignalBlocker quiet(voltageSlider_);
        voltageSlider_->setValue(State.SliderPosition);
    }
    ShowVoltage();
}

void MainWindow::ShowVoltage() {
    // The slider's voltage, positive also while a fall reverses the field:
    // the reversal shows in the plates and the polarity symbol only.
    voltageArrows_->SetPosition(VoltageSetting::MaxPosition - State.SliderPosition);
    voltageReadout_->setText(
        FormatVoltage(VoltageSetting::VoltageAt(State.SliderPosition), decimalSeparator_));
}

void MainWindow::ShowFallButton() {
    fallButton_->setEnabled(FallEnabled(State));
}

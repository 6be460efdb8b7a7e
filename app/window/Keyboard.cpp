// Keyboard operation and accessibility of the main window.
//
// Timing by mouse is the weakest link of a measurement: the hand has to find
// the button while the eye follows the droplet. The stopwatch therefore also
// answers to keys anywhere in the window: F "Fallen", S "Steigen", P "Stopp",
// R "Reset", and Return/Enter for whichever of "Fallen"/"Steigen" shows. A key
// acts exactly like a click on its button, and only while that button shows,
// is enabled and not covered by the information overlay.

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>

#include "info/InfoOverlay.h"
#include "widgets/FocusRing.h"
#include "widgets/LensSurface.h"
#include "widgets/Panel.h"
#include "widgets/SpinArrows.h"
#include "widgets/StopwatchDial.h"
#include "widgets/ValueAccessible.h"
#include "window/MainWindow.h"

namespace {

// The voltage slider stands at 500 minus the voltage, and the spin arrows hold
// the voltage: a screen reader announces volts for both. A dial is a progress
// bar whose value is its percent.
QAccessibleInterface* ValueAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("VoltageSlider")) {
        auto* slider = static_cast<QSlider*>(object);
        return new ValueAccessible(
            slider, QAccessible::Slider,
            {[slider] { return slider->maximum() - slider->value(); },
             [slider](int volts) { slider->setValue(slider->maximum() - volts); },
             slider->minimum(), slider->maximum(),
             //: What a screen reader says for the voltage; %1 is the number.
             MainWindow::tr("%1 Volt")});
    }
    if (className == QLatin1String("SpinArrows")) {
        auto* arrows = static_cast<SpinArrows*>(object);
        return new ValueAccessible(arrows, QAccessible::SpinBox,
                                   {[arrows] { return arrows->Position(); },
                                    {},
                                    0,
                                    VoltageSetting::MaxPosition,
                                    MainWindow::tr("%1 Volt")});
    }
    if (className == QLatin1String("StopwatchDial")) {
        auto* gauge = static_cast<StopwatchDial*>(object);
        return new ValueAccessible(
            gauge, QAccessible::ProgressBar,
            {[gauge] { return gauge->Percent(); },
             {},
             0,
             100,
             //: What a screen reader says for a stopwatch dial; %1 is the percent.
             MainWindow::tr("%1 %")});
    }
    return nullptr;
}

} // namespace

void MainWindow::SetUpKeyboardAndAccessibility() {
    static const bool factoryInstalled =
        (QAccessible::installFactory(ValueAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);

    // Tab order: spray and clear, fall mode, scale, voltage, stopwatch, speed,
    // Info, Ende, "Messwerte". Within a radio pair the arrow keys choose.
    QWidget* chain[] = {sprayButton_,   clearButton_,  withoutFieldRadio_, withFieldRadio_,
                        linesOffRadio_, linesOnRadio_, voltageSlider_,     voltageArrows_,
                        fallButton_,    riseButton_,   stopButton_,        resetButton_,
                        speedSlider_,   infoButton_,   endButton_,         logButton_};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // The edit boxes take typing when clicked, but Tab passes them by: the
    // stopwatch keys would type into them instead of timing.
    for (QLineEdit* e :
         {voltageReadout_, riseTimeReadout_, fallTimeReadout_, riseCounter_, fallCounter_})
        e->setFocusPolicy(Qt::ClickFocus);
    new FocusRing(this);

    // The zoom and full screen, anywhere in the window, the overlay included.
    const auto shortcut = [this](const QKeySequence& keys, void (MainWindow::*action)()) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    // Ctrl+Plus also comes as Ctrl+= (the plus key's unshifted face on many
    // keyboards) and from the keypad.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), &MainWindow::ZoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &MainWindow::ZoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), &MainWindow::ZoomOut);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &MainWindow::ResetZoom);
    shortcut(QKeySequence(Qt::Key_F11), &MainWindow::ToggleFullScreen);
    //: Tooltip of "Info": what it opens, then the zoom and full-screen keys
    //: (Strg is the German Ctrl).
    infoButton_->setToolTip(
        tr("Info: Erklärungen, Formeln und Anleitung\nStrg+Plus / Strg+Minus: größer / kleiner, "
           "Strg+0: fensterfüllend, F11: Vollbild"));

    //: Tooltip of the stopwatch button "Fallen". The key stays F in every
    //: language.
    fallButton_->setToolTip(
        tr("Fallen: Zeitmessung des Fallens starten (Taste F oder Eingabetaste)"));
    //: Tooltip of the stopwatch button "Steigen". The key stays S in every
    //: language.
    riseButton_->setToolTip(
        tr("Steigen: Zeitmessung des Steigens starten (Taste S oder Eingabetaste)"));
    //: Tooltip of the stopwatch button "Stopp". The key stays P in every
    //: language.
    stopButton_->setToolTip(tr("Stopp: Zeitmessung beenden und Zeiten anzeigen (Taste P)"));
    //: Tooltip of the stopwatch button "Reset". The key stays R in every
    //: language.
    resetButton_->setToolTip(tr("Reset: neue Messung vorbereiten (Taste R)"));

    // Names and descriptions for screen readers. Labels keep their own text;
    // the controls they caption get the names.
    voltageSlider_->setAccessibleName(tr("Spannung"));
    voltageSlider_->setAccessibleDescription(
        tr("Plattenspannung einstellen: oben 500 Volt, unten 0 Volt"));
    voltageArrows_->setAccessibleName(tr("Spannung fein einstellen"));
    voltageArrows_->setAccessibleDescription(
        tr("Pfeil nach oben: 1 Volt mehr, Pfeil nach unten: 1 Volt weniger"));
    voltageReadout_->setAccessibleName(tr("Spannung in Volt"));
    speedSlider_->setAccessibleName(tr("Simulationsgeschwindigkeit"));
    //: The speed factor's range, written with the language's decimal sign.
    speedSlider_->setAccessibleDescription(tr("Von 0,1 bis 6,0; links langsam, rechts schnell"));
    riseTimeReadout_->setAccessibleName(tr("Steigzeit"));
    fallTimeReadout_->setAccessibleName(tr("Fallzeit"));
    riseCounter_->setAccessibleName(tr("Anzahl Steigphasen"));
    fallCounter_->setAccessibleName(tr("Anzahl Fallphasen"));
    riseDial_->setAccessibleName(tr("Stoppuhr Steigzeit"));
    fallDial_->setAccessibleName(tr("Stoppuhr Fallzeit"));
    for (StopwatchDial* g : {riseDial_, fallDial_})
        g->setAccessibleDescription(tr("Ein Umlauf entspricht 10 Sekunden"));
    lensSurface_->setAccessibleName(tr("Lupe"));
    lensSurface_->setAccessibleDescription(
        tr("Blick durch die Lupe auf die Öltröpfchen zwischen den Kondensatorplatten; "
           "die Skalenlinien liegen 1·10⁻⁵ m auseinander"));
    apparatusPicture_->setAccessibleName(tr("Versuchsaufbau"));
    apparatusPicture_->setAccessibleDescription(
        tr("Plattenkondensator mit Lupe und Spannungsquelle; obere Platte rot (plus), "
           "untere Platte blau (minus)"));
    polaritySymbol_->setAccessibleName(tr("Umgepolte Spannungsquelle"));
}

QPushButton* MainWindow::StopwatchButtonFor(const QKeyEvent* event) const {
    if (event->isAutoRepeat() || infoOverlay_->isVisible())
        return nullptr;
    // Plain keys or with Shift; other modifiers belong to other shortcuts.
    const Qt::KeyboardModifiers extra =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (extra != Qt::NoModifier)
        return nullptr;
    QPushButton* button = nullptr;
    switch (event->key()) {
    case Qt::Key_F:
        button = fallButton_;
        break;
    case Qt::Key_S:
        button = riseButton_;
        break;
    case Qt::Key_P:
        button = stopButton_;
        break;
    case Qt::Key_R:
        button = resetButton_;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button = fallButton_->isVisible() ? fallButton_ : riseButton_;
        break;
    default:
        return nullptr;
    }
    return button->isVisible() && button->isEnabled() ? button : nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window when the focused control does not take them; an
    // edit box takes letters and Return itself, as typing.
    if (qobject_cast<QLineEdit*>(focusWidget())) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (QPushButton* button = StopwatchButtonFor(event)) {
        button->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && infoOverlay_->isVisible()) {
        infoOverlay_->Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::focusNextPrevChild(bool next) {
    // While the overlay is open, Tab cycles through its buttons only: the
    // controls beneath are covered.
    if (!infoOverlay_->isVisible())
        return QWidget::focusNextPrevChild(next);
    infoOverlay_->CycleFocus(next);
    return true;
}

// The measurement log of the main window: the way into it ("Messwerte" and
// Ctrl+M) and the row each "Stopp" adds.

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <cmath>

#include "ControlNames.h"
#include "Controls.h"
#include "LogWindow.h"
#include "MainWindow.h"
#include "Motion.h"
#include "Readout.h"

namespace {

// A stopwatch time as a plain number, as the readout rounds it: 12.50.
QString PlainSeconds(long double seconds) {
    QString text = FormatStopwatch(seconds, QStringLiteral("."));
    while (!text.isEmpty() && !text.back().isDigit())
        text.chop(1); // the unit
    return text;
}

} // namespace

void MainWindow::CreateLogButton() {
    // In the dark space of the apparatus picture, right of the plates' wires,
    // where it covers nothing of the apparatus and moves no other control.
    //: Button that opens the measurement log; the box is 110 pixels wide.
    logButton_ =
        MakeButton(this, ControlNames::LogButton, tr("Messwerte"), QRect(612, 70, 110, 25));
    //: Tooltip of "Messwerte" (Strg is the German Ctrl).
    logButton_->setToolTip(
        tr("Messwerte: jede Messung, die „Stopp“ beendet, als Tabelle (Strg+M)"));
    connect(logButton_, &QPushButton::clicked, this, &MainWindow::OpenLog);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &MainWindow::OpenLog);
}

LogWindow& MainWindow::LogWindowOf() {
    if (!logWindow_)
        logWindow_ = new LogWindow(
            log_,
            [this](QWidget* parent, const QString& question, const QString& yes,
                   std::function<void(bool)> answered) {
                confirm_(parent, question, yes, std::move(answered));
            },
            this);
    return *logWindow_;
}

void MainWindow::OpenLog() {
    LogWindowOf().Open();
}

void MainWindow::SetConfirm(Confirm confirm) {
    confirm_ = std::move(confirm);
}

bool MainWindow::MayEnd() {
    if (!log_.HasUnsavedRows() || endConfirmed_)
        return true;
    if (askingToEnd_)
        return false;
    askingToEnd_ = true;
    confirm_(this,
             //: Asked when the program is ended while the measurement log holds rows
             //: that were neither copied nor saved.
             tr("Die Messwerte wurden weder kopiert noch gespeichert. Beim Beenden gehen "
                "sie verloren."),
             //: The button that ends the program all the same.
             tr("Trotzdem beenden"), [this](bool yes) {
                 askingToEnd_ = false;
                 endConfirmed_ = yes;
                 // Once the answer's handler has returned: it may have come
                 // at once, inside the close that asked.
                 if (yes)
                     QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
             });
    return false;
}

void MainWindow::NotePhaseVoltage() {
    if (State.Rising)
        riseVoltage_ = double(State.Voltage);
    // Without the field the plates carry no voltage during a fall.
    if (State.Falling && variant_ == 2)
        fallVoltage_ = double(State.Voltage);
}

void MainWindow::RecordMeasurement() {
    Measurement m;
    m.time = QTime::currentTime();
    m.variant = State.FallCount > 0 ? variant_ : (State.Fall == FallMode::WithField ? 2 : 1);
    m.riseVoltage = riseVoltage_;
    if (m.variant == 2)
        m.fallVoltage = fallVoltage_;
    m.riseCount = State.RiseCount;
    m.riseTimeShown = riseTimeReadout_->text();
    m.riseSeconds = PlainSeconds(State.RiseTime);
    m.fallCount = State.FallCount;
    m.fallTimeShown = fallTimeReadout_->text();
    m.fallSeconds = PlainSeconds(State.FallTime);
    m.speed = double(State.SpeedFactor);
    if (const TDroplet* d = MarkedDroplet()) {
        m.droplet = d->Number;
        m.chargeNumber = int(std::lround(d->Charge / double(Physics::ElementaryCharge)));
        m.radius = d->Radius;
    }
    log_.Add(m);
}

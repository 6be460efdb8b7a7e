// The measurement log of the main window: the way into it ("Messwerte" and
// Ctrl+M), the row each "Stopp" adds, and the teacher's class results.

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "log/ClassResultsWindow.h"
#include "log/LogAutosave.h"
#include "log/LogWindow.h"
#include "widgets/LensSurface.h"
#include "widgets/Panel.h"
#include "window/ControlNames.h"
#include "window/Controls.h"
#include "window/MainWindow.h"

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
    // The teacher's class results.
    auto* classShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    classShortcut->setContext(Qt::WindowShortcut);
    connect(classShortcut, &QShortcut::activated, this, [this] {
        if (log_.Teacher())
            OpenClassResults();
    });
}

void MainWindow::OpenClassResults() {
    if (!classResults_) {
        classResults_ = new ClassResultsWindow(this);
        classResults_->SetZoom(zoom_.factor);
        classResults_->resize(classResults_->sizeHint());
    }
    classResults_->Open();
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
    // What a student watches while measuring: the lens first, then the
    // stopwatch, the voltage, and the spray.
    std::vector<QRect> keepVisible;
    const QWidget* watched[] = {lensSurface_,    stopwatchPanel_, voltageSliderPanel_,
                                voltageReadout_, sprayPanel_,     fallModePanel_};
    for (const QWidget* w : watched)
        keepVisible.push_back(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    LogWindow& logWindow = LogWindowOf();
    logWindow.Place(zoom_.factor, screen()->availableGeometry(), keepVisible);
    logWindow.Open();
}

void MainWindow::KeepLogIn(const QString& folder) {
    autosave_ = std::make_unique<LogAutosave>(log_, folder);
    std::vector<LogAutosave::Leftover> leftovers = autosave_->FindLeftovers();
    if (leftovers.empty())
        return;
    std::vector<MeasurementLog::NumberedRow> rows;
    for (const LogAutosave::Leftover& l : leftovers)
        rows.insert(rows.end(), l.rows.begin(), l.rows.end());
    OfferLeftoverRows(rows, [leftovers] {
        for (const LogAutosave::Leftover& l : leftovers)
            LogAutosave::Discard(l);
    });
}

void MainWindow::OfferLeftoverRows(const std::vector<MeasurementLog::NumberedRow>& rows,
                                   std::function<void()> discard) {
    if (rows.empty())
        return;
    // Asked once the window shows, where the question has its parent.
    QTimer::singleShot(0, this, [this, rows, discard] {
        //: Asked at start-up when the program ended unexpectedly (a crash, a power cut)
        //: while the measurement log held rows that were neither copied nor saved.
        confirm_(this,
                 tr("Das Programm wurde zuletzt unerwartet beendet, als Messwerte weder kopiert "
                    "noch gespeichert waren (Zeilen: %1). Sollen sie wiederhergestellt werden?")
                     .arg(rows.size()),
                 //: The button that takes the rows back into the measurement log.
                 tr("Wiederherstellen"), [this, rows, discard](bool restore) {
                     if (restore) {
                         log_.Restore(rows);
                         OpenLog();
                     }
                     // Taken back or declined: offered once.
                     discard();
                 });
    });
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

void MainWindow::RecordMeasurement() {
    if (std::optional<Measurement> row = recorder_.Finish(State, QTime::currentTime()))
        log_.Add(*row);
}

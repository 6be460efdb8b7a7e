// What the tests in a real browser read of the running program
// (tools/web/browser_test.py): the state of the experiment, where each named
// control and each droplet lies on the page, and the log. The page's script
// reaches these through the program's Emscripten module. Nothing here changes
// the program: the tests act only as a user does, through the browser's
// mouse, touch and keyboard events.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <emscripten/bind.h>

#include "MagnifierView.h"
#include "Pace.h"
#include "log/MeasurementLog.h"
#include "shell/Language.h"
#include "window/ControlNames.h"
#include "window/MainWindow.h"

namespace {

MainWindow* Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MainWindow*>(w))
            return window;
    return nullptr;
}

// A widget's rectangle on the page, in CSS pixels: the window fills the
// page's canvas, whose top left corner is the screen's.
QJsonObject OnPage(const QWidget& w, const QRect& local) {
    const QPoint topLeft = w.mapToGlobal(local.topLeft());
    return {{QStringLiteral("x"), topLeft.x()},
            {QStringLiteral("y"), topLeft.y()},
            {QStringLiteral("w"), local.width()},
            {QStringLiteral("h"), local.height()}};
}

std::string Json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

std::string State() {
    MainWindow* window = Window();
    if (!window)
        return Json({{QStringLiteral("running"), false}});
    const SharedState& s = window->State;
    QJsonArray droplets;
    const QWidget* lens =
        window->findChild<QWidget*>(QString::fromLatin1(ControlNames::LensSurface));
    for (int i = 1; lens && i <= s.DropletCount; ++i) {
        const TDroplet& d = s.Droplets[i];
        const QPointF device = window->Magnifier().DevicePoint(QPointF(d.PixX, d.PixY));
        const QPoint at = lens->mapToGlobal((device / lens->devicePixelRatioF()).toPoint());
        droplets.append(QJsonObject{{QStringLiteral("number"), d.Number},
                                    {QStringLiteral("x"), at.x()},
                                    {QStringLiteral("y"), at.y()}});
    }
    const TDroplet* marked = window->MarkedDroplet();
    const MeasurementLog& log = window->Log();
    QJsonArray rows;
    for (int r = 0; r < log.rowCount(); ++r) {
        QJsonArray cells;
        for (int c = 0; c < log.columnCount(); ++c)
            cells.append(log.Plain(r, c));
        rows.append(cells);
    }
    return Json({
        {QStringLiteral("running"), true},
        {QStringLiteral("language"), PageLanguage()},
        {QStringLiteral("zoom"), window->ZoomFactor()},
        {QStringLiteral("fitZoom"), window->FitZoom()},
        {QStringLiteral("window"), OnPage(*window, window->rect())},
        {QStringLiteral("layout"), OnPage(*window, window->LayoutRect())},
        {QStringLiteral("riseTime"), double(s.RiseTime)},
        {QStringLiteral("fallTime"), double(s.FallTime)},
        {QStringLiteral("rising"), s.Phase == StopwatchPhase::Rising},
        {QStringLiteral("falling"), s.Phase == StopwatchPhase::Falling},
        // Simulated seconds per wall-clock second at the steady pace.
        {QStringLiteral("pace"), double(PaceSimulatedSecondsPerSecond * s.SpeedFactor)},
        {QStringLiteral("droplets"), droplets},
        {QStringLiteral("marked"), marked ? marked->Number : 0},
        {QStringLiteral("logRows"), rows},
        {QStringLiteral("unsavedRows"), log.HasUnsavedRows()},
    });
}

// The named controls a user sees now, and whether they answer: those of an
// open question only, while it waits for its answer.
std::string Controls() {
    QJsonObject controls;
    QList<QWidget*> tops;
    if (QWidget* modal = QApplication::activeModalWidget())
        tops = {modal};
    else
        tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (!top->isVisible())
            continue;
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            // A question's buttons have no names: they go by their captions.
            QString name = w->objectName();
            if (const auto* button = qobject_cast<QAbstractButton*>(w); button && name.isEmpty())
                name = QStringLiteral("button:") + QString(button->text()).remove(QLatin1Char('&'));
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisible())
                continue;
            QJsonObject c = OnPage(*w, w->rect());
            c.insert(QStringLiteral("class"), QString::fromLatin1(w->metaObject()->className()));
            c.insert(QStringLiteral("window"), top->objectName());
            c.insert(QStringLiteral("enabled"), w->isEnabled());
            if (const auto* label = qobject_cast<QLabel*>(w))
                c.insert(QStringLiteral("text"), label->text());
            else if (const auto* button = qobject_cast<QAbstractButton*>(w))
                c.insert(QStringLiteral("text"), button->text());
            else if (const auto* edit = qobject_cast<QLineEdit*>(w))
                c.insert(QStringLiteral("text"), edit->text());
            if (const auto* slider = qobject_cast<QAbstractSlider*>(w))
                c.insert(QStringLiteral("value"), slider->value());
            controls.insert(name, c);
        }
    }
    return Json(controls);
}

} // namespace

EMSCRIPTEN_BINDINGS(quindel_probe) {
    emscripten::function("quindelState", &State);
    emscripten::function("quindelControls", &Controls);
}

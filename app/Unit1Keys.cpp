// Keyboard operation and accessibility of the main window.
//
// Timing by mouse is the weakest link of a measurement: the hand has to find
// the button while the eye follows the droplet. The stopwatch therefore also
// answers to keys anywhere in the window: F "Fallen", S "Steigen", P "Stopp",
// R "Reset", and Return/Enter for whichever of "Fallen"/"Steigen" shows. A key
// acts exactly like a click on its button, and only while that button shows,
// is enabled and not covered by the information overlay.

#include <QAccessible>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "FocusRing.h"
#include "InfoPages.h"
#include "PaintBox.h"
#include "Panel.h"
#include "PieGauge.h"
#include "Unit1.h"
#include "UpDown.h"
#include "ValueAccessible.h"

namespace {

// The voltage slider stands at 500 minus the voltage, and the spin arrows hold
// the voltage: a screen reader announces volts for both. A dial is a progress
// bar whose value is its percent.
QAccessibleInterface* ValueAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QSlider") &&
        object->objectName() == QLatin1String("TrackBar1")) {
        auto* slider = static_cast<QSlider*>(object);
        return new ValueAccessible(
            slider, QAccessible::Slider,
            {[slider] { return slider->maximum() - slider->value(); },
             [slider](int volts) { slider->setValue(slider->maximum() - volts); },
             slider->minimum(), slider->maximum(), QStringLiteral("%1 Volt")});
    }
    if (className == QLatin1String("UpDown")) {
        auto* arrows = static_cast<UpDown*>(object);
        return new ValueAccessible(
            arrows, QAccessible::SpinBox,
            {[arrows] { return arrows->Position(); }, {}, 0, 500, QStringLiteral("%1 Volt")});
    }
    if (className == QLatin1String("PieGauge")) {
        auto* gauge = static_cast<PieGauge*>(object);
        return new ValueAccessible(
            gauge, QAccessible::ProgressBar,
            {[gauge] { return gauge->Percent(); }, {}, 0, 100, QStringLiteral("%1 %")});
    }
    return nullptr;
}

} // namespace

void TForm1::SetUpKeyboardAndAccessibility() {
    static const bool factoryInstalled =
        (QAccessible::installFactory(ValueAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);

    // Tab order: spray and clear, fall mode, scale, voltage, stopwatch, speed,
    // Info, Ende. Within a radio pair the arrow keys choose.
    QWidget* chain[] = {Button2,      Button1,   RadioButton3, RadioButton4, RadioButton1,
                        RadioButton2, TrackBar1, UpDown1,      Button8,      Button3,
                        Button6,      Button7,   TrackBar2,    Button5,      Ende};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    QWidget* overlayChain[] = {Button10, Button11, Button12, Button14, Button13, Button9};
    for (size_t i = 1; i < std::size(overlayChain); ++i)
        setTabOrder(overlayChain[i - 1], overlayChain[i]);
    // The edit boxes take typing when clicked, but Tab passes them by: the
    // stopwatch keys would type into them instead of timing.
    for (QLineEdit* e : {Edit2, Edit6, Edit8, Edit9, Edit10})
        e->setFocusPolicy(Qt::ClickFocus);
    new FocusRing(this);

    Button8->setToolTip(
        QStringLiteral("Fallen: Zeitmessung des Fallens starten (Taste F oder Eingabetaste)"));
    Button3->setToolTip(
        QStringLiteral("Steigen: Zeitmessung des Steigens starten (Taste S oder Eingabetaste)"));
    Button6->setToolTip(QStringLiteral("Stopp: Zeitmessung beenden und Zeiten anzeigen (Taste P)"));
    Button7->setToolTip(QStringLiteral("Reset: neue Messung vorbereiten (Taste R)"));

    // Names and descriptions for screen readers. Labels keep their own text;
    // the controls they caption get the names.
    TrackBar1->setAccessibleName(QStringLiteral("Spannung"));
    TrackBar1->setAccessibleDescription(
        QStringLiteral("Plattenspannung einstellen: oben 500 Volt, unten 0 Volt"));
    UpDown1->setAccessibleName(QStringLiteral("Spannung feineinstellen"));
    UpDown1->setAccessibleDescription(
        QStringLiteral("Pfeil nach oben: 1 Volt mehr, Pfeil nach unten: 1 Volt weniger"));
    Edit2->setAccessibleName(QStringLiteral("Spannung in Volt"));
    TrackBar2->setAccessibleName(QStringLiteral("Simulationsgeschwindigkeit"));
    TrackBar2->setAccessibleDescription(
        QStringLiteral("Von 0,1 bis 6,0; links langsam, rechts schnell"));
    Edit6->setAccessibleName(QStringLiteral("Steigzeit"));
    Edit8->setAccessibleName(QStringLiteral("Fallzeit"));
    Edit9->setAccessibleName(QStringLiteral("Anzahl Steigphasen"));
    Edit10->setAccessibleName(QStringLiteral("Anzahl Fallphasen"));
    Gauge1->setAccessibleName(QStringLiteral("Stoppuhr Steigzeit"));
    Gauge2->setAccessibleName(QStringLiteral("Stoppuhr Fallzeit"));
    for (PieGauge* g : {Gauge1, Gauge2})
        g->setAccessibleDescription(QStringLiteral("Ein Umlauf entspricht 10 Sekunden"));
    PaintBox1->setAccessibleName(QStringLiteral("Lupe"));
    PaintBox1->setAccessibleDescription(
        QStringLiteral("Blick durch die Lupe auf die Öltröpfchen zwischen den Kondensatorplatten; "
                       "die Skalenlinien liegen 1·10⁻⁵ m auseinander"));
    Image1->setAccessibleName(QStringLiteral("Versuchsaufbau"));
    Image1->setAccessibleDescription(
        QStringLiteral("Plattenkondensator mit Lupe und Spannungsquelle; obere Platte rot (plus), "
                       "untere Platte blau (minus)"));
    Image3->setAccessibleName(QStringLiteral("Umgepolte Spannungsquelle"));
    Panel12->setAccessibleName(QStringLiteral("Infobox"));

    const struct {
        InfoPage* page;
        const char* name;
        const char* description;
    } pages[] = {
        {Image2, "Informationen",
         "Warum man das Tröpfchen steigen und fallen lässt, statt es schweben zu lassen, und die "
         "beiden "
         "Varianten des Fallens."},
        {Image4, "Versuchsvariante 1: Fallen ohne E-Feld",
         "Kräfte beim Steigen und Fallen ohne Feld. Ergebnis: q = 18 pi d Wurzel aus (eta hoch 3 "
         "durch "
         "2 rho g) mal (v Steig plus v Fall) mal Wurzel aus v Fall, geteilt durch U K."},
        {Image5, "Versuchsvariante 2: Fallen mit E-Feld",
         "Kräfte beim Steigen und beim Fallen im umgepolten Feld. Ergebnis: q = 4,5 pi d Wurzel "
         "aus "
         "(eta hoch 3 durch rho g) mal (v Fall plus v Steig) mal Wurzel aus (v Fall minus v "
         "Steig), "
         "geteilt durch U K."},
        {Image6, "Konstanten",
         "Dichte des Öls 875,3 kg pro Kubikmeter; Fallbeschleunigung 9,81 m pro Quadratsekunde; "
         "Plattenabstand 6 mal 10 hoch minus 3 m; Viskosität der Luft 1,8 mal 10 hoch minus 5 "
         "Newtonsekunden pro Quadratmeter; ein Skalenteil 10 hoch minus 5 m."},
        {Image7, "Anleitung",
         "Variante wählen, Skala einschalten, Tröpfchen steigen lassen, an einer Linie Fallen "
         "drücken, "
         "an einer unteren Linie Steigen drücken, wiederholen, Stopp drücken und die summierten "
         "Zeiten "
         "durch die Anzahl der Durchgänge teilen."},
    };
    for (const auto& p : pages) {
        p.page->setAccessibleName(QString::fromUtf8(p.name));
        p.page->setAccessibleDescription(QString::fromUtf8(p.description));
    }
}

QPushButton* TForm1::StopwatchButtonFor(const QKeyEvent* event) const {
    if (event->isAutoRepeat() || Panel12->isVisible())
        return nullptr;
    // Plain keys or with Shift; other modifiers belong to other shortcuts.
    const Qt::KeyboardModifiers extra =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (extra != Qt::NoModifier)
        return nullptr;
    QPushButton* button = nullptr;
    switch (event->key()) {
    case Qt::Key_F:
        button = Button8;
        break;
    case Qt::Key_S:
        button = Button3;
        break;
    case Qt::Key_P:
        button = Button6;
        break;
    case Qt::Key_R:
        button = Button7;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button = Button8->isVisible() ? Button8 : Button3;
        break;
    default:
        return nullptr;
    }
    return button->isVisible() && button->isEnabled() ? button : nullptr;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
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
    if (event->key() == Qt::Key_Escape && Panel12->isVisible()) {
        Button9Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    // While the overlay is open, Tab cycles through its buttons only: the
    // controls beneath are covered.
    if (!Panel12->isVisible())
        return QWidget::focusNextPrevChild(next);
    QPushButton* order[] = {Button10, Button11, Button12, Button14, Button13, Button9};
    const int n = int(std::size(order));
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[i]->hasFocus())
            at = i;
    const int to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    order[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

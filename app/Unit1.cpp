/*
 * Builds the window's controls, connects them to handlers and serves the simulation loop as its
 * host. Handlers change State and the widgets; the loop, started through SprayCommand, reaches the
 * controls and the picture through the host methods near the end. DispatchEvents and WaitForEvents
 * let queued handlers run in the middle of that loop on the same thread, so State can change
 * across these calls. Drawing goes into view_ first and reaches the screen through PresentView.
 */
#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <chrono>
#include <future>

#include "Apparatus.h"
#include "Fonts.h"
#include "InfoPages.h"
#include "PaintBox.h"
#include "Panel.h"
#include "PieGauge.h"
#include "Readout.h"
#include "UpDown.h"

namespace {

// Slider and voltage run in opposite directions: the voltage is this maximum minus the position,
// so position 405 stands for 95 V. The up-down control counts in volts.
constexpr int VoltageSliderMax = 500;

const QColor WindowColour(60, 60, 60);
const QColor PanelColour(85, 85, 85);
const QColor StopwatchPanelColour(65, 65, 65);
const QColor RedPlate(254, 73, 73);
const QColor BluePlate(73, 73, 254);
const QColor Yellow(255, 255, 0);

// Sets one role in all colour groups, so a disabled widget keeps the colour too. CreateControls
// also uses it for the window background.
void SetTextColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);
    w->setPalette(pal);
}

template <typename W>
W* Place(W* w, const char* name, const QRect& geometry) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* b = Place(new QPushButton(caption, parent), name, geometry);
    b->setFont(SansFont(13, true));
    SetTextColour(b, QPalette::ButtonText, Qt::black);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  int pixels, bool bold) {
    auto* l = Place(new QLabel(text, parent), name, geometry);
    l->setFont(SansFont(pixels, bold));
    SetTextColour(l, QPalette::WindowText, Qt::white);
    return l;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text,
                        const QRect& geometry) {
    auto* r = Place(new QRadioButton(text, parent), name, geometry);
    r->setFont(SansFont(13, false));
    SetTextColour(r, QPalette::WindowText, Qt::white);
    return r;
}

// An edit box: flat, with a thin frame or none.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& geometry, bool frame) {
    auto* e = Place(new QLineEdit(parent), name, geometry);
    e->setFont(SansFont(13, true));
    e->setFrame(frame);
    return e;
}

// A push button whose caption wraps onto several lines.
class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The style draws the button from an option without text; the caption is then drawn on top
    // with word wrap, which the style's own caption drawing lacks. text() still returns the full
    // caption.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

// Blanks that empty the readouts: starting a fall or a rise writes 13, a reset writes 11.
const QString Blanks11 = QString(11, QLatin1Char(' '));
const QString Blanks13 = QString(13, QLatin1Char(' '));

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      // The droplet generator, seeded once from a high-resolution clock.
      random_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {
    // The apparatus picture takes several milliseconds to shade; it is drawn
    // on a second core while the controls are created and the fonts loaded.
    std::future<QImage> picture =
        std::async(std::launch::async, &Apparatus::MakePictureWithoutCaption);
    CreateControls();
    // get() waits if the worker is still drawing. The caption is added before Image1 and the
    // magnifier are given the picture, so both get the captioned one.
    apparatus_ = picture.get();
    Apparatus::DrawCaption(apparatus_);
    Image1->SetPicture(apparatus_);

    // Creation of the window. Qt paints every widget through a back buffer,
    // so the window is double-buffered without asking.
    State.StopRequested = false;
    State.DropletCount = 0;
    // Needs the finished picture, and must exist before PresentView or any handler that draws,
    // since these use view_ unchecked.
    view_ = std::make_unique<MagnifierView>(apparatus_);
    PresentView(); // the bare lens
    // No handler ran for the start values set in CreateControls, so the speed is taken over here:
    // 20 gives 2.0. The voltage follows in FormActivate.
    State.SpeedFactor = TrackBar2->value() / 10.0L;
    State.Rising = false;
    State.Falling = false;
    State.RiseTime = 0;
    State.FallTime = 0;
    State.SavedSliderPosition = TrackBar1->value();
    Panel5->SetColour(RedPlate);
    Panel6->SetColour(BluePlate);
    State.FallCount = 0;
    State.RiseCount = 0;

    // The separator has to be known before the first show event formats the voltage.
    ReadLocale();
    SetUpKeyboardAndAccessibility();
    // Single shot, as each wait sets its own deadline; the precise type asks for millisecond
    // accuracy.
    wakeTimer_.setSingleShot(true);
    wakeTimer_.setTimerType(Qt::PreciseTimer);
}

TForm1::~TForm1() = default;

// Creates the widgets at fixed places, gives them their start values and connects the signals
// last. The order matters: setValue and setChecked emit signals, and a handler running here could
// reach DrawScaleLines while view_ is still null.
void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quindel-Versuch:    Steigen <--> Fallen"));
    setAutoFillBackground(true);
    SetTextColour(this, QPalette::Window, WindowColour);
    setFont(SansFont(11, false));
    // The designed bounds when restored from maximized.
    move(280, 657);
    resize(1168, 1256);

    // Siblings stack in creation order, so the lens, the polarity symbol, the voltage field and
    // the plates created after Image1 lie on top of the picture.
    Image1 = Place(new PictureBox("Image1", QImage(), this), "Image1", QRect(8, 8, 740, 641));
    PaintBox1 = Place(new PaintBox(this), "PaintBox1", QRect(55, 107, 440, 440));
    Image3 = Place(new PictureBox("Image3", Apparatus::MakePolaritySymbol(), this), "Image3",
                   QRect(584, 284, 32, 90));
    Image3->hide();
    Edit2 = MakeEdit(this, "Edit2", QRect(646, 299, 49, 22), false);
    Edit2->setFont(SansFont(16, true));
    Edit2->setAlignment(Qt::AlignCenter);
    Edit2->setText(QStringLiteral("Edit2"));
    Panel5 = Place(new Panel("Panel5", RedPlate, false, this), "Panel5", QRect(29, 30, 484, 19));
    Panel6 = Place(new Panel("Panel6", BluePlate, false, this), "Panel6", QRect(29, 608, 484, 18));

    Panel10 =
        Place(new Panel("Panel10", PanelColour, true, this), "Panel10", QRect(756, 8, 89, 105));
    Button5 = MakeButton(Panel10, "Button5", QStringLiteral("Info"), QRect(14, 16, 67, 25));
    Ende = MakeButton(Panel10, "Ende", QStringLiteral("Ende"), QRect(14, 56, 67, 25));

    Panel1 =
        Place(new Panel("Panel1", PanelColour, true, this), "Panel1", QRect(756, 120, 89, 529));
    Label2 =
        MakeLabel(Panel1, "Label2", QStringLiteral(" Spannung "), QRect(8, 8, 78, 16), 13, true);
    Panel4 = Place(new Panel("Panel4", QColor(174, 174, 174), true, Panel1), "Panel4",
                   QRect(24, 32, 43, 481));
    TrackBar1 = Place(new QSlider(Qt::Vertical, Panel4), "TrackBar1", QRect(1, 8, 41, 393));
    TrackBar1->setRange(0, VoltageSliderMax);
    TrackBar1->setTickInterval(10);
    TrackBar1->setTickPosition(QSlider::TicksLeft);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(10);
    // Position 0 (500 V) at the top; the keys and the wheel move the thumb the
    // way they point on screen.
    TrackBar1->setInvertedAppearance(true);
    TrackBar1->setInvertedControls(true);
    // 500 - 405 gives a start voltage of 95 V. The range must be set before this, because setValue
    // clamps to it and the default range ends at 99.
    TrackBar1->setValue(405);
    UpDown1 = Place(new UpDown("UpDown1", 0, VoltageSliderMax, Panel1), "UpDown1",
                    QRect(38, 438, 17, 65));

    Panel3 = Place(new Panel("Panel3", PanelColour, true, this), "Panel3", QRect(853, 8, 153, 105));
    Button2 = MakeButton(Panel3, "Button2", QStringLiteral("Sprühen"), QRect(27, 16, 99, 25));
    Button1 = MakeButton(Panel3, "Button1", QStringLiteral("Löschen"), QRect(27, 56, 99, 25));

    Panel8 =
        Place(new Panel("Panel8", PanelColour, true, this), "Panel8", QRect(853, 120, 153, 81));
    Label6 =
        MakeLabel(Panel8, "Label6", QStringLiteral("Fallbewegung"), QRect(16, 9, 98, 16), 13, true);
    // Radio buttons exclude each other among siblings. Fall mode and scale each have their own
    // panel, so a choice in one leaves the other alone.
    RadioButton3 =
        MakeRadio(Panel8, "RadioButton3", QStringLiteral("ohne E-Feld"), QRect(16, 32, 121, 17));
    RadioButton4 =
        MakeRadio(Panel8, "RadioButton4", QStringLiteral("mit E-Feld"), QRect(16, 56, 113, 17));
    RadioButton3->setChecked(true);

    Panel11 =
        Place(new Panel("Panel11", PanelColour, true, this), "Panel11", QRect(853, 200, 153, 81));
    Label7 =
        MakeLabel(Panel11, "Label7", QStringLiteral("Skalierung"), QRect(16, 9, 75, 16), 13, true);
    RadioButton1 =
        MakeRadio(Panel11, "RadioButton1", QStringLiteral("ohne Linien"), QRect(16, 32, 97, 17));
    RadioButton2 =
        MakeRadio(Panel11, "RadioButton2", QStringLiteral("mit Linien"), QRect(16, 56, 89, 17));
    RadioButton1->setChecked(true);

    Panel7 = Place(new Panel("Panel7", StopwatchPanelColour, true, this), "Panel7",
                   QRect(853, 280, 153, 297));
    Label4 =
        MakeLabel(Panel7, "Label4", QStringLiteral("Steigzeit /"), QRect(40, 8, 70, 16), 13, true);
    Edit9 = MakeEdit(Panel7, "Edit9", QRect(112, 8, 25, 22), false);
    Gauge1 = Place(new PieGauge("Gauge1", StopwatchPanelColour, Panel7), "Gauge1",
                   QRect(36, 29, 81, 81));
    Edit6 = MakeEdit(Panel7, "Edit6", QRect(56, 59, 41, 22), true);
    // "Steigen" and "Fallen" share one place, as do "Stopp" and "Reset". The handlers swap them by
    // hiding one and showing the other, so a change to a handler must keep one button of each pair
    // visible.
    Button3 = MakeButton(Panel7, "Button3", QStringLiteral("Steigen"), QRect(27, 120, 99, 25));
    Button8 = MakeButton(Panel7, "Button8", QStringLiteral("Fallen"), QRect(27, 120, 99, 25));
    Button6 = MakeButton(Panel7, "Button6", QStringLiteral("Stopp"), QRect(27, 152, 99, 25));
    Button7 = MakeButton(Panel7, "Button7", QStringLiteral("Reset"), QRect(27, 152, 99, 25));
    Label5 =
        MakeLabel(Panel7, "Label5", QStringLiteral("Fallzeit /"), QRect(52, 188, 60, 16), 13, true);
    Edit10 = MakeEdit(Panel7, "Edit10", QRect(114, 188, 25, 22), false);
    Gauge2 = Place(new PieGauge("Gauge2", StopwatchPanelColour, Panel7), "Gauge2",
                   QRect(36, 206, 81, 81));
    Edit8 = MakeEdit(Panel7, "Edit8", QRect(56, 236, 41, 22), true);
    for (QLineEdit* counter : {Edit9, Edit10}) {
        QPalette pal = counter->palette();
        pal.setColor(QPalette::Base, StopwatchPanelColour);
        pal.setColor(QPalette::Text, Yellow);
        counter->setPalette(pal);
    }
    SetTextColour(Edit8, QPalette::Text, Qt::black);
    Edit6->hide();
    Edit8->hide();
    Button3->hide();
    // Stays disabled until the loop enables it through SetFallButtonEnabled or a reset does.
    Button8->setEnabled(false);
    Button7->hide();

    Panel9 =
        Place(new Panel("Panel9", PanelColour, true, this), "Panel9", QRect(853, 576, 153, 73));
    Label3 = MakeLabel(Panel9, "Label3", QStringLiteral("Simulationsgeschw."),
                       QRect(16, 9, 118, 16), 13, false);
    Label3->setWordWrap(true);
    TrackBar2 = Place(new QSlider(Qt::Horizontal, Panel9), "TrackBar2", QRect(12, 28, 129, 37));
    TrackBar2->setRange(1, 60);
    TrackBar2->setTickInterval(1);
    TrackBar2->setTickPosition(QSlider::TicksAbove);
    TrackBar2->setSingleStep(1);
    TrackBar2->setPageStep(5);
    TrackBar2->setValue(20);

    // The information overlay lies over everything else.
    Panel12 =
        Place(new Panel("Panel12", PanelColour, true, this), "Panel12", QRect(8, 8, 998, 641));
    Label8 = MakeLabel(
        Panel12, "Label8",
        QStringLiteral("Der Quindel-Versuch   -   Steigen und Fallen im elektrischen Feld"),
        QRect(136, 24, 518, 20), 16, true);
    Image2 = Place(new InfoPage("Image2", InfoPage::Informationen, Panel12), "Image2",
                   QRect(24, 80, 746, 483));
    Image4 = Place(new InfoPage("Image4", InfoPage::Variante1, Panel12), "Image4",
                   QRect(24, 80, 746, 480));
    Image5 = Place(new InfoPage("Image5", InfoPage::Variante2, Panel12), "Image5",
                   QRect(24, 80, 746, 500));
    Image6 = Place(new InfoPage("Image6", InfoPage::Konstanten, Panel12), "Image6",
                   QRect(24, 80, 746, 250));
    Image7 = Place(new InfoPage("Image7", InfoPage::Anleitung, Panel12), "Image7",
                   QRect(24, 80, 746, 530));
    // A child that is not hidden explicitly appears together with its parent, so without this all
    // the pages would show, one over the other, when the overlay opens.
    for (InfoPage* page : {Image2, Image4, Image5, Image6, Image7})
        page->hide();
    Label9 = MakeLabel(Panel12, "Label9", QStringLiteral("Quindel-Versuch 2026"),
                       QRect(848, 616, 145, 16), 13, false);
    GroupBox1 = Place(new QGroupBox(QStringLiteral("Infobox"), Panel12), "GroupBox1",
                      QRect(784, 72, 201, 441));
    GroupBox1->setFont(SansFont(16, true));
    SetTextColour(GroupBox1, QPalette::WindowText, Yellow);
    Button10 =
        MakeButton(GroupBox1, "Button10", QStringLiteral("Informationen"), QRect(16, 48, 161, 25));
    Button11 =
        Place(new WrapButton(QStringLiteral("Versuchsvariante 1  Fallen ohne E-Feld"), GroupBox1),
              "Button11", QRect(16, 96, 161, 41));
    Button12 =
        Place(new WrapButton(QStringLiteral("Versuchsvariante 2 Fallen mit E-Feld"), GroupBox1),
              "Button12", QRect(16, 160, 161, 41));
    for (QPushButton* b : {Button11, Button12}) {
        b->setFont(SansFont(13, true));
        SetTextColour(b, QPalette::ButtonText, Qt::black);
    }
    Button14 =
        MakeButton(GroupBox1, "Button14", QStringLiteral("Anleitung"), QRect(16, 224, 161, 25));
    Button13 =
        MakeButton(GroupBox1, "Button13", QStringLiteral("Konstanten"), QRect(16, 272, 161, 25));
    Button9 = MakeButton(GroupBox1, "Button9", QStringLiteral("Infobox schließen"),
                         QRect(16, 376, 161, 25));
    Panel12->hide();

    // Handlers.
    connect(Ende, &QPushButton::clicked, this, &TForm1::EndeClick);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // A radio button's handler runs only when the selection changes to it.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    UpDown1->OnClick([this] { UpDown1Click(); });
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &TForm1::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &TForm1::Button14Click);
}

// Stores only the separator; texts already shown keep the old one until they are next written. The
// first non-empty variable wins: with LC_ALL empty and LC_NUMERIC set to de_DE.UTF-8, LANG is
// ignored and the name is cut to de_DE, which gives a comma.
void TForm1::ReadLocale() {
    // Qt reads the system locale once per process; on a reported change, read
    // the regional settings afresh, with the POSIX precedence for numbers
    // where the environment carries them.
    QString name;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QLocale locale = name.isEmpty() ? QLocale::system() : QLocale(name);
    decimalSeparator_ = locale.decimalPoint();
}

// ---- Start-up and end ------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The activation handler runs once, when the window is first shown;
    // switching to another program and back changes nothing.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

// Runs the slider's change handler by hand, since the start value was set before the signal was
// connected. This fills State.Voltage, the up-down control and the voltage field.
void TForm1::FormActivate() {
    TrackBar1Change();
}

void TForm1::EndeClick() {
    State.StopRequested = true;
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A running loop finishes its current pass and returns; the application
    // ends once it has.
    State.StopRequested = true;
    event->accept();
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        ReadLocale();
    QWidget::changeEvent(event);
}

// ---- Droplets ---------------------------------------------------------------

void TForm1::Button2Click() {
    // The loop runs inside this call, so this handler can still be active while other handlers,
    // even another "Sprühen" click, run.
    SprayCommand(State, *this, random_);
}

void TForm1::Button1Click() {
    ClearCommand(State, *this);
}

void TForm1::RadioButton1Click() {
    DrawScaleLines(false);
}

void TForm1::RadioButton2Click() {
    DrawScaleLines(true);
}

// ---- Voltage and speed ------------------------------------------------------

void TForm1::TrackBar1Change() {
    // One slider position feeds the up-down control, the state and the text, so the three stay in
    // step: position 400 gives 100 V in each.
    UpDown1->SetPosition(VoltageSliderMax - TrackBar1->value());
    State.Voltage = VoltageSliderMax - TrackBar1->value();
    Edit2->setText(FormatVoltage(State.Voltage, decimalSeparator_));
}

// Goes through the slider instead of setting the voltage itself: at 96 the slider moves to 404,
// and its change handler then sets voltage and text. The exchange between the two controls ends
// there, because the slider signals only a changed value.
void TForm1::UpDown1Click() {
    TrackBar1->setValue(VoltageSliderMax - UpDown1->Position());
}

// The range 1 to 60 gives factors from 0.1 to 6.0, never 0.
void TForm1::TrackBar2Change() {
    State.SpeedFactor = TrackBar2->value() / 10.0L;
}

// ---- Stopwatch ----------------------------------------------------------------

void TForm1::Button8Click() {
    // The mode is read at the click: without field both plates turn black, with field they swap
    // their starting colours and the polarity symbol appears.
    if (RadioButton3->isChecked()) {
        Panel5->SetColour(Qt::black);
        Panel6->SetColour(Qt::black);
        Image3->hide();
    }
    if (RadioButton4->isChecked()) {
        Panel6->SetColour(RedPlate);
        Panel5->SetColour(BluePlate);
        Image3->show();
    }
    // Blocks a new spray while the stopwatch is in use; Button7Click enables the button again.
    Button2->setEnabled(false);
    ++State.FallCount;
    Edit10->setText(QString::number(State.FallCount));
    // The first fall after a reset remembers the slider. Later falls keep that position, so each
    // rise returns to the same voltage.
    if (State.FallCount == 1)
        State.SavedSliderPosition = TrackBar1->value();
    Button8->hide();
    Button3->show();
    // Both flags can be true for a moment, but the loop cannot see this: it shares the thread and
    // continues after the handler returns.
    State.Falling = true;
    State.Rising = false;
    Edit8->setText(Blanks13);
}

// Switches the stopwatch to rising and gives the plates their starting colours. Voltage changes
// made during the fall are undone: with 405 saved and the slider moved to 300, the voltage goes
// from 200 V back to 95 V through TrackBar1Change.
void TForm1::Button3Click() {
    Panel5->SetColour(RedPlate);
    Panel6->SetColour(BluePlate);
    Image3->hide();
    ++State.RiseCount;
    Edit9->setText(QString::number(State.RiseCount));
    Button3->hide();
    Button8->show();
    State.Rising = true;
    State.Falling = false;
    TrackBar1->setValue(State.SavedSliderPosition);
    Edit6->setText(Blanks13);
    Edit8->setText(Blanks13);
}

// Clears both motion flags and disables both start buttons, which leaves "Reset" as the way on.
// The times stay in State, and the fields shown here hold them until the reset.
void TForm1::Button6Click() {
    Button3->setEnabled(false);
    Button8->setEnabled(false);
    Button6->hide();
    Button7->show();
    Edit6->show();
    Edit8->show();
    State.Rising = false;
    State.Falling = false;
    Edit6->setText(FormatStopwatch(State.RiseTime, decimalSeparator_));
    Edit8->setText(FormatStopwatch(State.FallTime, decimalSeparator_));
}

// Returns stopwatch buttons, counters, times and dials to zero for a new series. "Steigen" is
// enabled although hidden, so that the next fall reveals a usable button. Plates, polarity symbol
// and slider keep their current state. ClickReset also calls this, so it must work whichever
// buttons are visible.
void TForm1::Button7Click() {
    Button3->hide();
    Button3->setEnabled(true);
    Button8->show();
    Button8->setEnabled(true);
    Button7->hide();
    Button6->show();
    Edit6->hide();
    Edit8->hide();
    for (QLineEdit* e : {Edit6, Edit8, Edit9, Edit10})
        e->setText(Blanks11);
    Gauge1->SetProgress(0);
    Gauge2->SetProgress(0);
    State.RiseTime = 0;
    State.FallTime = 0;
    State.Rising = false;
    State.Falling = false;
    State.FallCount = 0;
    State.RiseCount = 0;
    Button2->setEnabled(true);
}

// ---- Information overlay ------------------------------------------------------

void TForm1::Button5Click() {
    // The overlay opens without a page, since closing it hides them all. Focus moves into the
    // overlay because a control it covers would otherwise keep the keyboard.
    Panel12->show();
    Panel12->raise();
    Button10->setFocus(Qt::ActiveWindowFocusReason);
}

// Hides the other pages before showing the chosen one; null hides them all. A new page must be
// added to this list and to the one in CreateControls, or it would stay visible beside the chosen
// page.
void TForm1::ShowPage(InfoPage* page) {
    for (InfoPage* p : {Image2, Image4, Image5, Image6, Image7})
        if (p != page)
            p->hide();
    if (page)
        page->show();
}

void TForm1::Button9Click() {
    Panel12->hide();
    ShowPage(nullptr);
    Button5->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::Button10Click() {
    ShowPage(Image2);
}

void TForm1::Button11Click() {
    ShowPage(Image4);
}

void TForm1::Button12Click() {
    ShowPage(Image5);
}

void TForm1::Button13Click() {
    ShowPage(Image6);
}

void TForm1::Button14Click() {
    ShowPage(Image7);
}

// ---- The loop's host --------------------------------------------------------------

int TForm1::VoltageSliderPosition() const {
    return TrackBar1->value();
}

void TForm1::SetVoltageSliderPosition(int position) {
    // The slider clamps to 0..500 and reports only a real change.
    TrackBar1->setValue(position);
}

bool TForm1::LinesChecked() const {
    return RadioButton2->isChecked();
}

bool TForm1::WithoutFieldChecked() const {
    return RadioButton3->isChecked();
}

bool TForm1::WithFieldChecked() const {
    return RadioButton4->isChecked();
}

void TForm1::SetRiseDialProgress(int progress) {
    Gauge1->SetProgress(progress);
}

void TForm1::SetFallDialProgress(int progress) {
    Gauge2->SetProgress(progress);
}

void TForm1::SetFallButtonEnabled(bool enabled) {
    Button8->setEnabled(enabled);
}

void TForm1::ClickReset() {
    // A programmatic click runs the handler even while "Reset" is hidden or
    // disabled, which QAbstractButton::click() would not.
    Button7Click();
}

// Works on view_ alone, like the droplet methods below; the change needs PresentView to reach the
// screen.
void TForm1::ResetBackground() {
    view_->ResetBackground();
}

// Presents at once, because the radio button handlers call it when there may be no loop running to
// present the result.
void TForm1::DrawScaleLines(bool on) {
    view_->DrawScaleLines(on);
    PresentView();
}

void TForm1::DrawDroplet(int cx, int cy, int pixR, double dist) {
    view_->DrawDroplet(cx, cy, pixR, dist);
}

void TForm1::EraseDroplet(int cx, int cy, int pixR) {
    view_->EraseDroplet(cx, cy, pixR);
}

void TForm1::PresentView() {
    PaintBox1->Present(view_->ViewBitmap(), view_->Dirty());
}

// A steady clock does not jump when the system time is set, so differences are true durations; the
// value itself has no calendar meaning.
std::int64_t TForm1::NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Handles what is queued and does not wait. Handlers run inside this call, a close or a new spray
// among them, so values read from State before it may be out of date afterwards.
void TForm1::DispatchEvents() {
    QCoreApplication::processEvents();
}

// Sleeps until an event arrives or the deadline passes. Other events can end the wait early, so a
// return does not mean that the time has come.
void TForm1::WaitForEvents(std::int64_t untilNs) {
    const std::int64_t remaining = untilNs - NowNs();
    if (remaining <= 0)
        return;
    // The wake-up timer ends the wait when nothing else arrives first.
    wakeTimer_.start(static_cast<int>((remaining + 999'999) / 1'000'000));
    // The timeout was rounded up to whole milliseconds: 1 ns left gives 1 ms, and 2,500,000 ns
    // give 3 ms. Rounding down could give 0, and the wait would end at once.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wakeTimer_.stop();
}

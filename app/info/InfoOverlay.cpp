/*
 * Builds the information overlay: five pages lying at the same spot and a box of buttons that
 * choose between them. The constructor creates everything and leaves it hidden. A click on a page
 * button goes through ShowPage to HideAllPagesBut, the one place that changes which page shows and
 * which button is checked. Close hides the overlay, clears the page and then emits Closed, so the
 * next Open starts with no page showing. While the overlay has the focus, Tab stays among its
 * buttons.
 */
#include "info/InfoOverlay.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "Fonts.h"
#include "window/ControlNames.h"
#include "window/Controls.h"

InfoOverlay::InfoOverlay(QWidget* parent) : Panel(Colours::Panel, true, parent) {
    // The overlay's controls with their designer names, at their places
    // within the overlay.
    //: Title of the information overlay, three blanks each side of the dash
    //: (518 px at 16 px bold). "Quindel-Versuch" is the program's name.
    title_ = MakeLabel(this, ControlNames::OverlayTitle,
                       tr("Der Quindel-Versuch   -   Steigen und Fallen im elektrischen Feld"),
                       QRect(136, 24, 518, 20), 16, true);
    // Every page lies at (24, 80) in its designed size.
    const auto page = [this](InfoPage::Kind kind, const char* name) {
        return Place(new InfoPage(kind, this), name,
                     QRect(QPoint(24, 80), InfoPage::DesignedSize(kind)));
    };
    // The pages and buttons must all exist before PageButtons, Buttons or HideAllPagesBut is
    // called further down, since those read the member pointers.
    informationPage_ = page(InfoPage::Information, ControlNames::InformationPage);
    variant1Page_ = page(InfoPage::Variant1, ControlNames::Variant1Page);
    variant2Page_ = page(InfoPage::Variant2, ControlNames::Variant2Page);
    constantsPage_ = page(InfoPage::Constants, ControlNames::ConstantsPage);
    instructionsPage_ = page(InfoPage::Instructions, ControlNames::InstructionsPage);
    //: Credit line at the lower right of the overlay (145 px).
    credit_ = MakeLabel(this, ControlNames::CreditLabel, tr("Quindel-Versuch 2026"),
                        QRect(848, 616, 145, 16), 13, false);
    //: Caption of the frame around the page buttons.
    infoBox_ = Place(new QGroupBox(tr("Infobox"), this), ControlNames::PageButtonBox,
                     QRect(784, 72, 201, 441));
    SetDesignedFont(infoBox_, SansFont(16, true));
    SetPaletteColour(infoBox_, QPalette::WindowText, Colours::Yellow);
    // Positions from here on count from the corner of the frame, which is the parent of the
    // buttons: 16 + 161 = 177 fits its width of 201.
    informationButton_ = MakeButton(infoBox_, ControlNames::InformationButton, tr("Informationen"),
                                    QRect(16, 48, 161, 25));
    variant1Button_ =
        //: Page button on two lines (161 x 41 px): the first variant of the
        //: measurement, in which the droplet falls with the field switched off.
        Place(new WrapButton(tr("Versuchsvariante 1  Fallen ohne E-Feld"), infoBox_),
              ControlNames::Variant1Button, QRect(16, 96, 161, 41));
    variant2Button_ =
        //: Page button on two lines (161 x 41 px): the second variant, in which
        //: the droplet falls in the reversed field.
        Place(new WrapButton(tr("Versuchsvariante 2 Fallen mit E-Feld"), infoBox_),
              ControlNames::Variant2Button, QRect(16, 160, 161, 41));
    // The two-line buttons are not made by MakeButton, so their font and caption colour are set
    // here.
    for (QPushButton* b : {variant1Button_, variant2Button_}) {
        SetDesignedFont(b, SansFont(13, true));
        SetCaptionBlack(b);
    }
    instructionsButton_ = MakeButton(infoBox_, ControlNames::InstructionsButton, tr("Anleitung"),
                                     QRect(16, 224, 161, 25));
    constantsButton_ = MakeButton(infoBox_, ControlNames::ConstantsButton, tr("Konstanten"),
                                  QRect(16, 272, 161, 25));
    closeButton_ = MakeButton(infoBox_, ControlNames::CloseInfoButton, tr("Infobox schließen"),
                              QRect(16, 376, 161, 25));

    for (const auto& [button, kind] : PageButtons()) {
        // The button of the page that shows looks pressed, and screen readers
        // hear it as checked.
        button->setCheckable(true);
        // A click toggles a checkable button before clicked is emitted, so clicking the button of
        // the page already showing unchecks it; ShowPage then checks it again. The kind is
        // captured by an initialiser because C++17 lambdas cannot capture a structured binding
        // directly.
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { ShowPage(kind); });
    }
    // Children hidden explicitly stay hidden when their parent is shown, so Open does not bring up
    // all five pages at once.
    HideAllPagesBut(nullptr);
    connect(closeButton_, &QPushButton::clicked, this, &InfoOverlay::Close);

    const auto tabOrder = Buttons();
    for (size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    setAccessibleName(tr("Infobox"));
    // The designed captions space their parts with several blanks; screen
    // readers get them with one.
    title_->setAccessibleName(title_->text().simplified());
    for (QPushButton* b : {variant1Button_, variant2Button_})
        b->setAccessibleName(b->text().simplified());
    // QT_TR_NOOP only marks these texts for the translators; the lookup happens in the tr calls of
    // the loop below.
    const struct {
        InfoPage* page;
        const char* name;
        const char* description;
    } pages[] = {
        {informationPage_, QT_TR_NOOP("Informationen"),
         QT_TR_NOOP("Warum man das Tröpfchen steigen und fallen lässt, statt es schweben zu "
                    "lassen, und die beiden Varianten des Fallens.")},
        {variant1Page_, QT_TR_NOOP("Versuchsvariante 1: Fallen ohne E-Feld"),
         QT_TR_NOOP("Kräfte beim Steigen und Fallen ohne Feld. Ergebnis: q = 18 pi d Wurzel aus "
                    "(eta hoch 3 durch 2 rho g) mal (v Steig plus v Fall) mal Wurzel aus v Fall, "
                    "geteilt durch U K.")},
        {variant2Page_, QT_TR_NOOP("Versuchsvariante 2: Fallen mit E-Feld"),
         QT_TR_NOOP("Kräfte beim Steigen und beim Fallen im umgepolten Feld. Ergebnis: q = 4,5 "
                    "pi d Wurzel aus (eta hoch 3 durch rho g) mal (v Fall plus v Steig) mal Wurzel "
                    "aus (v Fall minus v Steig), geteilt durch U K.")},
        {constantsPage_, QT_TR_NOOP("Konstanten"),
         QT_TR_NOOP("Dichte des Öls 875,3 kg pro Kubikmeter; Fallbeschleunigung 9,81 m pro "
                    "Quadratsekunde; Plattenabstand 6 mal 10 hoch minus 3 m; Viskosität der Luft "
                    "1,8 mal 10 hoch minus 5 Newtonsekunden pro Quadratmeter; ein Skalenteil 10 "
                    "hoch minus 5 m.")},
        {instructionsPage_, QT_TR_NOOP("Anleitung"),
         QT_TR_NOOP("Variante wählen, Skala einschalten, Tröpfchen steigen lassen, an einer Linie "
                    "Fallen drücken, an einer unteren Linie Steigen drücken, wiederholen, Stopp "
                    "drücken und die summierten Zeiten durch die Anzahl der Durchgänge teilen.")},
    };
    for (const auto& p : pages) {
        p.page->setAccessibleName(tr(p.name));
        p.page->setAccessibleDescription(tr(p.description));
    }
    // The explicit hide keeps the overlay closed when the parent window is shown.
    hide();
}

void InfoOverlay::Open() {
    // Shown and raised above its siblings first, so that the focus goes to a button that is
    // already visible.
    show();
    raise();
    informationButton_->setFocus(Qt::ActiveWindowFocusReason);
}

void InfoOverlay::Close() {
    hide();
    // The page is cleared before the signal, so whoever receives Closed finds the overlay hidden
    // and no button checked.
    HideAllPagesBut(nullptr);
    emit Closed();
}

// The order has no meaning here, as the callers go through all pages. A new page needs an entry
// here, in PageButtons and in Buttons, with the array sizes raised to match.
std::array<InfoPage*, 5> InfoOverlay::Pages() const {
    return {informationPage_, variant1Page_, variant2Page_, constantsPage_, instructionsPage_};
}

// The close button is left out on purpose of these pairs: everything listed here becomes checkable
// and opens a page.
std::array<std::pair<QPushButton*, InfoPage::Kind>, 5> InfoOverlay::PageButtons() const {
    return {{{informationButton_, InfoPage::Information},
             {variant1Button_, InfoPage::Variant1},
             {variant2Button_, InfoPage::Variant2},
             {constantsButton_, InfoPage::Constants},
             {instructionsButton_, InfoPage::Instructions}}};
}

// Runs from top to bottom as the buttons stand in the frame, at y = 48, 96, 160, 224, 272 and 376.
// Both the tab order and CycleFocus follow it.
std::array<QPushButton*, 6> InfoOverlay::Buttons() const {
    return {informationButton_,  variant1Button_,  variant2Button_,
            instructionsButton_, constantsButton_, closeButton_};
}

// Looks the page up by its kind; a kind that no page has leaves the display as it is.
void InfoOverlay::ShowPage(InfoPage::Kind kind) {
    for (InfoPage* page : Pages())
        if (page->PageKind() == kind)
            HideAllPagesBut(page);
}

// Passing nullptr hides every page and unchecks every page button. The old page goes before the
// new one comes, as they share one place.
void InfoOverlay::HideAllPagesBut(InfoPage* shown) {
    for (InfoPage* page : Pages())
        if (page != shown)
            page->hide();
    if (shown)
        shown->show();
    // setChecked emits toggled but not clicked, so this does not call ShowPage again.
    for (const auto& [button, kind] : PageButtons())
        button->setChecked(shown && shown->PageKind() == kind);
}

// A key that the focused button ignores climbs through its parents to here, so Escape closes the
// overlay from any of its buttons.
void InfoOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    Panel::keyPressEvent(event);
}

// QWidget passes a Tab request from a child up to its parent. Answering it here, with true for
// handled, keeps it from reaching the window, which would move the focus to controls outside the
// overlay.
bool InfoOverlay::focusNextPrevChild(bool next) {
    CycleFocus(next);
    return true;
}

void InfoOverlay::CycleFocus(bool next) {
    const auto order = Buttons();
    const int n = int(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[i]->hasFocus())
            at = i;
    // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative: from 0 it gives 5 % 6 = 5, the last button, and forwards from 5 it gives 6 % 6 =
    // 0. If no button has the focus, either direction starts at the first.
    const int to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    order[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

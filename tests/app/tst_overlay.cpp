/*
 * Drives the information overlay through its real buttons and checks what is visible, what is
 * checked and what accessibility clients are told. The page tests are table driven: a row lists
 * buttons to click in order and the state they must lead to, and VisiblePage() reduces the five
 * pages to one comparable string. Further tests look at the overlay's place, its title and its
 * accessible texts. The last test works from a callback that runs while the droplets move, because
 * it has to compare the simulation at two moments with the overlay open. A new window is created
 * for each test and each row, so no page or button state carries over.
 */
#include "WindowFixture.h"

#include <QAccessible>
#include <QLabel>

#include "info/InfoPages.h"

// The information overlay: which page shows after which button, and that it
// pauses nothing beneath it.
class TestOverlay : public QObject, WindowFixture {
    Q_OBJECT

    // The visible page's name, "" for none, "?" for several.
    QString VisiblePage() const {
        // A first visible page sets the name and a second turns it into "?", which then stays
        // because the string is no longer empty. isVisible() is false beneath a hidden parent, so
        // a closed overlay gives "" even if a page inside was not hidden itself.
        QString shown;
        for (const char* name :
             {ControlNames::InformationPage, ControlNames::Variant1Page, ControlNames::Variant2Page,
              ControlNames::ConstantsPage, ControlNames::InstructionsPage})
            if (Find(name)->isVisible())
                shown = shown.isEmpty() ? QString::fromLatin1(name) : QStringLiteral("?");
        return shown;
    }

private slots:
    // QtTest calls this before each data row as well, so the click sequences start from a newly
    // created window.
    void init() { Create(); }
    void cleanup() { window.reset(); }

    void pages_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("page");
        QTest::newRow("Info opens with no page")
            << QStringList{ControlNames::InfoButton} << true << "";
        QTest::newRow("Informationen")
            << QStringList{ControlNames::InfoButton, ControlNames::InformationButton} << true
            << ControlNames::InformationPage;
        QTest::newRow("Variante 1")
            << QStringList{ControlNames::InfoButton, ControlNames::Variant1Button} << true
            << ControlNames::Variant1Page;
        QTest::newRow("Variante 2")
            << QStringList{ControlNames::InfoButton, ControlNames::Variant2Button} << true
            << ControlNames::Variant2Page;
        QTest::newRow("Konstanten")
            << QStringList{ControlNames::InfoButton, ControlNames::ConstantsButton} << true
            << ControlNames::ConstantsPage;
        QTest::newRow("Anleitung")
            << QStringList{ControlNames::InfoButton, ControlNames::InstructionsButton} << true
            << ControlNames::InstructionsPage;
        // Three page buttons in a row: the last one decides, and a page left showing from before
        // would make VisiblePage() return "?".
        QTest::newRow("one page replaces another")
            << QStringList{ControlNames::InfoButton, ControlNames::InformationButton,
                           ControlNames::ConstantsButton, ControlNames::Variant1Button}
            << true << ControlNames::Variant1Page;
        QTest::newRow("close hides all")
            << QStringList{ControlNames::InfoButton, ControlNames::Variant2Button,
                           ControlNames::InstructionsButton, ControlNames::CloseInfoButton}
            << false << "";
        // Closing has to forget the page: opened again, the overlay must not bring back Variante
        // 2.
        QTest::newRow("reopened with no page")
            << QStringList{ControlNames::InfoButton, ControlNames::Variant2Button,
                           ControlNames::CloseInfoButton, ControlNames::InfoButton}
            << true << "";
    }
    // The button of the page that shows is checked, on screen and for screen
    // readers; with no page, none is.
    void pages() {
        QFETCH(QStringList, buttons);
        // The byte array made by toLatin1() lives until the end of the full statement, so the
        // pointer stays valid during the click.
        for (const QString& b : buttons)
            Click(b.toLatin1().constData());
        QTEST(Find(ControlNames::InfoOverlay)->isVisible(), "open");
        QTEST(VisiblePage(), "page");
        QFETCH(QString, page);
        const std::pair<const char*, const char*> pageButtons[] = {
            {ControlNames::InformationPage, ControlNames::InformationButton},
            {ControlNames::Variant1Page, ControlNames::Variant1Button},
            {ControlNames::Variant2Page, ControlNames::Variant2Button},
            {ControlNames::ConstantsPage, ControlNames::ConstantsButton},
            {ControlNames::InstructionsPage, ControlNames::InstructionsButton}};
        for (const auto& [image, button] : pageButtons) {
            // With an empty page name no entry matches, so the five buttons are expected to be
            // unchecked.
            const bool shown = page == QLatin1String(image);
            QCOMPARE(Button(button)->isChecked(), shown);
            QCOMPARE(QAccessible::queryAccessibleInterface(Button(button))->state().checked, shown);
        }
    }

    void overlayCoversTheWorkingArea() {
        Click(ControlNames::InfoButton);
        QWidget* overlay = Find(ControlNames::InfoOverlay);
        QCOMPARE(Placed(ControlNames::InfoOverlay), QRect(8, 8, 998, 641));
        // It lies over everything: what sits at the lens is the overlay.
        QWidget* atLens = window->childAt(window->LayoutRect().topLeft() + QPoint(275, 327));
        // childAt() returns the innermost child, which may be a label or page inside the overlay,
        // hence the ancestor test. If there were no child at the point, both halves would be
        // false.
        QVERIFY(atLens == overlay || overlay->isAncestorOf(atLens));
        QCOMPARE(
            Find<QLabel>(ControlNames::OverlayTitle)->text(),
            QStringLiteral("Der Quindel-Versuch   -   Steigen und Fallen im elektrischen Feld"));
    }

    // What screen readers are told in the overlay has single blanks, also
    // where a designed caption spaces its parts with several.
    void readsWithSingleBlanks() {
        Click(ControlNames::InfoButton);
        int texts = 0;
        for (QWidget* w : Find(ControlNames::InfoOverlay)->findChildren<QWidget*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description}) {
                // A widget without an accessible interface counts as having no text: it neither
                // fails nor adds to the count.
                const QString text = a ? a->text(t) : QString();
                texts += !text.isEmpty();
                QVERIFY2(!text.contains(QLatin1String("  ")),
                         qPrintable(QStringLiteral("%1: \"%2\"").arg(w->objectName(), text)));
            }
        }
        // Without this lower limit the loop would also pass if it found no texts to look at.
        QVERIFY(texts >= 15);
        QCOMPARE(QAccessible::queryAccessibleInterface(Find(ControlNames::Variant1Button))
                     ->text(QAccessible::Name),
                 QStringLiteral("Versuchsvariante 1 Fallen ohne E-Feld"));
    }

    // Beneath the open overlay the droplets keep moving and the stopwatch counts.
    void overlayPausesNothing() {
        Real fallAtOpen = 0, yAtOpen = 0;
        bool moved = false, counted = false;
        int step = 0;
        Every(window.get(), [&] {
            // Droplets are numbered from 1, so Droplets[1] is used only once at least one exists.
            if (window->State.DropletCount == 0)
                return false;
            ++step;
            if (step == 1) {
                Click(ControlNames::FallButton);
                Click(ControlNames::InfoButton);
                Click(ControlNames::Variant1Button);
            }
            // The reference values are taken some calls after the clicks of step 1, when the
            // overlay is already open. What changes between here and step 200 has therefore
            // changed beneath it.
            if (step == 10) {
                fallAtOpen = window->State.FallTime;
                yAtOpen = window->State.Droplets[1].Y;
            }
            if (step < 200)
                return false;
            // Both results go into locals before "Löschen", which removes the droplets and resets
            // the times. They are verified after the motion has ended.
            moved = window->State.Droplets[1].Y != yAtOpen;
            counted = window->State.FallTime > fallAtOpen;
            Click(ControlNames::CloseInfoButton);
            Click(ControlNames::ClearButton);
            return true;
        });
        SprayAndWatch();
        QVERIFY(moved);
        QVERIFY(counted);
        QVERIFY(!Find(ControlNames::InfoOverlay)->isVisible());
    }
};

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"

#include "WindowFixture.h"

#include <QAccessible>
#include <QLabel>

#include "InfoPages.h"

// The information overlay: which page shows after which button, and that it
// pauses nothing beneath it.
class TestOverlay : public QObject, WindowFixture {
    Q_OBJECT

    // The visible page's name, "" for none, "?" for several.
    QString VisiblePage() const {
        QString shown;
        for (const char* name : {"Image2", "Image4", "Image5", "Image6", "Image7"})
            if (Find(name)->isVisible())
                shown = shown.isEmpty() ? QString::fromLatin1(name) : QStringLiteral("?");
        return shown;
    }

private slots:
    void init() { Create(); }
    void cleanup() { window.reset(); }

    void pages_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("page");
        QTest::newRow("Info opens with no page") << QStringList{"Button5"} << true << "";
        QTest::newRow("Informationen") << QStringList{"Button5", "Button10"} << true << "Image2";
        QTest::newRow("Variante 1") << QStringList{"Button5", "Button11"} << true << "Image4";
        QTest::newRow("Variante 2") << QStringList{"Button5", "Button12"} << true << "Image5";
        QTest::newRow("Konstanten") << QStringList{"Button5", "Button13"} << true << "Image6";
        QTest::newRow("Anleitung") << QStringList{"Button5", "Button14"} << true << "Image7";
        QTest::newRow("one page replaces another")
            << QStringList{"Button5", "Button10", "Button13", "Button11"} << true << "Image4";
        QTest::newRow("close hides all")
            << QStringList{"Button5", "Button12", "Button14", "Button9"} << false << "";
        QTest::newRow("reopened with no page")
            << QStringList{"Button5", "Button12", "Button9", "Button5"} << true << "";
    }
    // The button of the page that shows is checked, on screen and for screen
    // readers; with no page, none is.
    void pages() {
        QFETCH(QStringList, buttons);
        for (const QString& b : buttons)
            Click(b.toLatin1().constData());
        QTEST(Find("Panel12")->isVisible(), "open");
        QTEST(VisiblePage(), "page");
        QFETCH(QString, page);
        const std::pair<const char*, const char*> pageButtons[] = {{"Image2", "Button10"},
                                                                   {"Image4", "Button11"},
                                                                   {"Image5", "Button12"},
                                                                   {"Image6", "Button13"},
                                                                   {"Image7", "Button14"}};
        for (const auto& [image, button] : pageButtons) {
            const bool shown = page == QLatin1String(image);
            QCOMPARE(Button(button)->isChecked(), shown);
            QCOMPARE(QAccessible::queryAccessibleInterface(Button(button))->state().checked, shown);
        }
    }

    void overlayCoversTheWorkingArea() {
        Click("Button5");
        QWidget* overlay = Find("Panel12");
        QCOMPARE(Placed("Panel12"), QRect(8, 8, 998, 641));
        // It lies over everything: what sits at the lens is the overlay.
        QWidget* atLens = window->childAt(window->LayoutRect().topLeft() + QPoint(275, 327));
        QVERIFY(atLens == overlay || overlay->isAncestorOf(atLens));
        QCOMPARE(
            Find<QLabel>("Label8")->text(),
            QStringLiteral("Der Quindel-Versuch   -   Steigen und Fallen im elektrischen Feld"));
    }

    // What screen readers are told in the overlay has single blanks, also
    // where a designed caption spaces its parts with several.
    void readsWithSingleBlanks() {
        Click("Button5");
        int texts = 0;
        for (QWidget* w : Find("Panel12")->findChildren<QWidget*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description}) {
                const QString text = a ? a->text(t) : QString();
                texts += !text.isEmpty();
                QVERIFY2(!text.contains(QLatin1String("  ")),
                         qPrintable(QStringLiteral("%1: \"%2\"").arg(w->objectName(), text)));
            }
        }
        QVERIFY(texts >= 15);
        QCOMPARE(QAccessible::queryAccessibleInterface(Find("Button11"))->text(QAccessible::Name),
                 QStringLiteral("Versuchsvariante 1 Fallen ohne E-Feld"));
    }

    // Beneath the open overlay the droplets keep moving and the stopwatch counts.
    void overlayPausesNothing() {
        long double fallAtOpen = 0, yAtOpen = 0;
        bool moved = false, counted = false;
        int step = 0;
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            ++step;
            if (step == 1) {
                Click("Button8");
                Click("Button5");
                Click("Button11");
            }
            if (step == 10) {
                fallAtOpen = window->State.FallTime;
                yAtOpen = window->State.Droplets[1].Y;
            }
            if (step < 200)
                return false;
            moved = window->State.Droplets[1].Y != yAtOpen;
            counted = window->State.FallTime > fallAtOpen;
            Click("Button9");
            Click("Button1");
            return true;
        });
        Click("Button2");
        QVERIFY(moved);
        QVERIFY(counted);
        QVERIFY(!Find("Panel12")->isVisible());
    }
};

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"

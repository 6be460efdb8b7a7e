#include "WindowFixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>

#include "Zoom.h"
#include "shell/Language.h"
#include "window/Controls.h"

// Every text of the window and the information overlay fits its designed box
// in every language: no caption of a label, button or radio button is wider
// (or, wrapped, taller) than the room its control gives it. Hidden controls
// (the partner buttons, the overlay) are measured too.
class TestTextFit : public QObject, WindowFixture {
    Q_OBJECT

    struct Measure {
        QSize need; // the text's extent
        QRect room; // where the control draws it
    };

    static Measure Of(QLabel* label) {
        const QRect room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return {label->fontMetrics().boundingRect(room, flags, label->text()).size(), room};
    }

    static Measure Of(WrapButton* button) {
        const QRect room = button->TextRect();
        return {button->fontMetrics()
                    .boundingRect(room, Qt::AlignCenter, button->Lines().join(QLatin1Char('\n')))
                    .size(),
                room};
    }

    static Measure Of(QAbstractButton* button, QStyle::SubElement contents) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(contents, &option, button);
        return {button->fontMetrics().size(Qt::TextShowMnemonic, button->text()), room};
    }

    static Measure Of(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w))
            return Of(label);
        if (auto* wrap = qobject_cast<WrapButton*>(w))
            return Of(wrap);
        if (auto* radio = qobject_cast<QRadioButton*>(w))
            return Of(radio, QStyle::SE_RadioButtonContents);
        return Of(static_cast<QAbstractButton*>(w), QStyle::SE_PushButtonContents);
    }

private slots:
    void cleanup() {
        window.reset();
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de"));
    }

    // At the designed size (zoom 1) and zoomed: every font grows with the
    // zoom, and hinting must not push a text out of its box.
    void everyTextFitsItsBox_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qreal>("zoom");
        for (const QString& language : AvailableLanguages())
            for (const qreal zoom : {1.0, 2.0, 1.37, 0.884, 0.79, 0.5})
                QTest::addRow("%s@%gx", qPrintable(language), zoom) << language << zoom;
    }
    void everyTextFitsItsBox() {
        QFETCH(QString, language);
        QFETCH(qreal, zoom);
        QCOMPARE(InstallTranslation(*QCoreApplication::instance(), language), language);
        Create();
        if (zoom != 1) {
            // A window large enough for the zoom (the offscreen screen is
            // smaller than the layout at zoom 2).
            const Zoom z{zoom, 1};
            window->resize(z.Logical(DesignedLayoutSize.width()) + 4,
                           z.Logical(DesignedLayoutSize.height()) + 4);
            window->RequestZoom(zoom);
            QCOMPARE(window->ZoomFactor(), zoom);
        }

        QStringList overflows;
        int measured = 0;
        QList<QWidget*> controls;
        for (QLabel* l : window->findChildren<QLabel*>())
            controls << l;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            controls << b;
        for (QWidget* w : controls) {
            const QString text = qobject_cast<QLabel*>(w)
                                     ? static_cast<QLabel*>(w)->text()
                                     : static_cast<QAbstractButton*>(w)->text();
            if (text.trimmed().isEmpty())
                continue;
            w->ensurePolished();
            const Measure m = Of(w);
            ++measured;
            if (m.need.width() > m.room.width() || m.need.height() > m.room.height())
                overflows << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                                 .arg(w->objectName(), text)
                                 .arg(m.need.width())
                                 .arg(m.need.height())
                                 .arg(m.room.width())
                                 .arg(m.room.height());
        }
        // Labels 2 to 9, the window's eight buttons and four radio buttons,
        // the overlay's six buttons.
        QVERIFY2(measured >= 26, qPrintable(QString::number(measured)));
        QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QLatin1Char('\n'))));
        // The two-line page buttons break their captions where the design does.
        if (language == QLatin1String("de"))
            for (const auto& [name, lines] :
                 {std::pair{ControlNames::Variant1Button,
                            QStringList{"Versuchsvariante 1", "Fallen ohne E-Feld"}},
                  {ControlNames::Variant2Button,
                   QStringList{"Versuchsvariante 2", "Fallen mit E-Feld"}}})
                QCOMPARE(Find<WrapButton>(name)->Lines(), lines);
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"

#include "WindowFixture.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>

#include "shell/Language.h"

// The language of the user interface: which one the desktop's languages
// choose, what installing a translation changes, and that the information
// pages of each language speak of the controls and symbols the window and the
// formulas show in that language.
//
// QUINDEL_EXPECTED_LANGUAGE names the language this process's environment
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) must choose; the test is registered
// once per environment.
class TestLanguage : public QObject, WindowFixture {
    Q_OBJECT

    static QString Speak(const QString& language) {
        return InstallTranslation(*QCoreApplication::instance(), language);
    }

    // The text of an information page in the given language.
    static QString Page(const QString& language, const QString& file) {
        QFile f(language == QLatin1String("de")
                    ? QStringLiteral(":/pages/%1").arg(file)
                    : QStringLiteral(":/pages/%1/%2").arg(language, file));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    static QStringList PageFiles() {
        return {QStringLiteral("informationen.html"), QStringLiteral("variante1.html"),
                QStringLiteral("variante2.html"), QStringLiteral("konstanten.html"),
                QStringLiteral("anleitung.html")};
    }

    static void LanguageRows() {
        QTest::addColumn<QString>("language");
        for (const QString& language : AvailableLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

private slots:
    void cleanup() {
        window.reset();
        Speak(QStringLiteral("de"));
    }

    void speaksGermanFirstAndEnglish() {
        const QStringList languages = AvailableLanguages();
        QCOMPARE(languages.value(0), QStringLiteral("de"));
        QVERIFY(languages.contains(QStringLiteral("en")));
    }

    // The user-interface languages as QLocale::uiLanguages() lists them for
    // the environment in the row's name.
    void choosesTheFirstLanguageItSpeaks_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("LANG=en_US.UTF-8") << QStringList{"en-US", "en-Latn-US", "en"} << "en";
        QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
        QTest::newRow("LC_ALL=de_AT.UTF-8") << QStringList{"de-AT", "de-Latn-AT"} << "de";
        QTest::newRow("LANGUAGE=en_GB:de")
            << QStringList{"en-GB", "en-Latn-GB", "de", "de-Latn-DE", "de-DE"} << "en";
        QTest::newRow("LANGUAGE=de:en")
            << QStringList{"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"} << "de";
        QTest::newRow("LANGUAGE=fr:en (no French: the next)")
            << QStringList{"fr", "fr-Latn-FR", "fr-FR", "en", "en-Latn-US", "en-US"} << "en";
        QTest::newRow("LANG=fr_FR.UTF-8 (no French: German)")
            << QStringList{"fr-FR", "fr-Latn-FR", "fr"} << "de";
        QTest::newRow("LANG=pt_BR.UTF-8") << QStringList{"pt-BR", "pt-Latn-BR", "pt"} << "de";
        QTest::newRow("LANG=C") << QStringList{"C"} << "de";
        QTest::newRow("nothing set") << QStringList{} << "de";
        QTest::newRow("POSIX names") << QStringList{"en_GB.UTF-8@euro"} << "en";
        QTest::newRow("upper case") << QStringList{"EN"} << "en";
        QTest::newRow("a language that only starts alike") << QStringList{"eng", "den"} << "de";
    }
    void choosesTheFirstLanguageItSpeaks() {
        QFETCH(QStringList, uiLanguages);
        QTEST(ChooseLanguage(uiLanguages), "chosen");
    }

    void followsTheDesktop() {
        const QString expected = qEnvironmentVariable("QUINDEL_EXPECTED_LANGUAGE");
        if (expected.isEmpty())
            QSKIP("QUINDEL_EXPECTED_LANGUAGE names the language this environment chooses");
        QCOMPARE(Speak(QString()), expected);
        QCOMPARE(PageLanguage(), expected);
        Create();
        QCOMPARE(Button(ControlNames::SprayButton)->text(), expected == QLatin1String("en")
                                                                ? QStringLiteral("Spray")
                                                                : QStringLiteral("Sprühen"));
    }

    // A forced language replaces the one installed before; German removes
    // every translation.
    // Qt's own texts (here the edit boxes' context menu) come in the same
    // language.
    void installsAForcedLanguage_data() {
        QTest::addColumn<QStringList>("forced");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("spray");
        QTest::addColumn<QString>("undo");
        QTest::newRow("en") << QStringList{"en"} << "en"
                            << "Spray"
                            << "&Undo";
        QTest::newRow("de") << QStringList{"de"} << "de"
                            << "Sprühen"
                            << "&Rückgängig";
        QTest::newRow("en, then de") << QStringList{"en", "de"} << "de"
                                     << "Sprühen"
                                     << "&Rückgängig";
        QTest::newRow("de, then en") << QStringList{"de", "en"} << "en"
                                     << "Spray"
                                     << "&Undo";
        QTest::newRow("en twice") << QStringList{"en", "en"} << "en"
                                  << "Spray"
                                  << "&Undo";
        QTest::newRow("en_GB") << QStringList{"en_GB"} << "en"
                               << "Spray"
                               << "&Undo";
        QTest::newRow("fr: German") << QStringList{"en", "fr"} << "de"
                                    << "Sprühen"
                                    << "&Rückgängig";
    }
    void installsAForcedLanguage() {
        QFETCH(QStringList, forced);
        QFETCH(QString, spoken);
        for (const QString& language : forced)
            Speak(language);
        QCOMPARE(PageLanguage(), spoken);
        QTEST(QCoreApplication::translate("MainWindow", "Sprühen"), "spray");
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // Where Qt's translation is installed (a build for another system may
        // have none beside its tests).
        if (QtTranslationInstalled() || spoken == QLatin1String("en"))
            QTEST(menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0), "undo");
        // Qt's idea of the locale stays the system's.
        QCOMPARE(QLocale().decimalPoint(), QLocale::system().decimalPoint());
    }

    // The readouts write numbers with the numeric locale's decimal sign,
    // unless a language other than the desktop's (English here) is forced:
    // then with that language's, as its pages do.
    void readoutsAgreeWithTheForcedLanguage_data() {
        QTest::addColumn<QString>("numbers"); // LC_NUMERIC
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("readout");
        QTest::newRow("en_GB numbers") << "en_GB.UTF-8"
                                       << ""
                                       << "0.00s";
        QTest::newRow("de_DE numbers") << "de_DE.UTF-8"
                                       << ""
                                       << "0,00s";
        QTest::newRow("de_DE numbers, --lang en, the desktop's") << "de_DE.UTF-8"
                                                                 << "en"
                                                                 << "0,00s";
        QTest::newRow("en_GB numbers, --lang de") << "en_GB.UTF-8"
                                                  << "de"
                                                  << "0,00s";
    }
    void readoutsAgreeWithTheForcedLanguage() {
        if (ChooseLanguage(QLocale::system().uiLanguages()) != QLatin1String("en"))
            QSKIP("the rows are written for an English desktop");
        QFETCH(QString, numbers);
        QFETCH(QString, forced);
        const QByteArray before = qgetenv("LC_NUMERIC");
        qputenv("LC_NUMERIC", numbers.toLatin1());
        Speak(forced);
        Create();
        qputenv("LC_NUMERIC", before);
        Click(ControlNames::StopButton); // "Stopp" shows both sums
        QTEST(Edit(ControlNames::RiseTimeReadout)->text(), "readout");
        QTEST(Edit(ControlNames::FallTimeReadout)->text(), "readout");
    }

    // Every control the instructions name in quotes is there, under that
    // caption, in the window of the page's language.
    void pagesQuoteTheControls_data() { LanguageRows(); }
    void pagesQuoteTheControls() {
        QFETCH(QString, language);
        QCOMPARE(Speak(language), language);
        Create(false);
        QStringList captions;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            captions << b->text().trimmed();
        for (QLabel* l : window->findChildren<QLabel*>())
            captions << l->text().trimmed();
        static const QRegularExpression quoted(QStringLiteral("[„“]([^„“”]+)[“”]"));
        int quotes = 0;
        for (const QString& file : PageFiles()) {
            const QString page = Page(language, file);
            QVERIFY2(!page.isEmpty(), qPrintable(file));
            for (const auto& match : quoted.globalMatch(page)) {
                ++quotes;
                QVERIFY2(captions.contains(match.captured(1)),
                         qPrintable(QStringLiteral("%1 quotes \"%2\", which no control shows")
                                        .arg(file, match.captured(1))));
            }
        }
        QVERIFY(quotes >= 10);
    }

    // The symbols' subscripts in the prose are those of the drawn formulas
    // and force diagrams in the same language.
    void pagesUseTheFormulasSubscripts_data() { LanguageRows(); }
    void pagesUseTheFormulasSubscripts() {
        QFETCH(QString, language);
        QCOMPARE(Speak(language), language);
        QStringList drawn;
        for (const char* label : {"Steig", "Fall", "Öl", "K", "g", "el", "Reib", "Reib1", "Reib2"})
            drawn << QCoreApplication::translate("InfoPage", label);
        static const QRegularExpression sub(QStringLiteral("<sub>([^<]+)</sub>"));
        int subscripts = 0;
        for (const QString& file : PageFiles())
            for (const auto& match : sub.globalMatch(Page(language, file))) {
                ++subscripts;
                QVERIFY2(drawn.contains(match.captured(1)),
                         qPrintable(QStringLiteral("%1: subscript \"%2\" is not one of %3")
                                        .arg(file, match.captured(1), drawn.join(' '))));
            }
        QVERIFY(subscripts >= 20);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"

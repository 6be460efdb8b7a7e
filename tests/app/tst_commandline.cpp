/*
 * Checks the command line at two levels. The option and seed tests call ParseCommandLine directly
 * and compare the StartOptions it fills, and the message box help is built by a direct call too,
 * while the printed help, the version and the refusals are judged from the exit status and output
 * of the real executable, started through Run. Most slots take their cases from the matching _data
 * slot. The translation is state shared by the whole test process: QtSpeaks switches it to ask its
 * question and leaves German installed.
 */
#include <QProcess>
#include <QtTest>

#include "shell/CommandLine.h"
#include "shell/Language.h"
#include "window/MainWindow.h"

// The command line: what it starts the window with, and what it refuses.
class TestCommandLine : public QObject {
    Q_OBJECT

    // The program itself, without a display: whatever it prints and its exit
    // status come before any window could open.
    static QProcess* Run(const QStringList& arguments) {
        // The process has no parent, so the caller owns it; the tests put it in a unique_ptr at
        // once.
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both display variables must go, or the "no display" rows would open a window on a
        // developer's desktop. QT_QPA_PLATFORM goes too, since a test run with "offscreen" set
        // would hand that on to the program, which could then start without a display.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(QUINDEL_EXECUTABLE), arguments);
        // Blocks for up to 15 s, so that callers can read the exit status and the whole output
        // straight away.
        p->waitForFinished(15000);
        return p;
    }

    // Whether Qt's own translation of a language is installed where the
    // program looks for it (a build for another system may have none beside
    // its tests): Qt's words are then expected in that language.
    static bool QtSpeaks(const QString& language) {
        // The question can only be asked while the language is the installed one, so it is
        // switched first, and German is put back before returning, whatever the answer.
        InstallTranslation(*QCoreApplication::instance(), language);
        const bool found = QtTranslationInstalled();
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de"));
        // Qt's source texts are themselves English, so English words can be expected even where no
        // translation file is found.
        return found || language == QLatin1String("en");
    }

private slots:
    // The last three columns count only in rows with status -1; in rows that end with 0 or 2 they
    // are filled in but not compared. A zoom of 0.0 means "fit".
    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status"); // -1: the program starts
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QString>("language");
        QTest::newRow("nothing: fit") << QStringList{} << -1 << 0.0 << false << "";
        QTest::newRow("--zoom 1, as designed")
            << QStringList{"--zoom", "1"} << -1 << 1.0 << false << "";
        QTest::newRow("--zoom 1.5") << QStringList{"--zoom", "1.5"} << -1 << 1.5 << false << "";
        // Covers two things at once: the value joined by an equals sign, and the decimal comma,
        // which must give the same 1.5 as the row above.
        QTest::newRow("--zoom=1,5 as written in German")
            << QStringList{"--zoom=1,5"} << -1 << 1.5 << false << "";
        QTest::newRow("--zoom fit") << QStringList{"--zoom", "fit"} << -1 << 0.0 << false << "";
        // The lower limit belongs to the range: 0.5 is taken here, while 0.3 further down ends
        // with status 2.
        QTest::newRow("--zoom 0.5, the smallest")
            << QStringList{"--zoom", "0.5"} << -1 << 0.5 << false << "";
        QTest::newRow("--fullscreen --lang en")
            << QStringList{"--fullscreen", "--lang", "en"} << -1 << 0.0 << true << "en";
        // An option meant for Qt must neither be refused as unknown nor change the program's own
        // options.
        QTest::newRow("Qt's own -platform passes")
            << QStringList{"-platform", "offscreen"} << -1 << 0.0 << false << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << 1.0 << false << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << 1.0 << false << "";
        QTest::newRow("--zoom abc") << QStringList{"--zoom", "abc"} << 2 << 1.0 << false << "";
        QTest::newRow("--zoom 0") << QStringList{"--zoom", "0"} << 2 << 1.0 << false << "";
        QTest::newRow("--zoom -1") << QStringList{"--zoom", "-1"} << 2 << 1.0 << false << "";
        QTest::newRow("--zoom 0.3") << QStringList{"--zoom", "0.3"} << 2 << 1.0 << false << "";
        QTest::newRow("--zoom without a value") << QStringList{"--zoom"} << 2 << 1.0 << false << "";
        QTest::newRow("--lang fr") << QStringList{"--lang", "fr"} << 2 << 1.0 << false << "";
        QTest::newRow("an unknown option")
            << QStringList{"--frobnicate"} << 2 << 1.0 << false << "";
        QTest::newRow("an argument") << QStringList{"file.txt"} << 2 << 1.0 << false << "";
    }
    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        StartOptions options;
        // The list begins with a program name, as the arguments of a real start do, so the options
        // under test follow from the second entry on.
        const std::optional<int> exit =
            ParseCommandLine(QStringList{QStringLiteral("quindel")} + arguments, options);
        // No value means that the program should go on and start, which the table writes as -1;
        // otherwise the value is the exit status, such as 0 for --help and 2 for "--zoom abc".
        QCOMPARE(exit.value_or(-1), status);
        if (status < 0) {
            QTEST(options.zoom, "zoom");
            QTEST(options.fullScreen, "fullScreen");
            QTEST(options.language, "language");
        }
    }

    // --seed takes a whole number from 0 (any that fits 64 bits) and nothing
    // else; --teacher is a switch.
    void seedAndTeacher_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");   // -1: the program starts
        QTest::addColumn<QString>("seed"); // empty: none
        QTest::addColumn<bool>("teacher");
        QTest::newRow("neither") << QStringList{} << -1 << "" << false;
        QTest::newRow("--seed 42 --teacher")
            << QStringList{"--seed", "42", "--teacher"} << -1 << "42" << true;
        QTest::newRow("--seed=0") << QStringList{"--seed=0"} << -1 << "0" << false;
        // This is 2^64 - 1, the largest unsigned 64-bit number. The next row is one more and must
        // be refused, not wrapped round to 0.
        QTest::newRow("--seed, the largest") << QStringList{"--seed", "18446744073709551615"} << -1
                                             << "18446744073709551615" << false;
        QTest::newRow("--seed too large")
            << QStringList{"--seed", "18446744073709551616"} << 2 << "" << false;
        QTest::newRow("--seed -1") << QStringList{"--seed", "-1"} << 2 << "" << false;
        // A plus sign or a 0x prefix is refused although the value would be a whole number: only
        // plain decimal digits pass.
        QTest::newRow("--seed +1") << QStringList{"--seed", "+1"} << 2 << "" << false;
        QTest::newRow("--seed 1.5") << QStringList{"--seed", "1.5"} << 2 << "" << false;
        QTest::newRow("--seed 0x10") << QStringList{"--seed", "0x10"} << 2 << "" << false;
        QTest::newRow("--seed empty") << QStringList{"--seed="} << 2 << "" << false;
        QTest::newRow("--seed without a value") << QStringList{"--seed"} << 2 << "" << false;
    }
    void seedAndTeacher() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, seed);
        StartOptions options;
        const std::optional<int> exit =
            ParseCommandLine(QStringList{QStringLiteral("quindel")} + arguments, options);
        QCOMPARE(exit.value_or(-1), status);
        if (status < 0) {
            // The seed is optional, so it is compared as text: a missing seed gives an empty
            // string and a seed of 0 gives "0", which keeps the two apart.
            QCOMPARE(options.seed ? QString::number(*options.seed) : QString(), seed);
            QTEST(options.teacher, "teacher");
        }
    }

    // The help speaks the language throughout, Qt's own words included, with
    // its numbers and quotes, and names the zoom's limits and the languages
    // (each by its translation's name for itself).
    void helpAndVersionPrintAndEndWithZero_data() {
        // Qt's words have a column of their own because they can be demanded only where Qt's
        // translation is installed; the program's own words are expected regardless.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("qtWords"); // Qt's own
        QTest::newRow("de") << "de"
                            << QStringList{"von 0,5 bis 8", "„fit“", "--lang <de|en>",
                                           "de (Deutsch) oder en (English)"}
                            << QStringList{"Aufruf:", "Optionen:"};
        QTest::newRow("en") << "en"
                            << QStringList{"from 0.5 to 8", "'fit'", "--lang <de|en>",
                                           "de (Deutsch) or en (English)"}
                            << QStringList{"Usage:", "Options:"};
    }
    void helpAndVersionPrintAndEndWithZero() {
        QFETCH(QString, language);
        QFETCH(QStringList, words);
        QFETCH(QStringList, qtWords);
        if (QtSpeaks(language))
            words += qtWords;
        // --lang stands after --help here, so the help has to come out in the language asked for
        // even when that option follows it.
        std::unique_ptr<QProcess> help(
            Run({QStringLiteral("--help"), QStringLiteral("--lang"), language}));
        QCOMPARE(help->exitCode(), 0);
        const QString text = QString::fromLocal8Bit(help->readAllStandardOutput());
        for (const char* option :
             {"--help", "--version", "--zoom", "--fullscreen", "--lang", "--seed", "--teacher"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(word));
        // No language is given, as the version line is just the name and number; trimmed() takes
        // off the line end before the exact comparison.
        std::unique_ptr<QProcess> version(Run({QStringLiteral("--version")}));
        QCOMPARE(version->exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(version->readAllStandardOutput()).trimmed(),
                 QStringLiteral("quindel " QUINDEL_VERSION));
    }

    // In a message box the help has no columns to keep: each option's names
    // on a line, its description whole on the next, the hidden ones left out.
    void helpForMessageBoxKeepsDescriptionsWhole() {
        const QString longText = QStringLiteral(
            "Eine Beschreibung, die länger ist als eine Zeile einer Konsole von achtzig "
            "Zeichen, und die eine Konsole deshalb umbrechen würde.");
        // Qt's own options reach the program in a similar way; the flag alone must keep this one
        // out of the text.
        QCommandLineOption hidden(QStringLiteral("platform"), QString(), QStringLiteral("value"));
        hidden.setFlags(QCommandLineOption::HiddenFromHelp);
        const QString text = HelpForMessageBox(
            QStringLiteral("quindel.exe"), QStringLiteral("Die Beschreibung."),
            {QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Hilfe.")),
             QCommandLineOption(QStringLiteral("zoom"), longText, QStringLiteral("FAKTOR")),
             hidden});
        const QStringList lines = text.split(QLatin1Char('\n'));
        // This compares the whole first line of the list, not just its beginning, so the
        // description has to stand alone on it.
        QVERIFY(lines.startsWith(QStringLiteral("Die Beschreibung.")));
        QVERIFY(text.contains(QStringLiteral("quindel.exe")));
        const auto described = [&](const QString& names, const QString& description) {
            const qsizetype at = lines.indexOf(names);
            return at >= 0 && lines.value(at + 1) == description;
        };
        QVERIFY2(described(QStringLiteral("-h, --help"), QStringLiteral("Hilfe.")),
                 qPrintable(text));
        QVERIFY2(described(QStringLiteral("--zoom <FAKTOR>"), longText), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("platform")));
        // Two blanks in a row anywhere would be padding, which cannot line up in a message box's
        // proportional font.
        QVERIFY2(!text.contains(QStringLiteral("  ")), "no blanks lining up columns");
    }

    // Whatever it cannot use, the program says in one line of its language
    // and ends at once: with status 2 for the command line, with 1 where
    // there is no display to open the window on.
    void refusalsSayWhyInOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("qtSays"); // Qt's own words, in German after "--lang de"
        QTest::newRow("--zoom abc") << QStringList{"--zoom", "abc"} << 2 << ""
                                    << "";
        QTest::newRow("--zoom 0") << QStringList{"--zoom", "0"} << 2 << ""
                                  << "";
        QTest::newRow("--zoom -1") << QStringList{"--zoom", "-1"} << 2 << ""
                                   << "";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                        << "";
        QTest::newRow("de: --zoom 9")
            << QStringList{"--lang", "de", "--zoom", "9"} << 2
            << "--zoom erwartet eine Zahl von 0,5 bis 8 oder „fit“, nicht „9“"
            << "";
        QTest::newRow("en: --zoom 9") << QStringList{"--lang", "en", "--zoom", "9"} << 2
                                      << "--zoom takes a number from 0.5 to 8 or 'fit', not '9'"
                                      << "";
        // The last --lang cannot be used, yet the refusal must still come in English, the language
        // named before it.
        QTest::newRow("en: --lang fr, a language without a translation")
            << QStringList{"--lang", "en", "--lang", "fr"} << 2 << "--lang takes de or en, not 'fr'"
            << "";
        QTest::newRow("en: --seed abc") << QStringList{"--lang", "en", "--seed", "abc"} << 2
                                        << "--seed takes a whole number from 0, not 'abc'"
                                        << "";
        // The wording of this refusal is Qt's, so it goes in the last column and is checked only
        // if Qt speaks the language.
        QTest::newRow("de: unknown option")
            << QStringList{"--lang", "de", "--frobnicate"} << 2 << ""
            << "Unbekannte Option";
        QTest::newRow("de: --zoom without a value")
            << QStringList{"--lang", "de", "--zoom"} << 2 << ""
            << "fehlt der Wert";
        QTest::newRow("en: unknown option")
            << QStringList{"--lang", "en", "--frobnicate"} << 2 << ""
            << "Unknown option";
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD) || defined(Q_OS_NETBSD) || defined(Q_OS_OPENBSD)
        // Where the window would open on an X11 or Wayland desktop.
        QTest::newRow("de: no display")
            << QStringList{"--lang", "de"} << 1 << "weder DISPLAY noch WAYLAND_DISPLAY"
            << "";
        QTest::newRow("en: no display")
            << QStringList{"--lang", "en"} << 1 << "neither DISPLAY nor WAYLAND_DISPLAY"
            << "";
#endif
    }
    void refusalsSayWhyInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        QFETCH(QString, qtSays);
        std::unique_ptr<QProcess> p(Run(arguments));
        // Comes before the exit code, which means nothing after a crash.
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), status);
        const QString error = QString::fromLocal8Bit(p->readAllStandardError());
        // Exactly one line end, and that at the very end, means one complete line; a stray warning
        // from Qt on the same stream would fail here too.
        QVERIFY2(error.endsWith(QLatin1Char('\n')) && error.count(QLatin1Char('\n')) == 1,
                 qPrintable(error));
        QVERIFY(error.startsWith(QLatin1String("quindel: ")));
        QVERIFY2(error.contains(says), qPrintable(error));
        // The string put in front takes the place of the program name, so that the language is
        // worked out from the same arguments the program was given.
        if (QtSpeaks(LanguageAskedFor(QStringList{QString()} + arguments)))
            QVERIFY2(error.contains(qtSays), qPrintable(error));
        // A refusal goes to the error stream alone, so a script reading standard output gets
        // nothing.
        QVERIFY(p->readAllStandardOutput().isEmpty());
    }
};

// Creates the application object before any slot runs; QtSpeaks needs it, as it installs
// translations on QCoreApplication::instance(). The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

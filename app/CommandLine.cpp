/*
 * Turns the command line into StartOptions and answers help, version and mistakes on the spot.
 * ParseCommandLine declares the options, lets the parser read the arguments and then checks them
 * in a fixed order: parse errors, stray arguments, help, version and at last the start options. It
 * returns a code when there is nothing left to start and nullopt when the start should go on.
 * LanguageAskedFor scans the raw arguments without the parser and reports nothing, so the language
 * can be known before any translated text is built.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "Platform.h"

namespace {

// One line on standard error, in the form command-line programs use.
int Fail(const QString& message) {
    PrintForUser(stderr,
                 QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), message));
    // ParseCommandLine hands this on as its own result: 2 marks a bad command line, 0 an answered
    // request for help or version.
    return 2;
}

} // namespace

// The options are filled in step by step, so a bad --lang returns 2 with zoom and fullScreen
// already written. Use them only when the result is nullopt.
std::optional<int> ParseCommandLine(const QStringList& arguments, StartOptions& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Simulation des Öltröpfchenversuchs mit Steigen und Fallen."));
    // -zoom and -platform alike are single options, as Qt's own are.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Diese Hilfe anzeigen."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Die Version anzeigen."));
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        QCoreApplication::translate("CommandLine",
                                    "Mit dieser Vergrößerung des ganzen Fensters starten: eine "
                                    "Zahl ab 0.5 (so weit der Bildschirm reicht) oder \"fit\" "
                                    "für die größte, die passt."),
        QCoreApplication::translate("CommandLine", "FAKTOR"));
    const QCommandLineOption fullScreen(
        QStringLiteral("fullscreen"),
        QCoreApplication::translate("CommandLine", "Im Vollbild starten (F11 verlässt es)."));
    const QCommandLineOption language(
        QStringLiteral("lang"),
        QCoreApplication::translate("CommandLine",
                                    "Die Sprache: de (Deutsch) oder en (Englisch). Ohne diese "
                                    "Angabe gilt die Sprache des Desktops."),
        QStringLiteral("de|en"));
    for (const QCommandLineOption& o : {help, version, zoom, fullScreen, language})
        parser.addOption(o);
    // Qt's own options for every graphical program, which QApplication takes
    // from the command line itself; they are not listed.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "display", "geometry", "name", "style", "stylesheet",
          "session", "qmljsdebugger"}) {
        // The value name makes the option take an argument. Without it, the "offscreen" of
        // "-platform offscreen" would be left over as a positional argument and be rejected below.
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // These are plain switches. With a value name they would swallow the argument that follows
    // them.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    // parse() only records an error, whereas process() would print it and end the program itself.
    // Errors come before help, so "--help --nonsense" fails with 2.
    if (!parser.parse(arguments))
        return Fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Fail(QCoreApplication::translate("CommandLine", "unerwartetes Argument „%1“")
                        .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        PrintForUser(stdout, text);
        return 0;
    }
    if (parser.isSet(version)) {
        PrintForUser(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                           QCoreApplication::applicationVersion()));
        return 0;
    }
    if (parser.isSet(zoom)) {
        // 1.5 or, as written in German, 1,5.
        const QString value =
            parser.value(zoom).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        bool number = false;
        const double factor = value.toDouble(&number);
        if (value.compare(QStringLiteral("fit"), Qt::CaseInsensitive) == 0)
            options.zoom = 0;
        else if (!number || !(factor >= 0.5 && factor <= 8))
            return Fail(
                QCoreApplication::translate(
                    "CommandLine", "--zoom erwartet eine Zahl von 0.5 bis 8 oder „fit“, nicht „%1“")
                    .arg(value));
        else
            options.zoom = factor;
    }
    // Set on every successful pass, while zoom and language keep their earlier values when their
    // options are absent.
    options.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(language)) {
        // "DE" is accepted as "de"; the error message quotes the value as it was typed.
        const QString value = parser.value(language).trimmed().toLower();
        if (value != QLatin1String("de") && value != QLatin1String("en"))
            return Fail(
                QCoreApplication::translate("CommandLine", "--lang erwartet de oder en, nicht „%1“")
                    .arg(parser.value(language)));
        options.language = value;
    }
    return std::nullopt;
}

// Returns the first de or en given with the option, in either spelling and with one dash or two. A
// wrong value is passed over here, as ParseCommandLine reports it. An empty result suits
// InstallTranslation, which then goes by the desktop.
QString LanguageAskedFor(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        if ((a == QLatin1String("--lang") || a == QLatin1String("-lang")) &&
            i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (a.startsWith(QLatin1String("--lang=")) || a.startsWith(QLatin1String("-lang=")))
            value = a.section(QLatin1Char('='), 1);
        // Still empty for an argument that is not the option, so the test below lets it pass.
        value = value.trimmed().toLower();
        if (value == QLatin1String("de") || value == QLatin1String("en"))
            return value;
    }
    return QString();
}

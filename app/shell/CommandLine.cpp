#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "shell/Language.h"
#include "shell/Platform.h"
#include "zoom/ZoomLimits.h"

namespace {

// A number as the language of the help writes it (0,5 in German).
QString Number(double value) {
    return SpokenLocale().toString(value);
}

// The choices of a list, as the language of the help joins them: "a, b or c".
QString OneOf(QStringList choices) {
    const QString last = choices.takeLast();
    if (choices.isEmpty())
        return last;
    //: Joins the last of several choices to those before it (%1, a list
    //: separated by commas) and %2 the last.
    return QCoreApplication::translate("CommandLine", "%1 oder %2")
        .arg(choices.join(QStringLiteral(", ")), last);
}

// One line on standard error, in the form command-line programs use; returns
// the exit status.
int Fail(const QString& message, int status = 2) {
    PrintForUser(stderr,
                 QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), message));
    return status;
}

} // namespace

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
        //: Help of --zoom; %1 and %2 are the smallest and the largest zoom,
        //: written with the language's decimal sign. Quote "fit" as the
        //: language's messages quote.
        QCoreApplication::translate(
            "CommandLine",
            "Mit dieser Vergrößerung starten: eine Zahl von %1 bis %2 (1 ist die entworfene "
            "Größe; nie größer, als das Fenster fasst) oder „fit“, die größte, die ins Fenster "
            "passt, auch nach jeder Größenänderung. Ohne diese Angabe gilt „fit“.")
            .arg(Number(ZoomLimits::MinZoom), Number(ZoomLimits::MaxZoom)),
        QCoreApplication::translate("CommandLine", "FAKTOR"));
    const QCommandLineOption fullScreen(
        QStringLiteral("fullscreen"),
        QCoreApplication::translate("CommandLine", "Im Vollbild starten (F11 verlässt es)."));
    // Every language the program has a translation for, each with its own
    // name for itself.
    const QStringList languages = AvailableLanguages();
    QStringList named;
    for (const QString& code : languages)
        named << QStringLiteral("%1 (%2)").arg(code, LanguageOwnName(code));
    const QCommandLineOption language(
        QStringLiteral("lang"),
        //: Help of --lang; %1 lists the languages, each with its name for
        //: itself, e.g. "de (Deutsch) or en (English)".
        QCoreApplication::translate("CommandLine", "Die Sprache: %1. Ohne diese Angabe gilt die "
                                                   "Sprache des Desktops.")
            .arg(OneOf(named)),
        languages.join(QLatin1Char('|')));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QCoreApplication::translate(
            "CommandLine", "Die Tröpfchen jedes Sprühens aus dieser Zahl (eine ganze Zahl ab 0): "
                           "gleiche Radien, Ladungen, Orte und Reihenfolge auf jedem Rechner und "
                           "bei jedem Start."),
        QStringLiteral("N"));
    const QCommandLineOption teacher(
        QStringLiteral("teacher"),
        QCoreApplication::translate(
            "CommandLine", "Für die Lehrkraft: die Messwerte zeigen für das markierte Tröpfchen "
                           "seine wahre Ladungszahl n, seine Ladung n·e und seinen Radius; die "
                           "Klassenauswertung öffnet sich (Strg+K)."));
    const QList<QCommandLineOption> listed = {help,     version, zoom,   fullScreen,
                                              language, seed,    teacher};
    parser.addOptions(listed);
    // Qt's own options for every graphical program, which QApplication takes
    // from the command line itself; they are not listed.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "display", "geometry", "name", "style", "stylesheet",
          "session", "qmljsdebugger"}) {
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    if (!parser.parse(arguments))
        return Fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Fail(QCoreApplication::translate("CommandLine", "unerwartetes Argument „%1“")
                        .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        PrintForUser(stdout, text,
                     HelpForMessageBox(QFileInfo(arguments.value(0)).fileName(),
                                       parser.applicationDescription(), listed));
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
            options.zoom = ZoomLimits::FitToWindow;
        else if (!number || !(factor >= ZoomLimits::MinZoom && factor <= ZoomLimits::MaxZoom))
            return Fail(
                //: %1 and %2 are the smallest and the largest zoom, %3 what was given.
                QCoreApplication::translate(
                    "CommandLine", "--zoom erwartet eine Zahl von %1 bis %2 oder „fit“, nicht „%3“")
                    .arg(Number(ZoomLimits::MinZoom), Number(ZoomLimits::MaxZoom),
                         parser.value(zoom)));
        else
            options.zoom = factor;
    }
    options.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(language)) {
        const QString value = parser.value(language).trimmed().toLower();
        if (!languages.contains(value))
            return Fail(
                //: %1 lists the languages ("de or en"), %2 is what was given.
                QCoreApplication::translate("CommandLine", "--lang erwartet %1, nicht „%2“")
                    .arg(OneOf(languages), parser.value(language)));
        options.language = value;
    }
    if (parser.isSet(seed)) {
        bool number = false;
        const QString value = parser.value(seed).trimmed();
        const qulonglong n = value.toULongLong(&number);
        // Decimal digits only: no sign, no blanks inside.
        for (const QChar c : value)
            number = number && c.isDigit() && c.unicode() < 128;
        if (!number)
            return Fail(QCoreApplication::translate(
                            "CommandLine", "--seed erwartet eine ganze Zahl ab 0, nicht „%1“")
                            .arg(parser.value(seed)));
        options.seed = n;
    }
    options.teacher = parser.isSet(teacher);
    return std::nullopt;
}

QString HelpForMessageBox(const QString& program, const QString& description,
                          const QList<QCommandLineOption>& options) {
    // Qt's own words of its help, translated by Qt's translation (the
    // context is a variable so that they are not taken into ours).
    const char* const qt = "QCommandLineParser";
    QString text =
        description + QStringLiteral("\n\n") +
        QCoreApplication::translate(qt, "Usage: %1")
            .arg(program + QLatin1Char(' ') + QCoreApplication::translate(qt, "[options]")) +
        QStringLiteral("\n\n") + QCoreApplication::translate(qt, "Options:");
    for (const QCommandLineOption& option : options) {
        if (option.flags() & QCommandLineOption::HiddenFromHelp)
            continue;
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString line = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            line += QStringLiteral(" <%1>").arg(option.valueName());
        // A paragraph of its own, which the box wraps to its width.
        text += QStringLiteral("\n\n") + line + QLatin1Char('\n') + option.description();
    }
    return text;
}

QString LanguageAskedFor(const QStringList& arguments) {
    const QStringList languages = AvailableLanguages();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        if ((a == QLatin1String("--lang") || a == QLatin1String("-lang")) &&
            i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (a.startsWith(QLatin1String("--lang=")) || a.startsWith(QLatin1String("-lang=")))
            value = a.section(QLatin1Char('='), 1);
        value = value.trimmed().toLower();
        if (languages.contains(value))
            return value;
    }
    return QString();
}

std::optional<int> RefuseWithoutDisplay(const QStringList& arguments) {
#if (defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)) || defined(Q_OS_FREEBSD) ||                    \
    defined(Q_OS_NETBSD) || defined(Q_OS_OPENBSD)
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return std::nullopt;
    for (const QString& a : arguments)
        if (a == QLatin1String("-platform") || a == QLatin1String("--platform") ||
            a.startsWith(QLatin1String("-platform=")) || a.startsWith(QLatin1String("--platform=")))
            return std::nullopt;
    return Fail(
        //: Why the program ends at once when started without a desktop.
        QCoreApplication::translate(
            "CommandLine", "keine grafische Oberfläche, auf der sich das Fenster öffnen ließe "
                           "(weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)"),
        1);
#else
    Q_UNUSED(arguments);
    return std::nullopt;
#endif
}

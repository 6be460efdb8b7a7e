#include <QApplication>
#include <QStandardPaths>

#include "CommandLine.h"
#include "Language.h"
#include "MainWindow.h"
#include "Platform.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("quindel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUINDEL_VERSION));
    StartOptions options;
    {
        // The command line is read before any window or display is needed.
        QCoreApplication reading(argc, argv);
        // Its help and messages speak the language asked for, or the desktop's.
        InstallTranslation(reading, LanguageAskedFor(reading.arguments()));
        if (const std::optional<int> status = ParseCommandLine(reading.arguments(), options))
            return *status;
        if (const std::optional<int> status = RefuseWithoutDisplay(reading.arguments()))
            return *status;
    }
    QApplication app(argc, argv);
    InstallTranslation(app, options.language);
    // The icon and desktop entry installed with the program carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.quindelversuch.Quindel"));
    if (const QIcon icon = ApplicationIcon(); !icon.isNull())
        QApplication::setWindowIcon(icon);
    MainWindow window;
    window.RequestZoom(options.zoom);
    if (options.seed)
        window.SeedRandom(*options.seed);
    window.SetTeacher(options.teacher);
    window.KeepLogIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (options.fullScreen)
        window.ToggleFullScreen();
    else
        window.showMaximized();
    return app.exec();
}

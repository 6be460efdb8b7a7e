#include <QApplication>
#include <QStandardPaths>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif
#include <future>

#include "Fonts.h"
#include "shell/CommandLine.h"
#include "shell/Language.h"
#include "shell/Platform.h"
#include "window/MainWindow.h"
#ifdef Q_OS_WASM
#include "shell/Page.h"
#endif

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("quindel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUINDEL_VERSION));
    StartOptions options;
    {
        // The command line is read before any window or display is needed.
        QCoreApplication reading(argc, argv);
#ifdef Q_OS_WASM
        // In the browser the page's address carries the options.
        const QStringList arguments = Page::Arguments(QCoreApplication::applicationName());
#else
        const QStringList arguments = reading.arguments();
#endif
        // Its help and messages speak the language asked for, or the desktop's.
        InstallTranslation(reading, LanguageAskedFor(arguments));
        if (const std::optional<int> status = ParseCommandLine(arguments, options))
            return *status;
        if (const std::optional<int> status = RefuseWithoutDisplay(arguments))
            return *status;
    }
    QApplication app(argc, argv);
#if QT_CONFIG(thread)
    // Qt's raster engine hands the parts of every large fill and blend to its
    // global thread pool, one thread a core, and waits for them. At this
    // window's sizes the parts are a fraction of a millisecond's work, less
    // than waking a dozen threads costs: one pool thread takes them in turn.
    // The first frame comes about 2 ms sooner; the loop's processor use is
    // the same.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
    const std::future<void> fontsListed = ListFontsAside();
    const std::future<void> busConnected = ConnectSessionBusAside();
    InstallTranslation(app, options.language);
#ifdef Q_OS_WASM
    Page::Prepare();
#endif
    // The icon and desktop entry installed with the program carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.quindelversuch.Quindel"));
#ifdef Q_OS_WASM
    constexpr MainWindow::StartShape shape = MainWindow::StartShape::FullScreen;
#else
    const MainWindow::StartShape shape =
        options.fullScreen ? MainWindow::StartShape::FullScreen : MainWindow::StartShape::Maximized;
#endif
    MainWindow window(shape, options.zoom);
    if (options.seed)
        window.SeedRandom(*options.seed);
    window.SetTeacher(options.teacher);
#ifdef Q_OS_WASM
    // The window fills the page, which the browser sizes; the browser's full
    // screen needs a user's gesture (F11 or the page's button).
    Page::Attach(window);
    window.showFullScreen();
#endif
    // The window is shown (on the desktop it showed itself, maximized or in
    // full screen). Its icon for the desktop's task bar, and the log kept on
    // the disk, come right after its first frame: the window manager reads
    // the icon as it maps the window, and the first frame waited for that.
    // The log keeps the rows measured before it too.
    window.AfterFirstFrame([] {
        if (const QIcon icon = ApplicationIcon(); !icon.isNull())
            QApplication::setWindowIcon(icon);
    });
#ifndef Q_OS_WASM
    window.AfterFirstFrame([&window] {
        window.KeepLogIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    });
#endif
    // The teacher's class results open beside the experiment.
    if (options.teacher)
        window.OpenClassResults();
    return app.exec();
}

// Linked into both start-up programs (the real main.cpp and the minimal
// window): reports when the first frame of the first window has reached the
// window system.
//
// "First frame" is the first paint of a top-level widget; Qt paints the whole
// window into its backing store and flushes it in the same event, so a 0-ms
// timer started from that paint runs right after the flush.
//
// On the desktop the time is CLOCK_MONOTONIC in nanoseconds, which the
// launcher (bench_startup) compares with the moment it started the process.
// It is written as "first-frame <ns>\n" to the file descriptor in
// QUINDEL_BENCH_FD; QUINDEL_BENCH_QUIT_MS (default 300) later the program
// quits, so the launcher's wait4() sees the peak resident memory of start-up
// and the first moments after it.
//
// In the browser the window reaches the canvas in an animation frame: Qt's
// compositor delivers the first expose there, the window paints at once and
// the compositor draws it into the canvas before the frame's callback
// returns, so the timer runs after the drawing. It sets the page's
// performance mark "quindel-first-frame", whose start time counts from the
// start of the navigation (bench/web_bench.py reads it), and the program
// goes on running: a page has no process whose end anyone waits for.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#ifdef Q_OS_WASM
#include <emscripten/val.h>
#include <string>
#else
#include <cstdio>
#include <ctime>
#include <unistd.h>
#endif

namespace {

class FirstFrameProbe : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow()) {
            seen_ = true;
            QTimer::singleShot(0, [] { Report(); });
        }
        return false;
    }

private:
#ifdef Q_OS_WASM
    static void Report() {
        emscripten::val::global("performance")
            .call<void>("mark", std::string("quindel-first-frame"));
    }
#else
    static void Report() {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const long long ns = static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
        const int fd = qEnvironmentVariableIntValue("QUINDEL_BENCH_FD");
        char line[64];
        const int n = std::snprintf(line, sizeof line, "first-frame %lld\n", ns);
        if (fd > 0) {
            if (write(fd, line, static_cast<size_t>(n)) < 0)
                std::perror("first-frame");
            close(fd);
        } else {
            std::fputs(line, stdout);
            std::fflush(stdout);
        }
        bool ok = false;
        const int quitMs = qEnvironmentVariableIntValue("QUINDEL_BENCH_QUIT_MS", &ok);
        QTimer::singleShot(ok ? quitMs : 300, qApp, &QCoreApplication::quit);
    }
#endif

    bool seen_ = false;
};

void InstallProbe() {
    qApp->installEventFilter(new FirstFrameProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

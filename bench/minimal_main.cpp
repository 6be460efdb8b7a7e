// The reference for start-up time and memory: the smallest Qt Widgets
// program with a window of the main window's size (1168 x 1256, shown
// maximized as the program shows its window, in the browser filling the page
// as the program does there). Built with the same probe.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1168, 1256);
#ifdef Q_OS_WASM
    window.showFullScreen();
#else
    window.showMaximized();
#endif
    return app.exec();
}

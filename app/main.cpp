#include <QApplication>
#include <QIcon>

#include "MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The icon and desktop entry installed with the program carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.quindelversuch.Quindel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/de.quindelversuch.Quindel.svg")));
    MainWindow window;
    window.showMaximized();
    return app.exec();
}

#include <QApplication>
#include <QIcon>

#include "Unit1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The icon and desktop entry installed with the program carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.quindelversuch.Quindel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/de.quindelversuch.Quindel.svg")));
    TForm1 form;
    form.showMaximized();
    return app.exec();
}

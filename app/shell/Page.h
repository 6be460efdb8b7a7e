#pragma once

#include <QString>
#include <QStringList>

class MainWindow;

// The web page the program runs in, in the browser build (Qt for
// WebAssembly). The page (web/index.html) has the canvas Qt draws into, a
// place for messages in place of the program, and a full-screen button for
// touch screens; these functions speak to it.
namespace Page {

// The page address's query as the command line it stands for, the program's
// name first: "?lang=en&seed=3&teacher" gives "--lang=en --seed=3 --teacher".
// A key without a value is an option without one.
QStringList Arguments(const QString& program);

// Shows `text` on the page in place of the program (the help, or why the
// address's options cannot be used). Text shown before stays above it.
void ShowMessage(const QString& text);

// Makes the page ready for the window before it is created: the fonts the
// desktop uses, carried inside (the browser build has no system fonts), and
// the page's own texts in the program's language.
void Prepare();

// Ties the window to the page: the browser asks before the page is left
// while the log holds rows neither copied nor saved, and the page keeps those
// rows in the browser's storage; rows that a page which is gone left there
// are offered back. Once the window has closed ("Ende"), the page says that
// the program has ended and how to start it again (a browser tab cannot close
// itself).
void Attach(MainWindow& window);

// The browser's full screen for the page (F11 in the program, or the page's
// button), or back.
void ToggleFullScreen();

} // namespace Page

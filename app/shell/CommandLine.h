#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// What the program is started with: a zoom, full screen, a language, the
// droplets' seed, the teacher's log.
struct StartOptions {
    double zoom = 0; // ZoomLimits::FitToWindow (0, "fit", the default) or a factor
    bool fullScreen = false;
    QString language; // "de", "en", or empty: the desktop's language
    // Seeds the droplet generator, so every spray repeats on every computer.
    std::optional<std::uint64_t> seed;
    bool teacher = false; // the log shows the marked droplet's truth; the class results open
};

// Reads the command line (the program's name first). Returns the exit status
// when the program is to end at once: 0 after printing the help (--help) or
// the version (--version) on standard output, 2 after printing a one-line
// message on standard error for anything it cannot use. Otherwise fills
// `options` and returns nothing. Needs a QCoreApplication, no display.
std::optional<int> ParseCommandLine(const QStringList& arguments, StartOptions& options);

// The help for a message box, where no console shows it (a Windows program
// started from the desktop): a paragraph per option, its names on one line
// and its description unbroken below, for the box's proportional font to
// wrap. `program` names the executable, `options` are the options in the
// order the help lists them (those hidden from the help are left out).
QString HelpForMessageBox(const QString& program, const QString& description,
                          const QList<QCommandLineOption>& options);

// The language the command line asks for (--lang and a language the program
// speaks), if any, so that the help and the messages can speak it before the
// command line is read.
QString LanguageAskedFor(const QStringList& arguments);

// Where Qt would open the window on an X11 or Wayland desktop (Linux and the
// BSDs) and there is none - neither DISPLAY nor WAYLAND_DISPLAY set, and no
// platform chosen with QT_QPA_PLATFORM or -platform - prints one line saying
// so on standard error and returns the exit status 1 (Qt itself would abort
// with a core dump). Otherwise returns nothing. The line speaks the language
// of the QCoreApplication that reads the command line.
std::optional<int> RefuseWithoutDisplay(const QStringList& arguments);

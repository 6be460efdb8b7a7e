#pragma once

#include <QIcon>
#include <QString>
#include <cstdio>
#include <future>

// What differs between the desktops the program runs on, kept in one place.

// Raises the resolution of the system's timers while the droplets move.
//
// The loop keeps its steady pace with one timer that calls it a frame at a
// time, when the next passes are due. Windows lets timers expire only on its
// clock tick, 15.6 ms unless a program asks for a finer one; a 25 ms wait
// would then last 31 ms, and the frames would follow each other unevenly.
// While at least one scope is open the tick is 1 ms; it returns to the
// default when the last one closes (the window holds one while its loop's
// timer runs), because a fine tick costs the whole machine power. Other
// systems' timers are fine already.
class FineTimerScope {
public:
    FineTimerScope();
    ~FineTimerScope();
    FineTimerScope(const FineTimerScope&) = delete;
    FineTimerScope& operator=(const FineTimerScope&) = delete;

    // Scopes open now.
    static int OpenScopes();
    // Whether this system's timer resolution is raised now.
    static bool Raised();
};

// Connects to the desktop's session bus on a worker thread, right after the
// application object is made. The accessibility bridge, through which screen
// readers reach the window, connects to that bus as the window is first
// shown, and the show waits for it: a few milliseconds, more where the bus
// has to be found first. Qt keeps one connection to the bus per program, so
// the bridge then finds it made. Keep the future until the window is shown.
// Where there is no such bus (Windows, the browser) it does nothing.
std::future<void> ConnectSessionBusAside();

// The icon of every window of the program. On Windows the executable carries
// the icon as a resource and Qt gives it to every window, so this is empty
// there.
QIcon ApplicationIcon();

// Writes text for the user (help, version, a refusal) to standard output or
// standard error. A Windows program has no console of its own: started from
// a command prompt it writes into that prompt's console, and started from
// the desktop it shows the text in a message box. Output sent to a file or a
// pipe goes there on every system. A message box shows `textForBox` instead
// where one is given: text laid out in columns for a console's fixed-width
// font comes apart in the box's proportional one.
void PrintForUser(std::FILE* stream, const QString& text, const QString& textForBox = QString());

// The list separator of the system's regional settings, which spreadsheets
// use between the fields of a CSV file they open. Windows has it as a setting
// of its own; elsewhere it follows the decimal sign `decimal`: semicolons
// with a decimal comma, commas with a decimal point.
QChar SystemListSeparator(const QString& decimal);

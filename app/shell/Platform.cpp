/*
 * Hides platform differences behind a few functions, choosing the variant mostly at compile time.
 * The timer scopes share a count and a flag, so nested scopes change the system timer once, on the
 * first opening and the last closing. The other functions keep no state here: they route text to a
 * console, stream, page or message box, start the bus connection, build the icon and pick a list
 * separator.
 */
#include "shell/Platform.h"

#include "shell/ProgramName.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <string>

#ifdef Q_OS_WASM
#include "shell/Page.h"
#endif
#ifdef QUINDEL_SESSION_BUS
#include <QDBusConnection>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h: timeBeginPeriod and timeEndPeriod.
#include <timeapi.h>
#endif

namespace {
int openScopes = 0;
// True only if the period request succeeded, so that timeEndPeriod is called just for a request it
// matches.
bool raised = false;
#ifdef Q_OS_WIN
constexpr UINT FineTimerPeriodMs = 1;
#endif
} // namespace

FineTimerScope::FineTimerScope() {
    if (openScopes++ > 0)
        return;
#ifdef Q_OS_WIN
    raised = timeBeginPeriod(FineTimerPeriodMs) == TIMERR_NOERROR;
#endif
}

FineTimerScope::~FineTimerScope() {
    // With two scopes open, the first to close leaves 1 and returns; the second reaches 0 and ends
    // the period.
    if (--openScopes > 0)
        return;
#ifdef Q_OS_WIN
    if (raised)
        timeEndPeriod(FineTimerPeriodMs);
#endif
    raised = false;
}

int FineTimerScope::OpenScopes() {
    return openScopes;
}

bool FineTimerScope::Raised() {
    return raised;
}

void PrintForUser(std::FILE* stream, const QString& text, const QString& textForBox) {
#ifdef Q_OS_WASM
    // A page has no console a user reads: the text stands on the page.
    Q_UNUSED(stream);
    Page::ShowMessage(text);
    return;
#endif
#ifdef Q_OS_WIN
    const HANDLE standard = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // No usable standard handle means the output was not redirected; a file or pipe skips this
    // block and gets the bytes written at the end.
    if (standard == nullptr || standard == INVALID_HANDLE_VALUE) {
        const std::wstring wide = text.toStdWString();
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            // The parent's console is opened by name, since the handle fetched above was unusable.
            const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr);
            if (console != INVALID_HANDLE_VALUE) {
                DWORD written = 0;
                WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written,
                              nullptr);
                CloseHandle(console);
            }
            FreeConsole();
        } else {
            const std::wstring title = ProgramName().toStdWString();
            const std::wstring shown = textForBox.isEmpty() ? wide : textForBox.toStdWString();
            MessageBoxW(nullptr, shown.c_str(), title.c_str(),
                        MB_OK | (stream == stderr ? MB_ICONWARNING : MB_ICONINFORMATION));
        }
        return;
    }
#endif
#ifndef Q_OS_WIN
    Q_UNUSED(textForBox);
#endif
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

std::future<void> ConnectSessionBusAside() {
#ifdef QUINDEL_SESSION_BUS
    // The future of std::async waits in its destructor, so a caller that drops it at once would
    // block until the connection is made.
    return std::async(std::launch::async, [] { static_cast<void>(QDBusConnection::sessionBus()); });
#else
    // This future has no shared state: check valid() before waiting on it.
    return {};
#endif
}

QIcon ApplicationIcon() {
#ifdef Q_OS_WIN
    return {};
#else
    // The icon drawn at build time at each size the window manager is handed.
    // Read as PNG and nothing else: a reader that may detect the format loads
    // every image format plugin to ask it first.
    const QDir folder(QStringLiteral(":/icons/window"));
    QIcon icon;
    for (const QString& png : folder.entryList(QDir::Files)) {
        QImageReader reader(folder.filePath(png), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
#endif
}

QChar SystemListSeparator(const QString& decimal) {
    const QChar fallback = decimal == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
#ifdef Q_OS_WIN
    wchar_t list[4] = {};
    // The returned length counts the terminating null, so 2 means exactly one character; a longer
    // separator or a failure (0) takes the fallback.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SLIST, list, 4) == 2) {
        const QChar separator(static_cast<char16_t>(list[0]));
        // One that clashes with the decimal sign would split every number.
        if (separator != decimal && !separator.isSpace())
            return separator;
    }
#endif
    return fallback;
}

/*
 * Counts nested scopes so that the outermost one asks Windows for the finer timer period and its
 * end gives it back; on other platforms only the count has an effect.
 */
#include "Platform.h"

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h: timeBeginPeriod and timeEndPeriod.
#include <timeapi.h>
#endif

namespace {
int openScopes = 0;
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
    if (--openScopes > 0)
        return;
#ifdef Q_OS_WIN
    // A period may be ended only if its request succeeded: the two calls must pair up.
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

QIcon ApplicationIcon() {
#ifdef Q_OS_WIN
    return {};
#else
    return QIcon(QStringLiteral(":/icons/de.quindelversuch.Quindel.svg"));
#endif
}

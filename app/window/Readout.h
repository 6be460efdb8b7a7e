#pragma once

#include <QString>

#include "Real.h"

// A stopwatch time for the readouts: fixed notation rounded half up to two
// decimals and to at most six significant digits, always two decimals, a
// leading 0 below one second, no thousands separator, the given decimal
// separator, then "s" (12.5 -> "12,50s" with ","). Rounding works on the
// decimal digits the value's type holds faithfully (18 for the x87 long
// double, 15 for double), so a time that prints as ...5 rounds up: 2.675 is
// stored just below 2.675 in either type and still shows 2,68s. The
// stopwatch sums are Real, which is either type (Real.h).
QString FormatStopwatch(long double seconds, const QString& decimalSeparator);
QString FormatStopwatch(double seconds, const QString& decimalSeparator);
// The same without the unit (12.5 -> "12,50"): the measurement log keeps the
// times as the readouts show them.
QString FormatStopwatchNumber(long double seconds, const QString& decimalSeparator);
QString FormatStopwatchNumber(double seconds, const QString& decimalSeparator);

// A voltage in the shortest general decimal form (95 -> "95").
QString FormatVoltage(Real volts, const QString& decimalSeparator);

// The readouts hold blanks rather than nothing, as many as the form put
// there: 13 in a time readout while a phase is timed, 11 in the readouts and
// counters after "Reset".
inline const QString BlankWhileTiming(13, QLatin1Char(' '));
inline const QString BlankAfterReset(11, QLatin1Char(' '));

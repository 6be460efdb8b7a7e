#pragma once

#include <QString>

// A stopwatch time for the readouts: fixed notation rounded half up to two
// decimals and to at most six significant digits, always two decimals, a
// leading 0 below one second, no thousands separator, the given decimal
// separator, then "s" (12.5 -> "12,50s" with ","). Rounding works on the
// decimal digits of the value, so a time that prints as ...5 rounds up.
QString FormatStopwatch(long double seconds, const QString& decimalSeparator);

// A voltage in the shortest general decimal form (95 -> "95").
QString FormatVoltage(long double volts, const QString& decimalSeparator);

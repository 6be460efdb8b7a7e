/*
 * Turns stopwatch times and voltages into the text the readouts show. The stopwatch functions all
 * end in one routine that prints the value as decimal digits, rounds those as text and carries the
 * result as a count of hundredths until it is split at the separator. Voltages go through
 * QString's own conversion instead. Nothing is kept between calls.
 */
#include "window/Readout.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The readout's number for `seconds`, rounded on its first `significant`
// decimal digits.
QString StopwatchNumber(long double seconds, int significant, const QString& decimalSeparator) {
    std::string hundredths = "0"; // the rounded value times 100, as decimal digits
    bool negative = false;
    // Zero, infinities and NaN skip the digit work and come out as 0,00.
    if (std::isfinite(seconds) && seconds != 0) {
        negative = seconds < 0;
        // The value's significant decimal digits, d.ddd...e+x.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, std::fabs(seconds));
        std::string digits;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                digits += *p;
        int intDigits = (*p == 'e' ? std::atoi(p + 1) : 0) + 1; // digits before the point
        // Keep at most six significant digits and at most two decimals.
        const int keep = std::min(6, intDigits + 2);
        // Below 0.001 keep is negative and the value stays 0. At keep 0 the first digit alone
        // decides: 0.005 rounds up to 0,01, 0.004 down to 0,00.
        if (keep >= 0) {
            const bool up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
            digits.resize(keep);
            if (up) {
                int i = keep - 1;
                for (; i >= 0 && digits[i] == '9'; --i)
                    digits[i] = '0';
                if (i >= 0) {
                    ++digits[i];
                } else {
                    // The carry ran through every kept digit: 9.995 keeps 999, turns to 000, then
                    // 1000 with two digits before the point, so 10,00.
                    digits.insert(digits.begin(), '1');
                    ++intDigits;
                }
            }
            // value * 100 = digits * 10^(intDigits + 2 - digits.size()); the exponent is >= 0.
            if (!digits.empty())
                hundredths = digits + std::string(intDigits + 2 - digits.size(), '0');
        }
    }
    const auto first = hundredths.find_first_not_of('0');
    hundredths = first == std::string::npos ? "0" : hundredths.substr(first);
    if (hundredths == "0")
        negative = false; // never "-0,00"
    // Pads to one whole digit and two decimals: 1 becomes 001, shown as 0,01.
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');
    const std::string whole = hundredths.substr(0, hundredths.size() - 2);
    const std::string fraction = hundredths.substr(hundredths.size() - 2);
    return (negative ? QStringLiteral("-") : QString()) + QString::fromStdString(whole) +
           decimalSeparator + QString::fromStdString(fraction);
}

QString WithUnit(const QString& number) {
    //: Unit of the stopwatch readouts, right after the number (12,50s).
    return number + QCoreApplication::translate("Readout", "s");
}

} // namespace

QString FormatStopwatchNumber(long double seconds, const QString& decimalSeparator) {
    return StopwatchNumber(seconds, std::numeric_limits<long double>::digits10, decimalSeparator);
}

// Must not forward to the long double overload: where that holds 18 digits, a double 2.675 would
// print as 2.67499... and round down to 2,67.
QString FormatStopwatchNumber(double seconds, const QString& decimalSeparator) {
    return StopwatchNumber(seconds, std::numeric_limits<double>::digits10, decimalSeparator);
}

QString FormatStopwatch(long double seconds, const QString& decimalSeparator) {
    return WithUnit(FormatStopwatchNumber(seconds, decimalSeparator));
}

QString FormatStopwatch(double seconds, const QString& decimalSeparator) {
    return WithUnit(FormatStopwatchNumber(seconds, decimalSeparator));
}

QString FormatVoltage(Real volts, const QString& decimalSeparator) {
    // The finite and size checks keep the cast within long long's range; infinity equals its own
    // trunc.
    if (std::isfinite(volts) && volts == std::trunc(volts) && std::fabs(volts) < 1e15)
        return QString::number(static_cast<long long>(volts));
    // QString::number writes a point whatever the locale, so the separator is put in afterwards:
    // 97.5 becomes 97,5.
    QString text = QString::number(static_cast<double>(volts), 'g', 15);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

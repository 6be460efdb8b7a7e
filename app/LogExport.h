#pragma once

#include <QString>
#include <vector>

class MeasurementLog;

// The measurement log for spreadsheets: a header line in the language of the
// user interface, then the rows; numbers without units, their decimal
// separator the one given; the time of day as hh:mm:ss.

// Tab-separated lines for the clipboard, which spreadsheets paste into cells
// and read as numbers in the desktop's locale. No rows: all of them.
QString TabSeparated(const MeasurementLog& log, std::vector<int> rows,
                     const QString& decimalSeparator);

// How a CSV file separates fields and writes decimals.
struct CsvDialect {
    QChar fieldSeparator;
    QString decimalSeparator;
};
// German: semicolons and decimal commas; other languages: commas and points.
CsvDialect CsvDialectFor(const QString& language);
// Every row as CSV text; fields that hold a separator, a quote or a line
// break are quoted. Lines end with CR LF, as RFC 4180 has them.
QString Csv(const MeasurementLog& log, const CsvDialect& dialect);
// Writes the CSV text as UTF-8 with a byte order mark (without one, common
// spreadsheets read the file in the system's old code page). False when the
// file cannot be written.
bool SaveCsv(const MeasurementLog& log, const CsvDialect& dialect, const QString& path);

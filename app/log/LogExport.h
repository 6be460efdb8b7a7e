#pragma once

#include <QString>
#include <vector>

class MeasurementLog;
class QIODevice;

// The measurement log for spreadsheets: a header line in the language of the
// user interface, then the rows; numbers without units, their decimal
// separator the one given; the time of day as hh:mm:ss.

// Tab-separated lines for the clipboard, which spreadsheets paste into cells
// and read as numbers in the desktop's locale. No rows: all of them.
QString TabSeparated(const MeasurementLog& log, std::vector<int> rows,
                     const QString& decimalSeparator);

// The headers of the two columns a CSV file adds to the log's, in the source
// language (context "LogExport"): who measured, and on which day.
extern const char* const CsvGroupHeader;
extern const char* const CsvDateHeader;

// How a CSV file separates fields and writes decimals.
struct CsvDialect {
    QChar fieldSeparator;
    QString decimalSeparator;
};
// The dialect a spreadsheet on this computer reads: it opens a CSV with the
// system's regional settings, whatever language the window speaks, so the
// decimal sign and the list separator are the system's (a decimal comma
// goes with semicolons).
CsvDialect SystemCsvDialect();
// A field of a CSV line: quoted where it holds the separator, a quote or a
// line break (a quote inside doubled), as RFC 4180 has it.
QString CsvField(QString field, QChar separator);
// Every row as CSV text, each line ending in the heading's group and date
// (the date as yyyy-mm-dd, which spreadsheets read as a date); fields that
// hold a separator, a quote or a line break are quoted. Lines end with CR LF,
// as RFC 4180 has them.
QString Csv(const MeasurementLog& log, const CsvDialect& dialect);
// Writes the CSV text as UTF-8 with a byte order mark (without one, common
// spreadsheets read the file in the system's old code page) into `device`.
// False when any byte was not written.
bool WriteCsv(const MeasurementLog& log, const CsvDialect& dialect, QIODevice& device);
// Saves the CSV file at `path` whole or not at all: the old file stays until
// the new one is complete on the disk. False, with the system's reason in
// `error`, when it cannot be written (a full disk, no permission).
bool SaveCsv(const MeasurementLog& log, const CsvDialect& dialect, const QString& path,
             QString* error);

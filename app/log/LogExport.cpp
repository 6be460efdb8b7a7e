/*
 * Turns the measurement log into text for the clipboard or a CSV file. Both ways start from Cells,
 * which yields the header line and then the rows as strings; TabSeparated joins them with tabs,
 * while Csv adds group and date, quotes and joins with the dialect's separator. SaveCsv hands
 * WriteCsv to WriteWholeFile, and WriteCsv encodes what Csv returns. Marking the log as exported
 * is left to the caller.
 */
#include "log/LogExport.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLocale>

#include "log/MeasurementLog.h"
#include "log/WholeFile.h"
#include "shell/Platform.h"

//: Column of the saved measurement log: who measured.
const char* const CsvGroupHeader = QT_TRANSLATE_NOOP("LogExport", "Gruppe");
//: Column of the saved measurement log: the day of the measurement.
const char* const CsvDateHeader = QT_TRANSLATE_NOOP("LogExport", "Datum");

namespace {

// The cells of the header and of the rows, each cell a number with the given
// decimal separator (the time of day as it is).
std::vector<QStringList> Cells(const MeasurementLog& log, std::vector<int> rows,
                               const QString& decimalSeparator) {
    // An empty list stands for the whole log, which is how Csv asks for every row; an empty log
    // yields the header alone.
    if (rows.empty())
        for (int row = 0; row < log.rowCount(); ++row)
            rows.push_back(row);
    // A selection may come in any order; sorted, the lines follow the log. Indices must be valid,
    // as Plain does not check them.
    std::sort(rows.begin(), rows.end());
    std::vector<QStringList> lines;
    QStringList header;
    for (int column = 0; column < log.columnCount(); ++column)
        header << log.Header(column);
    lines.push_back(header);
    for (int row : rows) {
        QStringList cells;
        for (int column = 0; column < log.columnCount(); ++column) {
            QString cell = log.Plain(row, column);
            // Plain writes a point: with a comma as separator, 0.350 becomes 0,350.
            if (column != MeasurementLog::Time)
                cell.replace(QLatin1Char('.'), decimalSeparator);
            cells << cell;
        }
        lines.push_back(cells);
    }
    return lines;
}

} // namespace

QString CsvField(QString field, QChar separator) {
    if (!field.contains(separator) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    // Doubled before the outer quotes are added, which must stay single: a"b becomes "a""b".
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString TabSeparated(const MeasurementLog& log, std::vector<int> rows,
                     const QString& decimalSeparator) {
    QString text;
    for (const QStringList& cells : Cells(log, std::move(rows), decimalSeparator))
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

CsvDialect SystemCsvDialect() {
    const QString decimal = QLocale::system().decimalPoint();
    return {SystemListSeparator(decimal), decimal};
}

QString Csv(const MeasurementLog& log, const CsvDialect& dialect) {
    const LogHeading& heading = log.Heading();
    // Line breaks and runs of blanks in the group become single spaces.
    const QString group = heading.group.simplified();
    const QString date = heading.date.isValid() ? heading.date.toString(Qt::ISODate) : QString();
    QString text;
    bool header = true;
    for (QStringList cells : Cells(log, {}, dialect.decimalSeparator)) {
        if (header)
            cells << QCoreApplication::translate("LogExport", CsvGroupHeader)
                  << QCoreApplication::translate("LogExport", CsvDateHeader);
        else
            cells << group << date;
        header = false;
        QStringList fields;
        // Quoted after the decimal sign is replaced, so 0,5 is still one field where the separator
        // is a comma.
        for (const QString& cell : cells)
            fields << CsvField(cell, dialect.fieldSeparator);
        text += fields.join(dialect.fieldSeparator) + QStringLiteral("\r\n");
    }
    return text;
}

bool WriteCsv(const MeasurementLog& log, const CsvDialect& dialect, QIODevice& device) {
    const QByteArray bytes = "\xEF\xBB\xBF" + Csv(log, dialect).toUtf8();
    // A failed write returns -1 and a partial one a smaller count, so both give false.
    return device.write(bytes) == bytes.size();
}

bool SaveCsv(const MeasurementLog& log, const CsvDialect& dialect, const QString& path,
             QString* error) {
    return WriteWholeFile(
        path, [&](QIODevice& device) { return WriteCsv(log, dialect, device); }, error);
}

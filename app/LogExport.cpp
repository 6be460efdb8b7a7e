/*
 * Turns the measurement log into text for other programs: tab-separated lines for pasting, or a
 * CSV file. Both forms take their lines from Cells, so they agree on the header, the row order and
 * the decimals, and differ in separators, quoting and line ends. SaveCsv adds the encoding and the
 * file handling.
 */
#include "LogExport.h"

#include <QSaveFile>

#include "MeasurementLog.h"

namespace {

// The cells of the header and of the rows, each cell a number with the given
// decimal separator (the time of day as it is).
std::vector<QStringList> Cells(const MeasurementLog& log, std::vector<int> rows,
                               const QString& decimalSeparator) {
    // An empty list stands for the whole log; if the log has no rows either, the header line alone
    // comes out.
    if (rows.empty())
        for (int row = 0; row < log.rowCount(); ++row)
            rows.push_back(row);
    // Rows come out in table order, whatever order the caller collected them in.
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
            if (column != MeasurementLog::Time)
                cell.replace(QLatin1Char('.'), decimalSeparator);
            cells << cell;
        }
        lines.push_back(cells);
    }
    return lines;
}

QString CsvField(QString field, QChar separator) {
    if (!field.contains(separator) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // 5" becomes "5""".
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

} // namespace

QString TabSeparated(const MeasurementLog& log, std::vector<int> rows,
                     const QString& decimalSeparator) {
    QString text;
    for (const QStringList& cells : Cells(log, std::move(rows), decimalSeparator))
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

CsvDialect CsvDialectFor(const QString& language) {
    // With decimal commas the fields need another separator: 12,50 then stays one field without
    // quotes.
    if (language == QLatin1String("de"))
        return {QLatin1Char(';'), QStringLiteral(",")};
    return {QLatin1Char(','), QStringLiteral(".")};
}

QString Csv(const MeasurementLog& log, const CsvDialect& dialect) {
    QString text;
    for (const QStringList& cells : Cells(log, {}, dialect.decimalSeparator)) {
        QStringList fields;
        for (const QString& cell : cells)
            fields << CsvField(cell, dialect.fieldSeparator);
        text += fields.join(dialect.fieldSeparator) + QStringLiteral("\r\n");
    }
    return text;
}

bool SaveCsv(const MeasurementLog& log, const CsvDialect& dialect, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("\xEF\xBB\xBF");
    // The write results need no check here: QSaveFile remembers a write error, and commit() then
    // returns false and leaves an existing file at the path as it was.
    file.write(Csv(log, dialect).toUtf8());
    return file.commit();
}

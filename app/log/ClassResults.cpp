#include "log/ClassResults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <cmath>

#include "Motion.h"
#include "Pace.h"
#include "log/LogExport.h"
#include "log/MeasurementLog.h"
#include "shell/Language.h"

namespace {

// The fields of a CSV text (RFC 4180: fields with a separator, a quote or a
// line break are quoted, a quote inside doubled), one list a record.
std::vector<QStringList> Records(const QString& text, QChar separator) {
    std::vector<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            fields << field;
            field.clear();
            records.push_back(fields);
            fields.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty()) {
        fields << field;
        records.push_back(fields);
    }
    return records;
}

// What a header field of a saved log stands for: a column of the log, or
// the group and the date the file adds.
constexpr int GroupField = MeasurementLog::Radius + 1;
constexpr int DateField = GroupField + 1;

// Every header a log of this program writes, in every language it speaks.
const QHash<QString, int>& KnownHeaders() {
    static const QHash<QString, int> known = [] {
        QHash<QString, int> headers;
        for (const QString& language : AvailableLanguages()) {
            for (int c = 0; c <= MeasurementLog::Radius; ++c)
                headers.insert(TextIn(language, "MeasurementLog", MeasurementLog::HeaderSource(c)),
                               c);
            headers.insert(TextIn(language, "LogExport", CsvGroupHeader), GroupField);
            headers.insert(TextIn(language, "LogExport", CsvDateHeader), DateField);
        }
        return headers;
    }();
    return known;
}

// Where each field of a header stands, or nothing when a field is not one
// this program writes or a column the charge needs is missing.
std::optional<QHash<int, int>> FieldsOfHeader(const QStringList& header) {
    QHash<int, int> where;
    for (int i = 0; i < header.size(); ++i) {
        const auto known = KnownHeaders().constFind(header[i].trimmed());
        if (known == KnownHeaders().constEnd() || where.contains(*known))
            return std::nullopt;
        where.insert(*known, i);
    }
    for (int needed : {int(MeasurementLog::Number), int(MeasurementLog::Variant),
                       int(MeasurementLog::RiseVoltage), int(MeasurementLog::RiseCount),
                       int(MeasurementLog::RiseTime), int(MeasurementLog::FallCount),
                       int(MeasurementLog::FallTime), int(MeasurementLog::Distance),
                       int(MeasurementLog::Speed), GroupField})
        if (!where.contains(needed))
            return std::nullopt;
    return where;
}

// A number as either convention writes it: no thousands separator, so a
// comma can only be the decimal sign.
std::optional<double> Number(QString text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The spray gives droplets of 1 to 10 elementary charges; a student who
// finds more than three times that has not measured one of them.
constexpr double MostCharges = 30;
// The shortest phase the stopwatch can time: one frame of a 60 Hz screen,
// in simulated seconds at the row's speed.
constexpr double FrameSeconds = 1.0 / 60;

// The charge of a row by the formulas of its variant, or why it has none.
void Evaluate(ClassRow& row) {
    const double e = double(Physics::ElementaryCharge);
    const double frame = FrameSeconds * double(PaceSimulatedSecondsPerSecond) * row.speed;
    if (row.variant != 1 && row.variant != 2)
        row.problem = QCoreApplication::translate("ClassResults", "Variante unbekannt");
    else if (row.riseCount < 1 || row.fallCount < 1)
        //: A row of the class results that lacks a rise or a fall phase.
        row.problem = QCoreApplication::translate("ClassResults", "Steigen oder Fallen fehlt");
    else if (!row.distance || !(*row.distance > 0))
        row.problem = QCoreApplication::translate("ClassResults", "Strecke fehlt");
    else if (!row.riseVoltage || !(*row.riseVoltage > 0))
        row.problem = QCoreApplication::translate("ClassResults", "Spannung fehlt");
    else if (row.variant == 2 && row.fallVoltage != row.riseVoltage)
        //: The formula of variant 2 needs the same voltage in both phases.
        row.problem = QCoreApplication::translate("ClassResults",
                                                  "Spannung beim Fallen anders als beim Steigen");
    else if (row.riseSeconds / row.riseCount < frame || row.fallSeconds / row.fallCount < frame)
        //: A phase of the row took less time than the screen shows one picture.
        row.problem = QCoreApplication::translate("ClassResults", "Zeit kürzer als ein Bild");
    if (!row.problem.isEmpty())
        return;
    const double s = *row.distance * ScaleDivision;
    const Evaluation::DropletFromSpeeds droplet = Evaluation::FromSpeeds(
        row.variant, Evaluation::Speed(s, row.riseCount, row.riseSeconds),
        Evaluation::Speed(s, row.fallCount, row.fallSeconds), *row.riseVoltage);
    row.radius = droplet.radius;
    row.charge = droplet.charge;
    if (!(droplet.charge > 0))
        //: Variant 2 gives no charge when the fall is not faster than the rise.
        row.problem = QCoreApplication::translate(
            "ClassResults", "keine Ladung: Fallen nicht schneller als Steigen");
    else if (droplet.charge < e / 2)
        row.problem = QCoreApplication::translate("ClassResults", "Ladung kleiner als e/2");
    else if (droplet.charge > MostCharges * e)
        //: %1 is the largest charge a droplet can have in the simulation, in e.
        row.problem =
            QCoreApplication::translate("ClassResults", "Ladung größer als %1 e").arg(MostCharges);
}

// A row from the fields of a record; nothing when the record is not one.
std::optional<ClassRow> RowOf(const QStringList& fields, const QHash<int, int>& where) {
    auto field = [&](int column) { return fields.value(where.value(column, -1)); };
    ClassRow row;
    bool whole = true;
    auto integer = [&](int column) {
        const std::optional<double> n = Number(field(column));
        whole = whole && n && *n == std::floor(*n);
        return n ? int(*n) : 0;
    };
    auto real = [&](int column) {
        const std::optional<double> n = Number(field(column));
        whole = whole && n;
        return n.value_or(0);
    };
    row.group = field(GroupField).trimmed();
    row.date = field(DateField).trimmed();
    row.number = integer(MeasurementLog::Number);
    row.variant = integer(MeasurementLog::Variant);
    row.riseCount = integer(MeasurementLog::RiseCount);
    row.fallCount = integer(MeasurementLog::FallCount);
    row.riseSeconds = real(MeasurementLog::RiseTime);
    row.fallSeconds = real(MeasurementLog::FallTime);
    row.speed = real(MeasurementLog::Speed);
    row.riseVoltage = Number(field(MeasurementLog::RiseVoltage));
    row.fallVoltage = Number(field(MeasurementLog::FallVoltage));
    row.distance = Number(field(MeasurementLog::Distance));
    if (!whole || fields.size() != where.size())
        return std::nullopt;
    return row;
}

// What makes a row the same row in another file: who, when, which row, and
// what was timed (the distance is the student's entry, changed later).
QString Identity(const ClassRow& row, const QString& time) {
    return QStringList{row.group,
                       row.date,
                       QString::number(row.number),
                       time,
                       QString::number(row.variant),
                       QString::number(row.riseVoltage.value_or(-1)),
                       QString::number(row.fallVoltage.value_or(-1)),
                       QString::number(row.riseCount),
                       QString::number(row.riseSeconds),
                       QString::number(row.fallCount),
                       QString::number(row.fallSeconds)}
        .join(QChar(0x1f));
}

// A number for a spreadsheet or the table: `decimals` places, the given sign.
QString Fixed(double value, int decimals, const QString& separator) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), separator);
}

} // namespace

QString ClassResults::AddFile(const QString& name, const QByteArray& contents) {
    const QString shown = QFileInfo(name).fileName();
    QString text = QString::fromUtf8(contents);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    // The separator is the one with which the first line is a log's header.
    std::vector<QStringList> records;
    std::optional<QHash<int, int>> where;
    for (const QChar separator : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
        records = Records(text, separator);
        if (!records.empty() && (where = FieldsOfHeader(records.front())))
            break;
    }
    if (!where)
        //: One line about a file that is not a measurement log saved by this
        //: program; %1 is its name.
        return QCoreApplication::translate(
                   "ClassResults",
                   "„%1“ ist kein Messwerte-Protokoll dieses Programms und wurde nicht gelesen.")
            .arg(shown);
    int taken = 0, again = 0, unreadable = 0;
    for (std::size_t r = 1; r < records.size(); ++r) {
        if (records[r].size() == 1 && records[r].front().trimmed().isEmpty())
            continue; // a blank line
        std::optional<ClassRow> row = RowOf(records[r], *where);
        if (!row) {
            ++unreadable;
            continue;
        }
        const QString identity =
            Identity(*row, records[r].value(where->value(MeasurementLog::Time, -1)));
        if (seen_.contains(identity)) {
            ++again;
            continue;
        }
        seen_.insert(identity);
        row->file = shown;
        Evaluate(*row);
        rows_.push_back(*row);
        ++taken;
    }
    if (taken == 0 && again == 0 && unreadable == 0)
        //: %1 is the name of a measurement log that has a header but no rows.
        return QCoreApplication::translate("ClassResults", "„%1“ enthält keine Messwerte.")
            .arg(shown);
    //: One line about a measurement log read into the class results: %1 its
    //: name, %2 the rows taken.
    QString line = QCoreApplication::translate("ClassResults", "„%1“: %2 Zeile(n) gelesen")
                       .arg(shown)
                       .arg(taken);
    if (again > 0)
        //: Added to the line about a file: %1 rows were read before (the same
        //: file opened twice, or a log saved again) and count once.
        line += QCoreApplication::translate("ClassResults",
                                            ", %1 schon gelesen und nicht doppelt gezählt")
                    .arg(again);
    if (unreadable > 0)
        //: Added to the line about a file: %1 rows whose fields are not numbers.
        line += QCoreApplication::translate("ClassResults", ", %1 unlesbar").arg(unreadable);
    return line + QLatin1Char('.');
}

void ClassResults::Clear() {
    rows_.clear();
    seen_.clear();
}

std::vector<double> ClassResults::Charges() const {
    std::vector<double> charges;
    for (const ClassRow& row : rows_)
        if (row.problem.isEmpty())
            charges.push_back(row.charge);
    return charges;
}

Evaluation::PooledCharge ClassResults::Pooled() const {
    return Evaluation::PoolCharges(Charges(), double(Physics::ElementaryCharge));
}

QString ClassResults::PooledCsv(const CsvDialect& dialect) const {
    const QString& point = dialect.decimalSeparator;
    const ClassResultsModel table(*this);
    QString text;
    auto line = [&](QStringList cells) {
        for (QString& cell : cells)
            cell = CsvField(cell, dialect.fieldSeparator);
        text += cells.join(dialect.fieldSeparator) + QStringLiteral("\r\n");
    };
    QStringList header;
    for (int c = 0; c < ClassResultsModel::Columns; ++c)
        header << ClassResultsModel::Header(c);
    line(header);
    for (int r = 0; r < int(rows_.size()); ++r) {
        QStringList cells;
        for (int c = 0; c < ClassResultsModel::Columns; ++c)
            cells << table.Cell(r, c, point);
        line(cells);
    }
    const Evaluation::PooledCharge pooled = Pooled();
    line({});
    //: Lines under the pooled table: the elementary charge the class found,
    //: its uncertainty, and the value the simulation uses, in 10⁻¹⁹ C.
    line({QCoreApplication::translate("ClassResults", "e aus der Klasse (10⁻¹⁹ C)"),
          Fixed(pooled.charge / ChargeUnit, 4, point)});
    line({QCoreApplication::translate("ClassResults", "Unsicherheit (10⁻¹⁹ C)"),
          Fixed(pooled.uncertainty / ChargeUnit, 4, point)});
    line({QCoreApplication::translate("ClassResults", "e in der Simulation (10⁻¹⁹ C)"),
          Fixed(double(Physics::ElementaryCharge) / ChargeUnit, 4, point)});
    return text;
}

void ClassResultsModel::Refresh(const QString& separator) {
    beginResetModel();
    separator_ = separator;
    pooled_ = results_.Pooled();
    endResetModel();
}

QString ClassResultsModel::Cell(int r, int column, const QString& separator) const {
    const ClassRow& row = results_.Rows()[r];
    const bool measured = row.problem.isEmpty();
    const double e = double(Physics::ElementaryCharge);
    const Evaluation::PooledCharge& pooled = pooled_;
    switch (Column(column)) {
    case File:
        return row.file;
    case Group:
        return row.group;
    case Number:
        return QString::number(row.number);
    case Variant:
        return QString::number(row.variant);
    case Charge:
        return row.charge > 0 ? Fixed(row.charge / ChargeUnit, 3, separator) : QString();
    case ChargeOverE:
        return row.charge > 0 ? Fixed(row.charge / e, 2, separator) : QString();
    case Multiple:
        return measured && pooled.used > 0
                   ? QString::number(std::lround(row.charge / pooled.charge))
                   : QString();
    case Problem:
        return row.problem;
    case Columns:
        break;
    }
    return QString();
}

QString ClassResultsModel::Header(int column) {
    switch (Column(column)) {
    case File:
        //: Column of the class results: the file a row came from.
        return tr("Datei");
    case Group:
        return QCoreApplication::translate("LogExport", CsvGroupHeader);
    case Number:
        return QCoreApplication::translate("MeasurementLog",
                                           MeasurementLog::HeaderSource(MeasurementLog::Number));
    case Variant:
        return QCoreApplication::translate("MeasurementLog",
                                           MeasurementLog::HeaderSource(MeasurementLog::Variant));
    case Charge:
        //: Column of the class results: the charge computed from the row.
        return tr("q (10⁻¹⁹ C)");
    case ChargeOverE:
        //: Column of the class results: the charge over the simulation's e.
        return tr("q/e");
    case Multiple:
        //: Column of the class results: the nearest whole multiple of the
        //: class's e.
        return tr("n");
    case Problem:
        //: Column of the class results: why a row cannot be a measurement.
        return tr("Hinweis");
    case Columns:
        break;
    }
    return QString();
}

int ClassResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(results_.Rows().size());
}

int ClassResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant ClassResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return Cell(index.row(), index.column(), separator_);
    if (role == Qt::TextAlignmentRole && index.column() >= Number && index.column() < Problem)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant ClassResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Header(section);
}

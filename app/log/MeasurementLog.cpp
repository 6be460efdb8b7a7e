#include "log/MeasurementLog.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "MagnifierView.h"
#include "Motion.h"

namespace {

// A real number with a fixed count of decimals and a point.
QString Decimal(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// A positive number to `digits` significant digits, trailing zeros kept
// (0.350, 1.09).
QString Significant(double value, int digits) {
    const int magnitude = int(std::floor(std::log10(value)));
    return Decimal(value, std::max(0, digits - 1 - magnitude));
}

// Micrometres per metre: radii are shown in µm.
constexpr double MicrometresPerMetre = 1e6;
// The radius to the digits a student's r can be checked against: 0.350 µm
// (two would show 0.35 for anything from 0.345 to 0.355).
constexpr int RadiusDigits = 3;
// The expected charge is shown in 10^-19 C, the unit of the class's chart.
constexpr double ElementaryChargeIn1e19 = double(Physics::ElementaryCharge) * 1e19;
// No timed distance is longer than from the first scale line to the last.
constexpr double MaxDistance = double(std::size(MagnifierView::ScaleLines) - 1);

} // namespace

void MeasurementLog::SetTeacher(bool on) {
    beginResetModel();
    teacher_ = on;
    endResetModel();
}

void MeasurementLog::Add(Measurement m) {
    if (!m.distance && !rows_.empty())
        m.distance = rows_.back().measurement.distance;
    const int row = int(rows_.size());
    beginInsertRows(QModelIndex(), row, row);
    rows_.push_back({nextNumber_++, m});
    unsaved_ = true;
    endInsertRows();
    emit Changed();
}

void MeasurementLog::Restore(const std::vector<NumberedRow>& rows) {
    if (rows.empty())
        return;
    beginResetModel();
    for (const NumberedRow& r : rows) {
        rows_.push_back(r);
        nextNumber_ = std::max(nextNumber_, r.number + 1);
    }
    unsaved_ = true;
    endResetModel();
    emit Changed();
}

void MeasurementLog::SetDistance(int row, std::optional<double> divisions) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    rows_[row].measurement.distance = divisions;
    unsaved_ = true;
    emit dataChanged(index(row, Distance), index(row, Distance));
    emit Changed();
}

void MeasurementLog::MarkExported() {
    unsaved_ = false;
    emit Changed();
}

void MeasurementLog::SetHeading(const LogHeading& heading) {
    // No Changed(): the heading is typed a key at a time and belongs to the
    // saved files, not to the rows the autosave keeps.
    heading_ = heading;
}

Qt::ItemFlags MeasurementLog::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Distance)
        f |= Qt::ItemIsEditable;
    return f;
}

bool MeasurementLog::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Distance || role != Qt::EditRole)
        return false;
    // The student writes the number the way the readouts do (a comma or a point).
    QString text = value.toString().trimmed();
    text.replace(decimalSeparator_, QStringLiteral("."));
    if (text.isEmpty()) {
        SetDistance(index.row(), std::nullopt);
        return true;
    }
    bool ok = false;
    const double divisions = text.toDouble(&ok);
    if (!ok || !(divisions > 0) || divisions > MaxDistance)
        return false;
    SetDistance(index.row(), divisions);
    return true;
}

void MeasurementLog::Delete(std::vector<int> rows) {
    // From the last, so the rows before keep their places.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= int(rows_.size()))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
    if (rows_.empty())
        unsaved_ = false;
    emit Changed();
}

void MeasurementLog::Clear() {
    beginResetModel();
    rows_.clear();
    nextNumber_ = 1;
    unsaved_ = false;
    endResetModel();
    emit Changed();
}

void MeasurementLog::SetDecimalSeparator(const QString& separator) {
    if (separator == decimalSeparator_)
        return;
    decimalSeparator_ = separator;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString MeasurementLog::Plain(int row, int column) const {
    const Measurement& m = rows_[row].measurement;
    switch (Column(column)) {
    case Number:
        return QString::number(rows_[row].number);
    case Time:
        return m.time.toString(QStringLiteral("HH:mm:ss"));
    case Variant:
        return QString::number(m.variant);
    case RiseVoltage:
        return m.riseVoltage ? QString::number(*m.riseVoltage) : QString();
    case FallVoltage:
        return m.fallVoltage ? QString::number(*m.fallVoltage) : QString();
    case RiseCount:
        return QString::number(m.riseCount);
    case RiseTime:
        return m.riseSeconds;
    case FallCount:
        return QString::number(m.fallCount);
    case FallTime:
        return m.fallSeconds;
    case Distance:
        return m.distance ? QString::number(*m.distance) : QString();
    case Speed:
        return Decimal(m.speed, 1);
    case Droplet:
        return DropletCell(m);
    case ChargeNumber:
        return m.chargeNumber ? QString::number(*m.chargeNumber) : QString();
    case ExpectedCharge:
        return m.chargeNumber ? Decimal(*m.chargeNumber * ElementaryChargeIn1e19, 4) : QString();
    case Radius:
        return m.radius ? Significant(*m.radius * MicrometresPerMetre, RadiusDigits) : QString();
    }
    return QString();
}

QString MeasurementLog::Shown(int row, int column, const QString& decimalSeparator) const {
    QString text = Plain(row, column);
    if (column != Time && column != Droplet)
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString MeasurementLog::DropletCell(const Measurement& m) {
    const QString number = m.droplet ? QString::number(*m.droplet) : QString();
    if (!m.markChanged)
        return number;
    //: Note in the measurement log's droplet column: the student marked another
    //: droplet while the measurement ran, so the row may mix two droplets.
    const QString note = tr("Markierung gewechselt");
    return number.isEmpty() ? note : number + QStringLiteral(", ") + note;
}

const char* MeasurementLog::HeaderSource(int column) {
    switch (Column(column)) {
    case Number:
        //: Column of the measurement log: the row's number.
        return QT_TRANSLATE_NOOP("MeasurementLog", "Nr.");
    case Time:
        //: Column of the measurement log: the time of day of "Stopp".
        return QT_TRANSLATE_NOOP("MeasurementLog", "Uhrzeit");
    case Variant:
        //: Column of the measurement log: 1 (fall without field) or 2 (in the reversed field).
        return QT_TRANSLATE_NOOP("MeasurementLog", "Variante");
    case RiseVoltage:
        return QT_TRANSLATE_NOOP("MeasurementLog", "U Steigen (V)");
    case FallVoltage:
        return QT_TRANSLATE_NOOP("MeasurementLog", "U Fallen (V)");
    case RiseCount:
        //: Column of the measurement log: how many rise phases.
        return QT_TRANSLATE_NOOP("MeasurementLog", "Anzahl Steigen");
    case RiseTime:
        return QT_TRANSLATE_NOOP("MeasurementLog", "t Steigen (s)");
    case FallCount:
        //: Column of the measurement log: how many fall phases.
        return QT_TRANSLATE_NOOP("MeasurementLog", "Anzahl Fallen");
    case FallTime:
        return QT_TRANSLATE_NOOP("MeasurementLog", "t Fallen (s)");
    case Distance:
        //: Column of the measurement log: the timed distance in scale divisions.
        return QT_TRANSLATE_NOOP("MeasurementLog", "Strecke (Skt.)");
    case Speed:
        //: Column of the measurement log: the speed factor of "Simulationsgeschw.".
        return QT_TRANSLATE_NOOP("MeasurementLog", "Simulationsgeschw.");
    case Droplet:
        //: Column of the measurement log: the number of the marked droplet.
        return QT_TRANSLATE_NOOP("MeasurementLog", "Tröpfchen");
    case ChargeNumber:
        //: Column of the teacher's measurement log: the marked droplet's true
        //: charge in elementary charges.
        return QT_TRANSLATE_NOOP("MeasurementLog", "n (wahr)");
    case ExpectedCharge:
        //: Column of the teacher's measurement log: the charge a student should
        //: find for the marked droplet, n times e, in units of 10⁻¹⁹ C.
        return QT_TRANSLATE_NOOP("MeasurementLog", "n·e (10⁻¹⁹ C)");
    case Radius:
        //: Column of the teacher's measurement log: the marked droplet's true radius.
        return QT_TRANSLATE_NOOP("MeasurementLog", "r (µm, wahr)");
    }
    return "";
}

QString MeasurementLog::Header(int column) const {
    return tr(HeaderSource(column));
}

int MeasurementLog::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int MeasurementLog::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return teacher_ ? Radius + 1 : Droplet + 1;
}

QVariant MeasurementLog::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return Shown(index.row(), index.column(), decimalSeparator_);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant MeasurementLog::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Header(section);
}

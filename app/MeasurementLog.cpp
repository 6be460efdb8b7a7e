#include "MeasurementLog.h"

#include <algorithm>

namespace {

// A real number with a fixed count of decimals and a point.
QString Decimal(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// Micrometres per metre: radii are shown in µm.
constexpr double MicrometresPerMetre = 1e6;

} // namespace

void MeasurementLog::SetTeacher(bool on) {
    beginResetModel();
    teacher_ = on;
    endResetModel();
}

void MeasurementLog::Add(const Measurement& m) {
    const int row = int(rows_.size());
    beginInsertRows(QModelIndex(), row, row);
    rows_.push_back({nextNumber_++, m});
    unsaved_ = true;
    endInsertRows();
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
}

void MeasurementLog::Clear() {
    beginResetModel();
    rows_.clear();
    nextNumber_ = 1;
    unsaved_ = false;
    endResetModel();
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
        return m.droplet ? QString::number(*m.droplet) : QString();
    case ChargeNumber:
        return m.chargeNumber ? QString::number(*m.chargeNumber) : QString();
    case Radius:
        return m.radius ? Decimal(*m.radius * MicrometresPerMetre, 2) : QString();
    }
    return QString();
}

QString MeasurementLog::Shown(int row, int column, const QString& decimalSeparator) const {
    const Measurement& m = rows_[row].measurement;
    if (column == RiseTime)
        return m.riseTimeShown;
    if (column == FallTime)
        return m.fallTimeShown;
    QString text = Plain(row, column);
    if (column != Time)
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString MeasurementLog::Header(int column) const {
    switch (Column(column)) {
    case Number:
        //: Column of the measurement log: the row's number.
        return tr("Nr.");
    case Time:
        //: Column of the measurement log: the time of day of "Stopp".
        return tr("Uhrzeit");
    case Variant:
        //: Column of the measurement log: 1 (fall without field) or 2 (in the reversed field).
        return tr("Variante");
    case RiseVoltage:
        return tr("U Steigen (V)");
    case FallVoltage:
        return tr("U Fallen (V)");
    case RiseCount:
        //: Column of the measurement log: how many rise phases.
        return tr("Anzahl Steigen");
    case RiseTime:
        return tr("t Steigen (s)");
    case FallCount:
        //: Column of the measurement log: how many fall phases.
        return tr("Anzahl Fallen");
    case FallTime:
        return tr("t Fallen (s)");
    case Distance:
        //: Column of the measurement log: the timed distance in scale divisions.
        return tr("Strecke (Skt.)");
    case Speed:
        //: Column of the measurement log: the speed factor of "Simulationsgeschw.".
        return tr("Simulationsgeschw.");
    case Droplet:
        //: Column of the measurement log: the number of the marked droplet.
        return tr("Tröpfchen");
    case ChargeNumber:
        //: Column of the teacher's measurement log: the marked droplet's true
        //: charge in elementary charges.
        return tr("n (wahr)");
    case Radius:
        //: Column of the teacher's measurement log: the marked droplet's true radius.
        return tr("r (µm, wahr)");
    }
    return QString();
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

#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// One measurement as "Stopp" ends it. Times are kept as the readouts round
// them, as plain decimal numbers (a point, no unit).
struct Measurement {
    QTime time;                        // time of day of the "Stopp"
    int variant = 1;                   // 1: fall without field, 2: in the reversed field
    std::optional<double> riseVoltage; // V, while the droplet rose (none without a rise)
    std::optional<double> fallVoltage; // V (magnitude), during the falls, variant 2 only
    int riseCount = 0;                 // rise phases
    QString riseSeconds;               // the summed rise time: 12.50
    int fallCount = 0;                 // fall phases
    QString fallSeconds;               // the summed fall time
    double speed = 0;                  // the simulation speed factor
    std::optional<double> distance;    // the timed distance in scale divisions (the student's)
    std::optional<int> droplet;        // the droplet marked when the timing began
    bool markChanged = false;          // the mark moved to another droplet during the timing
    std::optional<int> chargeNumber;   // its true charge in elementary charges (teacher)
    std::optional<double> radius;      // its true radius in m (teacher)
};

// Who measured, and when: written on the lab sheet and into every CSV row.
struct LogHeading {
    QString group; // names or group, as the students write them
    QDate date;    // the day of the measurement
};

// The measurement log: a row for every "Stopp", numbered from 1 since the log
// was last cleared. A row keeps its number when another is deleted, so the
// numbers on a student's sheet still name the same rows. The teacher's view
// has three more columns: the marked droplet's true charge number, the
// charge n e a student should find, and its radius.
class MeasurementLog : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Number,
        Time,
        Variant,
        RiseVoltage,
        FallVoltage,
        RiseCount,
        RiseTime,
        FallCount,
        FallTime,
        Distance,
        Speed,
        Droplet,
        ChargeNumber,   // teacher only
        ExpectedCharge, // teacher only: n e, what the student should find
        Radius,         // teacher only
    };

    // A row with the number it carries in the log.
    struct NumberedRow {
        int number;
        Measurement measurement;
    };

    explicit MeasurementLog(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The teacher's view, with the columns of the marked droplet's truth.
    void SetTeacher(bool on);
    bool Teacher() const { return teacher_; }
    // Adds a row; without a distance of its own it takes the last row's,
    // since a student usually times between the same two lines.
    void Add(Measurement m);
    // Takes back rows that were never exported (after a crash), with their
    // numbers; the rows count as not exported.
    void Restore(const std::vector<NumberedRow>& rows);
    // The student's timed distance of a row, in scale divisions.
    void SetDistance(int row, std::optional<double> divisions);
    const Measurement& At(int row) const { return rows_[row].measurement; }
    int RowNumber(int row) const { return rows_[row].number; }
    // Deletes the rows, given in any order.
    void Delete(std::vector<int> rows);
    void Clear();

    // Rows were added since the log was last copied or saved whole (or
    // cleared): ending the program now would lose them.
    bool HasUnsavedRows() const { return unsaved_; }
    // The rows are kept elsewhere now (copied, saved).
    void MarkExported();

    // A cell as the table shows it, with the given decimal separator.
    QString Shown(int row, int column, const QString& decimalSeparator) const;
    // A cell as a plain number for a spreadsheet (a point before decimals)
    // or, for the time of day, hh:mm:ss; empty where the row has none.
    QString Plain(int row, int column) const;
    // A column's header in the language of the user interface.
    QString Header(int column) const;
    // The same in the source language, as it is looked up for a translation
    // (context "MeasurementLog").
    static const char* HeaderSource(int column);

    const LogHeading& Heading() const { return heading_; }
    void SetHeading(const LogHeading& heading);

    // The decimal separator of the table's numbers (the readouts').
    void SetDecimalSeparator(const QString& separator);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The distance is the one cell the student edits.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // Rows, their contents or whether they are exported changed.
    void Changed();

private:
    // The droplet's number, with a note when the mark changed during the timing.
    static QString DropletCell(const Measurement& m);

    std::vector<NumberedRow> rows_;
    int nextNumber_ = 1;
    LogHeading heading_;
    bool teacher_ = false;
    bool unsaved_ = false;
    QString decimalSeparator_ = QStringLiteral(",");
};

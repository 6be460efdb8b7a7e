#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// One measurement as "Stopp" ends it. Times are kept as the readouts show
// them and as plain decimal numbers (a point, no unit) for the export.
struct Measurement {
    QTime time;                        // time of day of the "Stopp"
    int variant = 1;                   // 1: fall without field, 2: in the reversed field
    std::optional<double> riseVoltage; // V, while the droplet rose (none without a rise)
    std::optional<double> fallVoltage; // V, during the falls, variant 2 only
    int riseCount = 0;                 // rise phases
    QString riseTimeShown;             // the rise readout's text (12,50s)
    QString riseSeconds;               // the same number: 12.50
    int fallCount = 0;                 // fall phases
    QString fallTimeShown;             // the fall readout's text
    QString fallSeconds;               // the same number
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
// has two more columns: the marked droplet's true charge number and radius.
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
        ChargeNumber, // teacher only
        Radius,       // teacher only
    };

    explicit MeasurementLog(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The teacher's view, with the two columns of the marked droplet's truth.
    void SetTeacher(bool on);
    bool Teacher() const { return teacher_; }
    void Add(const Measurement& m);
    const Measurement& At(int row) const { return rows_[row].measurement; }
    int RowNumber(int row) const { return rows_[row].number; }
    // Deletes the rows, given in any order.
    void Delete(std::vector<int> rows);
    void Clear();

    // Rows were added since the log was last copied or saved whole (or
    // cleared): ending the program now would lose them.
    bool HasUnsavedRows() const { return unsaved_; }
    // The rows are kept elsewhere now (copied, saved).
    void MarkExported() { unsaved_ = false; }

    // A cell as the table shows it, with the given decimal separator.
    QString Shown(int row, int column, const QString& decimalSeparator) const;
    // A cell as a plain number for a spreadsheet (a point before decimals)
    // or, for the time of day, hh:mm:ss; empty where the row has none.
    QString Plain(int row, int column) const;
    // A column's header in the language of the user interface.
    QString Header(int column) const;

    const LogHeading& Heading() const { return heading_; }
    void SetHeading(const LogHeading& heading) { heading_ = heading; }

    // The decimal separator of the table's numbers (the readouts').
    void SetDecimalSeparator(const QString& separator);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        int number;
        Measurement measurement;
    };
    std::vector<Row> rows_;
    int nextNumber_ = 1;
    LogHeading heading_;
    bool teacher_ = false;
    bool unsaved_ = false;
    QString decimalSeparator_ = QStringLiteral(",");
};

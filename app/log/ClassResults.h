#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Evaluation.h"

struct CsvDialect;

// One row of a student's saved measurement log, and what it gives.
struct ClassRow {
    QString file;  // the file's name, without its folder
    QString group; // who measured, as the students wrote it
    QString date;  // yyyy-mm-dd, or empty
    int number = 0;
    int variant = 0;
    std::optional<double> riseVoltage, fallVoltage; // V
    int riseCount = 0, fallCount = 0;
    double riseSeconds = 0, fallSeconds = 0;
    std::optional<double> distance; // scale divisions
    double speed = 0;               // the simulation speed factor
    // By the formulas of the information pages for the row's variant.
    double radius = 0; // m
    double charge = 0; // C
    // Why the row cannot be a measurement of a droplet; empty where it can.
    QString problem;
};

// The measurement logs of a class, read from the CSV files the students
// saved (in either language, with either regional convention), and the
// charges they give.
//
// A row is counted once, whichever file brings it: a file opened twice, or
// a log saved again with more rows, adds only the rows not yet read.
class ClassResults {
public:
    // Reads a file named `name` with the given contents. Returns the one line
    // to show the teacher about it: the rows taken, the rows that were there
    // already, or why it was refused (not a log of this program, no rows).
    QString AddFile(const QString& name, const QByteArray& contents);
    void Clear();

    const std::vector<ClassRow>& Rows() const { return rows_; }
    // The charges (C) of the rows that can be measurements.
    std::vector<double> Charges() const;
    // The elementary charge pooled from them, the reference value as the
    // first guess.
    Evaluation::PooledCharge Pooled() const;

    // The pooled table for a spreadsheet: a row per measurement with its
    // charge, then the pooled e, its uncertainty and the reference value.
    QString PooledCsv(const CsvDialect& dialect) const;

private:
    std::vector<ClassRow> rows_;
    QSet<QString> seen_; // the identities of the rows read
};

// The rows as a table: file, group, number, variant, q, q/e, n and the
// problem of a row that cannot be a measurement.
class ClassResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { File, Group, Number, Variant, Charge, ChargeOverE, Multiple, Problem, Columns };

    explicit ClassResultsModel(const ClassResults& results, QObject* parent = nullptr)
        : QAbstractTableModel(parent), results_(results), pooled_(results.Pooled()) {}

    // The rows changed; `separator` is the decimal sign of the numbers shown.
    void Refresh(const QString& separator);
    // A cell as text, numbers with the given decimal sign.
    QString Cell(int row, int column, const QString& separator) const;
    static QString Header(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const ClassResults& results_;
    Evaluation::PooledCharge pooled_;
    QString separator_ = QStringLiteral(",");
};

// Charges in the unit of the chart and the table, 10^-19 C.
constexpr double ChargeUnit = 1e-19;

#pragma once

#include <QWidget>

#include "Confirm.h"

class MeasurementLog;
class QPushButton;
class QTableView;

// The window "Messwerte": the measurement log as a table that screen readers
// read, rows to select, delete or clear (after a question).
class LogWindow : public QWidget {
    Q_OBJECT
public:
    LogWindow(MeasurementLog& log, Confirm confirm, QWidget* parent = nullptr);

    QTableView* Table() const { return table_; }
    // Shows the window in front, or brings it there, leaving the keyboard
    // where it is.
    void Open();
    void DeleteSelectedRows();
    // Clears the whole log once the student confirms it.
    void ClearAfterQuestion();
    // Copies the selected rows, or all, with the header, for a spreadsheet
    // (Ctrl+C); numbers in the desktop's locale.
    void CopyRows();
    // Asks where, then saves the whole log as CSV in the language's dialect.
    void SaveAsCsv();
    // Saves the whole log as CSV to `path`; false (and a message) if it fails.
    bool SaveCsvTo(const QString& path);
    // Asks where, then writes the lab sheet with the whole log as PDF.
    void SaveLabSheet();
    bool SaveLabSheetTo(const QString& path);

protected:
    // Delete and Ctrl+C, also where the table has the focus (it would copy
    // only its current cell).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateButtons();
    bool Key(QKeyEvent* event);

    MeasurementLog& log_;
    Confirm confirm_;
    QTableView* table_;
    QPushButton* deleteButton_;
    QPushButton* clearButton_;
    QPushButton* copyButton_;
    QPushButton* saveButton_;
    QPushButton* sheetButton_;
};

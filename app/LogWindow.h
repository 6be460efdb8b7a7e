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
    // Shows the window in front, or brings it there.
    void Open();
    void DeleteSelectedRows();
    // Clears the whole log once the student confirms it.
    void ClearAfterQuestion();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateButtons();

    MeasurementLog& log_;
    Confirm confirm_;
    QTableView* table_;
    QPushButton* deleteButton_;
    QPushButton* clearButton_;
};

#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "log/Confirm.h"

class MeasurementLog;
class QDateEdit;
class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The window "Messwerte": the measurement log as a table that screen readers
// read, rows to select, delete or clear (after a question), the group's names
// and the date for the saved files, and the way to save or copy the rows. It
// is a tool window of the main window: it stays in front of it.
class LogWindow : public QWidget {
    Q_OBJECT
public:
    LogWindow(MeasurementLog& log, Confirm confirm, QWidget* parent = nullptr);

    QTableView* Table() const { return table_; }
    // Shows the window in front, or brings it there, with the keyboard in its
    // table (so that Ctrl+M, then Ctrl+C copies the rows).
    void Open();
    // Sizes the window for its table at the main window's zoom (fonts grow
    // with it, never below their own size) and places it on `screen` (the
    // free area) where it covers least of `keepVisible` (the lens first, then
    // the controls of a measurement; earlier rectangles weigh more).
    void Place(double zoom, const QRect& screen, const std::vector<QRect>& keepVisible);
    void DeleteSelectedRows();
    // Clears the whole log once the student confirms it.
    void ClearAfterQuestion();
    // Copies the selected rows, or all, with the header, for a spreadsheet
    // (Ctrl+C); numbers in the system's regional settings.
    void CopyRows();
    // Asks where (in a dialog that starts in the folder used last, or in the
    // user's documents), then saves the whole log as CSV for the system's
    // spreadsheet. The answer comes later: the dialog does not block.
    void SaveAsCsv();
    // Saves the whole log as CSV at `path`. True once the file is complete on
    // the disk; the rows count as exported only then. Otherwise says so in
    // one sentence naming the file, and the rows stay unexported.
    bool SaveCsvTo(const QString& path);
    // Asks where, then writes the lab sheet with the whole log as PDF.
    void SaveLabSheet();
    bool SaveLabSheetTo(const QString& path);
    // The folder the next save dialog starts in.
    QString SaveFolder() const;
    // What the window last said about a save (success or failure).
    QString Status() const;

protected:
    // Delete and Ctrl+C, also where the table has the focus (it would copy
    // only its current cell).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateButtons();
    bool Key(QKeyEvent* event);
    void TakeHeading();
    // Opens the save dialog; `save` gets the chosen path, with `suffix`
    // added when the student left it off. In the browser `write` makes the
    // file for a download named `name` instead.
    void AskWhereToSave(const QString& title, const QString& name, const QString& filter,
                        const QString& suffix, std::function<bool(const QString&)> save,
                        std::function<bool(QIODevice&)> write);
    // After a save to `path`: the message, and the folder for the next one.
    bool Saved(bool ok, const QString& path, const QString& error);

    MeasurementLog& log_;
    Confirm confirm_;
    QLineEdit* groupEdit_;
    QDateEdit* dateEdit_;
    QTableView* table_;
    QPushButton* deleteButton_;
    QPushButton* clearButton_;
    QPushButton* copyButton_;
    QPushButton* saveButton_;
    QPushButton* sheetButton_;
    QLabel* status_;
    QString lastFolder_; // where the last save went, this run
    bool placed_ = false;
};

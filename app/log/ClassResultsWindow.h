#pragma once

#include <QWidget>
#include <functional>

#include "log/ClassResults.h"

class ChargeHistogram;
class QDoubleSpinBox;
class QIODevice;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

// The window "Klassenauswertung", the teacher's: the measurement logs the
// students saved as CSV, opened together or dropped onto it, pooled into one
// histogram of their charges and a table of every row with its charge. What
// it says about each file (taken, taken before, refused) stands in a list,
// a line a file.
class ClassResultsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClassResultsWindow(QWidget* parent = nullptr);

    // Shows the window in front, or brings it there.
    void Open();
    // Fonts and the chart at the main window's zoom (never below their own
    // size).
    void SetZoom(double zoom);

    // Reads the files at these paths, each as AddFile does.
    void AddFiles(const QStringList& paths);
    // Reads one file's contents; returns the line it adds to the list.
    QString AddFile(const QString& name, const QByteArray& contents);
    // Asks for files to open (several at once); they are read when chosen.
    // The dialog does not block.
    void OpenFiles();
    // Forgets every file and row.
    void Clear();

    // Asks where, then saves the chart as PNG or PDF, or the pooled table as
    // CSV (in the system's regional settings); the dialog does not block.
    void SaveChartAsPng();
    void SaveChartAsPdf();
    void SaveTableAsCsv();
    // The same to a path: true once the whole file is on the disk; otherwise
    // the window says so in one sentence naming the file.
    bool SaveChartPngTo(const QString& path);
    bool SaveChartPdfTo(const QString& path);
    bool SaveTableCsvTo(const QString& path);

    const ClassResults& Results() const { return results_; }
    ChargeHistogram* Chart() const { return chart_; }
    QTableView* Table() const { return table_; }
    QDoubleSpinBox* BinWidth() const { return binWidth_; }
    // The lines said about the files, in the order they were read.
    QStringList Messages() const;
    // What the window last said about a save.
    QString Status() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Refresh();
    void Say(const QString& line);
    // Asks where to save (in the browser: hands the file to the browser as a
    // download named `name`), then writes with `write`.
    void AskWhereToSave(const QString& title, const QString& name, const QString& filter,
                        const QString& suffix, std::function<bool(QIODevice&)> write);
    bool SaveTo(const QString& path, const std::function<bool(QIODevice&)>& write);
    bool WriteChartPng(QIODevice& device) const;
    bool WriteChartPdf(QIODevice& device) const;
    bool WriteTableCsv(QIODevice& device) const;

    ClassResults results_;
    ClassResultsModel* model_;
    ChargeHistogram* chart_;
    QTableView* table_;
    QDoubleSpinBox* binWidth_;
    QListWidget* messages_;
    QLabel* pooled_;
    QLabel* status_;
    QPushButton* clearButton_;
    QPushButton* pngButton_;
    QPushButton* pdfButton_;
    QPushButton* csvButton_;
    QString lastFolder_; // where the last save went, this run
};

#include "LogWindow.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "LabSheet.h"
#include "Language.h"
#include "LogExport.h"
#include "MeasurementLog.h"

LogWindow::LogWindow(MeasurementLog& log, Confirm confirm, QWidget* parent)
    : QWidget(parent, Qt::Window), log_(log), confirm_(std::move(confirm)) {
    setObjectName(QStringLiteral("measurementLog"));
    //: Title of the window with the measurement log.
    setWindowTitle(tr("Messwerte"));
    // The keyboard stays with the experiment, so that the stopwatch keys
    // still time the droplet; a click brings it to the table.
    setAttribute(Qt::WA_ShowWithoutActivating);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("measurementTable"));
    table_->setModel(&log_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows carry their own numbers, which stay when a row is deleted.
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAccessibleName(tr("Messwerte"));
    table_->installEventFilter(this);

    //: Button of the measurement log: deletes the selected rows.
    deleteButton_ = new QPushButton(tr("Zeile löschen"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteRowsButton"));
    deleteButton_->setToolTip(tr("Die gewählten Zeilen löschen (Entf)"));
    //: Button of the measurement log: clears it after a question.
    clearButton_ = new QPushButton(tr("Alle löschen …"), this);
    clearButton_->setObjectName(QStringLiteral("clearLogButton"));
    //: Button of the measurement log: copies rows for a spreadsheet.
    copyButton_ = new QPushButton(tr("Kopieren"), this);
    copyButton_->setObjectName(QStringLiteral("copyLogButton"));
    copyButton_->setToolTip(
        tr("Die gewählten Zeilen, sonst alle, für eine Tabellenkalkulation kopieren (Strg+C)"));
    //: Button of the measurement log: saves it as a CSV file.
    saveButton_ = new QPushButton(tr("Als CSV speichern …"), this);
    saveButton_->setObjectName(QStringLiteral("saveCsvButton"));
    //: Button of the measurement log: writes the lab sheet.
    sheetButton_ = new QPushButton(tr("Protokoll als PDF …"), this);
    sheetButton_->setObjectName(QStringLiteral("labSheetButton"));
    connect(sheetButton_, &QPushButton::clicked, this, &LogWindow::SaveLabSheet);
    connect(copyButton_, &QPushButton::clicked, this, &LogWindow::CopyRows);
    connect(saveButton_, &QPushButton::clicked, this, &LogWindow::SaveAsCsv);
    connect(deleteButton_, &QPushButton::clicked, this, &LogWindow::DeleteSelectedRows);
    connect(clearButton_, &QPushButton::clicked, this, &LogWindow::ClearAfterQuestion);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(sheetButton_);
    buttons->addWidget(deleteButton_);
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    resize(900, 320);

    connect(&log_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int, int) {
        table_->scrollToBottom();
        UpdateButtons();
    });
    connect(&log_, &QAbstractItemModel::rowsRemoved, this, &LogWindow::UpdateButtons);
    connect(&log_, &QAbstractItemModel::modelReset, this, &LogWindow::UpdateButtons);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LogWindow::UpdateButtons);
    UpdateButtons();
}

void LogWindow::Open() {
    show();
    raise();
}

void LogWindow::DeleteSelectedRows() {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    log_.Delete(rows);
}

void LogWindow::ClearAfterQuestion() {
    if (log_.rowCount() == 0)
        return;
    //: Asked before the measurement log is cleared.
    confirm_(this, tr("Alle Messwerte löschen?"), tr("Alle löschen"), [this](bool yes) {
        if (yes)
            log_.Clear();
    });
}

void LogWindow::CopyRows() {
    if (log_.rowCount() == 0)
        return;
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    const bool all = rows.empty() || int(rows.size()) == log_.rowCount();
    QGuiApplication::clipboard()->setText(
        TabSeparated(log_, rows, QString(QLocale::system().decimalPoint())));
    if (all)
        log_.MarkExported();
}

void LogWindow::SaveAsCsv() {
    if (log_.rowCount() == 0)
        return;
    //: Title of the dialog that saves the measurement log.
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Messwerte als CSV speichern"),
                                     //: The proposed file name of the saved measurement log.
                                     tr("messwerte.csv"), tr("CSV-Dateien (*.csv)"));
    if (!path.isEmpty())
        SaveCsvTo(path);
}

bool LogWindow::SaveCsvTo(const QString& path) {
    if (SaveCsv(log_, CsvDialectFor(PageLanguage()), path)) {
        log_.MarkExported();
        return true;
    }
    QMessageBox::warning(this, windowTitle(),
                         //: %1 is the file's path.
                         tr("Die Datei „%1“ ließ sich nicht schreiben.").arg(path));
    return false;
}

void LogWindow::SaveLabSheet() {
    if (log_.rowCount() == 0)
        return;
    const QString path = QFileDialog::getSaveFileName(
        //: Title of the dialog that saves the lab sheet.
        this, tr("Protokoll als PDF speichern"),
        //: The proposed file name of the lab sheet.
        tr("protokoll.pdf"), tr("PDF-Dateien (*.pdf)"));
    if (!path.isEmpty())
        SaveLabSheetTo(path);
}

bool LogWindow::SaveLabSheetTo(const QString& path) {
    if (WriteLabSheet(log_, path)) {
        log_.MarkExported();
        return true;
    }
    QMessageBox::warning(this, windowTitle(),
                         tr("Die Datei „%1“ ließ sich nicht schreiben.").arg(path));
    return false;
}

bool LogWindow::Key(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
        DeleteSelectedRows();
    else if (event->matches(QKeySequence::Copy))
        CopyRows();
    else
        return false;
    return true;
}

bool LogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        Key(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void LogWindow::keyPressEvent(QKeyEvent* event) {
    if (!Key(event))
        QWidget::keyPressEvent(event);
}

void LogWindow::UpdateButtons() {
    deleteButton_->setEnabled(table_->selectionModel()->hasSelection());
    for (QPushButton* b : {clearButton_, copyButton_, saveButton_, sheetButton_})
        b->setEnabled(log_.rowCount() > 0);
}

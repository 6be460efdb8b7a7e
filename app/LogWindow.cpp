#include "LogWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "MeasurementLog.h"

LogWindow::LogWindow(MeasurementLog& log, Confirm confirm, QWidget* parent)
    : QWidget(parent, Qt::Window), log_(log), confirm_(std::move(confirm)) {
    setObjectName(QStringLiteral("measurementLog"));
    //: Title of the window with the measurement log.
    setWindowTitle(tr("Messwerte"));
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

    //: Button of the measurement log: deletes the selected rows.
    deleteButton_ = new QPushButton(tr("Zeile löschen"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteRowsButton"));
    deleteButton_->setToolTip(tr("Die gewählten Zeilen löschen (Entf)"));
    //: Button of the measurement log: clears it after a question.
    clearButton_ = new QPushButton(tr("Alle löschen …"), this);
    clearButton_->setObjectName(QStringLiteral("clearLogButton"));
    connect(deleteButton_, &QPushButton::clicked, this, &LogWindow::DeleteSelectedRows);
    connect(clearButton_, &QPushButton::clicked, this, &LogWindow::ClearAfterQuestion);

    auto* buttons = new QHBoxLayout;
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
    activateWindow();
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
    if (confirm_(this, tr("Alle Messwerte löschen?"), tr("Alle löschen")))
        log_.Clear();
}

void LogWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        DeleteSelectedRows();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LogWindow::UpdateButtons() {
    deleteButton_->setEnabled(table_->selectionModel()->hasSelection());
    clearButton_->setEnabled(log_.rowCount() > 0);
}

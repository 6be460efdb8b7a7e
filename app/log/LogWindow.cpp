#include "log/LogWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include "log/LabSheet.h"
#include "log/LogExport.h"
#include "log/MeasurementLog.h"
#include "log/SaveDialog.h"
#include "window/ControlNames.h"

LogWindow::LogWindow(MeasurementLog& log, Confirm confirm, QWidget* parent)
    : QWidget(parent, Qt::Tool), log_(log), confirm_(std::move(confirm)) {
    setObjectName(QString::fromLatin1(ControlNames::LogWindow));
    //: Title of the window with the measurement log.
    setWindowTitle(tr("Messwerte"));

    // Who measured, and when: on the lab sheet and in every CSV row.
    groupEdit_ = new QLineEdit(this);
    groupEdit_->setObjectName(QString::fromLatin1(ControlNames::LogGroupEdit));
    //: Placeholder of the field for the students' names or group in the measurement log.
    groupEdit_->setPlaceholderText(tr("Namen oder Gruppe"));
    //: Label of the field for the students' names or group.
    auto* groupLabel = new QLabel(tr("&Name/Gruppe:"), this);
    groupLabel->setBuddy(groupEdit_);
    dateEdit_ = new QDateEdit(QDate::currentDate(), this);
    dateEdit_->setObjectName(QString::fromLatin1(ControlNames::LogDateEdit));
    dateEdit_->setCalendarPopup(true);
    //: Label of the date field of the measurement log.
    auto* dateLabel = new QLabel(tr("&Datum:"), this);
    dateLabel->setBuddy(dateEdit_);
    connect(groupEdit_, &QLineEdit::textChanged, this, &LogWindow::TakeHeading);
    connect(dateEdit_, &QDateEdit::dateChanged, this, &LogWindow::TakeHeading);
    TakeHeading();

    table_ = new QTableView(this);
    table_->setObjectName(QString::fromLatin1(ControlNames::LogTable));
    table_->setModel(&log_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the timed distance is edited, by a double click or F2.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The rows carry their own numbers, which stay when a row is deleted.
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAccessibleName(tr("Messwerte"));
    table_->installEventFilter(this);

    //: Button of the measurement log: deletes the selected rows.
    deleteButton_ = new QPushButton(tr("Zeile löschen"), this);
    deleteButton_->setObjectName(QString::fromLatin1(ControlNames::DeleteRowsButton));
    deleteButton_->setToolTip(tr("Die gewählten Zeilen löschen (Entf)"));
    //: Button of the measurement log: clears it after a question.
    clearButton_ = new QPushButton(tr("Alle löschen …"), this);
    clearButton_->setObjectName(QString::fromLatin1(ControlNames::ClearLogButton));
    //: Button of the measurement log: copies rows for a spreadsheet.
    copyButton_ = new QPushButton(tr("Kopieren"), this);
    copyButton_->setObjectName(QString::fromLatin1(ControlNames::CopyLogButton));
    copyButton_->setToolTip(
        tr("Die gewählten Zeilen, sonst alle, für eine Tabellenkalkulation kopieren (Strg+C)"));
    //: Button of the measurement log: saves it as a CSV file.
    saveButton_ = new QPushButton(tr("Als CSV speichern …"), this);
    saveButton_->setObjectName(QString::fromLatin1(ControlNames::SaveCsvButton));
    //: Button of the measurement log: writes the lab sheet.
    sheetButton_ = new QPushButton(tr("Protokoll als PDF …"), this);
    sheetButton_->setObjectName(QString::fromLatin1(ControlNames::LabSheetButton));
    connect(sheetButton_, &QPushButton::clicked, this, &LogWindow::SaveLabSheet);
    connect(copyButton_, &QPushButton::clicked, this, &LogWindow::CopyRows);
    connect(saveButton_, &QPushButton::clicked, this, &LogWindow::SaveAsCsv);
    connect(deleteButton_, &QPushButton::clicked, this, &LogWindow::DeleteSelectedRows);
    connect(clearButton_, &QPushButton::clicked, this, &LogWindow::ClearAfterQuestion);

    status_ = new QLabel(this);
    status_->setObjectName(QString::fromLatin1(ControlNames::LogStatus));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* heading = new QHBoxLayout;
    heading->addWidget(groupLabel);
    heading->addWidget(groupEdit_, 1);
    heading->addWidget(dateLabel);
    heading->addWidget(dateEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(sheetButton_);
    buttons->addWidget(deleteButton_);
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);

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
    table_->setFocus(Qt::ActiveWindowFocusReason);
}

void LogWindow::Place(double zoom, const QRect& screen, const std::vector<QRect>& keepVisible) {
    // Once: a window the student has moved or sized stays where it is.
    if (placed_ || screen.isEmpty())
        return;
    placed_ = true;
    QFont f = QApplication::font(this);
    f.setPointSizeF(f.pointSizeF() * std::max(1.0, zoom));
    setFont(f);
    // The header has a font of its own on some desktops.
    table_->horizontalHeader()->setFont(f);
    table_->resizeColumnsToContents();
    // Every column whole, and room for about eight rows, as far as the
    // screen allows.
    constexpr int VisibleRows = 8;
    const QMargins frame = layout()->contentsMargins();
    int width = table_->frameWidth() * 2 + frame.left() + frame.right();
    for (int c = 0; c < log_.columnCount(); ++c)
        width += table_->horizontalHeader()->sectionSize(c);
    width = std::max(width + table_->verticalScrollBar()->sizeHint().width(), sizeHint().width());
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    int height = sizeHint().height() - table_->sizeHint().height() +
                 table_->horizontalHeader()->sizeHint().height() + VisibleRows * rowHeight +
                 table_->frameWidth() * 2;
    // Before it is first shown, the window manager's frame is not known yet:
    // the main window's is the nearest guess.
    const QWindow* framed = windowHandle() && isVisible() ? windowHandle()
                            : parentWidget()              ? parentWidget()->windowHandle()
                                                          : nullptr;
    const QMargins decoration = framed ? framed->frameMargins() : QMargins();
    width = std::min(width, screen.width() - decoration.left() - decoration.right());
    // At most a third of the screen: the experiment stays in view beside it.
    height = std::min(height, screen.height() / 3);
    resize(width, height);
    // The place that covers least of what must stay in view: the four
    // corners of the screen's free area, and the middle of each edge.
    const QSize outer(width + decoration.left() + decoration.right(),
                      height + decoration.top() + decoration.bottom());
    QRect best;
    double bestCost = -1;
    for (int i = 0; i < 9; ++i) {
        if (i == 4)
            continue; // the middle of the screen
        const int x = screen.left() + (screen.width() - outer.width()) * (i % 3) / 2;
        const int y = screen.top() + (screen.height() - outer.height()) * (i / 3) / 2;
        const QRect candidate(QPoint(x, y), outer);
        double cost = 0;
        double weight = double(keepVisible.size());
        for (const QRect& r : keepVisible) {
            const QRect covered = candidate.intersected(r);
            cost += weight * double(covered.width()) * double(covered.height());
            weight -= 1;
        }
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    move(best.topLeft());
}

void LogWindow::TakeHeading() {
    log_.SetHeading({groupEdit_->text(), dateEdit_->date()});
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
        TabSeparated(log_, rows, SystemCsvDialect().decimalSeparator));
    if (all)
        log_.MarkExported();
}

void LogWindow::SaveAsCsv() {
    if (log_.rowCount() == 0)
        return;
    //: Title of the dialog that saves the measurement log.
    AskWhereToSave(
        tr("Messwerte als CSV speichern"),
        //: The proposed file name of the saved measurement log.
        tr("messwerte.csv"), tr("CSV-Dateien (*.csv)"), QStringLiteral("csv"),
        [this](const QString& path) { return SaveCsvTo(path); },
        [this](QIODevice& file) { return WriteCsv(log_, SystemCsvDialect(), file); });
}

bool LogWindow::SaveCsvTo(const QString& path) {
    QString error;
    const bool ok = SaveCsv(log_, SystemCsvDialect(), path, &error);
    return Saved(ok, path, error);
}

void LogWindow::SaveLabSheet() {
    if (log_.rowCount() == 0)
        return;
    //: Title of the dialog that saves the lab sheet.
    AskWhereToSave(
        tr("Protokoll als PDF speichern"),
        //: The proposed file name of the lab sheet.
        tr("protokoll.pdf"), tr("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"),
        [this](const QString& path) { return SaveLabSheetTo(path); },
        [this](QIODevice& file) { return WriteLabSheet(log_, file); });
}

bool LogWindow::SaveLabSheetTo(const QString& path) {
    QString error;
    const bool ok = WriteLabSheet(log_, path, &error);
    return Saved(ok, path, error);
}

QString LogWindow::SaveFolder() const {
    return ::SaveFolder(lastFolder_);
}

QString LogWindow::Status() const {
    return status_->text();
}

void LogWindow::AskWhereToSave(const QString& title, const QString& name, const QString& filter,
                               const QString& suffix, std::function<bool(const QString&)> save,
                               [[maybe_unused]] std::function<bool(QIODevice&)> write) {
#ifdef Q_OS_WASM
    // A web page reaches no folders: the file becomes the browser's download.
    Q_UNUSED(title);
    Q_UNUSED(filter);
    Q_UNUSED(suffix);
    Q_UNUSED(save);
    if (!OfferDownload(name, write)) {
        Saved(false, name, QString());
        return;
    }
    log_.MarkExported();
    //: Said in the measurement log's window once the browser has the file to
    //: download; %1 is its name.
    status_->setText(tr("Heruntergeladen: %1").arg(name));
    return;
#endif
    AskForSavePath(this, title, SaveFolder(), name, filter, suffix, std::move(save));
}

bool LogWindow::Saved(bool ok, const QString& path, const QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    if (ok) {
        lastFolder_ = QFileInfo(path).absolutePath();
        log_.MarkExported();
        //: Said in the measurement log's window after a file was saved; %1 is its path.
        status_->setText(tr("Gespeichert: %1").arg(shown));
        return true;
    }
    const QString message = NotSavedMessage(shown, error);
    status_->setText(message);
    ShowNotSaved(this, windowTitle(), message);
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

/*
 * Shows the pooled measurement logs of a class in one window: a chart of the charges, a table of
 * the rows, the line with the pooled result, and a list of messages about the files. Files come in
 * through the dialog, by drag and drop or, in the browser, as contents handed over directly, and
 * they all end in AddFile. AddFile feeds results_, the one store that table, chart and exports
 * read from. Nothing watches that store, so each change to it has to be followed by Refresh.
 * Saving runs the other way: a writer function fills a QIODevice, and SaveTo or the browser
 * download decides where its bytes go.
 */
#include "log/ClassResultsWindow.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "log/ChargeHistogram.h"
#include "log/LogExport.h"
#include "log/SaveDialog.h"
#include "log/WholeFile.h"
#include "shell/Language.h"
#include "window/ControlNames.h"

namespace {

// Lines about files the list keeps in view before it scrolls.
constexpr int VisibleMessages = 4;

} // namespace

// Builds the widgets first, then the connections and layouts, and calls SetZoom and Refresh last,
// because those two use table_, chart_, messages_, model_ and the buttons through their pointers.
// The model keeps a reference to results_, not a copy of the rows.
ClassResultsWindow::ClassResultsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QString::fromLatin1(ControlNames::ClassResultsWindow));
    //: Title of the teacher's window that pools the class's measurement logs.
    setWindowTitle(tr("Klassenauswertung"));
    setAcceptDrops(true);

    //: Button of the class results: opens the students' saved logs.
    auto* openButton = new QPushButton(tr("Protokolle öffnen …"), this);
    openButton->setObjectName(QString::fromLatin1(ControlNames::OpenLogsButton));
    openButton->setToolTip(
        tr("Die CSV-Dateien der Messwerte öffnen, mehrere auf einmal (auch hierher ziehen)"));
    //: Button of the class results: forgets every file read.
    clearButton_ = new QPushButton(tr("Alle entfernen"), this);
    clearButton_->setObjectName(QString::fromLatin1(ControlNames::ClearClassButton));
    binWidth_ = new QDoubleSpinBox(this);
    binWidth_->setObjectName(QString::fromLatin1(ControlNames::BinWidthSpin));
    binWidth_->setRange(ChargeHistogram::MinBinWidth, ChargeHistogram::MaxBinWidth);
    binWidth_->setSingleStep(ChargeHistogram::MinBinWidth);
    binWidth_->setDecimals(2);
    // The chart is created later and the signal connected later still, so this first value does
    // not reach the chart through valueChanged. A different starting value here would have to be
    // passed to SetBinWidth as well.
    binWidth_->setValue(ChargeHistogram::DefaultBinWidth);
    binWidth_->setSuffix(QStringLiteral("·10⁻¹⁹ C"));
    //: Label of the width of the chart's bars, in 10⁻¹⁹ C.
    auto* binLabel = new QLabel(tr("&Balkenbreite:"), this);
    // The buddy makes the mnemonic in the label (the letter after &) move the focus to the spin
    // box.
    binLabel->setBuddy(binWidth_);
    //: Buttons of the class results: save the chart or the table.
    pngButton_ = new QPushButton(tr("Diagramm als PNG …"), this);
    pngButton_->setObjectName(QString::fromLatin1(ControlNames::ChartPngButton));
    pdfButton_ = new QPushButton(tr("Diagramm als PDF …"), this);
    pdfButton_->setObjectName(QString::fromLatin1(ControlNames::ChartPdfButton));
    csvButton_ = new QPushButton(tr("Tabelle als CSV …"), this);
    csvButton_->setObjectName(QString::fromLatin1(ControlNames::ClassCsvButton));

    chart_ = new ChargeHistogram(this);
    model_ = new ClassResultsModel(results_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QString::fromLatin1(ControlNames::ClassTable));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setAccessibleName(tr("Klassenauswertung"));
    pooled_ = new QLabel(this);
    pooled_->setObjectName(QString::fromLatin1(ControlNames::PooledCharge));
    pooled_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messages_ = new QListWidget(this);
    messages_->setObjectName(QString::fromLatin1(ControlNames::FileMessages));
    //: What screen readers call the list of lines about the files read.
    messages_->setAccessibleName(tr("Gelesene Dateien"));
    status_ = new QLabel(this);
    status_->setObjectName(QString::fromLatin1(ControlNames::ClassStatus));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    connect(openButton, &QPushButton::clicked, this, &ClassResultsWindow::OpenFiles);
    connect(clearButton_, &QPushButton::clicked, this, &ClassResultsWindow::Clear);
    connect(binWidth_, &QDoubleSpinBox::valueChanged, chart_, &ChargeHistogram::SetBinWidth);
    connect(pngButton_, &QPushButton::clicked, this, &ClassResultsWindow::SaveChartAsPng);
    connect(pdfButton_, &QPushButton::clicked, this, &ClassResultsWindow::SaveChartAsPdf);
    connect(csvButton_, &QPushButton::clicked, this, &ClassResultsWindow::SaveTableAsCsv);

    auto* controls = new QHBoxLayout;
    controls->addWidget(openButton);
    controls->addWidget(clearButton_);
    controls->addSpacing(16);
    controls->addWidget(binLabel);
    controls->addWidget(binWidth_);
    controls->addStretch();
    controls->addWidget(pngButton_);
    controls->addWidget(pdfButton_);
    controls->addWidget(csvButton_);
    auto* below = new QWidget(this);
    auto* belowLayout = new QVBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    belowLayout->addWidget(pooled_);
    belowLayout->addWidget(table_, 1);
    belowLayout->addWidget(messages_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(chart_);
    splitter->addWidget(below);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);
    // Even zoom 1 is needed here, since SetZoom is what gives the message list its fixed height.
    // Refresh then disables the buttons that need rows, as there are none yet.
    SetZoom(1);
    Refresh();
}

void ClassResultsWindow::Open() {
    show();
    raise();
    activateWindow();
}

// Scales from the application's font and not from the window's current one, so repeated calls do
// not add up: with 10 points, zoom 1.5 gives 15 points however often it is set. Text does not
// shrink below the application's size, because a zoom of 0.8 counts as 1 for the font, while the
// chart receives the 0.8 unchanged.
void ClassResultsWindow::SetZoom(double zoom) {
    QFont f = QApplication::font(this);
    f.setPointSizeF(f.pointSizeF() * std::max(1.0, zoom));
    setFont(f);
    table_->horizontalHeader()->setFont(f);
    chart_->SetZoom(zoom);
    // One line more than VisibleMessages leaves room for rows that are taller than the bare line
    // spacing. With a spacing of 20 pixels and a frame of 1, the height is 20 * 5 + 2 = 102
    // pixels.
    messages_->setFixedHeight(QFontMetrics(f).lineSpacing() * (VisibleMessages + 1) +
                              2 * messages_->frameWidth());
}

// Handles each path on its own: a file that cannot be opened leaves a message and the loop goes on
// with the next. Both the open dialog and a drop end here.
void ClassResultsWindow::AddFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            AddFile(path, file.readAll());
        else
            //: One line about a file that could not be read; %1 is its name,
            //: %2 the system's reason.
            Say(tr("„%1“ konnte nicht gelesen werden: %2")
                    .arg(QFileInfo(path).fileName(), file.errorString()));
    }
}

// Refreshes after refused files too, which then shows the same rows again. Opening a log of five
// distinct, readable rows a second time gives a line with 0 rows read and 5 already read, and the
// table keeps its five rows.
QString ClassResultsWindow::AddFile(const QString& name, const QByteArray& contents) {
    const QString line = results_.AddFile(name, contents);
    Say(line);
    Refresh();
    return line;
}

void ClassResultsWindow::OpenFiles() {
    //: The kind of file the class results open.
    const QString filter = tr("Messwerte (*.csv)");
#ifdef Q_OS_WASM
    // The browser's own dialog: it returns at once and hands over each
    // chosen file's contents later.
    QPointer<ClassResultsWindow> window(this);
    QFileDialog::getOpenFileContent(filter,
                                    [window](const QString& name, const QByteArray& contents) {
                                        // The window may have been destroyed before the browser
                                        // delivers the file; the QPointer is null then and the
                                        // contents are dropped. An empty name means that no file
                                        // was chosen.
                                        if (window && !name.isEmpty())
                                            window->AddFile(name, contents);
                                    });
#else
    //: Title of the dialog that opens the students' logs.
    auto* dialog = new QFileDialog(this, tr("Protokolle öffnen"), SaveFolder(lastFolder_), filter);
    dialog->setObjectName(QString::fromLatin1(ControlNames::OpenLogsDialog));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    // open() returns at once, so the dialog has to outlive this function; it lives on the heap and
    // deletes itself when closed. Cancelling emits no filesSelected, so nothing is read.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::filesSelected, this, &ClassResultsWindow::AddFiles);
    dialog->open();
#endif
}

// Also forgets the identities of the rows read, so a file opened again afterwards counts as new.
// The status line about the last save stays.
void ClassResultsWindow::Clear() {
    results_.Clear();
    messages_->clear();
    Refresh();
}

QStringList ClassResultsWindow::Messages() const {
    QStringList lines;
    for (int i = 0; i < messages_->count(); ++i)
        lines << messages_->item(i)->text();
    return lines;
}

QString ClassResultsWindow::Status() const {
    return status_->text();
}

void ClassResultsWindow::Say(const QString& line) {
    messages_->addItem(line);
    messages_->scrollToBottom();
}

// Brings table, chart, result line and buttons in step with results_. The result text is asked of
// the chart only after SetCharges, so that it belongs to the new charges.
void ClassResultsWindow::Refresh() {
    model_->Refresh(ReadoutDecimalSeparator());
    const Evaluation::PooledCharge pooled = results_.Pooled();
    chart_->SetCharges(results_.Charges(), pooled);
    pooled_->setText(chart_->Result());
    // Counts rows, not usable charges: if every row has a problem, the chart gets no charges, yet
    // the table can still be saved and cleared.
    const bool any = !results_.Rows().empty();
    for (QPushButton* b : {clearButton_, pngButton_, pdfButton_, csvButton_})
        b->setEnabled(any);
}

// One local file among the dragged URLs is enough. Without this acceptance Qt would not deliver
// the drop to the window.
void ClassResultsWindow::dragEnterEvent(QDragEnterEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

// Sorts out the URLs that are not local files: two logs dragged together with a web link give two
// paths.
void ClassResultsWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    AddFiles(paths);
}

bool ClassResultsWindow::WriteChartPng(QIODevice& device) const {
    return chart_->WritePng(device);
}

bool ClassResultsWindow::WriteChartPdf(QIODevice& device) const {
    return chart_->WritePdf(device);
}

// The UTF-8 byte order mark in front lets spreadsheets recognise the encoding, which the umlauts
// and the superscripts in the headers depend on.
bool ClassResultsWindow::WriteTableCsv(QIODevice& device) const {
    return WriteAll(device, "\xEF\xBB\xBF" + results_.PooledCsv(SystemCsvDialect()).toUtf8());
}

void ClassResultsWindow::SaveChartAsPng() {
    //: Title of the dialog that saves the class's chart as a picture.
    AskWhereToSave(tr("Diagramm als PNG speichern"),
                   //: The proposed file name of the class's chart.
                   tr("klassenauswertung.png"), tr("PNG-Bilder (*.png)"), QStringLiteral("png"),
                   [this](QIODevice& device) { return WriteChartPng(device); });
}

void ClassResultsWindow::SaveChartAsPdf() {
    AskWhereToSave(tr("Diagramm als PDF speichern"), tr("klassenauswertung.pdf"),
                   QCoreApplication::translate("LogWindow", "PDF-Dateien (*.pdf)"),
                   QStringLiteral("pdf"),
                   [this](QIODevice& device) { return WriteChartPdf(device); });
}

void ClassResultsWindow::SaveTableAsCsv() {
    AskWhereToSave(tr("Tabelle als CSV speichern"),
                   //: The proposed file name of the class's pooled table.
                   tr("klassenauswertung.csv"),
                   QCoreApplication::translate("LogWindow", "CSV-Dateien (*.csv)"),
                   QStringLiteral("csv"),
                   [this](QIODevice& device) { return WriteTableCsv(device); });
}

// Saves to a known path without a dialog, as do the two methods below. They skip the check for
// empty results in AskWhereToSave, but a failure is still shown to the user by SaveTo.
bool ClassResultsWindow::SaveChartPngTo(const QString& path) {
    return SaveTo(path, [this](QIODevice& device) { return WriteChartPng(device); });
}

bool ClassResultsWindow::SaveChartPdfTo(const QString& path) {
    return SaveTo(path, [this](QIODevice& device) { return WriteChartPdf(device); });
}

bool ClassResultsWindow::SaveTableCsvTo(const QString& path) {
    return SaveTo(path, [this](QIODevice& device) { return WriteTableCsv(device); });
}

// Takes `write` by value, and the callback below copies it again, so it stays valid if the path is
// chosen after this function has returned.
void ClassResultsWindow::AskWhereToSave(const QString& title, const QString& name,
                                        const QString& filter, const QString& suffix,
                                        std::function<bool(QIODevice&)> write) {
    if (results_.Rows().empty())
        return;
#ifdef Q_OS_WASM
    // A web page reaches no folders: the file becomes the browser's download.
    Q_UNUSED(title);
    Q_UNUSED(filter);
    Q_UNUSED(suffix);
    if (!OfferDownload(name, write)) {
        status_->setText(NotSavedMessage(name, QString()));
        return;
    }
    status_->setText(QCoreApplication::translate("LogWindow", "Heruntergeladen: %1").arg(name));
#else
    AskForSavePath(this, title, SaveFolder(lastFolder_), name, filter, suffix,
                   [this, write](const QString& path) { SaveTo(path, write); });
#endif
}

// Returns whether the file was written. Only a success changes lastFolder_, from which the open
// and save dialogs get their starting folder, so a path that failed is not proposed again.
bool ClassResultsWindow::SaveTo(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QString error;
    const QString shown = QDir::toNativeSeparators(path);
    if (WriteWholeFile(path, write, &error)) {
        lastFolder_ = QFileInfo(path).absolutePath();
        status_->setText(QCoreApplication::translate("LogWindow", "Gespeichert: %1").arg(shown));
        return true;
    }
    const QString message = NotSavedMessage(shown, error);
    status_->setText(message);
    ShowNotSaved(this, windowTitle(), message);
    return false;
}

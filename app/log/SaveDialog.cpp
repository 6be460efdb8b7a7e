/*
 * Finds a starting folder, asks for a path and reports a failed save, all without blocking: both
 * boxes are shown with open(), so the caller carries on at once and the answer comes later from
 * the event loop. Nothing here writes to disk; that is left to the caller's `save`, whose error
 * text can go through NotSavedMessage to ShowNotSaved. In the browser, OfferDownload does without
 * folder and dialog.
 */
#include "log/SaveDialog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "window/ControlNames.h"

QString SaveFolder(const QString& lastFolder) {
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void AskForSavePath(QWidget* parent, const QString& title, const QString& folder,
                    const QString& name, const QString& filter, const QString& suffix,
                    std::function<void(const QString&)> save) {
    auto* dialog = new QFileDialog(parent, title, QDir(folder).filePath(name), filter);
    dialog->setObjectName(QString::fromLatin1(ControlNames::SaveDialog));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(suffix);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Runs after this function has returned, so `save` and `suffix` are captured by copy. With
    // `parent` as context the connection ends when the parent is destroyed. Cancelling emits no
    // fileSelected, so `save` is not called. With suffix "csv", "run" becomes "run.csv", while
    // "run.txt" stays.
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, [save, suffix](QString path) {
        // Some desktops' dialogs leave the suffix to the program.
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + suffix;
        save(path);
    });
    dialog->open();
}

// Path and reason go into one arg() call, so a "%2" inside the path is not replaced.
QString NotSavedMessage(const QString& shownPath, const QString& error) {
    //: Said when a file could not be saved, in one sentence; %1 is the file's path,
    //: %2 the system's reason (such as a full disk).
    return error.isEmpty()
               ? QCoreApplication::translate("LogWindow", "Die Datei „%1“ wurde nicht gespeichert.")
                     .arg(shownPath)
               : QCoreApplication::translate("LogWindow",
                                             "Die Datei „%1“ wurde nicht gespeichert: %2")
                     .arg(shownPath, error);
}

void ShowNotSaved(QWidget* parent, const QString& title, const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box->setObjectName(QString::fromLatin1(ControlNames::SaveErrorMessage));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

#ifdef Q_OS_WASM
bool OfferDownload(const QString& name, const std::function<bool(QIODevice&)>& write) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!write(file))
        return false;
    QFileDialog::saveFileContent(file.data(), name);
    return true;
}
#endif

#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QWidget;

// What the program's windows share when they save a file for the user.

// The folder a save dialog starts in: where the last file went this run
// (`lastFolder`, when it still exists), else the user's Documents. Never the
// working folder: started from a menu that is the program's own folder, which
// a student may not write to.
QString SaveFolder(const QString& lastFolder);

// Opens a save dialog (named ControlNames::SaveDialog) over `parent`, in `folder` with the
// proposed file `name`; `save` gets the chosen path, with `suffix` added when
// the user left it off. The answer comes later: the dialog does not block.
void AskForSavePath(QWidget* parent, const QString& title, const QString& folder,
                    const QString& name, const QString& filter, const QString& suffix,
                    std::function<void(const QString&)> save);

// The sentence that says a file was not saved, naming it (`shownPath`) and
// the system's reason where there is one.
QString NotSavedMessage(const QString& shownPath, const QString& error);
// Says it in a warning box (named ControlNames::SaveErrorMessage) that does not block.
void ShowNotSaved(QWidget* parent, const QString& title, const QString& message);

#ifdef Q_OS_WASM
// A web page reaches no folders: makes the file with `write` and hands it to
// the browser as a download named `name`. False when `write` failed.
bool OfferDownload(const QString& name, const std::function<bool(QIODevice&)>& write);
#endif

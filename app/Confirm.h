#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks before a step that loses something the student may still need:
// `question` with the buttons `yes` (the step) and "Abbrechen". True for yes.
using Confirm = std::function<bool(QWidget* parent, const QString& question, const QString& yes)>;

// Asks with a modal message box. Tests give the window a Confirm of their own
// that answers for the student.
bool ConfirmWithMessageBox(QWidget* parent, const QString& question, const QString& yes);

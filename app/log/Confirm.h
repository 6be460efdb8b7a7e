#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks before a step that loses something the student may still need:
// `question` with the buttons `yes` (the step) and "Abbrechen". Returns at
// once; `answered` comes later with true for yes. Meanwhile everything else
// goes on: the droplets move behind the question.
using Confirm = std::function<void(QWidget* parent, const QString& question, const QString& yes,
                                   std::function<void(bool yes)> answered)>;

// The objectName of the question's message box, for tests that answer it.
inline constexpr char ConfirmQuestionName[] = "confirmQuestion";

// Asks with a message box that is modal to `parent`'s window. Tests give the
// window a Confirm of their own that answers for the student.
void ConfirmWithMessageBox(QWidget* parent, const QString& question, const QString& yes,
                           std::function<void(bool yes)> answered);

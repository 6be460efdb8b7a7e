/*
 * Builds the question as a message box on the heap that deletes itself once closed, opens it
 * without blocking, and passes the answer to the callback when the box finishes.
 */
#include "log/Confirm.h"

#include "shell/ProgramName.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

void ConfirmWithMessageBox(QWidget* parent, const QString& question, const QString& yes,
                           std::function<void(bool yes)> answered) {
    auto* box = new QMessageBox(QMessageBox::Question, ProgramName(), question,
                                QMessageBox::NoButton, parent);
    box->setObjectName(QLatin1String(ConfirmQuestionName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* doIt = box->addButton(yes, QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(QCoreApplication::translate("Confirm", "Abbrechen"),
                                         QMessageBox::RejectRole);
    // Enter and Escape both land on the cancel button, so a reflex key press loses nothing.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Emitted however the box closes, so cancelling also calls back, with false.
    QObject::connect(box, &QMessageBox::finished, box, [box, doIt, answered = std::move(answered)] {
        answered(box->clickedButton() == doIt);
    });
    // Modal to the window, without an event loop of its own.
    box->open();
}

/*
 * Puts a question in a modal box and reports whether the accepting button was clicked.
 */
#include "Confirm.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool ConfirmWithMessageBox(QWidget* parent, const QString& question, const QString& yes) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question,
                    QMessageBox::NoButton, parent);
    QPushButton* doIt = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Confirm", "Abbrechen"), QMessageBox::RejectRole);
    // Enter and Escape both lead to the refusing button, so going ahead takes a deliberate choice.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == doIt;
}

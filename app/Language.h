#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The languages of the user interface. German is the source language: every
// text is written in German in the code and the pages, and needs no
// translation. The other languages come as Qt translations compiled into the
// program (":/i18n/quindel_<code>.qm", made from translations/*.ts) and, for
// the information pages, as rich text in assets/pages/<code>/.
//
// Languages are ISO 639-1 codes ("de", "en"). The numbers shown to the
// student keep following the numeric locale whatever the language.

// The languages the program speaks, German first.
QStringList AvailableLanguages();

// The language for the user-interface languages in order of preference, as
// QLocale::uiLanguages() lists them ("en-GB", "fr-Latn-FR", "de", "C"): the
// first one the program speaks, with region and script ignored, as Qt's
// translation lookup does; German when it speaks none of them.
QString ChooseLanguage(const QStringList& uiLanguages);

// Installs the translation of `forced` ("de", "en"; any name ChooseLanguage
// understands), or, when it is empty, the one the desktop's user-interface
// languages choose (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG). A translation
// installed before is removed. Returns the language now spoken. Texts are
// translated when the controls are made, so call it before the window is
// created.
QString InstallTranslation(QCoreApplication& app, const QString& forced);

// The language spoken since the last InstallTranslation ("de" before any).
QString PageLanguage();

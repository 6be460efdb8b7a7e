#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The languages of the user interface. German is the source language: every
// text is written in German in the code and the pages, and needs no
// translation. The other languages come as Qt translations compiled into the
// program (":/i18n/quindel_<code>.qm", made from translations/*.ts) and, for
// the information pages, as rich text in assets/pages/<code>/.
//
// Languages are ISO 639-1 codes ("de", "en"). With each language come Qt's own
// translations of its texts (the command line's help and errors, context
// menus), qtbase_<code>.qm from Qt's translations folder or, where Qt has
// none installed, from a "translations" folder beside the program.

// The languages the program speaks, German first.
QStringList AvailableLanguages();
// A language's name for itself ("Deutsch", "English"), as its translation
// gives it; the code itself where no translation of it is found.
QString LanguageOwnName(const QString& language);

// The language for the user-interface languages in order of preference, as
// QLocale::uiLanguages() lists them ("en-GB", "fr-Latn-FR", "de", "C"): the
// first one the program speaks, with region and script ignored, as Qt's
// translation lookup does; German when it speaks none of them.
QString ChooseLanguage(const QStringList& uiLanguages);

// Installs the translation of `forced` ("de", "en"; any name ChooseLanguage
// understands), or, when it is empty, the one the desktop's user-interface
// languages choose (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), and Qt's own
// translation of that language. Translations installed before are removed.
// Returns the language now spoken. Texts are translated when the controls are
// made, so call it before the window is created.
QString InstallTranslation(QCoreApplication& app, const QString& forced);

// A text of the sources in `language` ("de", "en"), whatever language the
// program speaks: the source text itself in German or where the language has
// no translation for it. For reading what the program wrote in any of its
// languages (the headers of a saved log).
QString TextIn(const QString& language, const char* context, const char* source);

// The language spoken since the last InstallTranslation ("de" before any).
QString PageLanguage();
// Whether Qt's own translation of that language was found (without it, Qt's
// own texts stay English).
bool QtTranslationInstalled();
// The locale of that language, for numbers written in its texts (0,5 in
// German, 0.5 in English).
QLocale SpokenLocale();

// The decimal separator of the numbers the window shows. It follows the
// numeric locale (LC_ALL, LC_NUMERIC, LANG, read afresh at each call), unless
// a language other than the desktop's was forced: then the readouts agree
// with the pages and take that language's separator.
QString ReadoutDecimalSeparator();

/*
 * Finds the languages the program can speak and switches between them. InstallTranslation picks
 * one through ChooseLanguage, replaces the installed translator and records the outcome in
 * spokenLanguage, which PageLanguage returns. German needs no translator and is the fallback
 * throughout.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

const QString SourceLanguage = QStringLiteral("de");
const QString TranslationDir = QStringLiteral(":/i18n");
const QString TranslationPrefix = QStringLiteral("quindel_");
const QString TranslationSuffix = QStringLiteral(".qm");

// Does not own the translator, which is a child of the application, and turns null when that is
// deleted.
QPointer<QTranslator> installedTranslator;
// Copies SourceLanguage during start-up, so it has to stay below it.
QString spokenLanguage = SourceLanguage;

// The language part of a locale or language name: "en-GB", "en_GB.UTF-8",
// "sr@latin" and "EN" give "en", "C" gives "c".
QString LanguagePart(const QString& name) {
    QString part = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    part.replace(QLatin1Char('_'), QLatin1Char('-'));
    return part.section(QLatin1Char('-'), 0, 0).toLower();
}

} // namespace

QStringList AvailableLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(TranslationDir)
            .entryList({TranslationPrefix + QLatin1Char('*') + TranslationSuffix}, QDir::Files,
                       QDir::Name);
    // Cuts the code out of the name: "quindel_en.qm" has 13 characters, less 8 and 3 leaves "en".
    for (const QString& file : files)
        languages << file.mid(TranslationPrefix.size(),
                              file.size() - TranslationPrefix.size() - TranslationSuffix.size());
    // Puts German first exactly once, even if a German translation file exists.
    languages.removeAll(SourceLanguage);
    languages.prepend(SourceLanguage);
    return languages;
}

QString ChooseLanguage(const QStringList& uiLanguages) {
    const QStringList available = AvailableLanguages();
    for (const QString& name : uiLanguages) {
        const QString language = LanguagePart(name);
        if (available.contains(language))
            return language;
    }
    return SourceLanguage;
}

QString InstallTranslation(QCoreApplication& app, const QString& forced) {
    // A forced name takes the same path, so one the program does not speak gives German.
    QString language =
        ChooseLanguage(forced.isEmpty() ? QLocale::system().uiLanguages() : QStringList{forced});
    if (installedTranslator) {
        QCoreApplication::removeTranslator(installedTranslator);
        delete installedTranslator;
    }
    if (language != SourceLanguage) {
        auto* translator = new QTranslator(&app);
        if (translator->load(TranslationPrefix + language, TranslationDir)) {
            QCoreApplication::installTranslator(translator);
            installedTranslator = translator;
        } else {
            // Falling back here keeps the returned code in step with the texts shown.
            delete translator;
            language = SourceLanguage;
        }
    }
    spokenLanguage = language;
    return language;
}

QString PageLanguage() {
    return spokenLanguage;
}

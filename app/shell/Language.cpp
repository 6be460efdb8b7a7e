#include "shell/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <map>
#include <memory>

namespace {

const QString SourceLanguage = QStringLiteral("de");
const QString TranslationDir = QStringLiteral(":/i18n");
const QString TranslationPrefix = QStringLiteral("quindel_");
const QString TranslationSuffix = QStringLiteral(".qm");

QPointer<QTranslator> installedTranslator;   // the program's own texts
QPointer<QTranslator> installedQtTranslator; // Qt's texts
QString spokenLanguage = SourceLanguage;
bool forcedOtherThanDesktop = false;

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
    // Matched by hand: a name filter would compile a regular expression, and
    // with it load the expression engine, for one folder of a few files.
    const QStringList files = QDir(TranslationDir).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files)
        if (file.startsWith(TranslationPrefix) && file.endsWith(TranslationSuffix))
            languages << file.mid(TranslationPrefix.size(), file.size() - TranslationPrefix.size() -
                                                                TranslationSuffix.size());
    languages.removeAll(SourceLanguage);
    languages.prepend(SourceLanguage);
    return languages;
}

QString LanguageOwnName(const QString& language) {
    //: This language's name in itself, as a list of languages shows it to
    //: those who speak it (English, Français, ...).
    static const char* const ownName = QT_TRANSLATE_NOOP("Language", "Deutsch");
    if (language == SourceLanguage)
        return QString::fromUtf8(ownName);
    QTranslator translation;
    if (!translation.load(TranslationPrefix + language, TranslationDir))
        return language;
    const QString name = translation.translate("Language", ownName);
    return name.isEmpty() ? language : name;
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

namespace {

// Removes a translator installed before, then installs `file` from the
// first folder that has it; returns whether one was installed.
bool Install(QCoreApplication& app, QPointer<QTranslator>& installed, const QString& file,
             const QStringList& folders) {
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&app);
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator);
            installed = translator;
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace

QString InstallTranslation(QCoreApplication& app, const QString& forced) {
    const QString desktop = ChooseLanguage(QLocale::system().uiLanguages());
    QString language = forced.isEmpty() ? desktop : ChooseLanguage({forced});
    // The source language needs no translation of the program's own texts.
    const QStringList own =
        language == SourceLanguage ? QStringList() : QStringList{TranslationDir};
    if (!Install(app, installedTranslator, TranslationPrefix + language, own))
        language = SourceLanguage;
    Install(app, installedQtTranslator, QStringLiteral("qtbase_") + language,
            {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
             QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
             // The browser build, which has no folders, carries them inside.
             QStringLiteral(":/i18n")});
    spokenLanguage = language;
    forcedOtherThanDesktop = language != desktop;
    return language;
}

QString TextIn(const QString& language, const char* context, const char* source) {
    // One translator a language, loaded when first asked for.
    static std::map<QString, std::unique_ptr<QTranslator>> translators;
    std::unique_ptr<QTranslator>& translator = translators[language];
    if (!translator && language != SourceLanguage) {
        translator = std::make_unique<QTranslator>();
        if (!translator->load(TranslationPrefix + language, TranslationDir))
            translator.reset();
    }
    const QString translated = translator ? translator->translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

QString PageLanguage() {
    return spokenLanguage;
}

bool QtTranslationInstalled() {
    return !installedQtTranslator.isNull();
}

QLocale SpokenLocale() {
    return QLocale(spokenLanguage);
}

QString ReadoutDecimalSeparator() {
    if (forcedOtherThanDesktop)
        return SpokenLocale().decimalPoint();
    // Qt reads the system locale once per process; the regional settings are
    // read afresh, with the POSIX precedence for numbers where the
    // environment carries them.
    QString name;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QLocale locale = name.isEmpty() ? QLocale::system() : QLocale(name);
    return locale.decimalPoint();
}

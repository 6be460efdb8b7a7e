#include "shell/Page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <emscripten.h>
#include <emscripten/val.h>

#include "log/LogAutosave.h"
#include "log/MeasurementLog.h"
#include "shell/Language.h"
#include "window/MainWindow.h"

namespace {

using emscripten::val;

std::string Js(const QString& text) {
    return text.toStdString();
}
bool Js(bool value) {
    return value;
}

// The page's script (web/index.html) keeps these functions in quindelPage;
// before it has loaded they do nothing.
template <typename... Arguments>
void CallPage(const char* function, const Arguments&... arguments) {
    const val page = val::global("quindelPage");
    if (page.isUndefined() || page[function].isUndefined())
        return;
    page.call<void>(function, Js(arguments)...);
}

} // namespace

namespace Page {

QStringList Arguments(const QString& program) {
    const QString search =
        QString::fromStdString(val::global("location")["search"].as<std::string>());
    QStringList arguments{program};
    const QUrlQuery query(search.startsWith(QLatin1Char('?')) ? search.mid(1) : search);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key.isEmpty())
            continue;
        arguments << (value.isEmpty() && !search.contains(key + QLatin1Char('='))
                          ? QStringLiteral("--") + key
                          : QStringLiteral("--%1=%2").arg(key, value));
    }
    return arguments;
}

void ShowMessage(const QString& text) {
    CallPage("showMessage", text);
}

void Prepare() {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    CallPage("setLanguage", PageLanguage());
    //: The page's button that shows the program on the whole screen (touch screens).
    CallPage("setFullScreenLabel", QCoreApplication::translate("Page", "Vollbild"));
}

void Attach(MainWindow& window) {
    MeasurementLog& log = window.Log();
    const auto keep = [&log] {
        const bool unsaved = log.HasUnsavedRows();
        CallPage("askBeforeLeaving", unsaved);
        CallPage("keepRows", unsaved ? QString::fromUtf8(LogAutosave::Serialize(log)) : QString());
    };
    QObject::connect(&log, &MeasurementLog::Changed, &window, keep);
    // The rows of pages that were closed or crashed with unsaved rows.
    std::vector<MeasurementLog::NumberedRow> rows;
    const val page = val::global("quindelPage");
    if (!page.isUndefined() && !page["leftoverRows"].isUndefined()) {
        const QByteArray json = QByteArray::fromStdString(page.call<std::string>("leftoverRows"));
        for (const QJsonValue kept : QJsonDocument::fromJson(json).array()) {
            const std::vector<MeasurementLog::NumberedRow> more =
                LogAutosave::Deserialize(kept.toString().toUtf8());
            rows.insert(rows.end(), more.begin(), more.end());
        }
    }
    // Forgotten once taken back or declined; after a reload the page's own
    // entry was among them, and it holds what the log holds now.
    window.OfferLeftoverRows(rows, [keep] {
        CallPage("discardLeftovers");
        keep();
    });
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, [] {
        // Ending has asked about the unsaved rows.
        CallPage("keepRows", QString());
        CallPage("askBeforeLeaving", false);
        CallPage("showEnded",
                 //: Shown on the web page once "Ende" has ended the program; a
                 //: browser tab cannot close itself.
                 QCoreApplication::translate("Page", "Quindel-Versuch ist beendet."),
                 //: The page's button that starts the program again after "Ende".
                 QCoreApplication::translate("Page", "Neu starten"));
    });
}

void ToggleFullScreen() {
    CallPage("toggleFullScreen");
}

} // namespace Page

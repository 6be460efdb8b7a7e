#include "log/LogAutosave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "log/WholeFile.h"

namespace {

// A kept log's name: the prefix, the time and process of its program, the suffix.
const QString FilePrefix = QStringLiteral("log-");
const QString FileSuffix = QStringLiteral(".json");
const QString LockSuffix = QStringLiteral(".lock");

// A missing value is written as JSON null, not 0; OptionalDouble and OptionalInt turn null back
// into an empty optional, so "not measured" survives the round trip.
QJsonValue Optional(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue();
}
QJsonValue Optional(const std::optional<int>& v) {
    return v ? QJsonValue(*v) : QJsonValue();
}
std::optional<double> OptionalDouble(const QJsonValue& v) {
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}
std::optional<int> OptionalInt(const QJsonValue& v) {
    return v.isDouble() ? std::optional<int>(v.toInt()) : std::nullopt;
}

} // namespace

LogAutosave::LogAutosave(MeasurementLog& log, const QString& folder, QObject* parent)
    : QObject(parent), log_(log), folder_(folder) {
    QDir().mkpath(folder_);
    // One file per running program: two programs of the same user never
    // write each other's rows.
    path_ = QDir(folder_).filePath(
        FilePrefix +
        QStringLiteral("%1-%2")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")))
            .arg(QCoreApplication::applicationPid()) +
        FileSuffix);
    lock_ = std::make_unique<QLockFile>(path_ + LockSuffix);
    lock_->tryLock(0);
    connect(&log_, &MeasurementLog::Changed, this, &LogAutosave::Write);
    // Rows measured before are kept at once.
    if (log_.HasUnsavedRows())
        Write();
}

LogAutosave::~LogAutosave() {
    QFile::remove(path_);
}

void LogAutosave::Write() {
    // A file kept here would turn up as a leftover after a crash, although its rows need no
    // rescue.
    if (!log_.HasUnsavedRows()) {
        QFile::remove(path_);
        return;
    }
    // Whole or not at all: a crash while writing leaves the last good file.
    // A failure here has no one to tell; the rows are still in the window.
    const QByteArray bytes = Serialize(log_);
    WriteWholeFile(
        path_, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, nullptr);
}

std::vector<LogAutosave::Leftover> LogAutosave::FindLeftovers() const {
    std::vector<Leftover> leftovers;
    const QDir dir(folder_);
    // Matched by hand: a name filter is a regular expression to Qt, and
    // loading the regular expression engine at every start costs half a
    // megabyte of memory and a few milliseconds.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!name.startsWith(FilePrefix) || !name.endsWith(FileSuffix))
            continue;
        const QString path = dir.filePath(name);
        if (path == path_)
            continue;
        // A lock that its program still holds: that program runs.
        QLockFile lock(path + LockSuffix);
        if (!lock.tryLock(0))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Leftover leftover{path, Deserialize(file.readAll())};
        lock.unlock();
        if (!leftover.rows.empty())
            leftovers.push_back(std::move(leftover));
    }
    return leftovers;
}

// Finding a leftover does not delete it, so it is found again until it is discarded here.
void LogAutosave::Discard(const Leftover& leftover) {
    QFile::remove(leftover.path);
    QFile::remove(leftover.path + LockSuffix);
}

QByteArray LogAutosave::Serialize(const MeasurementLog& log) {
    QJsonArray rows;
    for (int row = 0; row < log.rowCount(); ++row) {
        const Measurement& m = log.At(row);
        rows.append(QJsonObject{
            {QStringLiteral("number"), log.RowNumber(row)},
            {QStringLiteral("time"), m.time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("variant"), m.variant},
            {QStringLiteral("riseVoltage"), Optional(m.riseVoltage)},
            {QStringLiteral("fallVoltage"), Optional(m.fallVoltage)},
            {QStringLiteral("riseCount"), m.riseCount},
            {QStringLiteral("riseSeconds"), m.riseSeconds},
            {QStringLiteral("fallCount"), m.fallCount},
            {QStringLiteral("fallSeconds"), m.fallSeconds},
            {QStringLiteral("speed"), m.speed},
            {QStringLiteral("distance"), Optional(m.distance)},
            {QStringLiteral("droplet"), Optional(m.droplet)},
            {QStringLiteral("markChanged"), m.markChanged},
            {QStringLiteral("chargeNumber"), Optional(m.chargeNumber)},
            {QStringLiteral("radius"), Optional(m.radius)},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("rows"), rows}}).toJson();
}

// Tolerates incomplete input: unparsable bytes give an empty array and so no rows, and absent keys
// take defaults. A row holding just "number": 3 becomes row 3 with variant 1, counts of 0 and
// empty optionals.
std::vector<MeasurementLog::NumberedRow> LogAutosave::Deserialize(const QByteArray& bytes) {
    std::vector<MeasurementLog::NumberedRow> rows;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(bytes)[QStringLiteral("rows")].toArray()) {
        const QJsonObject o = value.toObject();
        Measurement m;
        m.time = QTime::fromString(o[QStringLiteral("time")].toString(), Qt::ISODateWithMs);
        m.variant = o[QStringLiteral("variant")].toInt(1);
        m.riseVoltage = OptionalDouble(o[QStringLiteral("riseVoltage")]);
        m.fallVoltage = OptionalDouble(o[QStringLiteral("fallVoltage")]);
        m.riseCount = o[QStringLiteral("riseCount")].toInt();
        // Seconds travel as text, so a reading such as 4.50 keeps its last zero.
        m.riseSeconds = o[QStringLiteral("riseSeconds")].toString();
        m.fallCount = o[QStringLiteral("fallCount")].toInt();
        m.fallSeconds = o[QStringLiteral("fallSeconds")].toString();
        m.speed = o[QStringLiteral("speed")].toDouble();
        m.distance = OptionalDouble(o[QStringLiteral("distance")]);
        m.droplet = OptionalInt(o[QStringLiteral("droplet")]);
        m.markChanged = o[QStringLiteral("markChanged")].toBool();
        m.chargeNumber = OptionalInt(o[QStringLiteral("chargeNumber")]);
        m.radius = OptionalDouble(o[QStringLiteral("radius")]);
        rows.push_back({o[QStringLiteral("number")].toInt(), m});
    }
    return rows;
}

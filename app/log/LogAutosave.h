#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "log/MeasurementLog.h"

// Keeps the measurement log's rows that were neither copied nor saved in a
// file of the user's data folder, written anew (whole or not at all) after
// every change, so that a crash or a power cut loses none of them. Each
// running program keeps its own file and holds a lock beside it; a file whose
// lock nobody holds any more was left by a program that died, and its rows can
// be offered back at the next start. Ending normally removes the file: the
// quit question has protected its rows.
class LogAutosave : public QObject {
    Q_OBJECT
public:
    // The rows a program that died left behind.
    struct Leftover {
        QString path;
        std::vector<MeasurementLog::NumberedRow> rows;
    };

    LogAutosave(MeasurementLog& log, const QString& folder, QObject* parent = nullptr);
    ~LogAutosave() override;

    // The leftovers of programs that died, oldest first; a file that cannot
    // be read is skipped.
    std::vector<Leftover> FindLeftovers() const;
    // Removes a leftover once its rows were taken back or declined.
    static void Discard(const Leftover& leftover);
    // Where this program keeps its rows (written only while some are unsaved).
    QString Path() const { return path_; }

    // The rows of a log as the file holds them, and back (tests, leftovers).
    static QByteArray Serialize(const MeasurementLog& log);
    static std::vector<MeasurementLog::NumberedRow> Deserialize(const QByteArray& bytes);

private:
    void Write();

    MeasurementLog& log_;
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

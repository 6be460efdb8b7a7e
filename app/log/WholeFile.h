#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes the file at `path` whole or not at all: `write` fills a temporary
// file beside it, which replaces the file only once every byte is on the
// disk; until then the old file stays as it was. False, with the system's
// reason in `error`, when any step fails (a full disk or quota, no
// permission, a vanished folder).
//
// The temporary file is written unbuffered: a buffered write that fails only
// when the buffer is flushed at the end would go unnoticed by the commit.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    QString* error);

// Hands `bytes` to a device open for writing: true only when it took every
// one (and there was one to take).
bool WriteAll(QIODevice& device, const QByteArray& bytes);

/*
 * Saves through QSaveFile, whose commit happens only after `write` returns true; WriteAll gives
 * such a callback a result that is false on incomplete output.
 */
#include "log/WholeFile.h"

#include <QIODevice>
#include <QSaveFile>

bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    QString* error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (write(file) && file.commit())
            return true;
        // Whatever failed, the temporary file goes and the old file stays.
        if (file.isOpen())
            file.cancelWriting();
    }
    if (error)
        *error = file.errorString();
    return false;
}

bool WriteAll(QIODevice& device, const QByteArray& bytes) {
    if (bytes.isEmpty())
        return false;
    // A device may take fewer bytes than offered: of 10, perhaps 4, then the remaining 6.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        // Zero counts as failure too, or the loop might never end.
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

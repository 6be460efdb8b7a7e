#include "WholeFile.h"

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

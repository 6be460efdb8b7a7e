#pragma once

#include <QString>

// The program's name as people read it: the title of its message boxes and
// the creator of the files it writes. The command itself is "quindel"
// (QCoreApplication::applicationName), which messages on a console begin with.
inline QString ProgramName() {
    return QStringLiteral("Quindel-Versuch");
}

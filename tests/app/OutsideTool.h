#pragma once

#include <QtTest>

// A test that reads its result back with a tool from outside (python3's csv
// module, poppler) skips where the tool cannot run, as in the Windows tests
// under Wine, and fails where the build says the tool must be there
// (QUINDEL_TOOLS_REQUIRED: on Linux, whose install step brings them), so that
// a missing tool never passes for a checked result.
#define QUINDEL_NEEDS_TOOL(available, what)                                                        \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            if (qEnvironmentVariableIsSet("QUINDEL_TOOLS_REQUIRED"))                               \
                QFAIL(what " is missing; tools/install-deps.sh installs it");                      \
            QSKIP(what " is not installed");                                                       \
        }                                                                                          \
    } while (false)

/*
 * Builds each stderr line from the stored name and the message, and can then end the process.
 */
#include "forms/core/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace forms {
namespace {

QString programName;

}  // namespace

void SetProgramName(const QString& name) {
    programName = name;
}

void WriteMessage(const QString& message) {
    const QByteArray line =
        (programName + QStringLiteral(": ") + message + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void ExitWithMessage(const QString& message) {
    WriteMessage(message);
    // _Exit need not flush stdio buffers; WriteMessage has already flushed stderr.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace forms

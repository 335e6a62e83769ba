#pragma once

#include "WholeFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

// Runs lexigrid-tool in-process on the given arguments and standard input.
namespace ToolRun {

struct Result
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// 'now', when valid, dates the PO files written; no input of more than
// 'inputLimit' bytes is read.
Result run(const QStringList &arguments, const QByteArray &input = QByteArray(),
           const QDateTime &now = QDateTime(), qint64 inputLimit = WholeFile::MaxSize);

} // namespace ToolRun

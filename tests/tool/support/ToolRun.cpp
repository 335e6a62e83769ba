/*
 * Runs a ToolRunner on in-memory buffers. It reads standard input from 'input', collects what the
 * tool writes to its output and error streams, and returns both with the exit status.
 */
#include "ToolRun.h"

#include "ToolRunner.h"

#include <QBuffer>

namespace ToolRun {

Result run(const QStringList &arguments, const QByteArray &input, const QDateTime &now, qint64 inputLimit)
{
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ToolRunner runner(&in, &out, &err);
    runner.setInputLimit(inputLimit);
    if (now.isValid())
        runner.setNow(now);
    Result result;
    result.status = runner.run(arguments);
    result.out = out.data();
    result.err = err.data();
    return result;
}

} // namespace ToolRun

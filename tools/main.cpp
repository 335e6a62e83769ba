#include "ToolRunner.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <unistd.h>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Past a file-size limit (ulimit -f) a write then fails with "File too
    // large", which is reported, instead of the signal ending the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)
        || !err.open(stderr, QIODevice::WriteOnly)) {
        std::fputs("lexigrid-tool: standard streams are not available\n", stderr);
        return ExitIoError;
    }
    ToolRunner runner(&in, &out, &err);
    // A progress line only where a person watches standard error.
    runner.setShowProgress(::isatty(STDERR_FILENO) == 1);
    return runner.run(app.arguments().mid(1));
}

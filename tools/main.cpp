#include "ToolRunner.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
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
    return runner.run(app.arguments().mid(1));
}

/*
 * Runs dump: reads the input, turns it into grid-row text with dumpTable and writes that text to
 * -o's file or to standard output. A non-empty dumpTable error ends the run with status 2, the
 * display name in front, and nothing is written.
 */
#include "DumpCommand.h"

#include "CommandCall.h"
#include "CommandContext.h"
#include "TableDump.h"

int DumpCommand::run(CommandContext &context, const CommandCall &call)
{
    QByteArray file;
    QString error;
    const ExitStatus status = context.readInput(call.files.first(), &file, &error);
    if (status != ExitOk)
        return context.fail(status, error);
    // The progress object lives until run returns, across the write of the result.
    const std::unique_ptr<Progress> progress = context.progressFor(QStringLiteral("dump"));
    const DumpResult result = dumpTable(file, call.codePage, progress.get());
    if (!result.error.isEmpty()) {
        return context.fail(ExitRefused, CommandContext::displayName(call.files.first())
                                                 + QStringLiteral(": ") + result.error);
    }
    return context.writeResult(call.outputName(), result.text);
}

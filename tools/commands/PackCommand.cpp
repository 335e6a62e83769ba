/*
 * Runs pack: reads the text rows, hands them to packTable and on success writes the packed bytes
 * to the -o file. A refusal is told as NAME:LINE: message with status 2, using the line that
 * packTable names.
 */
#include "PackCommand.h"

#include "CommandCall.h"
#include "CommandContext.h"
#include "TablePack.h"

int PackCommand::run(CommandContext &context, const CommandCall &call)
{
    QByteArray text;
    QString error;
    const ExitStatus status = context.readInput(call.files.first(), &text, &error);
    if (status != ExitOk)
        return context.fail(status, error);
    const PackResult result = [&] {
        // The progress line goes before the output is written.
        const std::unique_ptr<Progress> progress = context.progressFor(QStringLiteral("pack"));
        return packTable(text, call.codePage, progress.get());
    }();
    if (!result.error.isEmpty())
        return context.fail(ExitRefused, CommandContext::atLine(call.files.first(), result.line, result.error));
    // call.output is used as given, not outputName(), so an absent -o never falls back to standard
    // output.
    return context.writeResult(call.output, result.file);
}

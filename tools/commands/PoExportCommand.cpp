/*
 * Runs po-export: reads FILE and, with --template, the reference file, wraps each as a
 * PoFile::Language in its own code page, and lets exportPo build the PO text dated by
 * context.now(). Without a template exportPo gets a null template. Any exportPo error ends the run
 * with status 2; otherwise the text goes to -o's file or standard output.
 */
#include "PoExportCommand.h"

#include "CommandCall.h"
#include "CommandContext.h"
#include "PoInput.h"

int PoExportCommand::run(CommandContext &context, const CommandCall &call)
{
    QByteArray file;
    QByteArray templateBytes;
    QString error;
    const ExitStatus status = PoInput::read(context, call, &file, &templateBytes, &error);
    if (status != ExitOk)
        return context.fail(status, error);

    const PoFile::Language language = PoInput::language(file, call.codePage, call.files.first());
    // Built even without --template, from empty bytes, but handed on only when a template file was
    // named.
    const PoFile::Language templateLanguage =
            PoInput::language(templateBytes, call.templateCodePage, call.templateFile);
    const std::unique_ptr<Progress> progress = context.progressFor(QStringLiteral("po-export"));
    const PoFile::ExportResult result = PoFile::exportPo(
            language, call.templateFile.isEmpty() ? nullptr : &templateLanguage, context.now(), progress.get());
    if (!result.error.isEmpty())
        return context.fail(ExitRefused, result.error);
    return context.writeResult(call.outputName(), result.text);
}

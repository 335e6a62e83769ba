/*
 * Runs po-import: reads the PO file and the optional template, lets importPo build the language
 * file with the msgstrs in --codepage or Latin-1, and writes the result to the -o file, with
 * status 2 on any importPo error.
 */
#include "PoImportCommand.h"

#include "CommandCall.h"
#include "CommandContext.h"
#include "PoInput.h"

#include "CodePage.h"

int PoImportCommand::run(CommandContext &context, const CommandCall &call)
{
    QByteArray po;
    QByteArray templateBytes;
    QString error;
    const ExitStatus status = PoInput::read(context, call, &po, &templateBytes, &error);
    if (status != ExitOk)
        return context.fail(status, error);

    const PoFile::Language templateLanguage =
            PoInput::language(templateBytes, call.templateCodePage, call.templateFile);
    const std::unique_ptr<Progress> progress = context.progressFor(QStringLiteral("po-import"));
    const PoFile::ImportResult result = PoFile::importPo(
            po, call.codePage ? *call.codePage : CodePage::latin1(),
            call.templateFile.isEmpty() ? nullptr : &templateLanguage, *templateLanguage.codePage,
            progress.get());
    if (!result.error.isEmpty()) {
        // Some refusals are of the whole file and name no line.
        if (result.line <= 0)
            return context.fail(ExitRefused, result.error);
        return context.fail(ExitRefused, CommandContext::atLine(call.files.first(), result.line, result.error));
    }
    return context.writeResult(call.output, result.file);
}

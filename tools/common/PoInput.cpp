/*
 * Reads and wraps the inputs that po-export and po-import share. read fills 'input' and then, only
 * when that read succeeded and a template file was named, 'templateBytes', with 'error' set by
 * whichever read failed. language builds the PoFile::Language that both commands hand to the PO
 * code.
 */
#include "PoInput.h"

#include "CommandCall.h"
#include "CommandContext.h"

#include "CodePage.h"

namespace PoInput {

ExitStatus read(CommandContext &context, const CommandCall &call, QByteArray *input,
                QByteArray *templateBytes, QString *error)
{
    const ExitStatus status = context.readInput(call.files.first(), input, error);
    if (status != ExitOk || call.templateFile.isEmpty())
        return status;
    return context.readInput(call.templateFile, templateBytes, error);
}

PoFile::Language language(const QByteArray &bytes, const CodePage *codePage, const QString &name)
{
    PoFile::Language language;
    language.file = bytes;
    // Never null afterwards, which po-import relies on when it dereferences the template's code
    // page.
    language.codePage = codePage ? codePage : &CodePage::latin1();
    language.name = CommandContext::displayName(name);
    return language;
}

} // namespace PoInput

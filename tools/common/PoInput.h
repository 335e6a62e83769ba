#pragma once

#include "ExitStatus.h"
#include "PoFile.h"

#include <QByteArray>
#include <QString>

class CodePage;
class CommandContext;
struct CommandCall;

// The inputs of po-export and po-import: the command's file and the
// language file of --template, which both commands take.
namespace PoInput {

// Reads the command's input and, when --template was given, the template.
ExitStatus read(CommandContext &context, const CommandCall &call, QByteArray *input,
                QByteArray *templateBytes, QString *error);

// A language file as the PO code takes it, in 'codePage' (Latin-1 when
// null) and named as the command line gave it.
PoFile::Language language(const QByteArray &bytes, const CodePage *codePage, const QString &name);

} // namespace PoInput

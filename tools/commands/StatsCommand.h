#pragma once

#include <QStringList>

class CommandContext;

// lexigrid-tool stats FILE [--reference REF] [--json]: words, parts and
// letters per font and, against a reference, the state of each word. It
// reads options of its own, so it is given its arguments as typed.
namespace StatsCommand {

// 'arguments' are those after the command name.
int run(CommandContext &context, const QStringList &arguments);

} // namespace StatsCommand

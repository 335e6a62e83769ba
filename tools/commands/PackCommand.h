#pragma once

class CommandContext;
struct CommandCall;

// lexigrid-tool pack TSV -o FILE: the language file for tab-separated grid rows.
namespace PackCommand {

int run(CommandContext &context, const CommandCall &call);

} // namespace PackCommand

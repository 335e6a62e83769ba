#pragma once

class CommandContext;
struct CommandCall;

// lexigrid-tool dump FILE: the word table as tab-separated grid rows.
namespace DumpCommand {

int run(CommandContext &context, const CommandCall &call);

} // namespace DumpCommand

#pragma once

class CommandContext;
struct CommandCall;

// lexigrid-tool check FILE: whether the file loads and saves back unchanged.
namespace CheckCommand {

int run(CommandContext &context, const CommandCall &call);

} // namespace CheckCommand

#pragma once

class CommandContext;
struct CommandCall;

// lexigrid-tool po-export FILE: the table as a gettext PO (or POT) file.
namespace PoExportCommand {

int run(CommandContext &context, const CommandCall &call);

} // namespace PoExportCommand

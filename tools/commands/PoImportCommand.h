#pragma once

class CommandContext;
struct CommandCall;

// lexigrid-tool po-import PO -o FILE: the language file of a translated PO file.
namespace PoImportCommand {

int run(CommandContext &context, const CommandCall &call);

} // namespace PoImportCommand

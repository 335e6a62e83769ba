#pragma once

#include <QString>

// The texts of --help and --version.
namespace ToolHelp {

QString toolUsage();
// Empty for an unknown command.
QString commandUsage(const QString &command);
QString version();

} // namespace ToolHelp

#pragma once

#include "CommandCall.h"
#include "CommandContext.h"
#include "ExitStatus.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QIODevice;

// The command line of lexigrid-tool: parses the arguments and hands the call
// to its command (see commands/). Standard input, output and error are
// given as devices so that the whole tool runs in-process under test.
class ToolRunner
{
public:
    ToolRunner(QIODevice *in, QIODevice *out, QIODevice *err);

    // 'arguments' excludes the program name. Returns the exit status.
    int run(const QStringList &arguments);

    // Inputs larger than this are refused. Tests lower it to reach the limit
    // without a gigabyte of input.
    void setInputLimit(qint64 bytes) { m_context.setInputLimit(bytes); }
    // The time PO files are dated with; the clock when not set.
    void setNow(const QDateTime &now) { m_context.setNow(now); }
    // Long commands show a progress line on the error device, which must
    // then be a terminal.
    void setShowProgress(bool show) { m_context.setShowProgress(show); }

private:
    // The options a command takes.
    enum Option : unsigned {
        OptOutput = 1u << 0,
        OptQuiet = 1u << 1,
        OptCodePage = 1u << 2,
        OptTemplate = 1u << 3,
    };
    struct Command
    {
        const char *name;
        const char *input;     // what its one argument is called in messages
        unsigned options;
        bool outputRequired;
        int (*run)(CommandContext &context, const CommandCall &call);
    };
    static const Command Commands[];
    // parse() showed a command's help: the run ends there, successfully.
    static constexpr int HelpShown = -1;
    static const Command *findCommand(const QString &name);

    int parse(const Command &command, const QStringList &arguments, CommandCall *call);

    CommandContext m_context;
};

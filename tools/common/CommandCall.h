#pragma once

#include "CommandContext.h"

#include <QString>
#include <QStringList>

class CodePage;

// What a command line asked of a command, once ToolRunner has read it.
struct CommandCall
{
    QString command;
    QStringList files;
    QString output;
    bool hasOutput = false;
    bool quiet = false;
    const CodePage *codePage = nullptr;
    QString templateFile;
    const CodePage *templateCodePage = nullptr;

    // Where the result goes: -o's file, else standard output.
    QString outputName() const { return hasOutput ? output : QString(CommandContext::StandardStream); }
};

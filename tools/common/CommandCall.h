#pragma once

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
};

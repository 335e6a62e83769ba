#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CodePage;
class Progress;

// A language file as the edit grid shows it right after Open Edit: the
// header line, then every row the load fills, in UTF-8 (see TableText).
struct DumpResult
{
    QByteArray text;  // empty when refused
    QString error;    // the loader's message when it refuses the file
};

// Letters of font 0 show as characters of 'codePage' (Latin-1 when null).
DumpResult dumpTable(QByteArrayView file, const CodePage *codePage = nullptr,
                     Progress *progress = nullptr);

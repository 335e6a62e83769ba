#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A language file as the edit grid shows it right after Open Edit: the
// header line, then every row the load fills, in UTF-8 (see TableText).
struct DumpResult
{
    QByteArray text;  // empty when refused
    QString error;    // the loader's message when it refuses the file
};

DumpResult dumpTable(QByteArrayView file);

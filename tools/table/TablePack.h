#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CodePage;
class Progress;

// Writes the language file that Save Edit writes for the grid rows given in
// the text form of TableText. The words are the head rows, numbered 1, 2, 3
// and so on in order; the rows after a head row with an empty Nro cell
// belong to it, blank rows included.
struct PackResult
{
    QByteArray file;  // empty when refused
    int line = 0;     // the line the refusal names (1 is the first line)
    QString error;    // empty on success
};

// Word String texts are read in 'codePage' (Latin-1 when null).
PackResult packTable(QByteArrayView text, const CodePage *codePage = nullptr,
                     Progress *progress = nullptr);

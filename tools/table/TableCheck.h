#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class CodePage;
class Progress;

// Reads a language file by the loader's rules and tells what would keep it
// from loading, or from coming back unchanged from a load and a save.
struct CheckResult
{
    enum class Verdict {
        RoundTrips,  // loads, and saving it unchanged gives back the same bytes
        Warnings,    // loads, but the save would write other bytes
        Refused,     // the loader refuses it
    };
    Verdict verdict = Verdict::RoundTrips;
    quint32 wordCount = 0;
    QString error;         // the loader's message when refused
    QStringList warnings;  // one finding per entry, e.g. "word 3: part of length 0"
};

// The rows are shown and saved in 'codePage' (Latin-1 when null).
CheckResult checkTable(QByteArrayView file, const CodePage *codePage = nullptr,
                       Progress *progress = nullptr);

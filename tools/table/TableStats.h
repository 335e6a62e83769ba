#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CodePage;

// What lexigrid-tool stats tells of a language file: its words, parts and
// letters per font and, measured against a reference language, the state
// of each word and every problem, as text or as JSON.
struct StatsInput
{
    QString name;     // as named on the command line
    QByteArray file;  // its bytes
    const CodePage *codePage = nullptr;  // of its letters of font 0; Latin-1 when null
    // The table's side file of review marks (ReviewFile), when it has one.
    QString reviewName;
    QByteArray review;
};

struct StatsResult
{
    QByteArray text;  // the report; empty when a file was refused
    QString error;    // the loader's refusal, naming the file
    int errors = 0;   // problems that would stop a save
    QString warning;  // why the side file was not read; the report goes on without it
};

// 'reference' may be null: no states are measured then.
StatsResult tableStats(const StatsInput &table, const StatsInput *reference, bool json);

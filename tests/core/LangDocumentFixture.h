#pragma once

// The tables the document tests start from (a three-word one, or one of
// random words), their operations by name, and snapshots of all that a
// document shows.

#include "LangDocument.h"
#include "TableRows.h"
#include "WordNavigation.h"
#include "WordRows.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>
#include <QtTest>

#include <vector>

namespace DocumentTest {

using Rows = std::vector<CellStore::Row>;

using TableRows::lineOf;
using TableRows::rowFrom;
using TableRows::tableOf;

inline QStringList linesOf(const CellStore &store)
{
    QStringList lines;
    for (int r = 1; r < store.rowCount(); ++r)
        lines << lineOf(store.row(r));
    return lines;
}

// Words 1 to 3, word 2 in two parts, and two blank rows.
const QStringList kFixture{
    "1|0000|0x02|0x02|0x00|ab",
    "2|0001|0x05|0x03|0x00|cde",
    "|||0x02|0x01|fg",
    "3|0002|0x01|0x01|0x00|h",
    "||||| ",
    "|||||",
};

// The bytes the saver writes for the table, or the reason it refuses it.
inline QByteArray saveBytes(const LangDocument &document)
{
    QByteArray file;
    LangDocument::EncodeFailure failure;
    if (document.encode(&file, &failure))
        return file;
    return "refused at row " + QByteArray::number(failure.misnumberedRow) + ": "
            + failure.message.toUtf8();
}

// Everything of a document's table that can be seen: the live rows, the
// rows retained beyond the end (empty ones at the end left out, as they
// read the same as none), what the saver makes of it, and the word count.
struct Snapshot
{
    QStringList live;
    QStringList retained;
    QByteArray saved;
    int wordCount = 0;

    bool operator==(const Snapshot &other) const
    {
        return live == other.live && retained == other.retained && saved == other.saved
                && wordCount == other.wordCount;
    }
};

inline Snapshot snapshotOf(LangDocument &document)
{
    Snapshot shot;
    CellStore &store = document.store();
    for (int r = 0; r < store.rowCount(); ++r)
        shot.live << lineOf(store.row(r));
    CellStore::RetainedRows retained = store.takeRetainedRows();
    for (int i = 0; i < retained.size(); ++i)
        shot.retained << lineOf(retained.row(i));
    store.restoreRetainedRows(std::move(retained));
    while (!shot.retained.isEmpty() && shot.retained.last() == QStringLiteral("|||||"))
        shot.retained.removeLast();
    shot.saved = saveBytes(document);
    shot.wordCount = document.wordCount();
    return shot;
}

inline QString describe(const Snapshot &shot)
{
    return QStringLiteral("%1 words, live:\n%2\nretained:\n%3\nsaved: %4")
            .arg(shot.wordCount)
            .arg(shot.live.join(QLatin1Char('\n')), shot.retained.join(QLatin1Char('\n')),
                 QString::fromLatin1(shot.saved.toHex()));
}

#define COMPARE_SNAPSHOTS(actual, expected)                                                        \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(describe(actual) + QStringLiteral("\n--- expected\n") + describe(expected)))

inline void load(LangDocument &document, CellStore table)
{
    document.load(table, QStringLiteral("test.vkl"));
}

// TableRows::threeWords(), loaded as a table of no file.
inline void loadThreeWords(LangDocument &document)
{
    CellStore table = TableRows::threeWords();
    document.load(table, QString());
}

// A table as the loader makes it: words 1..words, each of one to three
// parts of random letters and fonts, then blank rows up to row 10. Some
// words are then cut off the end and kept retained, as a Word Count cut
// leaves them.
inline CellStore generatedTable(QRandomGenerator &random, int words, int cut)
{
    CellStore store;
    store.setRow(0, TableRows::header());
    int row = 0;
    for (int k = 1; k <= words; ++k) {
        LangWord word;
        const int parts = random.bounded(1, 4);
        for (int p = 0; p < parts; ++p) {
            LangPart part;
            part.font = quint8(random.bounded(4) == 0 ? random.bounded(1, 4) : 0);
            const int length = random.bounded(0, 12);
            for (int i = 0; i < length; ++i)
                part.letters.append(char(random.bounded(0x20, 0x7F)));
            part.length = quint8(part.letters.size());
            word.full = quint8(word.full + part.length);
            word.parts << part;
        }
        for (const CellStore::Row &texts : WordRows::toRows(k, word))
            store.setRow(++row, texts);
    }
    store.setRowCount(qMax(11, row + 1));
    if (cut > 0) {
        int keep = qMax(WordNavigation::getItemRow(store, words - cut), 0);
        while (keep + 1 < store.rowCount() && store.cellView(ColNro, keep + 1).isEmpty())
            ++keep;
        store.setRowCount(keep + 1);
    }
    return store;
}

// An operation of the document by its name, with one argument.
inline bool run(LangDocument &document, const QString &operation, int argument)
{
    if (operation == QLatin1String("addWord"))
        return document.addWord(argument);
    if (operation == QLatin1String("deleteWord"))
        return document.deleteWord(argument);
    if (operation == QLatin1String("addPart"))
        return document.addPart(argument);
    if (operation == QLatin1String("deletePart"))
        return document.deletePart(argument);
    if (operation == QLatin1String("wordCount"))
        return document.setWordCount(argument);
    if (operation == QLatin1String("changeFont"))
        return document.changeFont(argument >> 8, argument & 0xFF);
    qFatal("no operation %s", qPrintable(operation));
}

} // namespace DocumentTest

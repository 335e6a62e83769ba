// The states and problems kept up to date as the tables change: a
// keystroke, a deleted word, words shifting across blocks of facts, and
// random steps against a fresh computation.
#include "CellText.h"
#include "LangDocument.h"
#include "RowOperations.h"
#include "TranslationStatus.h"
#include "WordNavigation.h"
#include "WordRows.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

namespace {

using State = TranslationStatus::State;
using Reference = TranslationStatus::Reference;

const CellStore::Row kHeader{"Nro", "Item", "Full", "Word", "Font", "Word String"};

QString describe(const TranslationStatus::Snapshot &s)
{
    QString text;
    for (size_t k = 0; k < s.states.size(); ++k)
        text += QStringLiteral("%1:%2/%3 ").arg(k + 1).arg(s.states[k]).arg(s.problems[k]);
    return text + QStringLiteral("| words %1 errors %2 warnings %3 heads %4/%5")
                          .arg(s.counts.words)
                          .arg(s.counts.errors)
                          .arg(s.counts.warnings)
                          .arg(s.editHeads.size())
                          .arg(s.referenceHeads.size());
}

// A generated table of 'words' words of one to three parts over fonts 0
// to 3, some of them the same as the reference words of their number.
void generate(CellStore &store, QRandomGenerator &random, int words)
{
    store.setRowCount(1);
    store.setRow(0, kHeader);
    int row = 0;
    for (int k = 1; k <= words; ++k) {
        LangWord word;
        const int parts = random.bounded(4) == 0 ? 0 : random.bounded(1, 4);
        for (int p = 0; p < parts; ++p) {
            LangPart part;
            part.font = quint8(random.bounded(4) == 0 ? random.bounded(1, 4) : 0);
            // Few letters, so that words of the same number often agree.
            const int length = random.bounded(1, 4);
            for (int i = 0; i < length; ++i)
                part.letters.append(char(random.bounded(2) ? ' ' : 'a' + random.bounded(2)));
            part.length = quint8(part.letters.size());
            word.full = quint8(word.full + part.length);
            word.parts << part;
        }
        for (const CellStore::Row &texts : WordRows::toRows(k, word)) {
            store.setRowCount(row + 2);
            store.setRow(++row, texts);
        }
    }
    store.setRowCount(qMax(11, row + 1));
}

} // namespace

// A generated table as the edit language's document, a copy of it as its
// own reference, and the states over both.
struct OwnReference
{
    CellStore reference;
    LangDocument document;
    TranslationStatus status;

    OwnReference(quint32 seed, int words)
    {
        QRandomGenerator random(seed);
        CellStore loaded;
        generate(loaded, random, words);
        reference.assignFrom(loaded);
        document.load(loaded, QString());
        status.setEdit(&document.store());
        status.setReference(&reference, Reference::Own);
    }
};

class TestTranslationStatusUpdates : public QObject
{
    Q_OBJECT

private slots:
    void keystrokeComparesOneWord();
    void deleteWordShiftsTheFacts();
    void wordsShiftAcrossBlocksOfFacts();
    void keptUpToDateEqualsAFreshComputation_data();
    void keptUpToDateEqualsAFreshComputation();
    void lastComparedNamesTheWords();
};

void TestTranslationStatusUpdates::keystrokeComparesOneWord()
{
    CellStore editStore, referenceStore;
    QRandomGenerator random(3);
    generate(editStore, random, 200);
    referenceStore.assignFrom(editStore);
    WordFactsTable table;
    table.attach(&editStore);
    std::vector<WordFactsTable::Changes> seen;
    table.setChangeHandler([&](const WordFactsTable::Changes &c) { seen.push_back(c); });
    const int row = table.headRow(150);
    editStore.setCell(ColString, row, editStore.cell(ColString, row) + QStringLiteral("x"));
    QCOMPARE(seen.size(), size_t(1));
    QVERIFY(!seen[0].all);
    QCOMPARE(seen[0].shiftedFrom, INT_MAX);
    QCOMPARE(seen[0].words, std::vector<int>{150});
}

void TestTranslationStatusUpdates::deleteWordShiftsTheFacts()
{
    OwnReference pair(4, 300);
    LangDocument &document = pair.document;
    CellStore &referenceStore = pair.reference;
    TranslationStatus &status = pair.status;
    QCOMPARE(status.counts().of(State::Untranslated), 300);

    WordFactsTable table;
    table.attach(&document.store());
    std::vector<WordFactsTable::Changes> seen;
    table.setChangeHandler([&](const WordFactsTable::Changes &c) { seen.push_back(c); });
    const WordFactsList before = table.allFacts();
    QVERIFY(document.deleteWord(table.headRow(10)));
    // One batch: the words after word 11 moved up, none was read again
    // but the word above the gap.
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].shiftedFrom, 10);
    QVERIFY(seen[0].words.size() <= 2);
    WordFactsList expected = before;
    expected.erase(expected.begin() + 10);
    QCOMPARE(table.allFacts().size(), expected.size());
    QVERIFY(table.allFacts() == expected);
    // The words after it are measured against the next reference word each.
    QVERIFY(status.snapshot() == TranslationStatus::computeAfresh(&document.store(), &referenceStore, Reference::Own));
}

void TestTranslationStatusUpdates::wordsShiftAcrossBlocksOfFacts()
{
    // More words than a block of facts holds, in both tables, every word
    // the same, the reference the shorter: every word below one added or
    // deleted at the top is measured again against the reference word of
    // its new number, a stretch of facts at a time, the words past the
    // reference's last as new. A word measured against anything but its
    // reference word shows as translated.
    const auto sameWords = [](CellStore &store, int words) {
        LangWord word;
        word.parts << LangPart{2, 0, QByteArray("aa")};
        word.full = 2;
        store.setRowCount(1);
        store.setRow(0, kHeader);
        store.setRowCount(2 * words + 1);
        for (int k = 1; k <= words; ++k) {
            const QList<CellStore::Row> rows = WordRows::toRows(k, word);
            for (int i = 0; i < rows.size(); ++i)
                store.setRow(2 * k - 1 + i, rows[i]);
        }
    };
    LangDocument document;
    CellStore table;
    sameWords(table, 9500);
    document.load(table, QString());
    CellStore reference;
    sameWords(reference, 9001);
    TranslationStatus status;
    status.setEdit(&document.store());
    for (const Reference kind : {Reference::Own, Reference::None}) {
        status.setReference(kind == Reference::None ? nullptr : &reference, kind);
        if (kind == Reference::Own) {
            // The reference's first block of facts one word short: its
            // blocks no longer meet those of the edit language.
            QVERIFY(RowOperations::deleteRows(reference, 1, 2, true));
            QCOMPARE(status.counts().of(State::Untranslated), 9000);
        }
        for (int step = 0; step < 6; ++step) {
            const int row = document.store().headRows()[size_t(step)];
            if (step % 3 == 2)
                document.undo();
            else if (step % 2 == 0)
                QVERIFY(document.addWord(row));
            else
                QVERIFY(document.deleteWord(row));
            CellStore *theirs = kind == Reference::None ? nullptr : &reference;
            QVERIFY2(status.snapshot() == TranslationStatus::computeAfresh(&document.store(), theirs, kind),
                     qPrintable(QStringLiteral("step %1").arg(step)));
        }
        if (kind == Reference::Own) {
            QVERIFY(status.counts().of(State::New) >= 499);
            QVERIFY(status.counts().of(State::Untranslated) >= 8990);
        }
    }
}

void TestTranslationStatusUpdates::keptUpToDateEqualsAFreshComputation_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 2026u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestTranslationStatusUpdates::keptUpToDateEqualsAFreshComputation()
{
    // Random editing through the document (typing, Add and Delete Word and
    // Part, Word Count, Change Font, undo and redo), rows moved without a
    // document as the window's own row operations do, and a reference that
    // changes too: after every step the states, problems and counts kept up
    // to date are those a fresh computation gives.
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    LangDocument document;
    CellStore table;
    generate(table, random, random.bounded(5, 40));
    document.load(table, QString());
    CellStore reference;
    generate(reference, random, random.bounded(5, 40));

    TranslationStatus status;
    status.setEdit(&document.store());
    status.setReference(&reference, Reference::Own);
    QSignalSpy changed(&status, &TranslationStatus::changed);

    auto randomRow = [&] { return int(random.bounded(0, document.store().rowCount() + 1)); };
    auto randomText = [&] {
        static const QStringList pieces{"a", "b", " ", "\\x41", "|", "\\x0", "\\xQ", "\u2026", ""};
        QString text;
        for (int i = random.bounded(0, 4); i > 0; --i)
            text += pieces.at(random.bounded(int(pieces.size())));
        return text;
    };
    static const QStringList fonts{"0x00", "0x01", "0x02", "zz", "", "3"};

    QStringList steps;
    for (int step = 0; step < 400; ++step) {
        const int choice = random.bounded(100);
        QString what;
        if (choice < 10) {
            what = QStringLiteral("add word");
            document.addWord(randomRow());
        } else if (choice < 20) {
            what = QStringLiteral("delete word");
            document.deleteWord(randomRow());
        } else if (choice < 28) {
            what = QStringLiteral("add part");
            document.addPart(randomRow());
        } else if (choice < 35) {
            what = QStringLiteral("delete part");
            document.deletePart(randomRow());
        } else if (choice < 52) {
            what = QStringLiteral("typing");
            const int row = randomRow();
            document.beginEdit(row, ColString);
            for (int keys = random.bounded(1, 4); keys > 0; --keys) {
                const QString text = randomText();
                document.setCell(row, ColString, text);
                document.setCell(row, ColWord, CellText::hexForm(quint32(CellText::partLength(text))));
                const int head = WordNavigation::getFullRow(document.store(), row);
                if (head > 0)
                    document.setCell(head, ColFull,
                                     CellText::hexForm(quint32(WordNavigation::getFullLength(document.store(), head))));
            }
            document.endEdit();
        } else if (choice < 58) {
            what = QStringLiteral("font");
            document.setCell(randomRow(), ColFont, fonts.at(random.bounded(int(fonts.size()))));
        } else if (choice < 63) {
            what = QStringLiteral("full");
            document.setCell(randomRow(), ColFull, random.bounded(2) ? QStringLiteral("0x00") : QStringLiteral("0x05"));
        } else if (choice < 68) {
            what = QStringLiteral("word count");
            document.setWordCount(random.bounded(0, document.wordCount() + 6));
        } else if (choice < 72) {
            what = QStringLiteral("change font");
            document.changeFont(random.bounded(4), random.bounded(4));
        } else if (choice < 84) {
            what = QStringLiteral("undo");
            document.undo();
        } else if (choice < 92) {
            what = QStringLiteral("redo");
            document.redo();
        } else if (choice < 95) {
            what = QStringLiteral("row moved without a document");
            const int row = std::max(randomRow(), 1);
            try {
                if (random.bounded(2))
                    RowOperations::insertRow(document.store(), row, random.bounded(2));
                else
                    RowOperations::deleteRow(document.store(), row, random.bounded(2));
            } catch (const RowOperations::ItemNumbersError &) {
            }
            // The document's history no longer fits its table: it starts
            // afresh from it, which counts everything afresh too.
            QVERIFY2(status.snapshot()
                             == TranslationStatus::computeAfresh(&document.store(), &reference,
                                                                 status.referenceKind()),
                     qPrintable(QStringLiteral("seed %1 step %2: a row moved").arg(seed).arg(step)));
            CellStore copy;
            copy.assignFrom(document.store());
            document.load(copy, QString());
        } else if (choice < 97) {
            what = QStringLiteral("reference typing");
            const int row = int(random.bounded(1, std::max(reference.rowCount(), 2)));
            reference.setCell(ColString, row, randomText());
        } else if (choice < 98) {
            what = QStringLiteral("reference kind");
            status.setReferenceKind(Reference(random.bounded(3)));
        } else {
            what = QStringLiteral("reference loaded");
            CellStore fresh;
            generate(fresh, random, random.bounded(5, 40));
            reference.takeRows(fresh);
        }
        steps << what;
        const TranslationStatus::Snapshot kept = status.snapshot();
        const TranslationStatus::Snapshot fresh =
                TranslationStatus::computeAfresh(&document.store(), &reference, status.referenceKind());
        if (!(kept == fresh)) {
            QFAIL(qPrintable(QStringLiteral("seed %1 step %2 after %3\nkept  %4\nfresh %5")
                                     .arg(seed)
                                     .arg(step)
                                     .arg(steps.mid(qMax(0, steps.size() - 6)).join(QStringLiteral(", ")),
                                          describe(kept), describe(fresh))));
        }
    }
    QVERIFY(changed.count() > 100);
}

// What each change compared, as the Words panel reads it to tell its
// lines: a keystroke its word, Add and Delete Word every word from theirs
// on, each change counted once.
void TestTranslationStatusUpdates::lastComparedNamesTheWords()
{
    OwnReference pair(5, 100);
    LangDocument &document = pair.document;
    CellStore &referenceStore = pair.reference;
    TranslationStatus &status = pair.status;
    QSignalSpy changed(&status, &TranslationStatus::changed);
    quint64 serial = status.lastCompared().serial;
    // 'words' are those listed before 'from'; with rows opened or removed
    // the word above them may be listed too.
    const auto compared = [&](int from, std::vector<int> words) {
        const TranslationStatus::Compared &last = status.lastCompared();
        if (last.serial != ++serial || changed.size() != 1)
            return QStringLiteral("serial %1 after %2 changes told").arg(last.serial).arg(changed.size());
        changed.clear();
        std::vector<int> listed = last.words;
        if (words.empty())
            listed.erase(std::remove(listed.begin(), listed.end(), from - 1), listed.end());
        if (last.from != from || listed != words)
            return QStringLiteral("from %1 and %2 words").arg(last.from).arg(last.words.size());
        return QString();
    };

    const int row = status.headRow(40);
    document.setCell(row, ColString, document.store().cell(ColString, row) + QStringLiteral("x"));
    QCOMPARE(compared(100, {40}), QString());
    QVERIFY(document.addWord(status.headRow(70)));
    QCOMPARE(status.wordCount(), 101);
    QCOMPARE(compared(70, {}), QString());
    document.undo();
    QCOMPARE(compared(70, {}), QString());
    QVERIFY(document.deleteWord(status.headRow(0)));
    QCOMPARE(compared(0, {}), QString());
    status.setReferenceKind(Reference::Copy);
    QCOMPARE(compared(0, {}), QString());
}

QTEST_GUILESS_MAIN(TestTranslationStatusUpdates)
#include "test_translationstatus_updates.moc"

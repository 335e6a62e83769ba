#include "CellStore.h"
#include "CodePage.h"
#include "LangDocument.h"
#include "LangFile.h"
#include "TableLoad.h"
#include "WordFactsTable.h"
#include "WordRows.h"

#include <QRandomGenerator>
#include <QUndoStack>
#include <QtTest>

namespace {

// A table of random words: any letter byte, fonts 0 to 3, parts of any
// length up to 40 (an empty part too), the empty word among them.
QByteArray randomFile(QRandomGenerator &random, int words)
{
    LangFileWriter writer{quint32(words)};
    for (int k = 0; k < words; ++k) {
        QVector<LangPart> parts;
        const int count = random.bounded(0, 5);
        int left = 150;
        for (int p = 0; p < count && left > 0; ++p) {
            LangPart part;
            part.font = quint8(random.bounded(4));
            const int length = qMin(left, random.bounded(0, 41));
            left -= length;
            for (int i = 0; i < length; ++i)
                part.letters.append(char(random.bounded(256)));
            part.length = quint8(length);
            parts << part;
            if (length == 0)
                break;
        }
        writer.appendRecord(encodeRecord(parts));
    }
    return writer.data();
}

// Words of 150 letters, three parts in the plain font and one in a symbol
// font: enough of them and the loader counts the plain texts' characters
// instead of giving every letter room for its "\x" code.
QByteArray longWordsFile(QRandomGenerator &random, int words)
{
    LangFileWriter writer{quint32(words)};
    for (int k = 0; k < words; ++k) {
        QVector<LangPart> parts;
        for (int p = 0; p < 4; ++p) {
            LangPart part;
            part.font = p == 3 ? 1 : 0;
            part.length = p == 3 ? 30 : 40;
            for (int i = 0; i < part.length; ++i)
                part.letters.append(char(random.bounded(256)));
            parts << part;
        }
        writer.appendRecord(encodeRecord(parts));
    }
    return writer.data();
}

// The rows word by word through LangFileReader and WordRows, as the
// editor read them before; the refused word's error and number otherwise.
TableLoad::Result readWordByWord(const QByteArray &file, CellStore &table, const CodePage &codePage)
{
    const LangFileReader reader(file);
    int row = 0;
    for (quint32 k = 1; k <= reader.wordCount(); ++k) {
        LangWord word;
        const LangFileReader::Error error = reader.readWord(k, &word);
        if (error != LangFileReader::Error::None)
            return {error, k, 0};
        for (const CellStore::Row &texts : WordRows::toRows(int(k), word, codePage))
            table.setRow(++row, texts);
    }
    return {LangFileReader::Error::None, 0, row};
}

QVector<CellStore::Row> rowsOf(const CellStore &store, int rows)
{
    QVector<CellStore::Row> all;
    for (int r = 0; r <= rows; ++r)
        all << store.row(r);
    return all;
}

} // namespace

class TestTableLoad : public QObject
{
    Q_OBJECT
private slots:
    void readsAsWordByWord_data();
    void readsAsWordByWord();
    void readsManyLongWordsAsWordByWord();
    void refusesTheSameWord_data();
    void refusesTheSameWord();
    void factsAsFromTheRows_data();
    void factsAsFromTheRows();
    void oddTailTextsStayAsWritten();
    void copiesShareUntilOneChanges();
    void mirroredDocumentsChangeAlone();
};

void TestTableLoad::readsAsWordByWord_data()
{
    QTest::addColumn<QString>("codePage");
    for (const CodePage *page : CodePage::offered())
        QTest::newRow(qPrintable(page->name())) << page->name();
}

void TestTableLoad::readsAsWordByWord()
{
    QFETCH(QString, codePage);
    const CodePage *page = CodePage::byName(codePage);
    QVERIFY(page);
    QRandomGenerator random(qHash(codePage));
    for (int round = 0; round < 4; ++round) {
        const QByteArray file = randomFile(random, 300);
        const LangFileReader reader(file);
        QCOMPARE(reader.checkFile(), LangFileReader::Error::None);

        CellStore direct;
        direct.setCell(ColNro, 0, QStringLiteral("Nro"));
        const TableLoad::Result read = TableLoad::read(reader, file, direct, *page);
        CellStore expected;
        expected.setCell(ColNro, 0, QStringLiteral("Nro"));
        const TableLoad::Result wordByWord = readWordByWord(file, expected, *page);

        QCOMPARE(read.error, LangFileReader::Error::None);
        QCOMPARE(read.rows, wordByWord.rows);
        direct.setRowCount(read.rows + 1);
        expected.setRowCount(wordByWord.rows + 1);
        QCOMPARE(rowsOf(direct, read.rows), rowsOf(expected, wordByWord.rows));
    }
}

void TestTableLoad::readsManyLongWordsAsWordByWord()
{
    QRandomGenerator random(16);
    // 600 characters of room a word: past 32 M characters.
    const int words = 57000;
    const QByteArray file = longWordsFile(random, words);
    const LangFileReader reader(file);
    QCOMPARE(reader.checkFile(), LangFileReader::Error::None);
    const CodePage &page = CodePage::latin1();

    CellStore direct;
    const TableLoad::Result read = TableLoad::read(reader, file, direct, page);
    CellStore expected;
    const TableLoad::Result wordByWord = readWordByWord(file, expected, page);
    QCOMPARE(read.error, LangFileReader::Error::None);
    QCOMPARE(read.rows, words * 4);
    QCOMPARE(read.rows, wordByWord.rows);
    direct.setRowCount(read.rows + 1);
    expected.setRowCount(wordByWord.rows + 1);
    for (int row = 1; row <= read.rows; ++row) {
        if (direct.row(row) != expected.row(row))
            QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(row)));
    }
}

void TestTableLoad::factsAsFromTheRows_data()
{
    readsAsWordByWord_data();
}

// The facts the loader works out from the bytes are those worked out from
// the rows it wrote, records the saver would write otherwise among them.
void TestTableLoad::factsAsFromTheRows()
{
    QFETCH(QString, codePage);
    const CodePage *page = CodePage::byName(codePage);
    QVERIFY(page);
    QRandomGenerator random(qHash(codePage) + 1);
    const QByteArray plain = randomFile(random, 200);
    const LangFileReader words(plain);
    const auto raw = [](std::initializer_list<int> bytes) {
        QByteArray record;
        for (int b : bytes)
            record.append(char(b));
        return record;
    };
    QByteArray longParts = raw({150, 100, 0}) + QByteArray(100, 'a') + raw({100, 2})
            + QByteArray(100, 'b');
    const QList<QByteArray> odd = {
        raw({0}),                                  // the empty word
        raw({0, 3, 0, 'a', 'b', 'c'}),             // Full 0: the parts are not read
        raw({4, 0, 1}) + QByteArray(4, ' '),       // a part without letters first
        raw({2, 4, 0, ' ', 'x', 'y', ' '}),        // Full below the part's length
        raw({6, 3, 0, 'a', 'b', 'c', 0, 0, 0, 0}), // a part without letters after one
        raw({3, 1, 0, 0xFF, 2, 1, 0x5C, 0x78}),    // FF, "\x" and a symbol font
        longParts,                                  // more letters than the saver takes
    };
    LangFileWriter writer{words.wordCount() + quint32(odd.size())};
    for (quint32 k = 1; k <= words.wordCount(); ++k) {
        const quint64 at = words.recordPosition(k);
        writer.appendRecord(plain.mid(qsizetype(at), qsizetype(words.recordByteCount(k))));
    }
    for (const QByteArray &record : odd)
        writer.appendRecord(record);
    const QByteArray file = writer.data();
    const LangFileReader reader(file);
    QCOMPARE(reader.checkFile(), LangFileReader::Error::None);

    CellStore table;
    WordFactsList loaded;
    const TableLoad::Result read = TableLoad::read(reader, file, table, *page, nullptr, &loaded);
    QCOMPARE(read.error, LangFileReader::Error::None);
    table.setRowCount(read.rows + 1);
    WordFactsTable fromRows;
    fromRows.setCodePage(*page);
    fromRows.attach(&table);
    QCOMPARE(loaded.size(), size_t(reader.wordCount()));
    const WordFactsList counted = fromRows.allFacts();
    QCOMPARE(counted.size(), loaded.size());
    for (size_t k = 0; k < loaded.size(); ++k) {
        if (counted[k] != loaded[k])
            QFAIL(qPrintable(QStringLiteral("word %1 differs").arg(k + 1)));
    }
    // The word the saver refuses for its length has the facts of a refused word.
    QCOMPARE(loaded.back().error, quint8(WordRows::EncodeError::TooLong));
    fromRows.attach(nullptr);
}

void TestTableLoad::refusesTheSameWord_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("byte");
    // Bytes of a record changed: a Full above 150, a Full beyond the
    // record, a part that runs past the end of the file.
    QTest::newRow("full too long") << 0 << 151;
    QTest::newRow("full beyond record") << 0 << 120;
    QTest::newRow("part past the end") << 1 << 200;
}

void TestTableLoad::refusesTheSameWord()
{
    QFETCH(int, at);
    QFETCH(int, byte);
    QRandomGenerator random(7);
    QByteArray file = randomFile(random, 40);
    // Word 40's record, the last in the file, is changed.
    const LangFileReader before(file);
    const qsizetype record = qsizetype(before.recordPosition(40));
    file[record] = char(qMax(quint8(file.at(record)), quint8(3)));
    if (record + 1 >= file.size())
        file.append(char(1)).append(char(0)).append('a');
    file[record + at] = char(byte);

    const LangFileReader reader(file);
    QCOMPARE(reader.checkFile(), LangFileReader::Error::None);
    CellStore direct;
    const TableLoad::Result read = TableLoad::read(reader, file, direct, CodePage::latin1());
    CellStore expected;
    const TableLoad::Result wordByWord = readWordByWord(file, expected, CodePage::latin1());
    QVERIFY(wordByWord.error != LangFileReader::Error::None);
    QCOMPARE(read.error, wordByWord.error);
    QCOMPARE(read.word, wordByWord.word);
    // Nothing was written.
    QCOMPARE(direct.rowCount(), 1);
    direct.setRowCount(3);
    QCOMPARE(direct.row(1), CellStore::Row{});
}

void TestTableLoad::oddTailTextsStayAsWritten()
{
    // Full, Word and Font texts other than a byte's "0x" form are kept as
    // typed, and a byte form written over one leaves nothing of it.
    CellStore store;
    store.setRowCount(3);
    const QStringList texts{"0x1", "0xab", "abc", "0x100", " 0x01", "0x0A", "0x0a"};
    for (const QString &text : texts) {
        for (int column : {int(ColFull), int(ColWord), int(ColFont)}) {
            store.setCell(column, 1, text);
            QCOMPARE(store.cell(column, 1), text);
            QCOMPARE(store.cellView(column, 1), QStringView(text));
        }
    }
    store.setCell(ColWord, 1, QStringLiteral("0x08"));
    QCOMPARE(store.cell(ColWord, 1), QStringLiteral("0x08"));
    store.swapCells(1, 2, ColFull, ColFont);
    QCOMPARE(store.row(2)[ColFull], QStringLiteral("0x0a"));
    QCOMPARE(store.row(2)[ColWord], QStringLiteral("0x08"));
    QCOMPARE(store.row(1), CellStore::Row{});
    store.setCell(ColFull, 2, QString());
    QCOMPARE(store.cell(ColFull, 2), QString());
}

void TestTableLoad::copiesShareUntilOneChanges()
{
    QRandomGenerator random(3);
    const QByteArray file = randomFile(random, 50);
    const LangFileReader reader(file);
    const auto loaded = [&](CellStore &store) {
        // A grid's store holds its header texts before a table comes.
        for (int c = 0; c < GridColumnCount; ++c)
            store.setCell(c, 0, QLatin1String(GridColumnTitles[c]));
        const int rows = TableLoad::read(reader, file, store, CodePage::latin1()).rows;
        store.setRowCount(rows + 1);
        return rows;
    };
    CellStore reference;
    const int rows = loaded(reference);
    const QVector<CellStore::Row> texts = rowsOf(reference, rows);

    // A change in either store, by any kind of write, leaves the other as
    // it was.
    const std::function<void(CellStore &)> changes[] = {
        [](CellStore &s) { s.setCell(ColString, 2, QStringLiteral("typed")); },
        [](CellStore &s) { s.setCell(ColFont, 1, QStringLiteral("0x03")); },
        [](CellStore &s) { s.setCell(ColNro, 1, QStringLiteral("9")); },
        [](CellStore &s) { s.insertRow(1); },
        [](CellStore &s) { s.removeRow(1); },
        [](CellStore &s) { s.swapCells(1, 3, 0, GridColumnCount - 1); },
        [rows](CellStore &s) { s.setRowCount(rows + 5); },
        [](CellStore &s) { s.clearBelowHeader(); },
    };
    for (const auto &change : changes) {
        for (bool changeCopy : {true, false}) {
            CellStore original;
            loaded(original);
            CellStore copy;
            copy.assignFrom(original);
            QVERIFY(copy.sharesTextsWith(original));
            QCOMPARE(rowsOf(copy, rows), texts);
            change(changeCopy ? copy : original);
            QVERIFY(!copy.sharesTextsWith(original));
            QCOMPARE(rowsOf(changeCopy ? original : copy, rows), texts);
        }
    }
}

void TestTableLoad::mirroredDocumentsChangeAlone()
{
    // Two documents holding one table, as the two grids after a load:
    // steps in one, and their undo, leave the other as it was.
    QRandomGenerator random(11);
    const QByteArray file = randomFile(random, 30);
    const LangFileReader reader(file);
    CellStore table;
    const int rows = TableLoad::read(reader, file, table, CodePage::latin1()).rows;
    table.setRowCount(rows + 1);
    const QVector<CellStore::Row> texts = rowsOf(table, rows);

    LangDocument edit;
    LangDocument def;
    edit.load(table, QStringLiteral("a.vkl"));
    CellStore copy;
    copy.assignFrom(edit.store());
    def.load(copy, QStringLiteral("a.vkl"));
    QVERIFY(def.store().sharesTextsWith(edit.store()));

    for (LangDocument *changed : {&edit, &def}) {
        LangDocument *other = changed == &edit ? &def : &edit;
        changed->setCell(1, ColString, QStringLiteral("typed"));
        QVERIFY(changed->addWord(1));
        QVERIFY(changed->deleteWord(3));
        changed->changeFont(0, 2);
        QCOMPARE(rowsOf(other->store(), rows), texts);
        while (changed->undoStack()->canUndo())
            changed->undo();
        QCOMPARE(rowsOf(changed->store(), rows), texts);
        QCOMPARE(rowsOf(other->store(), rows), texts);
        while (changed->undoStack()->canRedo())
            changed->redo();
        QCOMPARE(rowsOf(other->store(), rows), texts);
        while (changed->undoStack()->canUndo())
            changed->undo();
    }
}

QTEST_GUILESS_MAIN(TestTableLoad)
#include "test_tableload.moc"

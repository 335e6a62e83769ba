// Search's row finder on a table alone: where it starts, how it wraps,
// and letters matched in any case by the searched language's code page.
#include "CodePage.h"
#include "GridColumns.h"
#include "TableRows.h"
#include "TextSearch.h"

#include <QtTest>

namespace {

// A table of one-part words holding these Word Strings.
CellStore tableOf(const QStringList &strings)
{
    QStringList lines;
    // The five leading bars leave Nro, Item, Full, Word and Font empty, so each text lands in the
    // Word String cell of its own row, below the header row.
    for (const QString &text : strings)
        lines << QStringLiteral("|||||") + text;
    return TableRows::tableOf(lines);
}

} // namespace

class TestTextSearch : public QObject
{
    Q_OBJECT
private slots:
    void findRow_data();
    void findRow();
    void codePageLetters();
};

void TestTextSearch::findRow_data()
{
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    const QStringList words{"Play", "Stop", "Pause", "play all", "Menü"};
    // Rows count from 1 under the header. From row 1 the search skips "Play" itself and finds
    // "play all" at row 4, so case is ignored.
    QTest::newRow("below the current row") << words << 1 << "play" << 4;
    QTest::newRow("wraps round to the top") << words << 4 << "play" << 1;
    QTest::newRow("the current row when no other matches") << QStringList{"x", "abc", "y"} << 2 << "abc" << 2;
    QTest::newRow("the current row comes last") << QStringList{"abc", "x", "abc"} << 3 << "abc" << 1;
    // From row 3, the last, the search goes on at row 1 and stops at row 2 before coming back to
    // row 3.
    QTest::newRow("from the last row, the top first") << QStringList{"x", "abc", "abc"} << 3 << "abc" << 2;
    QTest::newRow("the header row never matches") << words << 1 << "Word" << -1;
    QTest::newRow("any case, Latin-1 letters") << words << 1 << "MENÜ" << 5;
    QTest::newRow("inside a word") << words << 5 << "aus" << 3;
    QTest::newRow("not found") << words << 1 << "Record" << -1;
    QTest::newRow("an empty text finds nothing") << words << 1 << "" << -1;
    // Row 0 as the current row lets row 1 itself match.
    QTest::newRow("from the header row") << words << 0 << "Play" << 1;
}

void TestTextSearch::findRow()
{
    QFETCH(QStringList, strings);
    QFETCH(int, current);
    QFETCH(QString, text);
    QFETCH(int, found);
    const CellStore store = tableOf(strings);
    QCOMPARE(TextSearch::findRow(store, current, text), found);
}

void TestTextSearch::codePageLetters()
{
    const CodePage *cyrillic = CodePage::byName(QStringLiteral("Windows-1251"));
    QVERIFY(cyrillic);
    const CellStore store = tableOf({"Стоп", "Пауза"});
    // The overload taking a code page matches Cyrillic letters in either case: lower-case "пауза"
    // finds "Пауза" at row 2, and from row 2 "СТОП" wraps round to row 1.
    QCOMPARE(TextSearch::findRow(store, 1, QStringLiteral("пауза"), *cyrillic), 2);
    QCOMPARE(TextSearch::findRow(store, 2, QStringLiteral("СТОП"), *cyrillic), 1);
}

QTEST_GUILESS_MAIN(TestTextSearch)
#include "test_textsearch.moc"

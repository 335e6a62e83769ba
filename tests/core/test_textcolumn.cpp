// The column that holds the characters of all its texts in one buffer: the
// texts must survive every write, move and copy however the buffer is laid
// out, and the buffer must not grow without bound under rewriting.
#include "storage/TextColumn.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QStringList textsOf(const TextColumn &column)
{
    QStringList texts;
    for (int r = 0; r < column.size(); ++r)
        texts << column.text(r).toString();
    return texts;
}

TextColumn columnOf(const QStringList &texts)
{
    TextColumn column;
    column.resize(int(texts.size()));
    for (int r = 0; r < texts.size(); ++r)
        column.setText(r, texts.at(r));
    return column;
}

// One random change of any kind a column takes: a write (refused as a
// whole when the column is full), an exchange, a move, a rotation, a cut or
// growth, a rewrite of its first rows, room made and a text written there.
void changeAtRandom(QRandomGenerator &random, TextColumn &column, int step, qsizetype limit)
{
    const int rows = column.size();
    const int a = rows ? int(random.bounded(rows)) : 0;
    const int b = rows ? int(random.bounded(rows)) : 0;
    switch (rows ? random.bounded(8) : 5) {
    case 0:
    case 1: {
        const QString text(int(random.bounded(6)), QLatin1Char(char('a' + step % 26)));
        try {
            column.setText(a, text);
        } catch (const std::length_error &) {
            // Refused as a whole: neither the texts nor the count move.
        }
        break;
    }
    case 2:
        column.swap(a, b);
        break;
    case 3:
        column.move(a, b);
        break;
    case 4: {
        const int rotated[] = {std::min(a, b), std::max(a, b)};
        column.rotate(rotated, a == b ? 1 : 2, random.bounded(2) == 0);
        break;
    }
    case 5:
        column.resize(int(random.bounded(12)));
        break;
    case 6: {
        const int kept = int(random.bounded(rows + 1));
        if (random.bounded(2) == 0) {
            column.assignFrom(column, kept);
        } else {
            TextColumn copy(limit);
            copy.assignFrom(column, kept);
            column = copy;
        }
        break;
    }
    case 7: {
        const qsizetype length = random.bounded(3);
        try {
            std::fill_n(column.appendRoom(length), length, u'y');
            column.commitText(a, length);
        } catch (const std::length_error &) {
        }
        break;
    }
    }
}

} // namespace

class TestTextColumn : public QObject
{
    Q_OBJECT
private slots:
    void rewrites_data();
    void rewrites();
    void writesFromItsOwnBuffer_data();
    void writesFromItsOwnBuffer();
    void movesAndSwaps_data();
    void movesAndSwaps();
    void resizeForgetsAndAddsEmptyRows();
    void assignFromLaysOutLiveTextsOnly();
    void rewritingKeepsTheBufferBounded();
    void staysWithinItsLimit();
    void keepsCountOfItsTexts();
    void copiesShareTheirTexts();
};

void TestTextColumn::rewrites_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("longer") << "ab" << "abcdef";
    QTest::newRow("shorter") << "abcdef" << "xy";
    QTest::newRow("same length") << "abc" << "xyz";
    QTest::newRow("to empty") << "abc" << "";
    QTest::newRow("from empty") << "" << "abc";
    QTest::newRow("non-Latin-1") << "\\x41" << QString::fromUtf16(u"\u20AC\u00FF|");
}

void TestTextColumn::rewrites()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    TextColumn column = columnOf({"before", first, "after"});
    column.setText(1, second);
    QCOMPARE(textsOf(column), (QStringList{"before", second, "after"}));
    QCOMPARE(column.isEmpty(1), second.isEmpty());
    // An empty text reads as the null text, as an unwritten cell does.
    QCOMPARE(column.text(1).isNull(), second.isEmpty());
}

void TestTextColumn::writesFromItsOwnBuffer_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("skip");  // characters dropped from the front
    QTest::addColumn<QStringList>("expected");
    const QStringList start{"short", "a much longer text", "mid"};
    // A longer text is appended, which may move the buffer under the view.
    QTest::newRow("longer from another row") << 1 << 0 << 0
                                             << QStringList{"a much longer text", "a much longer text", "mid"};
    QTest::newRow("shorter from another row") << 2 << 1 << 0
                                              << QStringList{"short", "mid", "mid"};
    // Overlapping the text it replaces.
    QTest::newRow("own tail") << 1 << 1 << 7 << QStringList{"short", "longer text", "mid"};
}

void TestTextColumn::writesFromItsOwnBuffer()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, skip);
    QFETCH(QStringList, expected);
    TextColumn column = columnOf({"short", "a much longer text", "mid"});
    column.setText(to, column.text(from).mid(skip));
    QCOMPARE(textsOf(column), expected);

    // Many appends from the buffer itself, each growing it.
    for (int i = 0; i < 200; ++i)
        column.setText(i % 3, column.text((i + 1) % 3).toString() + QLatin1Char('x'));
    for (int r = 0; r < 3; ++r)
        QVERIFY(column.text(r).endsWith(QLatin1String("xxxx")));
}

void TestTextColumn::movesAndSwaps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("down") << 1 << 3 << QStringList{"a", "c", "d", "b", "e"};
    QTest::newRow("up") << 3 << 1 << QStringList{"a", "d", "b", "c", "e"};
    QTest::newRow("first to last") << 0 << 4 << QStringList{"b", "c", "d", "e", "a"};
    QTest::newRow("last to first") << 4 << 0 << QStringList{"e", "a", "b", "c", "d"};
    QTest::newRow("in place") << 2 << 2 << QStringList{"a", "b", "c", "d", "e"};
}

void TestTextColumn::movesAndSwaps()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    TextColumn column = columnOf({"a", "b", "c", "d", "e"});
    column.move(from, to);
    QCOMPARE(textsOf(column), expected);

    // Moved texts are still each row's own: rewriting one leaves the rest.
    column.swap(0, 4);
    std::swap(expected[0], expected[4]);
    column.setText(2, QStringLiteral("new"));
    expected[2] = QStringLiteral("new");
    QCOMPARE(textsOf(column), expected);
}

void TestTextColumn::resizeForgetsAndAddsEmptyRows()
{
    TextColumn column = columnOf({"a", "b", "c"});
    column.resize(1);
    column.resize(3);
    QCOMPARE(textsOf(column), (QStringList{"a", "", ""}));
    column.resize(0);
    QCOMPARE(column.bufferSize(), 0);
    column.resize(2);
    QCOMPARE(textsOf(column), (QStringList{"", ""}));
}

void TestTextColumn::assignFromLaysOutLiveTextsOnly()
{
    TextColumn source = columnOf({"one", "", "three", "four"});
    source.setText(0, QStringLiteral("first text"));  // leaves "one" unused
    TextColumn copy;
    copy.assignFrom(source, 3);
    QCOMPARE(textsOf(copy), (QStringList{"first text", "", "three"}));
    QCOMPARE(copy.bufferSize(), qsizetype(QStringLiteral("first textthree").size()));
    // The copy is independent of its source.
    source.setText(2, QStringLiteral("changed"));
    QCOMPARE(copy.text(2), QStringLiteral("three"));

    // Asked for more rows than the source has, it copies what there is.
    copy.assignFrom(source, 10);
    QCOMPARE(textsOf(copy), (QStringList{"first text", "", "changed", "four"}));
    // Assigned from itself, it keeps its first rows and drops unused space.
    copy.setText(3, QStringLiteral("a longer fourth text"));
    copy.assignFrom(copy, 4);
    QCOMPARE(textsOf(copy), (QStringList{"first text", "", "changed", "a longer fourth text"}));
    QCOMPARE(copy.bufferSize(), qsizetype(QStringLiteral("first textchangeda longer fourth text").size()));
}

void TestTextColumn::rewritingKeepsTheBufferBounded()
{
    // Typing into the cells of a large column: every key writes a text one
    // character longer, which goes to the end of the buffer.
    const int rows = 2000;
    TextColumn column;
    column.resize(rows);
    for (int r = 0; r < rows; ++r)
        column.setText(r, QStringLiteral("word %1").arg(r));
    QString typed;
    for (int key = 0; key < 20000; ++key) {
        typed += QChar(u'a' + key % 26);
        if (typed.size() > 40)
            typed.clear();
        column.setText(key % rows, typed);
    }
    qsizetype live = 0;
    for (int r = 0; r < rows; ++r)
        live += column.text(r).size();
    QVERIFY2(column.bufferSize() <= 2 * live + (1 << 16) + 41,
             qPrintable(QStringLiteral("%1 characters held for %2").arg(column.bufferSize()).arg(live)));
    // The texts written last are the ones read back.
    QCOMPARE(column.text(19999 % rows), typed);
}

void TestTextColumn::staysWithinItsLimit()
{
    // A column of at most twelve characters stands in for the 32-bit limit.
    TextColumn column(12);
    column.resize(3);
    column.setText(0, QStringLiteral("abcdef"));
    column.setText(1, QStringLiteral("gh"));
    column.setText(0, QStringLiteral("x"));
    // Eight characters held, five of them unused: the buffer is rewritten
    // so that the longer text fits, written from a view of the column.
    column.setText(1, QStringLiteral("ijklm"));
    QCOMPARE(textsOf(column), (QStringList{"x", "ijklm", ""}));
    QCOMPARE(column.bufferSize(), qsizetype(8));
    // Into an empty row: the rewrite must count the new text once.
    column.setText(2, column.text(1));
    QCOMPARE(textsOf(column), (QStringList{"x", "ijklm", "ijklm"}));
    QCOMPARE(column.bufferSize(), qsizetype(11));
    QCOMPARE(column.nonEmptyRows(), 3);

    // Nothing left to rewrite: the change is refused, the texts kept.
    QVERIFY_THROWS_EXCEPTION(std::length_error, column.setText(0, QStringLiteral("yz")));
    QVERIFY_THROWS_EXCEPTION(std::length_error, column.appendRoom(2));
    QCOMPARE(textsOf(column), (QStringList{"x", "ijklm", "ijklm"}));
    // Refused into an empty row, the text is not counted either.
    column.resize(4);
    QVERIFY_THROWS_EXCEPTION(std::length_error, column.setText(3, QStringLiteral("yz")));
    QCOMPARE(column.nonEmptyRows(), 3);
    column.resize(3);
    // Shorter texts are still written in place.
    column.setText(1, QStringLiteral("no"));
    QCOMPARE(textsOf(column), (QStringList{"x", "no", "ijklm"}));

    TextColumn small(4);
    QVERIFY_THROWS_EXCEPTION(std::length_error, small.assignFrom(column, column.size()));
    QCOMPARE(small.size(), 0);
}

void TestTextColumn::keepsCountOfItsTexts()
{
    // Random writes, moves, cuts and copies; in a column of few characters
    // too, where a longer text first rewrites the buffer.
    for (const qsizetype limit : {TextColumn::MaxCharacters, qsizetype(12)}) {
        QRandomGenerator random(20261216);
        TextColumn column(limit);
        column.resize(8);
        for (int step = 0; step < 3000; ++step) {
            changeAtRandom(random, column, step, limit);
            if (column.nonEmptyRows() != column.countNonEmptyRows(0, column.size()))
                QFAIL(qPrintable(QStringLiteral("step %1: %2 texts kept count of, %3 counted")
                                         .arg(step)
                                         .arg(column.nonEmptyRows())
                                         .arg(column.countNonEmptyRows(0, column.size()))));
        }
    }
}

void TestTextColumn::copiesShareTheirTexts()
{
    // A copy shares the entries and the laid-out buffer: a text written
    // over in place, or any other change, in one must not show in the
    // other, with or without a rewrite of the buffer (the small limit
    // makes them frequent).
    for (const qsizetype limit : {TextColumn::MaxCharacters, qsizetype(40)}) {
        QRandomGenerator random(20261218);
        TextColumn one(limit);
        one.resize(9);
        for (int r = 0; r < 9; r += 2)
            one.setText(r, QStringLiteral("text%1").arg(r));
        one.assignFrom(one, one.size());
        TextColumn two = one;
        QVERIFY(two.sharesTextsWith(one));
        QStringList oneTexts = textsOf(one);
        QStringList twoTexts = oneTexts;
        for (int step = 0; step < 3000; ++step) {
            const bool first = random.bounded(2) == 0;
            TextColumn &column = first ? one : two;
            QStringList &texts = first ? oneTexts : twoTexts;
            QStringList &otherTexts = first ? twoTexts : oneTexts;
            if (random.bounded(8) == 0) {
                (first ? two : one) = column;
                otherTexts = texts;
            } else {
                changeAtRandom(random, column, step, limit);
            }
            // What the other column holds was set before this step.
            const TextColumn &other = first ? two : one;
            if (textsOf(other) != otherTexts)
                QFAIL(qPrintable(QStringLiteral("step %1: the other column changed").arg(step)));
            texts = textsOf(column);
            if (column.nonEmptyRows() != column.countNonEmptyRows(0, column.size()))
                QFAIL(qPrintable(QStringLiteral("step %1: the count of texts is off").arg(step)));
        }
    }

    // Once the copy is gone, texts are written over in place again.
    TextColumn column = columnOf({"abcdef", "gh"});
    column.assignFrom(column, 2);
    {
        const TextColumn copy = column;
        column.setText(0, QStringLiteral("xy"));
        QCOMPARE(copy.text(0), QStringLiteral("abcdef"));
        QCOMPARE(column.bufferSize(), qsizetype(10));
    }
    column.setText(1, QStringLiteral("z"));
    QCOMPARE(textsOf(column), (QStringList{"xy", "z"}));
    QCOMPARE(column.bufferSize(), qsizetype(10));
}

QTEST_APPLESS_MAIN(TestTextColumn)
#include "test_textcolumn.moc"

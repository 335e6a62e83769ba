// The renumbering of the rows below an added or deleted row: the moves of
// whole blocks against moves row by row, in one change of the model; and
// the row operations' assertion of a grid.
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "StringGridModel.h"
#include "CellText.h"

#include <QProcess>
#include <QSignalSpy>

using namespace EditGrid;

// Compares InsertRow and DeleteRow with renumbering against a row-by-row model of the same moves.
// It also checks the model signals one such call raises, insertion without renumbering, and a call
// with no grid.
class TestRowsRenumbering : public EditorFixture
{
    Q_OBJECT
private slots:
    void renumberingMatchesRowByRow_data();
    void renumberingMatchesRowByRow();
    void renumberingIsOneChangeOfTheModel();
    void insertRowWithoutRenumberingAtEnd();
    void missingGridIsAnAssertion();

private:
    StringGrid *grid() const { return FormMain->StringGrid1; }
};

namespace {

// Nro and Item texts of head rows.
using NumberTexts = QList<QPair<QString, QString>>;

// The grid rows 1.. of the given head row numbers: a head row with Nro
// 'nro' and Item 'item' (empty: the Item form of the number less one), and
// after each head row as many part rows as 'parts' says.
QList<QStringList> headRows(const NumberTexts &numbers, int parts = 0)
{
    QList<QStringList> rows;
    int i = 0;
    for (const auto &[nro, item] : numbers) {
        const QString letters = QStringLiteral("L%1").arg(++i);
        // Head rows carry Full and Word "0x02" and Font "0x00"; part rows have no Nro, Item or
        // Full, and their Font is "0x01".
        rows << QStringList{nro, item, "0x02", "0x02", "0x00", letters};
        // Only odd-numbered head rows get part rows, so the data mixes words with and without
        // parts. With parts 2, "L1" is followed by "L1a" and "L1b", and "L2" by none.
        for (int p = 0; p < (i % 2) * parts; ++p)
            rows << QStringList{"", "", "", "0x02", "0x01", letters + QChar(u'a' + p)};
    }
    return rows;
}

// Moves rows one at a time and renumbers each moved head row, as the
// operations are defined; the oracle for the block moves.
QList<QStringList> movedOneByOne(QList<QStringList> rows, int position, bool insert)
{
    // Rows without an Nro are part rows and move unchanged. Head rows get Nro plus delta and the
    // Item of that value less one, so Nro "7" with delta 1 becomes "8" with itemForm(7).
    auto renumber = [](QStringList &texts, int delta) {
        if (texts[ColNro].isEmpty())
            return;
        qint32 value = 0;
        // Any Nro text that readNumber rejects fails the test, so each number text that moves must
        // read as a number.
        QVERIFY(CellText::readNumber(texts[ColNro], &value));
        // The sum is taken in unsigned arithmetic, so 2147483647 plus one wraps to -2147483648
        // instead of overflowing a signed int.
        texts[ColNro] = CellText::decimalForm(qint32(quint32(value) + quint32(delta)));
        texts[ColItem] = CellText::itemForm(qint32(quint32(value) + quint32(delta) - 1));
    };
    const int n = int(rows.size());
    if (insert) {
        // For an insert, the rows grow by one blank row, then each row is copied down starting
        // from the bottom, so every source is read before it is overwritten.
        rows << QStringList(QList<QString>(GridColumnCount));
        for (int t = n; t >= position + 1; --t) {
            rows[t] = rows[t - 1];
            renumber(rows[t], 1);
        }
        // The row at position keeps its old Nro and Item; its cells from Full on are cleared and
        // its Font is set to "0x00".
        for (int c = ColFull; c < GridColumnCount; ++c)
            rows[position][c].clear();
        rows[position][ColFont] = QStringLiteral("0x00");
    } else {
        // For a delete, each row from position on takes the row below it with its number lowered
        // by one, and the last row, now a duplicate, is dropped.
        for (int t = position; t <= n - 2; ++t) {
            rows[t] = rows[t + 1];
            renumber(rows[t], -1);
        }
        rows.removeLast();
    }
    return rows;
}

} // namespace

void TestRowsRenumbering::renumberingMatchesRowByRow_data()
{
    QTest::addColumn<NumberTexts>("numbers");
    QTest::addColumn<int>("parts");

    using Numbers = NumberTexts;
    auto plain = [](std::initializer_list<int> values) {
        // Each value v gets Nro v and the Item form of v less one, the texts a regular grid holds.
        Numbers numbers;
        for (int v : values)
            numbers << qMakePair(QString::number(v), CellText::itemForm(v - 1));
        return numbers;
    };
    QTest::newRow("consecutive") << plain({1, 2, 3, 4, 5, 6, 7, 8}) << 0;
    QTest::newRow("consecutive with parts") << plain({1, 2, 3, 4, 5, 6, 7, 8}) << 2;
    QTest::newRow("gaps") << plain({1, 2, 3, 7, 8, 9, 20, 21}) << 1;
    QTest::newRow("duplicates") << plain({1, 2, 2, 3, 3, 3, 4, 5}) << 0;
    QTest::newRow("descending") << plain({9, 8, 7, 6, 5, 4, 3, 2}) << 1;
    QTest::newRow("negative and zero") << plain({-3, -2, -1, 0, 1, 2, 3, 4}) << 0;
    // Values at the top of the int range make renumbering wrap in both directions.
    QTest::newRow("wrapping") << plain({2147483645, 2147483646, 2147483647, 3, 4, 5, 6, 7}) << 0;
    // Numbers from 65537 up have Items above 0xFFFF, which take more than four hex digits.
    QTest::newRow("Item past four digits") << plain({65535, 65536, 65537, 65538, 65539, 6, 7, 8}) << 1;
    // These Nro texts are written in forms other than plain decimal, and readNumber must accept
    // each one for the oracle to pass.
    QTest::newRow("other number texts")
            << Numbers{{"1", "0000"}, {"2", "0001"}, {"0x03", "0002"}, {"$4", "0003"}, {" 5", "0004"},
                       {"+6", "0005"}, {"07", "0006"}, {"x8", "0007"}}
            << 1;
    // A moved head row's Item is rewritten from its Nro, so an irregular Item text only keeps its
    // form on rows above the position.
    QTest::newRow("other Item texts")
            << Numbers{{"1", "0000"}, {"2", "1"}, {"3", "0002"}, {"4", "00003"}, {"5", "0004"},
                       {"6", "0005"}, {"7", "0x06"}, {"8", ""}}
            << 0;
    QTest::newRow("lower-case Item")
            << Numbers{{"10", "0009"}, {"11", "000a"}, {"12", "000B"}, {"13", "000C"}, {"14", "000d"},
                       {"15", "000E"}, {"16", "000F"}, {"17", "0010"}}
            << 2;
}

void TestRowsRenumbering::renumberingMatchesRowByRow()
{
    QFETCH(NumberTexts, numbers);
    QFETCH(int, parts);

    FormMain->enableEditing();
    CellStore &store = grid()->store();
    const QList<QStringList> rows = headRows(numbers, parts);
    // load puts the same rows back below the header before each call, so every position starts
    // from an identical grid.
    auto load = [&] {
        store.clearBelowHeader();
        store.setRowCount(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            CellStore::Row texts;
            for (int c = 0; c < GridColumnCount; ++c)
                texts[size_t(c)] = rows[r][c];
            store.setRow(r + 1, texts);
        }
    };
    load();
    // before includes the header row, so positions 1 up to its last index cover every data row.
    const QList<QStringList> before = allRows(grid());

    for (int position = 1; position < before.size(); ++position) {
        load();
        // Each position is tried both ways, insert then delete, each checked against the oracle
        // from the same starting rows.
        FormMain->InsertRow(grid(), position, true);
        QCOMPARE(allRows(grid()), movedOneByOne(before, position, true));
        load();
        FormMain->DeleteRow(grid(), position, true);
        QCOMPARE(allRows(grid()), movedOneByOne(before, position, false));
    }
    QVERIFY(prompter().shown.isEmpty());
}

void TestRowsRenumbering::renumberingIsOneChangeOfTheModel()
{
    // 200 words, with parts on words 1 and 150, leave many head rows below row 1 to renumber.
    loadEdit(numberedWords(200, {{1, 2}, {150, 3}}));
    const QList<QStringList> before = allRows(grid());
    StringGridModel *model = grid()->gridModel();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    FormMain->InsertRow(grid(), 1, true);

    // The whole move and its renumbering arrive as one rowsInserted and one dataChanged, not one
    // signal per row.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(changed.count(), 1);
    // Row 1 keeps its Nro "1" and Item "0000"; its other cells are cleared, with Font "0x00".
    QCOMPARE(rowTexts(grid(), 1), (QStringList{"1", "0000", "", "", "0x00", ""}));
    for (int row = 2; row < grid()->rowCount(); ++row) {
        const QStringList &moved = before[row - 1];
        QCOMPARE(rowTexts(grid(), row),
                 moved[ColNro].isEmpty() ? moved : withNumber(moved, moved[ColNro].toInt() + 1));
    }
    QVERIFY(grid()->viewport()->updatesEnabled());

    // From here on, only the delete's dataChanged is counted.
    changed.clear();
    FormMain->DeleteRow(grid(), 1, true);

    QCOMPARE(removed.count(), 1);
    QCOMPARE(changed.count(), 1);
    // Deleting row 1 with renumbering undoes the insert exactly.
    QCOMPARE(allRows(grid()), before);
    QVERIFY(grid()->viewport()->updatesEnabled());
}

void TestRowsRenumbering::insertRowWithoutRenumberingAtEnd()
{
    loadEdit(numberedWords(12));
    const QList<QStringList> before = allRows(grid());

    // 12 words fill rows 1 to 12, so row 13 equals the row count and the call appends a row.
    FormMain->InsertRow(grid(), 13, false);
    // Without renumbering, the rows below 5 move down with their numbers unchanged.
    FormMain->InsertRow(grid(), 5, false);

    QList<QStringList> expected = before;
    expected << QStringList{"", "", "", "", "0x00", ""};
    expected.insert(5, QStringList{"", "", "", "", "0x00", ""});
    QCOMPARE(allRows(grid()), expected);
}

void TestRowsRenumbering::missingGridIsAnAssertion()
{
    // The variable is set only in the child run started below. There the call with no grid must
    // assert, so returning from it fails.
    const QByteArray child = qgetenv("LEXIGRID_NULL_GRID");
    if (!child.isEmpty()) {
        if (child == "InsertRow")
            FormMain->InsertRow(nullptr, 1, true);
        else
            FormMain->DeleteRow(nullptr, 1, true);
        QFAIL("no assertion stopped the call");
    }
#ifdef QT_NO_DEBUG
    // Without assertions a call without a grid does nothing.
    loadEdit(numberedWords(3));
    // In a build without assertions, both calls with no grid leave the rows unchanged.
    const QList<QStringList> before = allRows(grid());
    FormMain->InsertRow(nullptr, 1, true);
    FormMain->DeleteRow(nullptr, 1, true);
    QCOMPARE(allRows(grid()), before);
#else
    // In a build with assertions, each operation runs in a child process of this same binary,
    // limited to this slot.
    for (const char *operation : {"InsertRow", "DeleteRow"}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LEXIGRID_NULL_GRID"), QString::fromLatin1(operation));
        // The child runs on the offscreen platform, so it needs no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        // Merged channels let readAll collect the assertion text the child prints.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("-nocrashhandler"), QStringLiteral("missingGridIsAnAssertion")});
        QVERIFY(process.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        // The assertion ends the child as a crash, and its output must name the failed condition
        // and MainForm.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QVERIFY2(output.contains(QStringLiteral("\"StringGrid != NULL\"")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("MainForm")), qPrintable(output));
    }
#endif
}

QTEST_MAIN(TestRowsRenumbering)
#include "test_rows_renumbering.moc"

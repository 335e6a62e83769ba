/*
 * Tests StringGridModel, which presents a CellStore as a table model: store row 0 supplies the
 * horizontal header titles and store row r becomes model row r - 1. Each test fills a store with
 * fillStore, changes it directly through CellStore, often via the small runScript language, and
 * checks the model's signals through SignalLog or QSignalSpy. QAbstractItemModelTester watches
 * several tests and fails at once on any breach of the model rules. Changes made between
 * beginUpdate and endUpdate are expected to reach the model as one combined dataChanged.
 */
#include "StringGridModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Titles for store row 0, one per column; fillStore indexes it up to GridColumnCount, so it needs
// at least that many entries.
const QStringList Titles = {"Nro", "Item", "Full", "Word", "Font", "Word String"};

// Every signal of the model as one line, in order.
class SignalLog : public QObject
{
public:
    // Each handler appends one line in the format the expected strings of notifications_data use;
    // dataChanged lines give top row, bottom row, left column, right column.
    explicit SignalLog(QAbstractItemModel *model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int f, int l) { add("insert", f, l); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int f, int l) { add("remove", f, l); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br) {
                    lines << QStringLiteral("data %1 %2 %3 %4")
                                     .arg(tl.row()).arg(br.row()).arg(tl.column()).arg(br.column());
                });
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation o, int f, int l) {
                    // A failing QVERIFY returns only from the lambda but still fails the running
                    // test.
                    QVERIFY(o == Qt::Horizontal);
                    add("header", f, l);
                });
        // No expected row contains reset or layout, so any such signal fails the comparison.
        connect(model, &QAbstractItemModel::modelReset, this, [this] { lines << "reset"; });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { lines << "layout"; });
    }
    QStringList lines;

private:
    void add(const char *what, int first, int last)
    {
        lines << QStringLiteral("%1 %2 %3").arg(QLatin1String(what)).arg(first).arg(last);
    }
};

// Row 0 gets the titles and every other cell "<tag><row>.<col>", e.g. tag t, row 3, column 5 gives
// t3.5, which the "same text is no change" case writes back.
void fillStore(CellStore &store, int rows, const QString &tag)
{
    store.setRowCount(rows);
    for (int c = 0; c < GridColumnCount; ++c)
        store.setCell(c, 0, Titles[c]);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < GridColumnCount; ++c)
            store.setCell(c, r, QStringLiteral("%1%2.%3").arg(tag).arg(r).arg(c));
}

// Runs "cmd args;cmd args;..." against the store.
void runScript(CellStore &store, const QString &script)
{
    // Empty pieces from a trailing or doubled ';' are skipped, so an empty script runs nothing.
    const QStringList commands = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &command : commands) {
        const QStringList w = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString op = w.value(0);
        if (op == "count") {
            store.setRowCount(w[1].toInt());
        } else if (op == "cell") {
            // "cell c r text" passes column before row; a missing text becomes an empty string
            // through value(3).
            store.setCell(w[1].toInt(), w[2].toInt(), w.value(3));
        } else if (op == "row") {
            // "row r x" fills column c with x followed by c, e.g. x0 to x5.
            CellStore::Row row;
            for (int c = 0; c < GridColumnCount; ++c)
                row[size_t(c)] = w.value(2) + QString::number(c);
            store.setRow(w[1].toInt(), row);
        } else if (op == "insert") {
            store.insertRow(w[1].toInt());
        } else if (op == "remove") {
            store.removeRow(w[1].toInt());
        } else if (op == "clear") {
            store.clearBelowHeader();
        } else if (op == "assign") {
            // "assign n" copies in a fresh store of n rows tagged o, with the same titles.
            CellStore other;
            fillStore(other, w[1].toInt(), QStringLiteral("o"));
            store.assignFrom(other);
        } else if (op == "begin") {
            store.beginUpdate();
        } else if (op == "end") {
            store.endUpdate();
        } else {
            // QFAIL returns from runScript, so later commands are not run.
            QFAIL(qPrintable("unknown script command " + op));
        }
    }
}

} // namespace

class TestStringGridModel : public QObject
{
    Q_OBJECT
private slots:
    void mapsStoreRowsAndHeader();
    void flagsAndBackground();
    void headerOnlyStoreHasNoRows();
    void notifications_data();
    void notifications();
    void batchEmitsOneDataChanged();
    void multiRowRewriteIsAnnounced();
    void numberPassIsOneChange();
};

void TestStringGridModel::mapsStoreRowsAndHeader()
{
    CellStore store;
    StringGridModel model(&store);
    fillStore(store, 11, QStringLiteral("t"));

    // 11 store rows give 10 model rows; model (0, 0) is store row 1, t1.0, and model (9, 5) is
    // store row 10, t10.5.
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.columnCount(), 6);
    for (int c = 0; c < GridColumnCount; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), Titles[c]);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("t1.0"));
    QCOMPARE(model.data(model.index(9, 5)).toString(), QStringLiteral("t10.5"));
    // EditRole gives the same text as the display role, and DecorationRole gives nothing.
    QCOMPARE(model.data(model.index(4, 3), Qt::EditRole).toString(), QStringLiteral("t5.3"));
    QVERIFY(!model.data(model.index(4, 3), Qt::DecorationRole).isValid());
    QCOMPARE(model.store(), &store);
}

void TestStringGridModel::flagsAndBackground()
{
    CellStore store;
    StringGridModel model(&store);
    fillStore(store, 3, QStringLiteral("t"));
    for (int c = 0; c < GridColumnCount; ++c) {
        const QModelIndex index = model.index(1, c);
        const Qt::ItemFlags flags = model.flags(index);
        QVERIFY(flags.testFlag(Qt::ItemIsEnabled));
        QVERIFY(!flags.testFlag(Qt::ItemIsEditable));
        // Only columns 2 to 5 are selectable, and no cell is editable through the model.
        QCOMPARE(flags.testFlag(Qt::ItemIsSelectable), c >= 2);
        // The title columns' colours come from the grid's palette as they
        // are drawn (test_palettecolors), never from the model.
        QVERIFY(!model.data(index, Qt::BackgroundRole).isValid());
    }
}

void TestStringGridModel::headerOnlyStoreHasNoRows()
{
    CellStore store;
    StringGridModel model(&store);
    // The tester is attached before any data, so it checks every change from the empty store on.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    store.setCell(5, 0, QStringLiteral("Word String"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Word String"));
    fillStore(store, 4, QStringLiteral("t"));
    // Store row counts of 1 and of 0 both leave zero model rows.
    store.setRowCount(1);
    QCOMPARE(model.rowCount(), 0);
    store.setRowCount(0);
    QCOMPARE(model.rowCount(), 0);
}

void TestStringGridModel::notifications_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // The store starts with 11 rows (model rows 0..9).
    QTest::newRow("cell") << "cell 5 3 abc" << "data 2 2 5 5";
    // Store row 3, column 5 is model row 2: data 2 2 5 5.
    QTest::newRow("same text is no change") << "cell 5 3 t3.5" << "";
    QTest::newRow("header cell") << "cell 2 0 Len" << "header 2 2";
    QTest::newRow("row") << "row 4 x" << "data 3 3 0 5";
    // Writing past store row 10 is expected to change nothing the model shows.
    QTest::newRow("cell past the end") << "cell 5 40 far" << "";
    // Store rows 11 to 13 are added, which are model rows 10 to 12.
    QTest::newRow("count up") << "count 14" << "insert 10 12";
    QTest::newRow("count down") << "count 6" << "remove 5 9";
    // Store counts of 1 and of 0 both remove all ten model rows.
    QTest::newRow("count to header only") << "count 1" << "remove 0 9";
    QTest::newRow("count below one") << "count 0" << "remove 0 9";
    QTest::newRow("count down and up") << "count 3;count 11" << "remove 2 9;insert 2 9";
    QTest::newRow("insert in the middle") << "insert 4" << "insert 3 3";
    QTest::newRow("insert at the end") << "insert 11" << "insert 10 10";
    // Told as opened after the first row, which changes with it.
    QTest::newRow("insert at the top") << "insert 1" << "insert 1 1;data 0 1 0 5";
    // Each insert is told at once; the batch's data range then covers model rows 0 to 11 of the
    // 12.
    QTest::newRow("batch with insert at the top") << "begin;insert 1;insert 1;end" << "insert 1 1;insert 1 1;data 0 11 0 5";
    QTest::newRow("remove first") << "remove 1" << "remove 0 0";
    QTest::newRow("remove last") << "remove 10" << "remove 9 9";
    // Store row 0 holds the titles, so removing it changes nothing.
    QTest::newRow("remove header refused") << "remove 0" << "";
    QTest::newRow("clear below header") << "clear" << "data 0 9 0 5";
    // Four rows are added, all six titles are re-announced, then every model row is changed.
    QTest::newRow("assign larger") << "assign 15" << "insert 10 13;header 0 5;data 0 13 0 5";
    QTest::newRow("assign smaller") << "assign 4" << "remove 3 9;header 0 5;data 0 2 0 5";
    QTest::newRow("assign same size") << "assign 11" << "header 0 5;data 0 9 0 5";
    // Store rows 2, 7 and 5 are model rows 1, 6 and 4, told as one change over rows 1 to 6 and all
    // columns.
    QTest::newRow("batch of cells") << "begin;cell 5 2 a;cell 3 7 b;cell 4 5 c;end"
                                    << "data 1 6 0 5";
    // Only the outermost end emits: store rows 2, 9 and 4 give model rows 1 to 8.
    QTest::newRow("nested batch") << "begin;cell 5 2 a;begin;cell 5 9 b;end;cell 5 4 c;end"
                                  << "data 1 8 0 5";
    QTest::newRow("batch with header") << "begin;cell 0 0 N;end" << "header 0 5";
    QTest::newRow("batch without change") << "begin;end" << "";
    // The insert at store row 5 is told at once as model row 4, and the data range then spans the
    // shifted rows 1 to 10.
    QTest::newRow("batch with insert") << "begin;cell 5 2 a;insert 5;cell 5 5 n;end"
                                       << "insert 4 4;data 1 10 0 5";
    // The changed row 9 falls among the removed rows, so only the removal is reported.
    QTest::newRow("batch with removals") << "begin;cell 5 9 a;count 4;end" << "remove 3 9";
    // Row 2 survives count 4, so its change is reported after the removal.
    QTest::newRow("batch then remove") << "begin;cell 5 2 a;count 4;end" << "remove 3 9;data 1 2 0 5";
    QTest::newRow("batch to header only") << "begin;cell 5 2 a;count 1;end" << "remove 0 9";
    QTest::newRow("batch rows only") << "begin;insert 2;remove 5;end" << "insert 1 1;remove 4 4";
}

void TestStringGridModel::notifications()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    CellStore store;
    StringGridModel model(&store);
    fillStore(store, 11, QStringLiteral("t"));
    // The tester and the log start after the fill, so only the script's signals are checked and
    // recorded.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    SignalLog log(&model);

    runScript(store, script);

    QCOMPARE(log.lines.join(QLatin1Char(';')), expected);
    // Whatever happened, the model shows exactly the store.
    QCOMPARE(model.rowCount(), store.rowCount() - 1);
    for (int c = 0; c < GridColumnCount; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), store.cell(c, 0));
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < GridColumnCount; ++c)
            QCOMPARE(model.data(model.index(r, c)).toString(), store.cell(c, r + 1));
}

void TestStringGridModel::batchEmitsOneDataChanged()
{
    CellStore store;
    StringGridModel model(&store);
    fillStore(store, 101, QStringLiteral("t"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    store.beginUpdate();
    // Store rows 10 to 60 are model rows 9 to 59, which the single signal must span.
    for (int r = 10; r <= 60; ++r)
        store.setCell(5, r, QStringLiteral("new"));
    QCOMPARE(changed.count(), 0);
    store.endUpdate();

    QCOMPARE(changed.count(), 1);
    const QModelIndex topLeft = changed[0][0].toModelIndex();
    const QModelIndex bottomRight = changed[0][1].toModelIndex();
    QCOMPARE(topLeft.row(), 9);
    QCOMPARE(bottomRight.row(), 59);
    QCOMPARE(model.data(model.index(30, 5)).toString(), QStringLiteral("new"));

    // Outside a batch every change is told at once.
    store.setCell(5, 70, QStringLiteral("a"));
    store.setCell(5, 71, QStringLiteral("b"));
    // Three signals in all: the batch's one plus one for each setCell outside it.
    QCOMPARE(changed.count(), 3);
}

void TestStringGridModel::multiRowRewriteIsAnnounced()
{
    CellStore store;
    StringGridModel model(&store);
    fillStore(store, 11, QStringLiteral("t"));
    QSignalSpy replaced(&model, &StringGridModel::textsReplaced);

    // Single-cell and single-row writes do not emit textsReplaced, while clearBelowHeader and
    // assignFrom each emit it once.
    store.setCell(5, 3, QStringLiteral("x"));
    store.setRow(4, CellStore::Row{});
    QCOMPARE(replaced.count(), 0);
    store.clearBelowHeader();
    QCOMPARE(replaced.count(), 1);
    CellStore other;
    fillStore(other, 5, QStringLiteral("o"));
    store.assignFrom(other);
    QCOMPARE(replaced.count(), 2);
}

// Renumbering is told as one change of the Nro and Item cells of the rows
// it passed through (batched like any other inside an update), and an
// open editor stays: the table was not replaced.
void TestStringGridModel::numberPassIsOneChange()
{
    CellStore store;
    StringGridModel model(&store);
    fillStore(store, 21, QStringLiteral("t"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy replaced(&model, &StringGridModel::textsReplaced);
    // Distinct Nro values at store rows 5 and 15 give the exchange something to swap; clearing the
    // spy drops these two changes.
    store.setCell(ColNro, 5, QStringLiteral("5"));
    store.setCell(ColNro, 15, QStringLiteral("15"));
    changed.clear();

    {
        // The braces end the pass before the checks run.
        CellStore::NumberPass pass(store);
        pass.exchange(5, 15);
    }
    // exchange(5, 15) is told as one change from model row 4, ColNro, to model row 14, ColItem,
    // and row 4's Nro now reads 15.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(4, ColNro));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(14, ColItem));
    QCOMPARE(model.data(model.index(4, ColNro)).toString(), QStringLiteral("15"));
    QCOMPARE(replaced.count(), 0);

    // Inside a batch the pass's change waits for endUpdate and then arrives as one more signal.
    store.beginUpdate();
    {
        CellStore::NumberPass pass(store);
        pass.exchange(5, 15);
    }
    QCOMPARE(changed.count(), 1);
    store.endUpdate();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[1][0].toModelIndex().row(), 4);
    QCOMPARE(changed[1][1].toModelIndex().row(), 14);
    QCOMPARE(replaced.count(), 0);
}

QTEST_MAIN(TestStringGridModel)
#include "test_stringgridmodel.moc"

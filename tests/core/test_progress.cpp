// Long work reports its progress and stops when asked, leaving the table
// as it was.
#include "CellText.h"
#include "LangDocument.h"
#include "Progress.h"
#include "WordNavigation.h"

#include <QUndoStack>
#include <QtTest>

namespace {

// Answers true until its 'stopAt'-th report (1 is the first; 0 never).
class Scripted : public Progress
{
public:
    explicit Scripted(int stopAt = 0) : m_stopAt(stopAt) {}
    bool report(qint64 done, qint64 total) override
    {
        ++reports;
        lastDone = done;
        lastTotal = total;
        // With stopAt 2 the first report answers true and the second false, as reports is counted
        // before the test.
        return m_stopAt == 0 || reports < m_stopAt;
    }
    int reports = 0;
    // Stays -1 until the first report, so a test can tell whether any report came.
    qint64 lastDone = -1;
    qint64 lastTotal = -1;

private:
    int m_stopAt;
};

// A table of 'words' one-row words "W1".. with Font 0x01.
CellStore table(int words)
{
    CellStore store;
    store.setRowCount(words + 1);
    for (int n = 1; n <= words; ++n) {
        const QString text = QStringLiteral("W%1").arg(n);
        // Columns in grid order: Nro in decimal, Item from n - 1, Full and Word the text's length,
        // Font 0x01 and the text; word 1 has Nro "1", Item "0000" and String "W1".
        store.setRow(n, {CellText::decimalForm(n), CellText::itemForm(n - 1),
                         CellText::hexForm(quint32(text.size())), CellText::hexForm(quint32(text.size())),
                         QStringLiteral("0x01"), text});
    }
    return store;
}

QList<CellStore::Row> rowsOf(const CellStore &store)
{
    // Every row from 0 up is copied, so the whole table is compared.
    QList<CellStore::Row> rows;
    for (int row = 0; row < store.rowCount(); ++row)
        rows << store.row(row);
    return rows;
}

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void tickerReportsFirstAndLast();
    void tickerStops();
    void tickerWithoutProgressNeverStops();
    void cancelledWorkLeavesTheTable_data();
    void cancelledWorkLeavesTheTable();
    void workRunToTheEndIsOneStep();
};

void TestProgress::tickerReportsFirstAndLast()
{
    Scripted progress;
    ProgressTicker ticker(&progress, 1000000);
    for (qint64 i = 0; i < 1000000; ++i)
        QVERIFY(ticker.tick(i));
    // At once, so that the window's estimate starts, and then now and then,
    // far fewer times than there were units.
    QVERIFY(progress.reports >= 1);
    // Reports are throttled: fewer than 5000 for a million ticks, and the count is printed if not.
    QVERIFY2(progress.reports < 5000, qPrintable(QString::number(progress.reports)));
    QCOMPARE(progress.lastTotal, qint64(1000000));
    // Never answered false, so the Progress never counts as stopped.
    QVERIFY(!progress.stopped());
}

void TestProgress::tickerStops()
{
    Scripted progress(2);
    ProgressTicker ticker(&progress, 1000000);
    qint64 i = 0;
    while (i < 1000000 && ticker.tick(i))
        ++i;
    // The loop left early, on the tick whose report answered false.
    QVERIFY(i < 1000000);
    QCOMPARE(progress.reports, 2);
    QVERIFY(progress.stopped());
    // Once stopped it stays stopped without asking again.
    QVERIFY(!ticker.tick(i + 1000));
    QVERIFY_THROWS_EXCEPTION(ProgressCancelled, ticker.tickOrThrow(i + 2000));
    QCOMPARE(progress.reports, 2);
}

void TestProgress::tickerWithoutProgressNeverStops()
{
    // With no Progress object, ticking goes on, even past the total of 10.
    ProgressTicker ticker(nullptr, 10);
    for (qint64 i = 0; i < 100; ++i)
        QVERIFY(ticker.tick(i));
}

void TestProgress::cancelledWorkLeavesTheTable_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("word count grow") << "grow";
    QTest::newRow("change font") << "font";
    QTest::newRow("encode") << "encode";
}

void TestProgress::cancelledWorkLeavesTheTable()
{
    QFETCH(QString, work);
    LangDocument document;
    CellStore loaded = table(2000);
    document.load(loaded, QStringLiteral("t.vkl"));
    const QList<CellStore::Row> before = rowsOf(document.store());
    // Stopped at its second report, after some of the work was done.
    Scripted progress(2);
    bool result = true;
    if (work == QLatin1String("grow")) {
        // Growing to 500000 words is long enough to reach the second report midway.
        result = document.setWordCount(500000, &progress);
    } else if (work == QLatin1String("font")) {
        result = document.changeFont(1, 2, &progress);
    } else {
        QByteArray file;
        LangDocument::EncodeFailure failure;
        result = document.encode(&file, &failure, &progress);
        // Cancelling an encode is told apart from a failure: cancelled is set and no message is
        // given.
        QVERIFY(failure.cancelled);
        QVERIFY(failure.message.isEmpty());
    }
    QVERIFY(!result);
    QVERIFY(progress.stopped());
    // Some work was done before the stop, so the unchanged table below shows the partial work was
    // not kept.
    QVERIFY(progress.lastDone > 0);
    QCOMPARE(rowsOf(document.store()), before);
    QCOMPARE(document.wordCount(), 2000);
    QVERIFY(!document.isModified());
    // Nothing is pushed onto the undo stack for the cancelled work.
    QVERIFY(!document.undoStack()->canUndo());
}

void TestProgress::workRunToTheEndIsOneStep()
{
    LangDocument document;
    CellStore loaded = table(50);
    document.load(loaded, QStringLiteral("t.vkl"));
    Scripted progress;
    QVERIFY(document.setWordCount(3000, &progress));
    QVERIFY(progress.reports >= 1);
    QCOMPARE(document.wordCount(), 3000);
    // The whole grow from 50 to 3000 words is a single undo command, and one undo brings back 50.
    QCOMPARE(document.undoStack()->count(), 1);
    document.undo();
    QCOMPARE(document.wordCount(), 50);
}

QTEST_MAIN(TestProgress)
#include "test_progress.moc"

// The two grids in step: a move in one grid takes the other to the head row
// of the same word, in the same column, at the same height in its view.
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "StringGridModel.h"

#include <QSignalSpy>

using namespace EditGrid;

namespace {

// Words 1..lastWord, word 'number' starting on row 'headRow': word 1 takes
// the rows the single-row words 2..number-1 leave above it. The grid gets
// 'rows' rows in all.
QVector<LangWord> wordsWithHeadAt(int number, int headRow, int rows)
{
    QHash<int, int> parts;
    parts.insert(1, (headRow - 1) - (number - 2));
    const int lastWord = number + (rows - 1 - headRow);
    return numberedWords(lastWord, parts);
}

} // namespace

class TestSync : public EditorFixture
{
    Q_OBJECT
private slots:
    void partRowClickFollowsToHeadRow_data();
    void partRowClickFollowsToHeadRow();
    void targetKeepsTheHeight_data();
    void targetKeepsTheHeight();
    void wordBeyondTheLastGoesToLastRow();
    void noDefaultLanguageGoesToRowOne();
    void defaultGridMovesEditGridWithoutEcho();
    void sameWordMovesOnlyForColumn();
    void keysMoveTheOtherGrid();
    void nullSenderPassesTheGuard();
    void headerAloneTargetStays();

private:
    StringGrid *edit() const { return FormMain->StringGrid1; }
    StringGrid *engine() const { return FormMain->StringGridEng; }
    // Makes both grids show 6 or 7 rows: the source's rows 35 to 40 fit, and
    // the view could scroll past the bound of 9 rows, so only the handler
    // keeps the top row within it.
    void showSmallWindow();
};

void TestSync::showSmallWindow()
{
    FormMain->show();
    for (int height = 480; height >= 200; height -= 4) {
        FormMain->resize(622, height);
        QApplication::processEvents();
        const int rows = std::max(edit()->visibleRowCount(), engine()->visibleRowCount());
        if (rows <= 7 && std::min(edit()->visibleRowCount(), engine()->visibleRowCount()) >= 6)
            return;
    }
    QFAIL("no window height shows 6 or 7 rows in both grids");
}

void TestSync::partRowClickFollowsToHeadRow_data()
{
    QTest::addColumn<bool>("fromEdit");
    QTest::addColumn<int>("column");
    QTest::newRow("edit grid, Font") << true << int(ColFont);
    QTest::newRow("edit grid, Word") << true << int(ColWord);
    QTest::newRow("default grid, Word String") << false << int(ColString);
    QTest::newRow("default grid, Full") << false << int(ColFull);
}

void TestSync::partRowClickFollowsToHeadRow()
{
    QFETCH(bool, fromEdit);
    QFETCH(int, column);

    // Word 17 holds rows 17 to 19 in both grids.
    loadDefault(numberedWords(20, {{17, 3}}));
    loadEdit(numberedWords(20, {{17, 3}}));
    StringGrid *source = fromEdit ? edit() : engine();
    StringGrid *target = fromEdit ? engine() : edit();
    QVERIFY(showWithFocus(source));
    // Setting the row and then the column each raise a click if they move.
    const int targetMoves = (target->row() != 17) + (target->col() != column);
    QCOMPARE(targetMoves, 2 - (column == ColFull));
    QSignalSpy sourceClicks(source, &StringGrid::cellClick);
    QSignalSpy targetClicks(target, &StringGrid::cellClick);

    clickCell(source, column, 19);

    QCOMPARE(target->row(), 17);
    QCOMPARE(target->col(), column);
    // The target's click stopped at its guard: the source stays on the part.
    QCOMPARE(source->row(), 19);
    QCOMPARE(source->col(), column);
    QCOMPARE(sourceClicks.count(), 1);
    QCOMPARE(targetClicks.count(), targetMoves);
    QCOMPARE(FormMain->OldString, fromEdit ? QStringLiteral("W17c") : QStringLiteral("W17a"));
}

void TestSync::targetKeepsTheHeight_data()
{
    QTest::addColumn<bool>("fromEdit");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("targetHead");
    QTest::addColumn<int>("targetRows");
    QTest::addColumn<int>("expectedTop");

    // The source's current row is 40 with top row 35: a distance of 5.
    for (const bool fromEdit : {true, false}) {
        const char *from = fromEdit ? "edit to default" : "default to edit";
        QTest::addRow("%s, head row 120 of 400", from) << fromEdit << 40 << 120 << 400 << 115;
        QTest::addRow("%s, head row 3", from) << fromEdit << 3 << 3 << 100 << 1;
        QTest::addRow("%s, head row 98 of 100", from) << fromEdit << 30 << 98 << 100 << 91;
        QTest::addRow("%s, head row 6", from) << fromEdit << 6 << 6 << 100 << 1;
        QTest::addRow("%s, head row 7", from) << fromEdit << 7 << 7 << 100 << 2;
        QTest::addRow("%s, head row 12 of 15", from) << fromEdit << 12 << 12 << 15 << 6;
        QTest::addRow("%s, 8 rows", from) << fromEdit << 5 << 5 << 8 << 1;
    }
}

void TestSync::targetKeepsTheHeight()
{
    QFETCH(bool, fromEdit);
    QFETCH(int, number);
    QFETCH(int, targetHead);
    QFETCH(int, targetRows);
    QFETCH(int, expectedTop);

    StringGrid *source = fromEdit ? edit() : engine();
    StringGrid *target = fromEdit ? engine() : edit();
    Fixtures::fillGrid(source, wordsWithHeadAt(number, 40, 500));
    Fixtures::fillGrid(target, wordsWithHeadAt(number, targetHead, std::max(targetRows, 11)));
    target->setRowCount(targetRows);
    FormMain->enableEditing();
    QCOMPARE(target->store().cell(ColNro, targetHead), QString::number(number));
    QCOMPARE(source->store().cell(ColNro, 40), QString::number(number));
    showSmallWindow();
    QVERIFY(showWithFocus(source));
    source->setTopRow(35);
    QCOMPARE(source->topRow(), 35);

    clickCell(source, ColString, 40);

    QCOMPARE(source->row(), 40);
    QCOMPARE(source->topRow(), 35);
    QCOMPARE(target->row(), targetHead);
    QCOMPARE(target->topRow(), expectedTop);
}

void TestSync::wordBeyondTheLastGoesToLastRow()
{
    // The default language's last word has three rows.
    loadDefault(numberedWords(250, {{250, 3}}));
    loadEdit(numberedWords(300));
    QVERIFY(showWithFocus(edit()));

    clickCell(edit(), ColFont, 280);

    QCOMPARE(engine()->rowCount(), 253);
    QCOMPARE(engine()->row(), 252);
    QCOMPARE(engine()->col(), int(ColFont));
}

void TestSync::noDefaultLanguageGoesToRowOne()
{
    loadEdit(numberedWords(8));
    engine()->setRow(6);
    QVERIFY(showWithFocus(edit()));

    clickCell(edit(), ColString, 7);

    QCOMPARE(engine()->row(), 1);
    QCOMPARE(engine()->col(), int(ColString));
    QCOMPARE(engine()->topRow(), 1);
}

void TestSync::defaultGridMovesEditGridWithoutEcho()
{
    // Word 7 holds rows 7 to 9 in the default grid and row 7 in the edit grid.
    loadDefault(numberedWords(20, {{7, 3}}));
    loadEdit(numberedWords(20));
    edit()->setCells(ColFont, 7, QStringLiteral("0x04"));
    QVERIFY(showWithFocus(edit()));
    clickCell(edit(), ColWord, 2);
    QVERIFY(!edit()->editingOption());
    QVERIFY(showWithFocus(engine()));
    QSignalSpy editClicks(edit(), &StringGrid::cellClick);
    QSignalSpy engineClicks(engine(), &StringGrid::cellClick);

    clickCell(engine(), ColString, 9);

    QCOMPARE(edit()->row(), 7);
    QCOMPARE(edit()->col(), int(ColString));
    QCOMPARE(engine()->row(), 9);
    // One click for the new row, one for the new column; none came back.
    QCOMPARE(editClicks.count(), 2);
    QCOMPARE(engineClicks.count(), 1);
    // The edit grid's handler saved its new row but stopped at its guard.
    QCOMPARE(FormMain->OldWordLen, QStringLiteral("0x03"));
    QCOMPARE(FormMain->OldFont, QStringLiteral("0x04"));
    QCOMPARE(FormMain->OldString, QStringLiteral("W7a"));
    QVERIFY(!edit()->editingOption());
    QCOMPARE(QApplication::focusWidget(), engine());
}

void TestSync::sameWordMovesOnlyForColumn()
{
    loadDefault(numberedWords(30, {{5, 3}}));
    loadEdit(numberedWords(30, {{5, 3}}));
    showSmallWindow();
    QVERIFY(showWithFocus(edit()));
    clickCell(edit(), ColString, 5);
    QCOMPARE(engine()->row(), 5);
    QCOMPARE(edit()->topRow(), 1);
    engine()->setTopRow(10);
    QCOMPARE(engine()->topRow(), 10);
    QSignalSpy engineClicks(engine(), &StringGrid::cellClick);

    clickCell(edit(), ColString, 6);

    QCOMPARE(engineClicks.count(), 0);
    QCOMPARE(engine()->row(), 5);
    QCOMPARE(engine()->col(), int(ColString));
    // 5 less the distance 5 is below 1.
    QCOMPARE(engine()->topRow(), 1);

    clickCell(edit(), ColFont, 7);

    QCOMPARE(engineClicks.count(), 1);
    QCOMPARE(engine()->row(), 5);
    QCOMPARE(engine()->col(), int(ColFont));
}

void TestSync::keysMoveTheOtherGrid()
{
    loadDefault(numberedWords(20, {{3, 2}}));
    loadEdit(numberedWords(20));
    QVERIFY(showWithFocus(edit()));
    clickCell(edit(), ColString, 2);

    QTest::keyClick(edit(), Qt::Key_Down);
    QCOMPARE(edit()->row(), 3);
    QCOMPARE(engine()->row(), 3);
    QTest::keyClick(edit(), Qt::Key_Down);
    QCOMPARE(engine()->row(), 5);
    QTest::keyClick(edit(), Qt::Key_Left);
    QCOMPARE(engine()->col(), int(ColFont));
    QCOMPARE(engine()->row(), 5);
}

void TestSync::nullSenderPassesTheGuard()
{
    loadDefault(numberedWords(20, {{4, 2}}));
    loadEdit(numberedWords(20, {{4, 2}}));
    QVERIFY(showWithFocus(edit()));
    clickCell(edit(), ColWord, 1);
    QVERIFY(!edit()->editingOption());
    edit()->clearFocus();
    QVERIFY(!edit()->isFocused());
    QVERIFY(!engine()->isFocused());

    // Moved from code, as a search does: the guard stops the click event.
    edit()->setCol(ColString);
    edit()->setRow(5);
    QCOMPARE(engine()->row(), 1);
    QCOMPARE(FormMain->OldString, QStringLiteral("W4b"));
    QVERIFY(!edit()->editingOption());

    FormMain->StringGrid1Click(nullptr);
    QCOMPARE(engine()->row(), 4);
    QCOMPARE(engine()->col(), int(ColString));
    QVERIFY(edit()->editingOption());

    engine()->setRow(9);
    engine()->setCol(ColFull);
    QCOMPARE(edit()->row(), 5);
    FormMain->StringGridEngClick(nullptr);
    QCOMPARE(edit()->row(), 9);
    QCOMPARE(edit()->col(), int(ColFull));
    // The edit grid's click stopped at its guard: the option stays.
    QVERIFY(edit()->editingOption());
    QCOMPARE(FormMain->OldString, QStringLiteral("W8a"));
}

void TestSync::headerAloneTargetStays()
{
    loadDefault(numberedWords(5));
    loadEdit({partsWord({"Only"})});
    QVERIFY(showWithFocus(edit()));
    clickCell(edit(), ColString, 1);
    FormMain->ActionDelWord->trigger();
    QCOMPARE(edit()->rowCount(), 1);
    QVERIFY(showWithFocus(engine()));

    clickCell(engine(), ColFont, 4);

    QCOMPARE(engine()->row(), 4);
    QCOMPARE(edit()->rowCount(), 1);
    QCOMPARE(edit()->gridModel()->rowCount(), 0);
    QVERIFY(prompter().shown.isEmpty());
}

QTEST_MAIN(TestSync)
#include "test_sync.moc"

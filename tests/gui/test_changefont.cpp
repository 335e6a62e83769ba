// The Change Font dialog, driven through its lists and buttons from the
// main window's Change Font action.
#include "Convert.h"
#include "EditorFixture.h"
#include "Fixtures.h"
#include "Forms.h"
#include "MainForm.h"
#include "StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include "DesignedPlacement.h"

#include <QtTest>

#include <functional>

namespace {

using Rows = QVector<CellStore::Row>;

// Collects the store's row(r) for every row from 0 up, the header row included, so a whole grid
// can be compared with one QCOMPARE before and after the dialog.
Rows gridRows(const StringGrid *grid)
{
    Rows rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.append(grid->store().row(r));
    return rows;
}

// Picks entry 'index' the way the keyboard does: to the top, then down.
void pick(QComboBox *list, int index)
{
    // Home goes to entry 0 first, so the number of Down presses equals the index whatever was
    // current before. For example, index 3 is Home and then three Downs. A failed QCOMPARE returns
    // from pick only, and the calling lambda goes on.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), index);
}

// The next widget in the tab order, labels passed over.
QWidget *nextTabStop(QWidget *widget)
{
    // Stops once the walk comes back round to the starting widget, so a form with no other tab
    // stop returns the widget itself instead of looping for ever.
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

// Each slot opens FormChange through the main window's ActionSetFont and works it from inside its
// modal loop, then checks the grids and Edited.
class TestChangeFont : public EditorFixture
{
    Q_OBJECT
private slots:
    void init();

    void components();
    void numberForms_data();
    void numberForms();
    void onlyMatchingFontCellsChange();
    void lastRowVisitedHeaderNever();
    void noMatchStillSetsEdited();
    void cancelChangesNothing();
    void escIsCancel();
    void listsKeepLastChoice();
    void centredFirstThenWhereLeft();

private:
    void loadFonts(const QStringList &fonts);
    void runDialog(const std::function<void()> &interact);
    // Opens the dialog, picks the entries and presses OK.
    void change(int from, int to);

    // The edit-language grid of the FormMain in place for the current test, set again in every
    // init.
    StringGrid *m_grid = nullptr;
};

void TestChangeFont::init()
{
    EditorFixture::init();
    // Read only after the base init has run, so it belongs to the main form of this test and not
    // of an earlier one.
    m_grid = FormMain->StringGrid1;
}

// One word per entry, each of one part whose Font cell is the entry; the
// same words go into the default grid.
void TestChangeFont::loadFonts(const QStringList &fonts)
{
    QVector<LangWord> words;
    // Words are named w1, w2, and so on, and word i lands on grid row i + 1 because row 0 is the
    // header row.
    for (int i = 0; i < fonts.size(); ++i)
        words.append(Fixtures::textWord(QStringLiteral("w%1").arg(i + 1)));
    Fixtures::fillGrid(m_grid, words);
    Fixtures::fillGrid(FormMain->StringGridEng, words);
    for (int i = 0; i < fonts.size(); ++i) {
        m_grid->setCells(ColFont, i + 1, fonts.at(i));
        FormMain->StringGridEng->setCells(ColFont, i + 1, fonts.at(i));
    }
    // WordCount and a cleared Edited are set after filling, so a test can see whether the dialog
    // alone set Edited.
    FormMain->WordCount = fonts.size();
    FormMain->Edited = false;
    FormMain->enableEditing();
}

void TestChangeFont::runDialog(const std::function<void()> &interact)
{
    bool ran = false;
    // trigger() blocks until the dialog closes, so the interaction is queued with a zero timer. It
    // runs only once the dialog's own event loop is turning. Using FormChange as the context ties
    // the call to that object.
    QTimer::singleShot(0, FormChange, [&] {
        ran = true;
        interact();
    });
    // If the interaction leaves the dialog open, this single-shot timer rejects it after 10
    // seconds so trigger() can return. A timer that has already fired is no longer active, which
    // is how timedOut is read.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, FormChange, &QDialog::reject);
    safety.start(10000);
    FormMain->ActionSetFont->trigger();
    const bool timedOut = !safety.isActive();
    safety.stop();
    // ran proves the queued lambda really ran inside the modal loop, so passing checks can't come
    // from a dialog that never opened.
    QVERIFY(ran);
    QVERIFY2(!timedOut, "the dialog did not close");
    QVERIFY(!FormChange->isVisible());
}

void TestChangeFont::change(int from, int to)
{
    // Capturing by reference is sound here because runDialog returns only after the lambda has
    // run.
    runDialog([&] {
        pick(FormChange->ComboBoxFrom, from);
        pick(FormChange->ComboBoxTo, to);
        QTest::mouseClick(FormChange->OK, Qt::LeftButton);
    });
}

void TestChangeFont::components()
{
    QCOMPARE(FormChange->windowTitle(), QStringLiteral("Change Font"));
    QVERIFY(atLeast(FormChange->size(), QSize(209, 74)));
    QVERIFY(FormChange->isModal());
    const Qt::WindowFlags flags = FormChange->windowFlags();
    // Only the title bar is asked for: no close button, system menu, minimise or maximise. Because
    // of this, the dialog can be left only by its buttons or the keyboard.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QCOMPARE(FormChange->Label1->text(), QStringLiteral("From"));
    QVERIFY(placedAsDesigned(FormChange->Label1, QRect(16, 12, 23, 13)));
    QCOMPARE(FormChange->Label2->text(), QStringLiteral("To"));
    QVERIFY(placedAsDesigned(FormChange->Label2, QRect(120, 12, 13, 13)));
    QVERIFY(placedAsDesigned(FormChange->ComboBoxFrom, QRect(48, 8, 49, 21)));
    QVERIFY(placedAsDesigned(FormChange->ComboBoxTo, QRect(144, 8, 49, 21)));
    QStringList entries;
    // The eleven entries "0" to "10" are the font numbers both lists must offer, in that order.
    for (int n = 0; n <= 10; ++n)
        entries << QString::number(n);
    for (QComboBox *list : {FormChange->ComboBoxFrom, FormChange->ComboBoxTo}) {
        QVERIFY(!list->isEditable());
        QCOMPARE(list->count(), 11);
        for (int n = 0; n <= 10; ++n)
            QCOMPARE(list->itemText(n), entries.at(n));
        // On a fresh form both lists start at entry 0.
        QCOMPARE(list->currentIndex(), 0);
    }
    QCOMPARE(FormChange->OK->text(), QStringLiteral("OK"));
    QVERIFY(placedAsDesigned(FormChange->OK, QRect(16, 40, 81, 25)));
    QVERIFY(FormChange->OK->isDefault());
    QCOMPARE(FormChange->Cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(placedAsDesigned(FormChange->Cancel, QRect(112, 40, 83, 25)));
    QVERIFY(!FormChange->Cancel->isDefault());

    // The expected tab order is From, To, OK, Cancel. nextTabStop passes over the labels.
    QCOMPARE(nextTabStop(FormChange->ComboBoxFrom), FormChange->ComboBoxTo);
    QCOMPARE(nextTabStop(FormChange->ComboBoxTo), FormChange->OK);
    QCOMPARE(nextTabStop(FormChange->OK), FormChange->Cancel);
}

void TestChangeFont::numberForms_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");

    // Each row gives the font cell text, the From and To entries, and the text the cell must hold
    // afterwards. A match is always rewritten as 0x plus two upper-case hex digits.
    QTest::newRow("0x01") << "0x01" << 1 << 2 << "0x02";
    QTest::newRow("decimal 1") << "1" << 1 << 2 << "0x02";
    QTest::newRow("$1") << "$1" << 1 << 2 << "0x02";
    QTest::newRow("x1") << "x1" << 1 << 2 << "0x02";
    QTest::newRow("X1") << "X1" << 1 << 2 << "0x02";
    QTest::newRow("0X01") << "0X01" << 1 << 2 << "0x02";
    // A leading blank still reads as font 1, while a trailing blank keeps "1 " from matching at
    // all.
    QTest::newRow("leading blank") << " 1" << 1 << 2 << "0x02";
    QTest::newRow("trailing blank") << "1 " << 1 << 2 << "1 ";
    QTest::newRow("+5") << "+5" << 5 << 0 << "0x00";
    QTest::newRow("lower-case hex") << "0x0a" << 10 << 3 << "0x03";
    // Entry 10 is written "0x0A", in upper case with two digits.
    QTest::newRow("to 10") << "0x04" << 4 << 10 << "0x0A";
    // Even when From equals To, a matching cell is rewritten in the 0x form, so "3" becomes
    // "0x03".
    QTest::newRow("same number rewrites") << "3" << 3 << 3 << "0x03";
    QTest::newRow("other font") << "0x02" << 1 << 2 << "0x02";
    QTest::newRow("above 10") << "0x0B" << 10 << 0 << "0x0B";
    QTest::newRow("negative") << "-1" << 1 << 0 << "-1";
    QTest::newRow("sign before hex") << "-0x01" << 1 << 0 << "-0x01";
    // Empty or non-numeric cells never match, not even From 0.
    QTest::newRow("empty") << "" << 0 << 5 << "";
    QTest::newRow("letters") << "abc" << 0 << 5 << "abc";
    QTest::newRow("font 0") << "0x00" << 0 << 7 << "0x07";
}

void TestChangeFont::numberForms()
{
    QFETCH(QString, font);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);

    // The font under test is the middle word, on row 2, between two 0x09 fonts. No row of the data
    // picks 0x09, so rows 1 and 3 must stay as they were and only row 2's font cell may change.
    loadFonts({QStringLiteral("0x09"), font, QStringLiteral("0x09")});
    Rows expectedRows = gridRows(m_grid);
    expectedRows[2][ColFont] = expected;
    change(from, to);
    QCOMPARE(gridRows(m_grid), expectedRows);
    // Edited must be set after OK whether or not the cell changed.
    QVERIFY(FormMain->Edited);
}

void TestChangeFont::onlyMatchingFontCellsChange()
{
    const QStringList fonts = {"0x01", "0x02", "1", "0x00", "$1", "0x01", "", "0x0A", " 1", "0x01"};
    // Ten fonts fill rows 1 to 10. Among them, font 1 is spelled in several ways ("0x01", "1",
    // "$1" and " 1"), and "0x02", "0x00", "0x0A" and an empty font are there too.
    loadFonts(fonts);
    // A part row and a blank row between the words.
    m_grid->store().insertRow(4);
    m_grid->setCells(ColWord, 4, QStringLiteral("0x02"));
    m_grid->setCells(ColFont, 4, QStringLiteral("0x01"));
    m_grid->setCells(ColString, 4, QStringLiteral("ab"));
    // The blank row has an empty font cell, which never matches.
    m_grid->store().insertRow(8);
    const Rows before = gridRows(m_grid);
    const Rows defaultBefore = gridRows(FormMain->StringGridEng);

    change(1, 2);

    Rows expected = before;
    // Starts from row 1 so the header is never expected to change. Every spelling of font 1,
    // including the inserted part row, must become 0x02.
    for (int r = 1; r < expected.size(); ++r) {
        const QString &text = before[r][ColFont];
        if (text == "0x01" || text == "1" || text == "$1" || text == " 1")
            expected[r][ColFont] = QStringLiteral("0x02");
    }
    QCOMPARE(gridRows(m_grid), expected);
    // Guards against a fixture in which nothing matched, where equal grids would prove nothing.
    QVERIFY(expected != before);
    // The default grid shows the same words and is left alone.
    QCOMPARE(gridRows(FormMain->StringGridEng), defaultBefore);
}

void TestChangeFont::lastRowVisitedHeaderNever()
{
    loadFonts({"0x00", "0x03", "0x05", "0x03"});
    // A header cell reading "3" would match From 3 if row 0 were visited. It must stay "3".
    m_grid->setCells(ColFont, 0, QStringLiteral("3"));  // a header that reads as a number
    const int last = m_grid->rowCount() - 1;
    // Whatever row is last gets a matching font, so a loop that stops one row short fails.
    m_grid->setCells(ColFont, last, QStringLiteral("0x03"));

    change(3, 6);
    QCOMPARE(m_grid->cells(ColFont, 0), QStringLiteral("3"));
    QCOMPARE(m_grid->cells(ColFont, 1), QStringLiteral("0x00"));
    QCOMPARE(m_grid->cells(ColFont, 2), QStringLiteral("0x06"));
    QCOMPARE(m_grid->cells(ColFont, 4), QStringLiteral("0x06"));
    QCOMPARE(m_grid->cells(ColFont, last), QStringLiteral("0x06"));
    // The default grid's header still reads "Font", showing that grid was not touched either.
    QCOMPARE(FormMain->StringGridEng->cells(ColFont, 0), QStringLiteral("Font"));
}

void TestChangeFont::noMatchStillSetsEdited()
{
    loadFonts({"0x00", "0x01", "0x02"});
    const Rows before = gridRows(m_grid);
    // From 9 matches none of the fonts 0x00, 0x01 and 0x02, yet OK alone marks the list edited.
    change(9, 4);
    QCOMPARE(gridRows(m_grid), before);
    QVERIFY(FormMain->Edited);
}

void TestChangeFont::cancelChangesNothing()
{
    loadFonts({"0x00", "0x01", "0x02"});
    const Rows before = gridRows(m_grid);
    runDialog([&] {
        pick(FormChange->ComboBoxFrom, 1);
        pick(FormChange->ComboBoxTo, 5);
        QTest::mouseClick(FormChange->Cancel, Qt::LeftButton);
    });
    QCOMPARE(gridRows(m_grid), before);
    // Cancel after picking entries changes no cell and leaves Edited false.
    QVERIFY(!FormMain->Edited);

    // The second run checks the other side: Cancel does not clear an Edited that was already set.
    FormMain->Edited = true;
    runDialog([&] { QTest::mouseClick(FormChange->Cancel, Qt::LeftButton); });
    QVERIFY(FormMain->Edited);
}

void TestChangeFont::escIsCancel()
{
    loadFonts({"0x01"});
    const Rows before = gridRows(m_grid);
    bool openAfterListEsc = false;
    // Both flags start opposite to what is expected, so a lambda that stops before setting them
    // fails the checks.
    bool openAfterEsc = true;
    runDialog([&] {
        pick(FormChange->ComboBoxFrom, 1);
        pick(FormChange->ComboBoxTo, 2);
        // The first Esc closes the open list only.
        FormChange->ComboBoxTo->showPopup();
        // With the popup open, the key goes to the list's view and closes only the popup. The
        // dialog must still be visible afterwards.
        QTest::keyClick(FormChange->ComboBoxTo->view(), Qt::Key_Escape);
        openAfterListEsc = FormChange->isVisible();
        QTest::keyClick(FormChange, Qt::Key_Escape);
        openAfterEsc = FormChange->isVisible();
    });
    QVERIFY(openAfterListEsc);
    QVERIFY(!openAfterEsc);
    // The second Esc rejects the dialog, the same as Cancel.
    QCOMPARE(FormChange->result(), int(QDialog::Rejected));
    QCOMPARE(gridRows(m_grid), before);
    QVERIFY(!FormMain->Edited);
}

void TestChangeFont::listsKeepLastChoice()
{
    loadFonts({"0x01"});
    // OK with entries 3 and 7 must leave the lists on 3 and 7 at the next opening.
    change(3, 7);
    int from = -1, to = -1;
    runDialog([&] {
        from = FormChange->ComboBoxFrom->currentIndex();
        to = FormChange->ComboBoxTo->currentIndex();
        // Entry 8 is picked and then cancelled, yet the next opening shows From on 8. A choice is
        // kept even when Cancel closes the dialog.
        pick(FormChange->ComboBoxFrom, 8);
        QTest::mouseClick(FormChange->Cancel, Qt::LeftButton);
    });
    QCOMPARE(from, 3);
    QCOMPARE(to, 7);
    runDialog([&] {
        from = FormChange->ComboBoxFrom->currentIndex();
        to = FormChange->ComboBoxTo->currentIndex();
        QTest::mouseClick(FormChange->Cancel, Qt::LeftButton);
    });
    QCOMPARE(from, 8);
    QCOMPARE(to, 7);
}

void TestChangeFont::centredFirstThenWhereLeft()
{
    loadFonts({"0x01"});
    // The main window is shown and exposed first, so its frame geometry is real when the dialog
    // centres on it.
    FormMain->move(100, 80);
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    QPoint centre, firstPos, secondPos;
    runDialog([&] {
        // The centre of the first opening is compared afterwards with the main window's centre,
        // allowing up to 4 pixels of Manhattan distance.
        centre = FormChange->frameGeometry().center();
        firstPos = FormChange->pos();
        // As a drag by the title bar does: through the window system.
        FormChange->windowHandle()->setFramePosition(firstPos + QPoint(37, 23));
        QTest::mouseClick(FormChange->Cancel, Qt::LeftButton);
    });
    QVERIFY2((centre - FormMain->frameGeometry().center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("dialog centre %1,%2").arg(centre.x()).arg(centre.y())));
    runDialog([&] {
        secondPos = FormChange->pos();
        QTest::mouseClick(FormChange->Cancel, Qt::LeftButton);
    });
    QCOMPARE(secondPos, firstPos + QPoint(37, 23));
}

QTEST_MAIN(TestChangeFont)
#include "test_changefont.moc"

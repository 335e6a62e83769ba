// The Search window, driven through its edit box, radio buttons and
// buttons, opened by the main window's Search action.
#include "EditorFixture.h"
#include "Fixtures.h"
#include "Forms.h"
#include "MainForm.h"
#include "Search.h"
#include "StringGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include "DesignedPlacement.h"

#include <QtTest>

namespace {

// Follows the focus chain from 'widget' to the first widget that takes Tab focus. If no other
// widget does, the loop comes back round to 'widget' and returns it.
QWidget *nextTabStop(QWidget *widget)
{
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// Makes one single-part word per text, in the order given, through Fixtures::textWord.
QVector<LangWord> textWords(const QStringList &texts)
{
    QVector<LangWord> words;
    for (const QString &text : texts)
        words.append(Fixtures::textWord(text));
    return words;
}

} // namespace

// Most cases search the edit grid. Cases that need the default grid pick it with the Default radio
// button.
class TestSearch : public EditorFixture
{
    Q_OBJECT
private slots:
    // Runs the fixture's own init first, then takes StringGrid1, the edit grid, as the grid the
    // cases search and check.
    void init();

    void components();
    void showFocusesEditBoxAndKeepsOneWindow();
    void emptyTextDoesNothing();
    void caseBlind_data();
    void caseBlind();
    void onlyWordStringColumn_data();
    void onlyWordStringColumn();
    void matchOnlyInCurrentRowIsFound();
    void repeatedSearchesVisitMatchesAndWrap();
    void singleMatchFoundTwice();
    void matchInLastRow();
    void fromLastRowStartsAtTop();
    void headerTitleNeverFound();
    void defaultGridMovesAndEditFollows();
    void editGridMovesAndDefaultFollows();
    void enterSearches();
    void escAndClose();
    void centredFirstThenWhereLeft();

private:
    // Loads single-part words of these texts into the edit grid (and the
    // default grid unless 'defaultTexts' is given) and opens Search.
    void load(const QStringList &texts, const QStringList &defaultTexts = {});
    // Four words in both grids, those of the edit grid 1 and 2 with extra
    // parts, so that the same word sits lower in it; both grids on row 1.
    void loadWithParts();
    // Searches for 'text' by clicking the Search button, as a user would.
    void search(const QString &text);
    QStringList messages() const { return prompter().messages(); }

    // Set in init to FormMain->StringGrid1.
    StringGrid *m_grid = nullptr;
};

void TestSearch::init()
{
    EditorFixture::init();
    m_grid = FormMain->StringGrid1;
}

// Fills both grids and triggers the Find action. QVERIFY in this helper only returns from it, so a
// Search window that fails to show fails the case here, before the caller's checks.
void TestSearch::load(const QStringList &texts, const QStringList &defaultTexts)
{
    Fixtures::fillGrid(m_grid, textWords(texts));
    Fixtures::fillGrid(FormMain->StringGridEng,
                       textWords(defaultTexts.isEmpty() ? texts : defaultTexts));
    // The word count follows the edit grid's texts, even when the default grid gets different
    // ones.
    FormMain->WordCount = texts.size();
    FormMain->enableEditing();
    FormMain->ActionFind->trigger();
    QVERIFY(FormSearch->isVisible());
}

void TestSearch::loadWithParts()
{
    // The edit grid ends up with "one" on row 1, "1b" on 2, "two" on 3, "2b" on 4, "2c" on 5,
    // "three" on 6 and "four" on 7. The default grid keeps one row per word: "uno" 1 to "cuatro"
    // 4.
    load({"one", "two", "three", "four"}, {"uno", "dos", "tres", "cuatro"});
    Fixtures::fillGrid(m_grid, {Fixtures::word({{0, "one"}, {0, "1b"}}),
                                Fixtures::word({{0, "two"}, {0, "2b"}, {0, "2c"}}),
                                Fixtures::textWord("three"), Fixtures::textWord("four")});
    // Both grids start from row 1, so the search runs forward from there after the refill.
    FormMain->StringGridEng->setRow(1);
    m_grid->setRow(1);
}

void TestSearch::search(const QString &text)
{
    // Retypes only when the box holds something else, so repeated searches for the same text just
    // press the button again. Clearing first stops the keystrokes being added to the old text.
    if (FormSearch->EditFind->text() != text) {
        FormSearch->EditFind->clear();
        QTest::keyClicks(FormSearch->EditFind, text);
        QCOMPARE(FormSearch->EditFind->text(), text);
    }
    QTest::mouseClick(FormSearch->ButtonFind, Qt::LeftButton);
}

void TestSearch::components()
{
    QCOMPARE(FormSearch->windowTitle(), QStringLiteral("Search"));
    // The window may be larger than its designed 274x61, but not smaller.
    QVERIFY(atLeast(FormSearch->size(), QSize(274, 61)));
    QVERIFY(!FormSearch->isModal());
    const Qt::WindowFlags flags = FormSearch->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QVERIFY(placedAsDesigned(FormSearch->EditFind, QRect(8, 8, 177, 21)));
    QVERIFY(FormSearch->EditFind->text().isEmpty());
    QCOMPARE(FormSearch->ButtonFind->text(), QStringLiteral("Search"));
    QVERIFY(placedAsDesigned(FormSearch->ButtonFind, QRect(192, 8, 75, 21)));
    QVERIFY(FormSearch->ButtonFind->isDefault());
    QCOMPARE(FormSearch->RadioButtonEdit->text(), QStringLiteral("Edit"));
    QVERIFY(placedAsDesigned(FormSearch->RadioButtonEdit, QRect(8, 36, 49, 17)));
    QVERIFY(FormSearch->RadioButtonEdit->isChecked());
    QCOMPARE(FormSearch->RadioButtonDef->text(), QStringLiteral("Default"));
    QVERIFY(placedAsDesigned(FormSearch->RadioButtonDef, QRect(64, 36, 57, 17)));
    QVERIFY(!FormSearch->RadioButtonDef->isChecked());
    QCOMPARE(FormSearch->ButtonClose->text(), QStringLiteral("Close"));
    QVERIFY(placedAsDesigned(FormSearch->ButtonClose, QRect(192, 32, 75, 21)));
    QVERIFY(!FormSearch->ButtonClose->isDefault());

    // The Tab order runs edit box, Search, Edit, Default, Close.
    QCOMPARE(nextTabStop(FormSearch->EditFind), FormSearch->ButtonFind);
    QCOMPARE(nextTabStop(FormSearch->ButtonFind), FormSearch->RadioButtonEdit);
    QCOMPARE(nextTabStop(FormSearch->RadioButtonEdit), FormSearch->RadioButtonDef);
    QCOMPARE(nextTabStop(FormSearch->RadioButtonDef), FormSearch->ButtonClose);

    // One group: turning Default on turns Edit off.
    QTest::mouseClick(FormSearch->RadioButtonDef, Qt::LeftButton, {}, QPoint(5, 8));
    // Both radio buttons are in one group, so checking Default unchecks Edit.
    QVERIFY(FormSearch->RadioButtonDef->isChecked());
    QVERIFY(!FormSearch->RadioButtonEdit->isChecked());
}

void TestSearch::showFocusesEditBoxAndKeepsOneWindow()
{
    load({"alpha", "beta"});
    QCOMPARE(FormSearch->focusWidget(), static_cast<QWidget *>(FormSearch->EditFind));
    QTest::keyClicks(FormSearch->EditFind, QStringLiteral("be"));
    // Changes the text, the chosen grid and the focus, so the reopening below shows which of them
    // are restored.
    QTest::mouseClick(FormSearch->RadioButtonDef, Qt::LeftButton, {}, QPoint(5, 8));
    FormSearch->ButtonFind->setFocus();

    QTest::mouseClick(FormSearch->ButtonClose, Qt::LeftButton);
    QVERIFY(!FormSearch->isVisible());
    // A second trigger while the window is already shown must not make another Search window.
    FormMain->ActionFind->trigger();
    FormMain->ActionFind->trigger();
    QVERIFY(FormSearch->isVisible());
    QCOMPARE(FormMain->findChildren<TFormSearch *>().size(), 1);
    // Text and choice of grid survive the closing; the focus is back in
    // the edit box.
    QCOMPARE(FormSearch->EditFind->text(), QStringLiteral("be"));
    QVERIFY(FormSearch->RadioButtonDef->isChecked());
    QCOMPARE(FormSearch->focusWidget(), static_cast<QWidget *>(FormSearch->EditFind));
}

void TestSearch::emptyTextDoesNothing()
{
    load({"alpha", "beta", "gamma"});
    m_grid->setRow(2);
    search(QString());
    // An empty text shows no box at all, not even "not found", and the row stays where it was.
    QVERIFY(prompter().shown.isEmpty());
    QCOMPARE(m_grid->row(), 2);
}

void TestSearch::caseBlind_data()
{
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");

    QTest::newRow("lower finds upper") << "HELLO WORLD" << "world" << true;
    QTest::newRow("upper finds lower") << "hello world" << "WORLD" << true;
    QTest::newRow("mixed, inside a longer text") << "xxHeLLoxx" << "hEllO" << true;
    // In Latin-1, É is 0xC9 and é is 0xE9; the search treats them as one letter in either case.
    QTest::newRow("e acute finds E acute") << QString::fromUtf8("CAFÉ") << QString::fromUtf8("café") << true;
    QTest::newRow("E acute finds e acute") << QString::fromUtf8("café") << QString::fromUtf8("CAFÉ") << true;
    QTest::newRow("thorn") << QString::fromUtf8("þorn") << QString::fromUtf8("ÞORN") << true;
    // In Latin-1, ÷ is 0xF7 and × is 0xD7, 0x20 apart like a letter pair, yet neither is a letter,
    // so no match.
    QTest::newRow("division sign is no letter")
        << QString::fromUtf8("a÷b") << QString::fromUtf8("A×B") << false;
    QTest::newRow("accent is no plain letter") << QString::fromUtf8("café") << "CAFE" << false;
    // The C++ text holds a literal backslash followed by x41. Only the x differs in case, and it
    // matches.
    QTest::newRow("escape form") << "ab\\x41cd" << "\\X41" << true;
    QTest::newRow("byte FF form") << "ab|cd" << "B|C" << true;
    QTest::newRow("not there") << "hello" << "help" << false;
    // Characters that differ from the first typed one in bit 5 only.
    QTest::newRow("bar is no backslash") << "a|b" << "\\" << false;
    QTest::newRow("grave accent is no at sign") << "x`y" << "@" << false;
    QTest::newRow("division sign first") << QString::fromUtf8("÷x") << QString::fromUtf8("×X") << false;
    QTest::newRow("y diaeresis stays") << QString::fromUtf8("ÿ") << QString::fromUtf8("ß") << false;
}

void TestSearch::caseBlind()
{
    QFETCH(QString, cellText);
    QFETCH(QString, typed);
    QFETCH(bool, found);

    load({"one", "two", "three", "four"});
    // The text to find goes only into row 3's Word String column. The search starts at row 1, so a
    // match moves the grid down to row 3.
    m_grid->setCells(ColString, 3, cellText);
    m_grid->setRow(1);
    FormSearch->EditFind->setText(typed);  // letters beyond ASCII, as typed
    QTest::mouseClick(FormSearch->ButtonFind, Qt::LeftButton);
    if (found) {
        QVERIFY(messages().isEmpty());
        QCOMPARE(m_grid->row(), 3);
        QCOMPARE(m_grid->col(), int(ColString));
    } else {
        // A miss gives exactly one message, naming the typed text, and leaves the row unchanged.
        QCOMPARE(messages(), QStringList{QStringLiteral("String '") + typed + "' not found."});
        QCOMPARE(m_grid->row(), 1);
    }
}

void TestSearch::onlyWordStringColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("found");
    QTest::newRow("Nro") << int(ColNro) << false;
    QTest::newRow("Item") << int(ColItem) << false;
    QTest::newRow("Full") << int(ColFull) << false;
    QTest::newRow("Word") << int(ColWord) << false;
    QTest::newRow("Font") << int(ColFont) << false;
    QTest::newRow("Word String") << int(ColString) << true;
}

void TestSearch::onlyWordStringColumn()
{
    QFETCH(int, column);
    QFETCH(bool, found);

    load({"one", "two", "three", "four"});
    // "zebra" goes into the given column of row 3. The search for "ZEB" only succeeds when that
    // column is Word String.
    m_grid->setCells(column, 3, QStringLiteral("zebra"));
    m_grid->setRow(1);
    search(QStringLiteral("ZEB"));
    QCOMPARE(messages().isEmpty(), found);
    QCOMPARE(m_grid->row(), found ? 3 : 1);
}

void TestSearch::matchOnlyInCurrentRowIsFound()
{
    load({"one", "two", "three", "four"});
    // The only match is in the current row. The search goes past the last row, back to row 1 and
    // on to the current row, so it finds the match there. It also moves the column from Font to
    // Word String.
    m_grid->setRow(3);
    m_grid->setCol(ColFont);
    search(QStringLiteral("hre"));
    QVERIFY(messages().isEmpty());
    QCOMPARE(m_grid->row(), 3);
    QCOMPARE(m_grid->col(), int(ColString));
}

void TestSearch::repeatedSearchesVisitMatchesAndWrap()
{
    // The rows are cat 1, dog 2, bobcat 3, cow 4, catalog 5, eel 6, Cathedral 7. Starting on row
    // 4, each search moves to the next match below the current row: 5, then 7. It then wraps to 1,
    // then 3, then 5 and 7 again. Eel, cow and dog never match.
    load({"cat", "dog", "bobcat", "cow", "catalog", "eel", "Cathedral"});
    m_grid->setRow(4);
    QList<int> visited;
    for (int i = 0; i < 6; ++i) {
        search(QStringLiteral("cat"));
        visited << m_grid->row();
    }
    QCOMPARE(visited, QList<int>({5, 7, 1, 3, 5, 7}));
    QVERIFY(messages().isEmpty());
}

void TestSearch::singleMatchFoundTwice()
{
    load({"one", "two", "three", "four"});
    m_grid->setRow(1);
    for (int press = 0; press < 2; ++press) {
        // From row 4, the only match, the search wraps all the way round and lands on row 4 again
        // with no message.
        search(QStringLiteral("our"));
        QCOMPARE(m_grid->row(), 4);
    }
    QVERIFY(messages().isEmpty());
}

void TestSearch::matchInLastRow()
{
    load({"one", "two", "three"});
    // Three words fill a grid of 11 rows, header included. Row 10 is an empty row that belongs to
    // word 3, yet its Word String is still searched.
    const int last = m_grid->rowCount() - 1;
    QCOMPARE(last, 10);
    m_grid->setCells(ColString, last, QStringLiteral("at the end"));
    for (int start : {1, 2, 5, 9}) {
        m_grid->setRow(start);
        search(QStringLiteral("END"));
        QCOMPARE(m_grid->row(), last);
    }
    QVERIFY(messages().isEmpty());
}

void TestSearch::fromLastRowStartsAtTop()
{
    // Eleven words give 12 rows. From row 11 the search wraps past the header, row 0, and finds
    // "one" on row 1.
    load({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven"});
    const int last = m_grid->rowCount() - 1;
    QCOMPARE(last, 11);
    m_grid->setRow(last);
    // The title "Word String" holds an O too, but the header is no word.
    search(QStringLiteral("o"));
    QCOMPARE(m_grid->row(), 1);
    QVERIFY(messages().isEmpty());
}

void TestSearch::headerTitleNeverFound()
{
    load({"one", "two", "three"});
    // Starting from the last row, the search wraps round without matching the header's title.
    m_grid->setRow(m_grid->rowCount() - 1);
    search(QStringLiteral("word"));
    QCOMPARE(messages(), QStringList{"String 'word' not found."});
    QCOMPARE(m_grid->row(), m_grid->rowCount() - 1);

    m_grid->setRow(2);
    search(QStringLiteral("Word String"));
    // Messages pile up over the case, so the second miss is the second entry.
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last(), QStringLiteral("String 'Word String' not found."));
    // The "not found" box is a plain message captioned "Search Result", with only OK and no icon.
    const FakePrompter::Shown *box = prompter().lastMessage();
    QCOMPARE(box->kind, FakePrompter::Shown::Message);
    QCOMPARE(box->caption, QStringLiteral("Search Result"));
    QCOMPARE(box->buttons, Prompter::Buttons(Prompter::Ok));
    QCOMPARE(box->icon, Prompter::Icon::None);
    QCOMPARE(m_grid->row(), 2);
}

void TestSearch::defaultGridMovesAndEditFollows()
{
    loadWithParts();
    StringGrid *eng = FormMain->StringGridEng;
    QTest::mouseClick(FormSearch->RadioButtonDef, Qt::LeftButton, {}, QPoint(5, 8));
    // "TRE" matches "tres", row 3 of the default grid. The edit grid follows to word 3's head, row
    // 6, below word 1's and word 2's extra parts.
    search(QStringLiteral("TRE"));
    QVERIFY(messages().isEmpty());
    QCOMPARE(eng->row(), 3);
    QCOMPARE(eng->col(), int(ColString));
    QCOMPARE(m_grid->row(), 6);  // head row of word 3
    QCOMPARE(m_grid->col(), int(ColString));
    // Only the default grid was searched: "three" in the edit grid is not.
    search(QStringLiteral("hree"));
    QCOMPARE(messages(), QStringList{"String 'hree' not found."});
}

void TestSearch::editGridMovesAndDefaultFollows()
{
    loadWithParts();
    StringGrid *eng = FormMain->StringGridEng;
    // A part row of word 2 is found; the default grid goes to word 2's head.
    search(QStringLiteral("2C"));
    QVERIFY(messages().isEmpty());
    QCOMPARE(m_grid->row(), 5);
    QCOMPARE(m_grid->col(), int(ColString));
    QCOMPARE(eng->row(), 2);
    QCOMPARE(eng->col(), int(ColString));
    // The edit grid's saved row texts belong to the found row.
    QCOMPARE(FormMain->OldString, QStringLiteral("2c"));
}

void TestSearch::enterSearches()
{
    load({"one", "two", "three"});
    m_grid->setRow(1);
    QTest::keyClicks(FormSearch->EditFind, QStringLiteral("thr"));
    // Return in the edit box runs the search, because Search is the default button. The window
    // stays open afterwards.
    QTest::keyClick(FormSearch->EditFind, Qt::Key_Return);
    QCOMPARE(m_grid->row(), 3);
    QVERIFY(FormSearch->isVisible());
}

void TestSearch::escAndClose()
{
    load({"one"});
    // Esc hides the window, as do the title-bar close and the Close button below. Each time, the
    // Find action shows it again.
    QTest::keyClick(FormSearch->EditFind, Qt::Key_Escape);
    QVERIFY(!FormSearch->isVisible());
    FormMain->ActionFind->trigger();
    QVERIFY(FormSearch->isVisible());
    FormSearch->close();  // the title-bar close button
    QVERIFY(!FormSearch->isVisible());
    FormMain->ActionFind->trigger();
    QVERIFY(FormSearch->isVisible());
    QTest::mouseClick(FormSearch->ButtonClose, Qt::LeftButton);
    QVERIFY(!FormSearch->isVisible());
}

void TestSearch::centredFirstThenWhereLeft()
{
    FormMain->move(100, 80);
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    load({"one"});
    // The first showing is centred on the main window, within 4 pixels of Manhattan distance.
    const QPoint centre = FormSearch->frameGeometry().center();
    QVERIFY2((centre - FormMain->frameGeometry().center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("window centre %1,%2").arg(centre.x()).arg(centre.y())));
    const QPoint moved = FormSearch->pos() + QPoint(-41, 19);
    // As a drag by the title bar does: through the window system.
    FormSearch->windowHandle()->setFramePosition(moved);
    // The window system moves the window without waiting, so the position is polled until it
    // arrives.
    QTRY_COMPARE(FormSearch->pos(), moved);
    QTest::mouseClick(FormSearch->ButtonClose, Qt::LeftButton);
    FormMain->ActionFind->trigger();
    // After Close and the Find action, the window reopens where it was left, not centred again.
    QCOMPARE(FormSearch->pos(), moved);
}

QTEST_MAIN(TestSearch)
#include "test_search.moc"

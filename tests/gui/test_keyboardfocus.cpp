// Where the keyboard is: the edit grid's letters after every kind of open
// and after every move to a word, F6 between the grids, and typing that
// lands in the cell the move reached.
#include "DropEvents.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "LangDocument.h"
#include "LoadSaveProbe.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

using namespace EditGrid;

// Checks where the keyboard focus and the current cell end up after opens, word moves and
// grid-switch keys. Every test starts from openBothFocusElsewhere, so a passing check shows the
// code moved the focus there and did not merely find it in place.
class TestKeyboardFocus : public EditorFixture
{
    Q_OBJECT
private slots:
    void focusAfterEachOpen_data();
    void focusAfterEachOpen();
    void focusAfterEachMove_data();
    void focusAfterEachMove();
    void otherGridKeys_data();
    void otherGridKeys();
    void typingAfterNextUntranslatedGoesToTheLetters();

private:
    // Reference and translation loaded, the window active with the focus in
    // the reference grid and the edit grid on a Font cell.
    bool openBothFocusElsewhere();
    // StringGrid1 is the edit grid and StringGridEng the reference grid. These two accessors keep
    // the checks short.
    StringGrid *grid() const { return FormMain->StringGrid1; }
    StringGrid *reference() const { return FormMain->StringGridEng; }
};

// Calls the Execute slots directly with a null sender, so no menu action is involved. Returns
// false if the reference grid cannot take focus or the window never becomes active, and callers
// turn that into a failure through QVERIFY.
bool TestKeyboardFocus::openBothFocusElsewhere()
{
    prompter().answerFile(writeLanguage(QStringLiteral("eng.vkl"), textWords(ReferenceTexts)));
    FormMain->ActionOpenDefExecute(nullptr);
    prompter().answerFile(writeLanguage(QStringLiteral("fin.vkl"), textWords(TranslationTexts)));
    FormMain->ActionOpenEditExecute(nullptr);
    if (!showWithFocus(reference()) || !QTest::qWaitForWindowActive(FormMain))
        return false;
    // Row 3 and the Font column are away from row 1 and the letters column, where every open ends.
    // Each check below therefore sees a real move of the current cell.
    grid()->setRow(3);
    grid()->setCol(ColFont);
    // The result also confirms that placing the edit grid's cell did not pull the focus into it.
    return QApplication::focusWidget() == reference();
}

void TestKeyboardFocus::focusAfterEachOpen_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"Open Edit", "Open Default", "command line", "recent file", "drop on the edit grid",
                            "drop on the default grid"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestKeyboardFocus::focusAfterEachOpen()
{
    QFETCH(QString, how);
    QVERIFY(openBothFocusElsewhere());
    // A separate two-word file, so each route replaces languages that are already loaded. All six
    // routes are compared on the same file.
    const QString other = writeLanguage(QStringLiteral("other.vkl"), textWords({"Eins", "Zwei"}));

    if (how == QLatin1String("Open Edit")) {
        Probe::openEdit(prompter(), other);
    } else if (how == QLatin1String("Open Default")) {
        Probe::openDefault(prompter(), other);
    } else if (how == QLatin1String("command line")) {
        FormMain->openFromCommandLine(other, other);
    } else if (how == QLatin1String("recent file")) {
        FormMain->openRecentFile(other);
    } else {
        // The drop is aimed at the centre of the chosen group box, mapped into main window
        // coordinates, so the position alone picks the target grid.
        QGroupBox *box = how.endsWith(QLatin1String("default grid")) ? FormMain->GroupBoxDefault
                                                                     : FormMain->GroupBoxEdit;
        dropOnMainWindow({QUrl::fromLocalFile(other)}, box->mapTo(FormMain, box->rect().center()));
    }
    QVERIFY(prompter().messages().isEmpty());
    // After every route, Open Default and drops on the default grid included, the focus is in the
    // edit grid on word 1's letters.
    QCOMPARE(QApplication::focusWidget(), grid());
    QCOMPARE(grid()->row(), 1);
    QCOMPARE(grid()->col(), int(ColString));
    // The default grid beside it, on the same word.
    QCOMPARE(reference()->row(), 1);
}

void TestKeyboardFocus::focusAfterEachMove_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("word");
    QTest::newRow("Go to Word") << "ActionGoToWord" << 5;
    QTest::newRow("Next Untranslated") << "ActionNextUntranslated" << 4;
    QTest::newRow("Previous Untranslated") << "ActionPrevUntranslated" << 2;
    QTest::newRow("Next Problem") << "ActionNextProblem" << 1;
    QTest::newRow("Previous Problem") << "ActionPrevProblem" << 1;
}

void TestKeyboardFocus::focusAfterEachMove()
{
    QFETCH(QString, action);
    QFETCH(int, word);
    QVERIFY(openBothFocusElsewhere());
    // A warning on word 1: a font that is no number.
    FormMain->editDocument()->setCell(1, ColFont, QStringLiteral("zz"));
    // Go to Word reads this queued number; with the data above it asks for word 5.
    prompter().answerNumber(word);

    // The action is found by object name, so each data row names the QAction to trigger. QVERIFY
    // fails that row if no action has the name.
    auto *move = FormMain->findChild<QAction *>(action);
    QVERIFY(move);
    move->trigger();
    QCOMPARE(QApplication::focusWidget(), grid());
    // GetRowNumber turns a grid row into its word number, so this check holds however many rows
    // each word takes.
    QCOMPARE(FormMain->GetRowNumber(grid(), grid()->row()), word);
    QCOMPARE(grid()->col(), int(ColString));
    QCOMPARE(FormMain->GetRowNumber(reference(), reference()->row()), word);
}

void TestKeyboardFocus::otherGridKeys_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("F6") << QKeySequence(Qt::Key_F6);
    QTest::newRow("Shift+F6") << QKeySequence(Qt::SHIFT | Qt::Key_F6);
    QTest::newRow("Ctrl+Tab") << QKeySequence(Qt::CTRL | Qt::Key_Tab);
}

void TestKeyboardFocus::otherGridKeys()
{
    QFETCH(QKeySequence, key);
    QVERIFY(openBothFocusElsewhere());
    // The key goes to whichever widget has the focus, the reference grid at this point, just as a
    // user's key press would.
    QTest::keySequence(QApplication::focusWidget(), key);
    QCOMPARE(QApplication::focusWidget(), grid());
    // and back, also from an open cell editor, whose typing is kept
    grid()->setCol(ColString);
    typeAtFocus(QStringLiteral("Neu"));
    QVERIFY(grid()->editorMode());
    QTest::keySequence(QApplication::focusWidget(), key);
    QCOMPARE(QApplication::focusWidget(), reference());
    QVERIFY(!grid()->editorMode());
    QCOMPARE(grid()->cells(ColString, 3), QStringLiteral("Neu"));
    // A further press of the same key returns, so each of the three keys toggles between the two
    // grids.
    QTest::keySequence(QApplication::focusWidget(), key);
    QCOMPARE(QApplication::focusWidget(), grid());
    // Tab keeps moving inside the grid.
    const int column = grid()->col();
    QTest::keyClick(grid(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid());
    QVERIFY(grid()->col() != column);
}

void TestKeyboardFocus::typingAfterNextUntranslatedGoesToTheLetters()
{
    QVERIFY(openBothFocusElsewhere());
    // Ctrl+J from a Font cell of the edit grid.
    grid()->setFocus();
    QCOMPARE(grid()->col(), int(ColFont));
    // Starting from row 3, Ctrl+J is expected to reach word 4, the next untranslated word.
    QTest::keyClick(grid(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(FormMain->GetRowNumber(grid(), grid()->row()), 4);
    typeAtFocus(QStringLiteral("Toista"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(grid()->cells(ColString, 4), QStringLiteral("Toista"));
    // The Font cell of word 4 still reads 0x00, so the typing went to the letters and not to the
    // Font column the move started from.
    QCOMPARE(grid()->cells(ColFont, 4), QStringLiteral("0x00"));
}

QTEST_MAIN(TestKeyboardFocus)
#include "test_keyboardfocus.moc"

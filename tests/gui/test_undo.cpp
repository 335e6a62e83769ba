// Undo and redo through the window: the keys, the Edit menu's entries and
// their texts, what each kind of step gives back, and the changed state
// following the history's clean state.
#include "Convert.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "LangDocument.h"
#include "SetItemsForm.h"
#include "StatusPanels.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

using namespace EditGrid;

namespace {

const QString kQuestion = QStringLiteral("Would you like to save editedt\nwordlist before exit ?");
int filesWritten = 0;

// Word n has parts "Wna", "Wnb", ... as 'partCounts' says; part p is in
// font p, so Change Font has fonts to merge.
QVector<LangWord> words(int count, const QHash<int, int> &partCounts = {})
{
    QVector<LangWord> result;
    for (int n = 1; n <= count; ++n) {
        LangWord word;
        int full = 0;
        for (int p = 0; p < partCounts.value(n, 1); ++p) {
            LangPart part;
            part.font = quint8(p);
            part.letters = QStringLiteral("W%1%2").arg(n).arg(QChar(u'a' + p)).toLatin1();
            part.length = quint8(part.letters.size());
            full += part.length;
            word.parts.append(part);
        }
        word.full = quint8(full);
        result.append(word);
    }
    return result;
}

// The keys go where the user's would: the edit grid, or its open editor.
void pressUndo() { QTest::keySequence(keyTarget(FormMain->StringGrid1), QKeySequence::Undo); }
void pressRedo() { QTest::keySequence(keyTarget(FormMain->StringGrid1), QKeySequence::Redo); }

} // namespace

class TestUndo : public EditorFixture
{
    Q_OBJECT
private slots:
    void nothingToUndoAtStart();
    void deleteWordComesBack();
    void typingUndoneInTheEditorFirst();
    void cellEditGivesBackWordFullAndFont();
    void wordCountCutComesBackWhole();
    void changeFontMergeUndone();
    void changedStateFollowsTheCleanState();
    void loadStartsAFreshHistory();
    void saveWithTheEditorOpenKeepsOneStepAfterIt_data();
    void saveWithTheEditorOpenKeepsOneStepAfterIt();
    void undoToTheSavedStateClearsAChangeThatLeftNoStep_data();
    void undoToTheSavedStateClearsAChangeThatLeftNoStep();

private:
    void open(const QVector<LangWord> &table);
    StringGrid *grid() const { return FormMain->StringGrid1; }
};

void TestUndo::open(const QVector<LangWord> &table)
{
    const QString path = writeLanguage(QStringLiteral("table%1.vkl").arg(++filesWritten), table);
    prompter().answerFile(path);
    FormMain->ActionOpenEdit->trigger();
    QVERIFY(prompter().messages().isEmpty() || prompter().messages() == QStringList{kQuestion});
    QVERIFY(showWithFocus(grid()));
}

void TestUndo::nothingToUndoAtStart()
{
    QVERIFY(!FormMain->ActionUndo->isEnabled());
    QVERIFY(!FormMain->ActionRedo->isEnabled());
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo"));
    QCOMPARE(FormMain->ActionUndo->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(FormMain->ActionRedo->shortcut(), QKeySequence(QKeySequence::Redo));
    // At the top of the Edit menu and of the edit grid's pop-up menu.
    for (QMenu *menu : {FormMain->menuBar()->actions().at(1)->menu(), static_cast<QMenu *>(FormMain->PopupMenu1)}) {
        QCOMPARE(menu->actions().at(0), FormMain->ActionUndo);
        QCOMPARE(menu->actions().at(1), FormMain->ActionRedo);
        QVERIFY(menu->actions().at(2)->isSeparator());
    }
}

void TestUndo::deleteWordComesBack()
{
    open(words(8, {{3, 3}}));
    const QList<QStringList> loaded = allRows(grid());
    clickCell(grid(), ColString, 3);  // word 3's head row
    if (grid()->editorMode())
        pressKey(grid(), Qt::Key_Return);
    pressKey(grid(), Qt::Key_Delete, Qt::ControlModifier);
    const QList<QStringList> deleted = allRows(grid());
    QCOMPARE(deleted.size(), loaded.size() - 3);
    QCOMPARE(FormMain->WordCount, 7);
    QVERIFY(FormMain->ActionUndo->isEnabled());
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Delete Word 3"));

    clickCell(grid(), ColString, 6);  // somewhere else
    pressUndo();
    QCOMPARE(allRows(grid()), loaded);
    QCOMPARE(FormMain->WordCount, 8);
    QCOMPARE(grid()->row(), 3);
    QVERIFY(!FormMain->Edited);
    QCOMPARE(FormMain->ActionRedo->text(), QStringLiteral("Redo Delete Word 3"));
    QVERIFY(!FormMain->ActionUndo->isEnabled());

    pressRedo();
    QCOMPARE(allRows(grid()), deleted);
    QCOMPARE(FormMain->WordCount, 7);
    QVERIFY(FormMain->Edited);
}

void TestUndo::typingUndoneInTheEditorFirst()
{
    open(words(5));
    const QList<QStringList> loaded = allRows(grid());
    clickCell(grid(), ColString, 2);
    if (grid()->editorMode())
        pressKey(grid(), Qt::Key_Return);
    pressKey(grid(), Qt::Key_Return, Qt::ControlModifier);  // Add Part below row 2: a step
    QCOMPARE(grid()->cells(ColString, 3), QStringLiteral("New Part"));
    if (!grid()->editorMode())
        pressKey(grid(), Qt::Key_F2);
    QVERIFY(grid()->editorMode());
    QTest::keyClicks(grid()->inplaceEditor(), QStringLiteral("xy"));
    QCOMPARE(grid()->cells(ColString, 3), QStringLiteral("New Partxy"));
    QCOMPARE(grid()->cells(ColWord, 3), QStringLiteral("0x0A"));

    // The undo key takes the typing back inside the editor, the Word cell
    // it recomputed with it; the editor stays open.
    int presses = 0;
    while (grid()->cells(ColString, 3) != QStringLiteral("New Part") && presses < 5) {
        pressUndo();
        ++presses;
    }
    QCOMPARE(grid()->cells(ColString, 3), QStringLiteral("New Part"));
    QCOMPARE(grid()->cells(ColWord, 3), QStringLiteral("0x08"));
    QVERIFY(grid()->editorMode());

    // With nothing left to undo there, it goes on to the steps before: what
    // is left of the typing (the word's Full), then the Add Part.
    while (allRows(grid()) != loaded && presses < 10) {
        pressUndo();
        ++presses;
    }
    QCOMPARE(allRows(grid()), loaded);
    QVERIFY(!grid()->editorMode());
    QCOMPARE(FormMain->ActionRedo->text(), QStringLiteral("Redo Add Part"));
    QVERIFY(!FormMain->ActionUndo->isEnabled());
}

void TestUndo::cellEditGivesBackWordFullAndFont()
{
    open(words(4, {{2, 2}}));
    const QList<QStringList> loaded = allRows(grid());
    clickCell(grid(), ColString, 3);  // word 2's second part, font 1
    if (!grid()->editorMode())
        pressKey(grid(), Qt::Key_F2);
    QLineEdit *editor = grid()->inplaceEditor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("longer text"));
    pressKey(grid(), Qt::Key_Return);
    QCOMPARE(grid()->cells(ColWord, 3), QStringLiteral("0x0B"));
    QCOMPARE(grid()->cells(ColFull, 2), QStringLiteral("0x0E"));
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Typing in word 2"));

    FormMain->ActionUndo->trigger();
    QCOMPARE(allRows(grid()), loaded);
    QCOMPARE(grid()->cells(ColFont, 3), QStringLiteral("0x01"));
    QVERIFY(!FormMain->Edited);
}

void TestUndo::wordCountCutComesBackWhole()
{
    open(words(30, {{2, 2}, {12, 3}, {30, 2}}));
    const QList<QStringList> loaded = allRows(grid());
    runModal(FormSetItems, FormMain->ActionSetCount, [] {
        FormSetItems->MaskEditItems->setText(QStringLiteral("1"));
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
    QCOMPARE(FormMain->WordCount, 1);
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Word Count 1"));
    QVERIFY(showWithFocus(grid()));  // the main window is active again

    pressUndo();
    QCOMPARE(allRows(grid()), loaded);
    QCOMPARE(FormMain->WordCount, 30);
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 30"));
    pressRedo();
    QCOMPARE(FormMain->WordCount, 1);
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 1"));
}

void TestUndo::changeFontMergeUndone()
{
    open(words(6, {{1, 3}, {4, 2}}));
    const QList<QStringList> loaded = allRows(grid());
    runModal(FormChange, FormMain->ActionSetFont, [] {
        FormChange->ComboBoxFrom->setCurrentIndex(1);
        FormChange->ComboBoxTo->setCurrentIndex(2);
        QTest::mouseClick(FormChange->OK, Qt::LeftButton);
    });
    QCOMPARE(grid()->cells(ColFont, 2), QStringLiteral("0x02"));
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Change Font 0x01 to 0x02"));
    QVERIFY(showWithFocus(grid()));

    pressUndo();
    QCOMPARE(allRows(grid()), loaded);
    QCOMPARE(grid()->cells(ColFont, 2), QStringLiteral("0x01"));
}

void TestUndo::changedStateFollowsTheCleanState()
{
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("Lexigrid 0.2"));
    open(words(5));
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("table%1.vkl[*] - Lexigrid 0.2").arg(filesWritten));
    QVERIFY(!FormMain->isWindowModified());
    clickCell(grid(), ColString, 2);
    if (grid()->editorMode())
        pressKey(grid(), Qt::Key_Return);
    pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier);
    pressKey(grid(), Qt::Key_Return);  // closes the new word's editor
    QVERIFY(FormMain->Edited);
    QVERIFY(FormMain->isWindowModified());

    // Back at the clean state nothing is asked before Exit is abandoned...
    pressUndo();
    QVERIFY(!FormMain->Edited);
    QVERIFY(!FormMain->isWindowModified());
    QVERIFY(FormMain->SaveEdited());
    QVERIFY(prompter().messages().isEmpty());

    // ...away from it the question comes again.
    pressRedo();
    QVERIFY(FormMain->Edited);
    prompter().answerMessage(Prompter::Cancel);
    QVERIFY(!FormMain->SaveEdited());
    QCOMPARE(prompter().messages(), QStringList{kQuestion});

    // A save is the new clean state: undoing past it is a change again.
    prompter().shown.clear();
    prompter().answerFile(filePath(QStringLiteral("saved.vkl")));
    FormMain->ActionSaveEdit->trigger();
    QVERIFY(prompter().messages().isEmpty());
    QVERIFY(!FormMain->Edited);
    QVERIFY(!FormMain->isWindowModified());
    QCOMPARE(FormMain->windowTitle(), QStringLiteral("saved.vkl[*] - Lexigrid 0.2"));
    pressUndo();
    QVERIFY(FormMain->Edited);
    pressRedo();
    QVERIFY(!FormMain->Edited);
}

void TestUndo::loadStartsAFreshHistory()
{
    open(words(5));
    clickCell(grid(), ColString, 2);
    if (grid()->editorMode())
        pressKey(grid(), Qt::Key_Return);
    pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier);
    pressKey(grid(), Qt::Key_Return);
    QVERIFY(FormMain->ActionUndo->isEnabled());
    prompter().answerMessage(Prompter::No);
    open(words(3));
    QVERIFY(!FormMain->ActionUndo->isEnabled());
    QCOMPARE(FormMain->editDocument()->undoStack()->count(), 0);
    QVERIFY(!FormMain->Edited);
}

void TestUndo::saveWithTheEditorOpenKeepsOneStepAfterIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+S") << "save key";
    QTest::newRow("Save Edit") << "save edit";
    QTest::newRow("save question Yes") << "question";
}

// A save with the editor open puts what was typed so far in a step before
// the saved state; what is typed after it, until the editor closes, is one
// step more, and one Undo takes it back to the saved table.
void TestUndo::saveWithTheEditorOpenKeepsOneStepAfterIt()
{
    QFETCH(QString, how);
    open(words(5));
    clickCell(grid(), ColString, 2);
    if (!grid()->editorMode())
        pressKey(grid(), Qt::Key_F2);
    QVERIFY(grid()->editorMode());
    QTest::keyClicks(grid()->inplaceEditor(), QStringLiteral("ab"));
    const QList<QStringList> atSave = allRows(grid());
    QCOMPARE(grid()->cells(ColString, 2), QStringLiteral("W2aab"));

    const QString saved = filePath(QStringLiteral("typed.vkl"));
    prompter().answerFile(saved);
    if (how == "save key") {
        QTest::keySequence(keyTarget(grid()), QKeySequence::Save);
    } else if (how == "save edit") {
        FormMain->ActionSaveEdit->trigger();
    } else {
        // Open Edit asks first; Yes saves, then the open dialog is cancelled.
        prompter().answerMessage(Prompter::Yes);
        prompter().cancelFile();
        FormMain->ActionOpenEdit->trigger();
    }
    QVERIFY(QFile::exists(saved));
    QVERIFY(!FormMain->Edited);
    QVERIFY(grid()->editorMode());

    QTest::keyClicks(grid()->inplaceEditor(), QStringLiteral("cdefg"));
    pressKey(grid(), Qt::Key_Return);
    QCOMPARE(grid()->cells(ColString, 2), QStringLiteral("W2aabcdefg"));
    QStringList steps;
    for (int i = 0; i < FormMain->editDocument()->undoStack()->count(); ++i)
        steps << FormMain->editDocument()->undoStack()->text(i);
    QCOMPARE(steps, QStringList(2, QStringLiteral("Typing in word 2")));

    FormMain->ActionUndo->trigger();
    QCOMPARE(grid()->cells(ColString, 2), QStringLiteral("W2aab"));
    QCOMPARE(allRows(grid()), atSave);
    QVERIFY(!FormMain->Edited);
    // Before the saved state: the typing up to the save, then nothing.
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Typing in word 2"));
    FormMain->ActionUndo->trigger();
    QCOMPARE(grid()->cells(ColString, 2), QStringLiteral("W2a"));
    QVERIFY(!FormMain->ActionUndo->isEnabled());
}

void TestUndo::undoToTheSavedStateClearsAChangeThatLeftNoStep_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("Change Font that rewrote nothing") << "font";
    QTest::newRow("Word Count of the same count") << "count";
    QTest::newRow("editor closed without a change") << "editor";
}

// Every change made at the saved state is taken back by undoing to it: the
// title loses its "*" and Exit asks nothing.
void TestUndo::undoToTheSavedStateClearsAChangeThatLeftNoStep()
{
    QFETCH(QString, change);
    open(words(5));  // every font 0x00
    const QList<QStringList> loaded = allRows(grid());
    if (change == "font") {
        runModal(FormChange, FormMain->ActionSetFont, [] {
            FormChange->ComboBoxFrom->setCurrentIndex(9);
            FormChange->ComboBoxTo->setCurrentIndex(4);
            QTest::mouseClick(FormChange->OK, Qt::LeftButton);
        });
    } else if (change == "count") {
        runModal(FormSetItems, FormMain->ActionSetCount, [] {
            FormSetItems->MaskEditItems->setText(QStringLiteral("5"));
            QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
        });
    } else {
        QVERIFY(showWithFocus(grid()));
        clickCell(grid(), ColFont, 2);
        if (!grid()->editorMode())
            pressKey(grid(), Qt::Key_F2);
        pressKey(grid(), Qt::Key_Return);
    }
    QCOMPARE(allRows(grid()), loaded);
    QVERIFY(FormMain->Edited);

    // A step after it, then undo as far as the history goes.
    QVERIFY(showWithFocus(grid()));
    clickCell(grid(), ColString, 3);
    if (grid()->editorMode())
        pressKey(grid(), Qt::Key_Return);
    pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier);
    pressKey(grid(), Qt::Key_Return);
    QCOMPARE(FormMain->WordCount, 6);
    for (int i = 0; i < 5 && FormMain->ActionUndo->isEnabled(); ++i)
        FormMain->ActionUndo->trigger();
    QVERIFY(!FormMain->ActionUndo->isEnabled());

    QCOMPARE(allRows(grid()), loaded);
    QVERIFY2(!FormMain->isWindowModified(),
             qPrintable(QStringLiteral("back at the saved table, the title keeps its '*'; undo text '%1'")
                                .arg(FormMain->ActionUndo->text())));
    QVERIFY(!FormMain->Edited);
    prompter().shown.clear();
    QVERIFY(FormMain->SaveEdited());
    QCOMPARE(prompter().messages(), QStringList());
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"

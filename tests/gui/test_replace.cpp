// The Replace window, driven through its boxes and buttons, opened by the
// main window's Replace action: Find Next moves the edit grid, Replace and
// Replace All change the edit language in one undo step each and say what
// they did in the status bar.
#include "CodePage.h"
#include "DesignedPlacement.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "ElidingPanel.h"
#include "Forms.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "Problems.h"
#include "ReplaceForm.h"
#include "StatusPanels.h"
#include "StringGrid.h"
#include "TranslationStatus.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>
#include <QtTest>

using namespace EditGrid;

class TestReplace : public EditorFixture
{
    Q_OBJECT
private slots:
    void components();
    void opensOnceWithTheKeyboardInFind();
    void findNextMovesTheEditGrid();
    void findNextSaysWhenNothingIsFound();
    void replaceChangesTheMatchShownAndFindsTheNext();
    void replaceWithNothingShownFindsFirst();
    void replaceAllIsOneStepAndReports();
    void replaceAllLeavesWordsThatWouldGrowTooLong();
    void replaceAllKeepsWhatTheSaverRefuses();
    void invalidExpressionChangesNothing();
    void symbolFontsOnRequest();
    void lettersByTheEditLanguagesCodePage();
    void wordsShownInTheWordsPanel();
    void openEditorEndsBeforeTheStep();
    void escapeInTheGridAfterReplaceAll();
    void escapeCloses();

private:
    // Opens these words as the edit language, shows the window with the
    // keyboard in the edit grid and opens Replace.
    void open(const QVector<LangWord> &words);
    void setTexts(const QString &find, const QString &replacement);
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    StringGrid *grid() const { return FormMain->StringGrid1; }
    // Cells take the column first, then the grid row; a row holds one part, so a word of two parts
    // covers two rows.
    QString cell(int column, int row) const { return grid()->cells(column, row); }
    QString statusMessage() const { return FormMain->StatusBar->currentMessage(); }
    // The edit document's undo stack; its count is the number of steps that Replace and Replace
    // All are expected to have pushed.
    QUndoStack *history() const { return FormMain->editDocument()->undoStack(); }
};

// Nothing may reach the prompter while the file opens, so any later message check starts from an
// empty record.
void TestReplace::open(const QVector<LangWord> &words)
{
    FormMain->openEditFile(writeLanguage(QStringLiteral("edit.vkl"), words));
    QVERIFY(prompter().messages().isEmpty());
    // The grid needs the keyboard first: Find Next and Replace start from the grid's current row.
    QVERIFY(showWithFocus(grid()));
    FormMain->ActionReplace->trigger();
    QVERIFY(FormReplace->isVisible());
}

// Sets both boxes without typing, so no key event reaches the window; the buttons then work on
// these texts.
void TestReplace::setTexts(const QString &find, const QString &replacement)
{
    FormReplace->EditFind->setText(find);
    FormReplace->EditReplace->setText(replacement);
}

void TestReplace::components()
{
    QCOMPARE(FormReplace->windowTitle(), QStringLiteral("Replace"));
    // Owned by the main window and not modal, so the grid stays usable while it is open; it stays
    // on top and has a close button but no maximize button.
    QCOMPARE(FormReplace->parentWidget(), FormMain);
    QVERIFY(!FormReplace->isModal());
    const Qt::WindowFlags flags = FormReplace->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QList<QPair<QAbstractButton *, QString>> texts{
        {FormReplace->CheckBoxRegExp, "Regular e&xpression"},
        {FormReplace->CheckBoxMatchCase, "Match &case"},
        {FormReplace->CheckBoxWholeWords, "&Whole words"},
        {FormReplace->CheckBoxSymbolFonts, "Also &symbol fonts"},
        {FormReplace->RadioButtonAllWords, "&All words"},
        {FormReplace->RadioButtonShownWords, "Words sh&own in the Words panel"},
        {FormReplace->ButtonFindNext, "&Find Next"},
        {FormReplace->ButtonReplace, "&Replace"},
        {FormReplace->ButtonReplaceAll, "Replace A&ll"},
        {FormReplace->ButtonClose, "Close"},
    };
    // Each & marks the Alt letter, and the letters all differ across the window, Close having
    // none.
    for (const auto &[button, text] : texts)
        QCOMPARE(button->text(), text);
    QCOMPARE(FormReplace->LabelFind->text(), QStringLiteral("Fi&nd:"));
    // The buddies make the label's Alt letter, N or P, put the keyboard into the box beside it.
    QCOMPARE(FormReplace->LabelFind->buddy(), FormReplace->EditFind);
    QCOMPARE(FormReplace->LabelReplace->text(), QStringLiteral("Re&place with:"));
    QCOMPARE(FormReplace->LabelReplace->buddy(), FormReplace->EditReplace);
    for (QCheckBox *box : {FormReplace->CheckBoxRegExp, FormReplace->CheckBoxMatchCase,
                           FormReplace->CheckBoxWholeWords, FormReplace->CheckBoxSymbolFonts})
        QVERIFY(!box->isChecked());
    QVERIFY(FormReplace->RadioButtonAllWords->isChecked());
    // No Words panel has said which words it shows.
    QVERIFY(!FormReplace->RadioButtonShownWords->isEnabled());
    // As the default button, Find Next is what Enter in the find box presses;
    // findNextMovesTheEditGrid depends on that.
    QVERIFY(FormReplace->ButtonFindNext->isDefault());
    // The two rectangles pin where the find box and Find Next sit, so a layout change that moves
    // either one fails here.
    QVERIFY(placedAsDesigned(FormReplace->EditFind, QRect(96, 8, 188, 22)));
    QVERIFY(placedAsDesigned(FormReplace->ButtonFindNext, QRect(292, 8, 81, 23)));

    // The action: in the Edit menu after Find Next, off until a language is there.
    QCOMPARE(FormMain->ActionReplace->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QVERIFY(!FormMain->ActionReplace->isEnabled());
    // enableEditing is the call that turns the action on, since no language is opened in this
    // slot.
    FormMain->enableEditing();
    QVERIFY(FormMain->ActionReplace->isEnabled());
}

void TestReplace::opensOnceWithTheKeyboardInFind()
{
    open(numberedWords(3));
    QCOMPARE(FormReplace->focusWidget(), static_cast<QWidget *>(FormReplace->EditFind));
    setTexts(QStringLiteral("W2"), QStringLiteral("x"));
    FormReplace->CheckBoxRegExp->setChecked(true);
    QTest::mouseClick(FormReplace->ButtonClose, Qt::LeftButton);
    QVERIFY(!FormReplace->isVisible());
    // Triggered twice while shown, the action must neither make a second window nor reset this
    // one: one TFormReplace child, and the boxes as they were left.
    FormMain->ActionReplace->trigger();
    FormMain->ActionReplace->trigger();
    QVERIFY(FormReplace->isVisible());
    QCOMPARE(FormMain->findChildren<TFormReplace *>().size(), 1);
    // What was typed and chosen stays.
    QCOMPARE(FormReplace->EditFind->text(), QStringLiteral("W2"));
    QVERIFY(FormReplace->CheckBoxRegExp->isChecked());
    // The keyboard goes back to the find box each time the window is opened.
    QCOMPARE(FormReplace->focusWidget(), static_cast<QWidget *>(FormReplace->EditFind));
}

void TestReplace::findNextMovesTheEditGrid()
{
    // Rows are 1 "one", 2 "two", 3 "one one" and 4 "three"; the find text is upper case and Match
    // case is off, so case is ignored.
    open({partsWord({"one"}), partsWord({"two", "one one"}), partsWord({"three"})});
    // The search starts at the start of the current row, so row 1's own "one" is the first match.
    grid()->setRow(1);
    setTexts(QStringLiteral("ONE"), QString());
    // From the current row's start: the first word's own match first.
    click(FormReplace->ButtonFindNext);
    QCOMPARE(grid()->row(), 1);
    QCOMPARE(grid()->col(), int(ColString));
    // The main window's keyboard is in the grid; the Replace window keeps
    // its own for the next Find Next.
    QCOMPARE(FormMain->focusWidget(), static_cast<QWidget *>(grid()));
    // Both matches of row 3, one after the other: the second by Enter in
    // the find box.
    click(FormReplace->ButtonFindNext);
    QCOMPARE(grid()->row(), 3);
    // The Replace window must be active before setFocus, or the Return key would go to another
    // window.
    QVERIFY(QTest::qWaitForWindowActive(FormReplace));
    FormReplace->EditFind->setFocus();
    // Return presses the default Find Next, which finds the second "one" in row 3, so the row
    // stays the same.
    QTest::keyClick(FormReplace->EditFind, Qt::Key_Return);
    QCOMPARE(grid()->row(), 3);
    // Nothing has wrapped round yet, so the status bar is still empty.
    QVERIFY(statusMessage().isEmpty());
    // Round from the start, and said so.
    click(FormReplace->ButtonFindNext);
    QCOMPARE(grid()->row(), 1);
    QCOMPARE(statusMessage(), QStringLiteral("Passed the last word, went on from the first."));
    QVERIFY(prompter().messages().isEmpty());
    // Finding alone pushes no undo step.
    QCOMPARE(history()->count(), 0);
}

void TestReplace::findNextSaysWhenNothingIsFound()
{
    open(numberedWords(3));
    grid()->setRow(2);
    setTexts(QStringLiteral("lion"), QStringLiteral("x"));
    click(FormReplace->ButtonFindNext);
    // Nothing found is a message through the prompter with the window's title as caption, and the
    // grid does not move.
    QCOMPARE(prompter().messages(), QStringList{"String 'lion' not found."});
    QCOMPARE(prompter().lastMessage()->caption, QStringLiteral("Replace"));
    QCOMPARE(grid()->row(), 2);
    // An empty find text does nothing at all.
    setTexts(QString(), QStringLiteral("x"));
    click(FormReplace->ButtonFindNext);
    click(FormReplace->ButtonReplaceAll);
    // Still only the earlier message: an empty find text shows none, and neither button changes
    // anything.
    QCOMPARE(prompter().messages().size(), 1);
    QCOMPARE(history()->count(), 0);
}

void TestReplace::replaceChangesTheMatchShownAndFindsTheNext()
{
    // Word 1 is row 1 "cat"; word 2 is row 2 "a cat" and row 3 "cat cat": three parts with four
    // matches.
    open({partsWord({"cat"}), partsWord({"a cat", "cat cat"})});
    grid()->setRow(1);
    setTexts(QStringLiteral("cat"), QStringLiteral("lynx"));
    click(FormReplace->ButtonFindNext);
    QCOMPARE(grid()->row(), 1);
    // Replace changes the match that Find Next has just shown, then moves on to the next one.
    click(FormReplace->ButtonReplace);
    QCOMPARE(cell(ColString, 1), QStringLiteral("lynx"));
    // "lynx" has 4 letters, 0x04, both for the part and for the whole of a word with one part.
    QCOMPARE(cell(ColWord, 1), QStringLiteral("0x04"));
    QCOMPARE(cell(ColFull, 1), QStringLiteral("0x04"));
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Replace 'cat' with 'lynx' in word 1"));
    QVERIFY(FormMain->Edited);
    // On to the next match: word 2's first part.
    QCOMPARE(grid()->row(), 2);
    click(FormReplace->ButtonReplace);
    QCOMPARE(cell(ColString, 2), QStringLiteral("a lynx"));
    // Word 2's whole, shown in its first row: 6 letters of "a lynx" plus 7 of "cat cat" is 13,
    // 0x0D.
    QCOMPARE(cell(ColFull, 2), QStringLiteral("0x0D"));
    QCOMPARE(grid()->row(), 3);
    // The second match of a part after its first.
    click(FormReplace->ButtonReplace);
    QCOMPARE(cell(ColString, 3), QStringLiteral("lynx cat"));
    click(FormReplace->ButtonReplace);
    QCOMPARE(cell(ColString, 3), QStringLiteral("lynx lynx"));
    QCOMPARE(cell(ColWord, 3), QStringLiteral("0x09"));
    // After "lynx lynx" (9, 0x09) word 2's whole is 6 plus 9, 15, 0x0F.
    QCOMPARE(cell(ColFull, 2), QStringLiteral("0x0F"));
    // Four replaces, four steps: each Replace is an undo step of its own.
    QCOMPARE(history()->count(), 4);
    // The fourth Replace searched on and found no "cat" left; that is the only message.
    QCOMPARE(prompter().messages(), QStringList{"String 'cat' not found."});

    FormMain->ActionUndo->trigger();
    QCOMPARE(cell(ColString, 3), QStringLiteral("lynx cat"));
    // Undo takes back only the last step: row 3 has 8 letters again, and the whole is 6 plus 8,
    // 14, 0x0E.
    QCOMPARE(cell(ColFull, 2), QStringLiteral("0x0E"));
}

void TestReplace::replaceWithNothingShownFindsFirst()
{
    open({partsWord({"cat"}), partsWord({"cat"})});
    grid()->setRow(2);
    setTexts(QStringLiteral("cat"), QStringLiteral("dog"));
    // With no match shown, Replace only finds: here row 2's own match, which it shows without
    // changing it.
    click(FormReplace->ButtonReplace);
    QCOMPARE(grid()->row(), 2);
    QCOMPARE(cell(ColString, 2), QStringLiteral("cat"));
    QCOMPARE(history()->count(), 0);
    // Moved away from the match shown: again nothing is replaced.
    grid()->setRow(1);
    // The match shown was in row 2; with the grid moved to row 1 it no longer counts, so this
    // Replace finds row 1's match and changes nothing.
    click(FormReplace->ButtonReplace);
    QCOMPARE(grid()->row(), 1);
    QCOMPARE(history()->count(), 0);
    // Now the match shown is at the current row, so this Replace changes it, and row 2 keeps its
    // "cat".
    click(FormReplace->ButtonReplace);
    QCOMPARE(cell(ColString, 1), QStringLiteral("dog"));
    QCOMPARE(cell(ColString, 2), QStringLiteral("cat"));
}

void TestReplace::replaceAllIsOneStepAndReports()
{
    // Three words on four rows: row 1 "cat", rows 2 "a cat" and 3 "CAT", row 4 "dog".
    open({partsWord({"cat"}), partsWord({"a cat", "CAT"}), partsWord({"dog"})});
    const QList<QStringList> before = allRows(grid());
    grid()->setRow(5);
    setTexts(QStringLiteral("cat"), QStringLiteral("tiger"));
    click(FormReplace->ButtonReplaceAll);
    // Match case is off, so "CAT" matches too; three matches in two words, and the count is by
    // word.
    QCOMPARE(statusMessage(), QStringLiteral("Replaced 'cat' with 'tiger' in 2 words."));
    QCOMPARE(rowTexts(grid(), 1), (QStringList{"1", "0000", "0x05", "0x05", "0x00", "tiger"}));
    // Word 2's first row carries 0x0C, 12, from 7 letters of "a tiger" plus 5 of "tiger", next to
    // 0x07 for its own part.
    QCOMPARE(rowTexts(grid(), 2), (QStringList{"2", "0001", "0x0C", "0x07", "0x00", "a tiger"}));
    QCOMPARE(rowTexts(grid(), 3), (QStringList{"", "", "", "0x05", "0x00", "tiger"}));
    QCOMPARE(rowTexts(grid(), 4), (QStringList{"3", "0002", "0x03", "0x03", "0x00", "dog"}));
    // Replace All leaves the current row where it was.
    QCOMPARE(grid()->row(), 5);
    // Every replacement in every word is a single undo step.
    QCOMPARE(history()->count(), 1);
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Replace 'cat' with 'tiger' in 2 words"));
    QVERIFY(FormMain->Edited);
    QVERIFY(FormMain->isWindowModified());
    QVERIFY(prompter().messages().isEmpty());

    FormMain->ActionUndo->trigger();
    // One Undo puts back every cell as it was, and the document no longer counts as edited.
    QCOMPARE(allRows(grid()), before);
    QVERIFY(!FormMain->Edited);
    FormMain->ActionRedo->trigger();
    QCOMPARE(cell(ColString, 3), QStringLiteral("tiger"));

    // Nothing to replace: said so, no step.
    setTexts(QStringLiteral("lion"), QStringLiteral("x"));
    click(FormReplace->ButtonReplaceAll);
    QCOMPARE(statusMessage(), QStringLiteral("String 'lion' not found."));
    // No match pushes no step: the count is still the one Replace All from before.
    QCOMPARE(history()->count(), 1);
}

void TestReplace::replaceAllLeavesWordsThatWouldGrowTooLong()
{
    // Word 1 is "ab" plus 57 x, 59 letters, 60 after the replace; word 3's second part is 60
    // letters, 61 after.
    open({partsWord({"ab" + QString(57, u'x')}), partsWord({"ab"}), partsWord({"ab", "ab" + QString(58, u'x')})});
    setTexts(QStringLiteral("ab"), QStringLiteral("abc"));
    click(FormReplace->ButtonReplaceAll);
    // 60 letters are still allowed, so word 1 changes; word 3 would pass 60 in its second part, so
    // all of word 3 stays as it was, its short first part too.
    QCOMPARE(statusMessage(), QStringLiteral("Replaced 'ab' with 'abc' in 2 words. 1 word was left as it was: "
                                             "a part would have more than 60 letters."));
    // 0x3C is 60, the new length of word 1's part.
    QCOMPARE(cell(ColWord, 1), QStringLiteral("0x3C"));
    QCOMPARE(cell(ColString, 2), QStringLiteral("abc"));
    QCOMPARE(cell(ColString, 3), QStringLiteral("ab"));
    QCOMPARE(cell(ColString, 4), "ab" + QString(58, u'x'));

    // Replace alone refuses the match and says so.
    grid()->setRow(4);
    // Row 4 starts with "ab", so Find Next from its start stays on row 4 and shows that match.
    click(FormReplace->ButtonFindNext);
    QCOMPARE(grid()->row(), 4);
    click(FormReplace->ButtonReplace);
    QCOMPARE(statusMessage(), QStringLiteral("Not replaced: a part would have more than 60 letters."));
    QCOMPARE(cell(ColString, 4), "ab" + QString(58, u'x'));
    // The refused Replace pushes no step; the only step is still the Replace All.
    QCOMPARE(history()->count(), 1);
}

void TestReplace::replaceAllKeepsWhatTheSaverRefuses()
{
    open({partsWord({"euro"}), partsWord({"dollar"})});
    QCOMPARE(FormMain->translationStatus()->counts().errors, 0);
    setTexts(QStringLiteral("euro"), QString::fromUtf8("€"));
    // The replacement goes in although the saver refuses the word as it now is; the trouble is
    // reported, not blocked.
    click(FormReplace->ButtonReplaceAll);
    QCOMPARE(cell(ColString, 1), QString::fromUtf8("€"));
    // One letter, 0x01.
    QCOMPARE(cell(ColWord, 1), QStringLiteral("0x01"));
    // problems takes the word index from 0, so this is word 1; its NoSingleByte flag shows as one
    // error in the counts and in the translation panel's text.
    QVERIFY(FormMain->translationStatus()->problems(0) & Problems::NoSingleByte);
    QCOMPARE(FormMain->translationStatus()->counts().errors, 1);
    QVERIFY2(FormMain->translationPanel()->fullText().contains(QStringLiteral("1 error")),
             qPrintable(FormMain->translationPanel()->fullText()));
    FormMain->ActionUndo->trigger();
    // Undo clears the flag with the text.
    QCOMPARE(FormMain->translationStatus()->problems(0), quint16(0));
}

void TestReplace::invalidExpressionChangesNothing()
{
    open(numberedWords(3));
    const QList<QStringList> before = allRows(grid());
    FormReplace->CheckBoxRegExp->setChecked(true);
    // "(W" opens a group and never closes it, so it cannot be parsed as a regular expression.
    setTexts(QStringLiteral("(W"), QStringLiteral("x"));
    for (QPushButton *button : {FormReplace->ButtonFindNext, FormReplace->ButtonReplace, FormReplace->ButtonReplaceAll}) {
        // The record is cleared before each click so that only this button's message is compared.
        prompter().shown.clear();
        click(button);
        QCOMPARE(prompter().messages(),
                 QStringList{"The regular expression '(W' is not valid: missing closing parenthesis at offset 2."});
        QCOMPARE(prompter().lastMessage()->caption, QStringLiteral("Replace"));
    }
    QCOMPARE(allRows(grid()), before);
    QCOMPARE(history()->count(), 0);
    QVERIFY(!FormMain->Edited);
}

void TestReplace::symbolFontsOnRequest()
{
    // Word 2 uses font 2, and the grid shows its letter as an escape, as the next line checks.
    open({partsWord({"A"}), partsWord({"A"}, 2)});
    QCOMPARE(cell(ColString, 2), QStringLiteral("\\x41"));
    setTexts(QStringLiteral("\\x41"), QStringLiteral("\\x42"));
    click(FormReplace->ButtonReplaceAll);
    // Without Also symbol fonts the symbol-font word is not searched, so the escaped text is not
    // found.
    QCOMPARE(statusMessage(), QStringLiteral("String '\\x41' not found."));
    FormReplace->CheckBoxSymbolFonts->setChecked(true);
    click(FormReplace->ButtonReplaceAll);
    // With the box on only word 2 matches: word 1 shows "A", not the text "\x41".
    QCOMPARE(statusMessage(), QStringLiteral("Replaced '\\x41' with '\\x42' in 1 word."));
    QCOMPARE(cell(ColString, 2), QStringLiteral("\\x42"));
    // The word keeps its font, 0x02.
    QCOMPARE(cell(ColFont, 2), QStringLiteral("0x02"));
    QCOMPARE(cell(ColString, 1), QStringLiteral("A"));
}

void TestReplace::lettersByTheEditLanguagesCodePage()
{
    // "ПРИВЕТ" and "привет" in Windows-1251.
    open({Fixtures::word({{0, QByteArray("\xCF\xD0\xC8\xC2\xC5\xD2")}}),
          Fixtures::word({{0, QByteArray("\xEF\xF0\xE8\xE2\xE5\xF2")}})});
    setTexts(QString::fromUtf8("привет"), QString::fromUtf8("мир"));
    // Read as Latin-1 they are other letters, none of them Cyrillic.
    click(FormReplace->ButtonReplaceAll);
    QCOMPARE(statusMessage(), QString::fromUtf8("String 'привет' not found."));
    // After setCodePage the same bytes read as the letters typed, so the search can find them.
    QVERIFY(FormMain->setCodePage(1, *CodePage::byName(QStringLiteral("Windows-1251"))));
    QCOMPARE(cell(ColString, 1), QString::fromUtf8("ПРИВЕТ"));
    click(FormReplace->ButtonReplaceAll);
    // Match case is off, so both words match.
    QCOMPARE(statusMessage(), QString::fromUtf8("Replaced 'привет' with 'мир' in 2 words."));
    QCOMPARE(cell(ColString, 1), QString::fromUtf8("мир"));
    QCOMPARE(cell(ColString, 2), QString::fromUtf8("мир"));
    // "мир" has 3 letters, 0x03.
    QCOMPARE(cell(ColFull, 2), QStringLiteral("0x03"));
    // Match case keeps to the letters as typed.
    FormMain->ActionUndo->trigger();
    FormReplace->CheckBoxMatchCase->setChecked(true);
    // The Undo puts both words back first; with Match case on only word 2, in the case typed,
    // changes.
    click(FormReplace->ButtonReplaceAll);
    QCOMPARE(cell(ColString, 1), QString::fromUtf8("ПРИВЕТ"));
    QCOMPARE(cell(ColString, 2), QString::fromUtf8("мир"));
}

void TestReplace::wordsShownInTheWordsPanel()
{
    open(numberedWords(4));
    QVERIFY(!FormReplace->RadioButtonShownWords->isEnabled());
    // A Words panel showing words 2 and 4.
    FormMain->shownWords = [] { return std::vector<int>{1, 3}; };
    // The window reads shownWords when the action opens it, so it is closed and opened again for
    // the radio button to turn on.
    FormReplace->close();
    FormMain->ActionReplace->trigger();
    QVERIFY(FormReplace->RadioButtonShownWords->isEnabled());
    FormReplace->RadioButtonShownWords->setChecked(true);
    FormReplace->CheckBoxRegExp->setChecked(true);
    // The group keeps the digit, so "W2a" becomes "shown 2".
    setTexts(QStringLiteral("W(\\d)a"), QStringLiteral("shown \\1"));
    click(FormReplace->ButtonReplaceAll);
    QCOMPARE(statusMessage(), QStringLiteral("Replaced 'W(\\d)a' with 'shown \\1' in 2 words."));
    QCOMPARE((QStringList{cell(ColString, 1), cell(ColString, 2), cell(ColString, 3), cell(ColString, 4)}),
             (QStringList{"W1a", "shown 2", "W3a", "shown 4"}));
    // Find Next keeps to them too, going round.
    FormMain->ActionUndo->trigger();
    grid()->setRow(3);
    // After the Undo, from row 3, Find Next passes word 3, which is not shown, to word 4, and then
    // goes round past word 1 to word 2.
    click(FormReplace->ButtonFindNext);
    QCOMPARE(grid()->row(), 4);
    click(FormReplace->ButtonFindNext);
    QCOMPARE(grid()->row(), 2);

    // The panel gone: every word again.
    FormMain->shownWords = nullptr;
    // Replace All reads shownWords again; with it null, the choice falls back to all words before
    // any replacing.
    click(FormReplace->ButtonReplaceAll);
    QVERIFY(!FormReplace->RadioButtonShownWords->isEnabled());
    QVERIFY(FormReplace->RadioButtonAllWords->isChecked());
    QCOMPARE(statusMessage(), QStringLiteral("Replaced 'W(\\d)a' with 'shown \\1' in 4 words."));
}

void TestReplace::openEditorEndsBeforeTheStep()
{
    open({partsWord({"cat"}), partsWord({"cat"})});
    QVERIFY(showWithFocus(grid()));
    grid()->setRow(1);
    grid()->setCol(ColString);
    // The editor opens on row 1's text, and the typed "s" reaches the cell at once.
    grid()->setEditorMode(true);
    QVERIFY(grid()->editorMode());
    QTest::keyClick(grid()->inplaceEditor(), Qt::Key_End);
    QTest::keyClicks(grid()->inplaceEditor(), QStringLiteral("s"));
    QCOMPARE(cell(ColString, 1), QStringLiteral("cats"));
    setTexts(QStringLiteral("cat"), QStringLiteral("dog"));
    // Replace All first ends the editing, keeping the typed text, then also replaces within
    // "cats".
    click(FormReplace->ButtonReplaceAll);
    QVERIFY(!grid()->editorMode());
    QCOMPARE(cell(ColString, 1), QStringLiteral("dogs"));
    QCOMPARE(cell(ColString, 2), QStringLiteral("dog"));
    // The typing is a step of its own, before the replacing.
    QCOMPARE(history()->count(), 2);
    // Undo takes back the replacing before the typing.
    FormMain->ActionUndo->trigger();
    QCOMPARE(cell(ColString, 1), QStringLiteral("cats"));
    QCOMPARE(cell(ColString, 2), QStringLiteral("cat"));
    FormMain->ActionUndo->trigger();
    QCOMPARE(cell(ColString, 1), QStringLiteral("cat"));
}

void TestReplace::escapeInTheGridAfterReplaceAll()
{
    open({partsWord({"cat"}), partsWord({"dog"})});
    grid()->setRow(1);
    setTexts(QStringLiteral("cat"), QStringLiteral("lion"));
    click(FormReplace->ButtonReplaceAll);
    QCOMPARE(cell(ColString, 1), QStringLiteral("lion"));
    // Esc puts the row back as the step left it, not as it was before.
    QVERIFY(showWithFocus(grid()));
    grid()->setCol(ColString);
    // Esc puts back OldString, which the Replace All step set to the new text.
    pressKey(grid(), Qt::Key_Escape);
    QCOMPARE(cell(ColString, 1), QStringLiteral("lion"));
    // 0x04 is the length of "lion", so the length follows the restored text too.
    QCOMPARE(cell(ColWord, 1), QStringLiteral("0x04"));
    QCOMPARE(FormMain->OldString, QStringLiteral("lion"));
}

void TestReplace::escapeCloses()
{
    // No language is open here, so the action is turned on by hand to open the window.
    FormMain->ActionReplace->setEnabled(true);
    FormMain->ActionReplace->trigger();
    QVERIFY(FormReplace->isVisible());
    QTest::keyClick(FormReplace->EditFind, Qt::Key_Escape);
    QVERIFY(!FormReplace->isVisible());
}

QTEST_MAIN(TestReplace)
#include "test_replace.moc"

// Review marks and notes in the window: the entries of the Edit menu and
// the edit grid's pop-up menu and their keys, each mark and note as a step
// that Undo takes back, the tint and the tool tip, Next Untranslated and
// Next Needs Review, and the side file through Save and Open Edit: read
// back, marks dropped with a message, a damaged one a warning.
#include "ColorContrast.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "ElidingPanel.h"
#include "FakePrompter.h"
#include "LangDocument.h"
#include "StatusPanels.h"
#include "TranslationTint.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

using namespace EditGrid;
using Shown = FakePrompter::Shown;

// Files and texts reach the actions by queuing the prompter's answers before each action is
// triggered, and the messages shown are read back from the prompter's record.
class TestReviewWindow : public EditorFixture
{
    Q_OBJECT
private slots:
    void entriesAndKeys();
    void markReviewedThroughTheMenuAndUndo();
    void needsReviewThroughThePopupMenuAndUndo();
    void nextUntranslatedPassesAReviewedWord();
    void noteThroughThePrompterShowsInTheToolTip();
    void saveAndOpenEditKeepTheMarks();
    void changedWordsLoseTheirMarkWithAMessage();
    void damagedSideFileIsAWarning();

private:
    // Opens the reference language and then the translation as the edit language, queuing each
    // file before the action that asks for it, and gives the grid the keyboard for the key checks.
    void openBoth(const QStringList &translation = TranslationTexts);
    QString figure() const { return FormMain->translationPanel()->fullText(); }
    StringGrid *grid() const { return FormMain->StringGrid1; }
    // Reads one role of a row's text cell from the grid's model; the tint and the tool tip are
    // checked through it.
    QVariant data(int row, int role) const { return grid()->model()->data(cellIndex(grid(), ColString, row), role); }
    // The current row's word number, counted from 1.
    int wordOfCurrentRow() const { return FormMain->GetRowNumber(grid(), grid()->row()); }
    QString editFile() const { return filePath("fin.vkl"); }
};

void TestReviewWindow::openBoth(const QStringList &translation)
{
    prompter().answerFile(writeLanguage("eng.vkl", textWords(ReferenceTexts)));
    FormMain->ActionOpenDef->trigger();
    prompter().answerFile(writeLanguage("fin.vkl", textWords(translation)));
    FormMain->ActionOpenEdit->trigger();
    QVERIFY(showWithFocus(grid()));
}

void TestReviewWindow::entriesAndKeys()
{
    // Each action must have exactly this one key, since the whole list of shortcuts is compared.
    const QList<QPair<QAction *, QKeySequence>> keys{
        {FormMain->ActionMarkReviewed, QKeySequence(Qt::CTRL | Qt::Key_M)},
        {FormMain->ActionNeedsReview, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
        {FormMain->ActionNextNeedsReview, QKeySequence(Qt::Key_F7)},
        {FormMain->ActionPrevNeedsReview, QKeySequence(Qt::SHIFT | Qt::Key_F7)},
        {FormMain->ActionEditNote, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
    };
    // The menu bar's second menu is Edit.
    QMenu *edit = FormMain->menuBar()->actions().at(1)->menu();
    for (const auto &[action, key] : keys) {
        QCOMPARE(action->shortcuts(), QList<QKeySequence>{key});
        QVERIFY(edit->actions().contains(action));
        // Nothing to mark before a language is loaded.
        QVERIFY(!action->isEnabled());
    }
    // Only these three entries are also looked for in the grid's pop-up menu.
    for (QAction *action : {FormMain->ActionMarkReviewed, FormMain->ActionNeedsReview, FormMain->ActionEditNote})
        QVERIFY(FormMain->PopupMenu1->actions().contains(action));
    QVERIFY(FormMain->ActionMarkReviewed->isCheckable());
    QVERIFY(FormMain->ActionNeedsReview->isCheckable());

    openBoth();
    for (const auto &[action, key] : keys)
        QVERIFY(action->isEnabled());
    // The keys reach their actions from the grid and from a cell's editor.
    grid()->setRow(2);
    // Ctrl+M on row 2 marks word 2; isReviewed and state take word indexes from 0.
    QTest::keyClick(grid(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(FormMain->translationStatus()->isReviewed(1));
    grid()->setRow(3);
    grid()->setEditorMode(true);
    QVERIFY(grid()->editorMode());
    // Ctrl+Shift+M reaches its action from inside the cell's editor too.
    QTest::keyClick(grid()->inplaceEditor(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(FormMain->translationStatus()->state(2), TranslationStatus::State::NeedsReview);
    // The editor stayed open for the typing to go on.
    QVERIFY(grid()->editorMode());
    grid()->setEditorMode(false);
    grid()->setRow(1);
    // F7, Next Needs Review, from word 1 finds word 3, the one just marked.
    QTest::keyClick(grid(), Qt::Key_F7);
    QCOMPARE(wordOfCurrentRow(), 3);
}

void TestReviewWindow::markReviewedThroughTheMenuAndUndo()
{
    openBoth();
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));
    // Word 2 starts with the untranslated tint.
    QCOMPARE(data(2, Qt::BackgroundRole).value<QColor>(), TranslationTint::untranslatedColor(FormMain->StringGrid1->palette()));
    grid()->setRow(2);
    QVERIFY(!FormMain->ActionMarkReviewed->isChecked());

    FormMain->ActionMarkReviewed->trigger();
    // The identical word counts as translated and is no longer tinted.
    QCOMPARE(figure(), QStringLiteral("Translated 4 of 5 (80%) - 0 errors, 0 warnings"));
    QVERIFY(!data(2, Qt::BackgroundRole).isValid());
    // The tool tip names the word by number and gives its state.
    QCOMPARE(data(2, Qt::ToolTipRole).toString(), QStringLiteral("Word 2: reviewed"));
    QVERIFY(FormMain->ActionMarkReviewed->isChecked());
    // Marking is an undo step named after the word, and it marks the document edited.
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Mark Word 2 Reviewed"));
    QVERIFY(FormMain->Edited);
    QVERIFY(FormMain->isWindowModified());

    // The check follows the current word.
    grid()->setRow(4);
    QVERIFY(!FormMain->ActionMarkReviewed->isChecked());
    grid()->setRow(2);
    QVERIFY(FormMain->ActionMarkReviewed->isChecked());

    FormMain->ActionUndo->trigger();
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));
    QCOMPARE(data(2, Qt::BackgroundRole).value<QColor>(), TranslationTint::untranslatedColor(FormMain->StringGrid1->palette()));
    QCOMPARE(data(2, Qt::ToolTipRole).toString(), QStringLiteral("Word 2: untranslated"));
    QVERIFY(!FormMain->ActionMarkReviewed->isChecked());
    // Undoing the only step leaves the document unedited.
    QVERIFY(!FormMain->Edited);
    FormMain->ActionRedo->trigger();
    QCOMPARE(figure(), QStringLiteral("Translated 4 of 5 (80%) - 0 errors, 0 warnings"));

    // Triggered again, the mark goes.
    FormMain->ActionMarkReviewed->trigger();
    // The second trigger is a step of its own that clears the mark.
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Clear Mark of Word 2"));
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));
}

void TestReviewWindow::needsReviewThroughThePopupMenuAndUndo()
{
    openBoth();
    grid()->setRow(3);
    // The pop-up menu's own entry.
    QAction *entry = nullptr;
    // Looked up by its text, so the pop-up menu's own entry is the one triggered.
    for (QAction *action : FormMain->PopupMenu1->actions()) {
        if (action->text() == QLatin1String("Needs Re&view"))
            entry = action;
    }
    QVERIFY(entry);
    entry->trigger();
    // Word 3 was translated; marked as needing review it leaves the translated count, 2 of 5, and
    // is counted on its own.
    QCOMPARE(figure(), QStringLiteral("Translated 2 of 5 (40%), 1 needs review - 0 errors, 0 warnings"));
    QCOMPARE(data(3, Qt::BackgroundRole).value<QColor>(), TranslationTint::needsReviewColor(FormMain->StringGrid1->palette()));
    QVERIFY(TranslationTint::needsReviewColor(FormMain->StringGrid1->palette()) != TranslationTint::untranslatedColor(FormMain->StringGrid1->palette()));
    // A tint of the base that the text still reads on.
    const QPalette palette = FormMain->StringGrid1->palette();
    QVERIFY(TranslationTint::needsReviewColor(palette) != palette.color(QPalette::Base));
    // The tint must differ from the base and keep contrast with the text at
    // ColorContrast::TextRatio or above.
    QVERIFY(ColorContrast::ratio(TranslationTint::needsReviewColor(palette), palette.color(QPalette::Text))
            >= ColorContrast::TextRatio);
    QCOMPARE(data(3, Qt::ToolTipRole).toString(), QStringLiteral("Word 3: needs review"));
    QVERIFY(FormMain->ActionNeedsReview->isChecked());
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Mark Word 3 Needs Review"));

    // Next and Previous Needs Review go round to it, and say when none.
    grid()->setRow(5);
    // From word 5 the search passes the last word, goes round to word 3 and says so in the status
    // bar.
    FormMain->ActionNextNeedsReview->trigger();
    QCOMPARE(wordOfCurrentRow(), 3);
    QCOMPARE(FormMain->StatusBar->currentMessage(), QStringLiteral("Passed the last word, went on from the first."));
    grid()->setRow(1);
    // Backward from word 1 it reaches word 3 as well.
    FormMain->ActionPrevNeedsReview->trigger();
    QCOMPARE(wordOfCurrentRow(), 3);

    FormMain->ActionUndo->trigger();
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));
    QVERIFY(!data(3, Qt::BackgroundRole).isValid());
    // With the mark undone no word needs review, and the status bar says so.
    FormMain->ActionNextNeedsReview->trigger();
    QCOMPARE(FormMain->StatusBar->currentMessage(), QStringLiteral("No word needing review found."));
}

void TestReviewWindow::nextUntranslatedPassesAReviewedWord()
{
    openBoth();
    grid()->setRow(2);
    // Word 2, untranslated, is marked reviewed, so Next Untranslated must pass over it.
    FormMain->ActionMarkReviewed->trigger();
    grid()->setRow(1);
    // Ctrl+J from word 1 skips the reviewed word 2 and lands on word 4.
    QTest::keyClick(grid(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(wordOfCurrentRow(), 4);
    // Word 4 is the last untranslated word, so the next search goes round and comes back to it.
    QTest::keyClick(grid(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(wordOfCurrentRow(), 4);
    QCOMPARE(FormMain->StatusBar->currentMessage(), QStringLiteral("Passed the last word, went on from the first."));
    // Ctrl+Shift+J, going backward, finds the same word.
    QTest::keyClick(grid(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(wordOfCurrentRow(), 4);
}

void TestReviewWindow::noteThroughThePrompterShowsInTheToolTip()
{
    openBoth();
    grid()->setRow(3);
    // The answer is queued before the action asks for it.
    prompter().answerText(QStringLiteral("Valikko or Menu?\nAsk the device team"));
    FormMain->ActionEditNote->trigger();
    const Shown *asked = &prompter().shown.last();
    QCOMPARE(asked->kind, Shown::TextDialog);
    QCOMPARE(asked->caption, QStringLiteral("Edit Note"));
    QCOMPARE(asked->text, QStringLiteral("Note on word 3:"));
    // With no note yet, the input starts empty.
    QCOMPARE(asked->textRequest.text, QString());
    QCOMPARE(data(3, Qt::ToolTipRole).toString(),
             QStringLiteral("Word 3: translated\nNote: Valikko or Menu?\nAsk the device team"));
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Note on Word 3"));
    // A note is no state: the figure stays.
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));

    // The input starts from the note; cancelled, it leaves it.
    prompter().cancelText();
    FormMain->ActionEditNote->trigger();
    QCOMPARE(prompter().shown.last().textRequest.text, QStringLiteral("Valikko or Menu?\nAsk the device team"));
    // The cancelled input pushed no step: the count is still the one note.
    QCOMPARE(FormMain->editDocument()->undoStack()->count(), 1);
    // Emptied, it goes.
    prompter().answerText(QStringLiteral("  "));
    FormMain->ActionEditNote->trigger();
    QCOMPARE(FormMain->ActionUndo->text(), QStringLiteral("Undo Remove Note of Word 3"));
    QCOMPARE(data(3, Qt::ToolTipRole).toString(), QStringLiteral("Word 3: translated"));
    FormMain->ActionUndo->trigger();
    // note takes the word index from 0; two undos go back through the removal and then the first
    // note.
    QCOMPARE(FormMain->translationStatus()->note(2), QStringLiteral("Valikko or Menu?\nAsk the device team"));
    FormMain->ActionUndo->trigger();
    QCOMPARE(FormMain->translationStatus()->note(2), QString());
}

void TestReviewWindow::saveAndOpenEditKeepTheMarks()
{
    openBoth();
    grid()->setRow(2);
    FormMain->ActionMarkReviewed->trigger();
    grid()->setRow(5);
    FormMain->ActionNeedsReview->trigger();
    prompter().answerText(QStringLiteral("Seis is fine"));
    FormMain->ActionEditNote->trigger();
    // Saved under a new name; the marks go into a side file named after it with ".lexigrid.json"
    // added.
    const QString saved = filePath("fin-Mod.vkl");
    prompter().answerFile(saved);
    FormMain->ActionSaveEdit->trigger();
    QVERIFY(!FormMain->Edited);
    QVERIFY(QFile::exists(saved + ".lexigrid.json"));
    const QString before = figure();
    QCOMPARE(before, QStringLiteral("Translated 3 of 5 (60%), 1 needs review - 0 errors, 0 warnings"));

    // Opened again over another language, the marks come back with it.
    prompter().answerFile(writeLanguage("other.vkl", textWords(ReferenceTexts)));
    // A language opened without a side file shows none of the marks.
    FormMain->ActionOpenEdit->trigger();
    QCOMPARE(FormMain->translationStatus()->counts().of(TranslationStatus::State::NeedsReview), 0);
    prompter().answerFile(saved);
    // Reopening the saved file reads its side file back: figure, mark, state and note as saved,
    // with no edit flag, no status message and no prompter message.
    FormMain->ActionOpenEdit->trigger();
    QCOMPARE(figure(), before);
    QVERIFY(FormMain->translationStatus()->isReviewed(1));
    QCOMPARE(data(5, Qt::ToolTipRole).toString(), QStringLiteral("Word 5: needs review\nNote: Seis is fine"));
    QVERIFY(!FormMain->Edited);
    QCOMPARE(FormMain->StatusBar->currentMessage(), QString());
    QVERIFY(prompter().messages().isEmpty());
}

void TestReviewWindow::changedWordsLoseTheirMarkWithAMessage()
{
    openBoth();
    // Words 2 and 4 are marked, then saved over fin.vkl itself.
    for (int row : {2, 4}) {
        grid()->setRow(row);
        FormMain->ActionMarkReviewed->trigger();
    }
    prompter().answerFile(editFile());
    FormMain->ActionSaveEdit->trigger();
    QVERIFY(!FormMain->Edited);
    // Another program changes both words.
    writeLanguage("fin.vkl", textWords({"Tauko", "Videot", "Valikko", "Soita", "Seis"}));
    prompter().answerFile(editFile());
    FormMain->ActionOpenEdit->trigger();
    // The dropped marks are told in the status bar, not through the prompter.
    QCOMPARE(FormMain->StatusBar->currentMessage(), QStringLiteral("2 reviewed marks dropped: the words changed since."));
    QVERIFY(!FormMain->translationStatus()->isReviewed(1));
    QVERIFY(!FormMain->translationStatus()->isReviewed(3));
    QVERIFY(prompter().messages().isEmpty());
}

void TestReviewWindow::damagedSideFileIsAWarning()
{
    const QString path = writeLanguage("fin.vkl", textWords(TranslationTexts));
    QFile side(path + ".lexigrid.json");
    QVERIFY(side.open(QIODevice::WriteOnly));
    // The reviewed list [3, 2] is out of order, so the side file is taken as damaged.
    side.write("{\"format\": \"Lexigrid review marks\", \"version\": 1, \"reviewed\": [3, 2]}");
    side.close();
    prompter().answerFile(path);
    FormMain->ActionOpenEdit->trigger();
    const Shown *warning = prompter().lastMessage();
    QVERIFY(warning);
    // The warning comes through the prompter with the warning icon, and its text is built by
    // Workspace::reviewWarningMessage from the side file's name and the reason.
    QCOMPARE(warning->icon, Prompter::Icon::Warning);
    QCOMPARE(warning->caption, QStringLiteral("Review Marks"));
    QCOMPARE(warning->text, Workspace::reviewWarningMessage(
                                    side.fileName(), QStringLiteral("its word numbers are not ascending numbers from 1")));
    // The language opened all the same.
    QCOMPARE(FormMain->WordCount, 5);
    // The damage touches only the marks: all five words load and marking stays possible.
    QCOMPARE(grid()->cells(ColString, 3), QStringLiteral("Valikko"));
    QVERIFY(FormMain->ActionMarkReviewed->isEnabled());
}

QTEST_MAIN(TestReviewWindow)
#include "test_reviewwindow.moc"

// Word states and problems in the window: the edit grid's tint and tool
// tips, the status figure after each kind of change, the word count of
// panel 1, Go to Word and the Next/Previous Untranslated and Problem moves
// with their wrap-round, the Problems panel, and a refused save that goes to
// the word and names the character.
#include "ColorContrast.h"
#include "Convert.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "ElidingPanel.h"
#include "FakePrompter.h"
#include "LangDocument.h"
#include "ProblemsPanel.h"
#include "SetItemsForm.h"
#include "StatusPanels.h"
#include "WordFactsTable.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>

using namespace EditGrid;

namespace {

// Counts the language files written so far in this run, so each call of fileOf gets its own name
// (table1.vkl, table2.vkl, ...). It is never reset, so the numbers keep rising from one test
// function to the next.
int filesWritten = 0;

LangWord textWord(const QString &text)
{
    return Fixtures::textWord(text);
}

} // namespace

// Each slot builds its own tables through the fixture and checks the window only through its
// actions, its grids' models, the status bar, the prompter's record and the Problems panel.
class TestTranslationWindow : public EditorFixture
{
    Q_OBJECT
private slots:
    void actionsAndKeys();
    void untranslatedRowIsTintedWithItsStateInTheToolTip();
    void problemRowIsMarked();
    void figureAfterEachKindOfChange();
    void figureWithoutReference();
    void factsTakenOverMatchARecount();
    void goToWord();
    void nextAndPreviousUntranslatedGoRound();
    void nextAndPreviousProblemGoRound();
    void problemsPanelActivatesItsWord();
    void refusedSaveGoesToTheWordAndNamesTheCharacter();

private:
    // Writes the words as a language file under a new name and returns its path, for a file dialog
    // answer.
    QString fileOf(const QVector<LangWord> &words);
    // The prompter's file answer is queued before the Open Default action is triggered, because
    // the action asks for the file while it runs.
    void openDefault(const QVector<LangWord> &words);
    void openEdit(const QVector<LangWord> &words);
    // The reference and the translation above, both loaded.
    void openBoth();
    // The status figure as the translation panel holds it in full, e.g. "Translated 3 of 5 (60%) -
    // 0 errors, 0 warnings".
    QString figure() const { return FormMain->translationPanel()->fullText(); }
    StringGrid *grid() const { return FormMain->StringGrid1; }
    // Maps the edit grid's current row to its word number, so a part row below a head row counts
    // as that head row's word.
    int wordOfCurrentRow() const { return FormMain->GetRowNumber(grid(), grid()->row()); }
};

QString TestTranslationWindow::fileOf(const QVector<LangWord> &words)
{
    // The counter is raised before use, so the first file written is table1.vkl.
    return writeLanguage(QStringLiteral("table%1.vkl").arg(++filesWritten), words);
}

void TestTranslationWindow::openDefault(const QVector<LangWord> &words)
{
    prompter().answerFile(fileOf(words));
    FormMain->ActionOpenDef->trigger();
}

void TestTranslationWindow::openEdit(const QVector<LangWord> &words)
{
    prompter().answerFile(fileOf(words));
    FormMain->ActionOpenEdit->trigger();
}

void TestTranslationWindow::openBoth()
{
    // The reference is opened first and the translation second; the check below requires that
    // neither open shows a message box.
    openDefault(textWords(ReferenceTexts));
    openEdit(textWords(TranslationTexts));
    QVERIFY(showWithFocus(grid()));
    QVERIFY(prompter().messages().isEmpty());
}

void TestTranslationWindow::actionsAndKeys()
{
    const QList<QPair<QAction *, QKeySequence>> keys{
        {FormMain->ActionGoToWord, QKeySequence(Qt::CTRL | Qt::Key_G)},
        {FormMain->ActionNextUntranslated, QKeySequence(Qt::CTRL | Qt::Key_J)},
        {FormMain->ActionPrevUntranslated, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J)},
        {FormMain->ActionNextProblem, QKeySequence(Qt::Key_F8)},
        {FormMain->ActionPrevProblem, QKeySequence(Qt::SHIFT | Qt::Key_F8)},
    };
    // The Edit menu is taken as the menu bar's second entry.
    QMenu *edit = FormMain->menuBar()->actions().at(1)->menu();
    for (const auto &key : keys) {
        QCOMPARE(key.first->shortcut(), key.second);
        QVERIFY(edit->actions().contains(key.first));
        // Nothing to move through before a language is loaded.
        QVERIFY(!key.first->isEnabled());
    }
    QVERIFY(edit->actions().contains(FormMain->ActionShowProblems));
    QVERIFY(FormMain->problemsPanel()->isHidden());
    QVERIFY(figure().isEmpty());

    // Once both languages are loaded, every one of the five actions is enabled.
    openBoth();
    for (const auto &key : keys)
        QVERIFY(key.first->isEnabled());
    // The key reaches the action from the grid.
    grid()->setRow(1);
    // keyTarget sends the key to the grid, or to its in-place editor if one is open. From word 1,
    // Ctrl+J lands on word 2, the first untranslated word after it.
    QTest::keyClick(keyTarget(grid()), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(wordOfCurrentRow(), 2);
}

void TestTranslationWindow::untranslatedRowIsTintedWithItsStateInTheToolTip()
{
    openBoth();
    // Word 1 is translated and word 2 is not in these tables. Only the untranslated row gets a
    // background role, and both rows get a tool tip naming the word's state.
    const QAbstractItemModel *model = grid()->model();
    const QModelIndex untranslated = cellIndex(grid(), ColString, 2);
    const QModelIndex translated = cellIndex(grid(), ColString, 1);
    const QColor tint = TranslationTint::untranslatedColor(grid()->palette());
    QCOMPARE(model->data(untranslated, Qt::BackgroundRole).value<QColor>(), tint);
    QVERIFY(!model->data(translated, Qt::BackgroundRole).isValid());
    QCOMPARE(model->data(untranslated, Qt::ToolTipRole).toString(), QStringLiteral("Word 2: untranslated"));
    QCOMPARE(model->data(translated, Qt::ToolTipRole).toString(), QStringLiteral("Word 1: translated"));
    // The tint is mixed into the grid's base: it shows, and the text reads on it.
    QVERIFY(tint != grid()->palette().color(QPalette::Base));
    // The tint must still keep the palette's text colour at least at ColorContrast::TextRatio
    // against it.
    QVERIFY(ColorContrast::ratio(grid()->palette().color(QPalette::Text), tint) >= ColorContrast::TextRatio);

    // Typed over, the word is translated and the tint goes.
    FormMain->editDocument()->setCell(2, ColString, QStringLiteral("Videot"));
    QVERIFY(!model->data(untranslated, Qt::BackgroundRole).isValid());
    QCOMPARE(model->data(untranslated, Qt::ToolTipRole).toString(), QStringLiteral("Word 2: translated"));
}

void TestTranslationWindow::problemRowIsMarked()
{
    openBoth();
    // A font cell that is not a number is a warning: the row takes the warning tint, the number
    // cell gets a decoration, and the tool tip puts the state and the warning's text on separate
    // lines.
    FormMain->editDocument()->setCell(3, ColFont, QStringLiteral("zz"));
    const QAbstractItemModel *model = grid()->model();
    QCOMPARE(model->data(cellIndex(grid(), ColString, 3), Qt::BackgroundRole).value<QColor>(),
             TranslationTint::warningColor(grid()->palette()));
    QVERIFY(model->data(cellIndex(grid(), ColNro, 3), Qt::DecorationRole).isValid());
    QCOMPARE(model->data(cellIndex(grid(), ColFont, 3), Qt::ToolTipRole).toString(),
             QStringLiteral("Word 3: translated\n"
                            "Word nro 3: Font 'zz' of part 1 is not a number; it is saved as 0x00."));

    // Word 3 now has a malformed \x form as well as the warning, and the row shows the error tint,
    // so an error wins over a warning.
    FormMain->editDocument()->setCell(3, ColString, QStringLiteral("\\xZZ"));
    QCOMPARE(model->data(cellIndex(grid(), ColString, 3), Qt::BackgroundRole).value<QColor>(),
             TranslationTint::errorColor(grid()->palette()));
}

void TestTranslationWindow::figureAfterEachKindOfChange()
{
    openBoth();
    // Three of the five words are translated: 3/5 = 60%. Panel 1 shows the edit language's word
    // count.
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 5"));

    // Typing: word 2 translated.
    clickCell(grid(), ColString, 2);
    if (!grid()->editorMode())
        pressKey(grid(), Qt::Key_F2);
    QVERIFY(grid()->editorMode());
    QTest::keyClicks(grid()->inplaceEditor(), QStringLiteral("t"));
    // The figure already counts word 2 as translated while the editor is still open, before Return
    // ends the edit: 4 of 5 = 80%.
    QCOMPARE(figure(), QStringLiteral("Translated 4 of 5 (80%) - 0 errors, 0 warnings"));
    pressKey(grid(), Qt::Key_Return);

    // Add Word before word 1: every word after it meets another reference
    // word, and one is new.
    grid()->setRow(1);
    FormMain->ActionAddWord->trigger();
    grid()->setEditorMode(false);
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 6"));
    // Six words against a five-word reference: 5 of 6 gives 83%, and the one word with no
    // reference word to meet gives the one warning.
    QCOMPARE(figure(), QStringLiteral("Translated 5 of 6 (83%) - 0 errors, 1 warning"));

    // Delete Word puts it back.
    grid()->setRow(1);
    FormMain->ActionDelWord->trigger();
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 5"));
    QCOMPARE(figure(), QStringLiteral("Translated 4 of 5 (80%) - 0 errors, 0 warnings"));

    // Add Part to word 4 ("Play"): a part more than the reference word,
    // "New Part", makes it three times as long.
    grid()->setRow(4);
    // Add Part on word 4's head row puts "New Part" on row 5, which is why Delete Part below is
    // done on row 5.
    FormMain->AddPart();
    grid()->setEditorMode(false);
    QCOMPARE(figure(), QStringLiteral("Translated 5 of 5 (100%) - 0 errors, 1 warning"));
    // Delete Part takes it away again.
    grid()->setRow(5);
    FormMain->DeletePart();
    QCOMPARE(figure(), QStringLiteral("Translated 4 of 5 (80%) - 0 errors, 0 warnings"));

    // Undo takes back the Delete Part.
    FormMain->ActionUndo->trigger();
    QCOMPARE(figure(), QStringLiteral("Translated 5 of 5 (100%) - 0 errors, 1 warning"));
    FormMain->ActionRedo->trigger();
    QCOMPARE(figure(), QStringLiteral("Translated 4 of 5 (80%) - 0 errors, 0 warnings"));

    // Change Font: font 0 to 1 everywhere; the reference uses font 0.
    runModal(FormChange, FormMain->ActionSetFont, [] {
        FormChange->ComboBoxFrom->setCurrentIndex(0);
        FormChange->ComboBoxTo->setCurrentIndex(1);
        QTest::mouseClick(FormChange->OK, Qt::LeftButton);
    });
    QCOMPARE(figure(), QStringLiteral("Translated 5 of 5 (100%) - 0 errors, 5 warnings"));
    FormMain->ActionUndo->trigger();
    QCOMPARE(figure(), QStringLiteral("Translated 4 of 5 (80%) - 0 errors, 0 warnings"));

    // Word Count: three words, two of the reference's missing.
    runModal(FormSetItems, FormMain->ActionSetCount, [] {
        FormSetItems->MaskEditItems->setText(QStringLiteral("3"));
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 3"));
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 3 (100%) - 0 errors, 1 warning"));
    QCOMPARE(FormMain->translationStatus()->counts().missing, 2);
}

void TestTranslationWindow::figureWithoutReference()
{
    // The default grid receives a copy: no reference of its own.
    openEdit(textWords(TranslationTexts));
    // With no reference, nothing can be measured as translated, so the figure says 0 of 5 and
    // names the case, and no row is tinted.
    QCOMPARE(figure(), QStringLiteral("Translated 0 of 5 (0%, no reference language) - 0 errors, 0 warnings"));
    QVERIFY(!grid()->model()->data(cellIndex(grid(), ColString, 1), Qt::BackgroundRole).isValid());
    // A reference loaded: the words are measured against it.
    openDefault(textWords(ReferenceTexts));
    QCOMPARE(figure(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));
}

// The facts a load works out from the file's bytes, and those a mirrored
// copy takes from its original, are those a count afresh finds: after
// each load, a copy, a code page read again, and an edit undone.
void TestTranslationWindow::factsTakenOverMatchARecount()
{
    // Counts the facts afresh from a copy of the kept table's cells, in the same code page, with a
    // separate WordFactsTable. That table is detached from the copy before the facts are returned.
    const auto recounted = [](const WordFactsTable &kept) {
        CellStore copy;
        copy.assignFrom(*kept.store());
        WordFactsTable fresh;
        fresh.setCodePage(kept.codePage());
        fresh.attach(&copy);
        const WordFactsList facts = fresh.allFacts();
        fresh.attach(nullptr);
        return facts;
    };
    // Returns an empty string when both tables agree with a recount, otherwise a text naming the
    // step and the table, which QCOMPARE against an empty QString prints on failure.
    const auto matches = [&](const char *step) {
        const TranslationStatus *status = FormMain->translationStatus();
        // The reference table is checked too, since it may be a mirrored copy of the edit language
        // or one loaded on its own.
        for (const WordFactsTable *kept : {&status->edit(), &status->reference()}) {
            if (kept->allFacts() != recounted(*kept))
                return QStringLiteral("%1: the %2 facts differ")
                        .arg(QLatin1String(step),
                             kept == &status->edit() ? QLatin1String("edit") : QLatin1String("reference"));
        }
        return QString();
    };
    // Letters of every byte value over several fonts, blanks at both ends,
    // the empty word.
    QVector<LangWord> words = Fixtures::generatedWords(60, 5);
    // The explicit lengths keep every byte of these literals, including any zero or high byte, in
    // the part's letters.
    words << Fixtures::word({{0, QByteArray(" \xC0\xFF|\\x ", 7)}, {2, QByteArray("\x01\x02", 2)}})
          << Fixtures::emptyWord();

    openEdit(words);
    QCOMPARE(matches("edit opened, mirrored"), QString());
    // The 60 generated words and the two added ones make 62.
    QCOMPARE(FormMain->translationStatus()->edit().wordCount(), 62);
    // The copy's facts stay its own when the edit language changes.
    FormMain->ActionDelWord->trigger();
    QCOMPARE(FormMain->translationStatus()->edit().wordCount(), 61);
    QCOMPARE(FormMain->translationStatus()->reference().wordCount(), 62);
    QCOMPARE(matches("a word deleted from the mirrored language"), QString());
    FormMain->ActionUndo->trigger();
    QCOMPARE(matches("the word back"), QString());
    openDefault(textWords(ReferenceTexts));
    QCOMPARE(matches("default opened"), QString());
    // The first argument chooses the language: 1 is the edit language, as the check of the edit
    // table's code page shows, and 0 is the default language.
    QVERIFY(FormMain->setCodePage(1, *CodePage::byName(QStringLiteral("Windows-1251"))));
    QCOMPARE(&FormMain->translationStatus()->edit().codePage(), CodePage::byName(QStringLiteral("Windows-1251")));
    QCOMPARE(matches("edit read again in Windows-1251"), QString());
    QVERIFY(FormMain->setCodePage(0, *CodePage::byName(QStringLiteral("Windows-1253"))));
    QCOMPARE(matches("default read again in Windows-1253"), QString());
    FormMain->ActionDelWord->trigger();
    FormMain->ActionUndo->trigger();
    QCOMPARE(matches("a word deleted and back"), QString());
    QVERIFY(prompter().messages().isEmpty());
}

void TestTranslationWindow::goToWord()
{
    openBoth();
    // The number dialog's answer is queued first; its prompt gives the range from 1 to the edit
    // language's word count, here 5.
    prompter().answerNumber(4);
    FormMain->ActionGoToWord->trigger();
    QCOMPARE(prompter().shown.last().kind, FakePrompter::Shown::NumberDialog);
    QCOMPARE(prompter().shown.last().text, QStringLiteral("Word number (1 to 5):"));
    QCOMPARE(wordOfCurrentRow(), 4);
    // The default grid follows.
    QCOMPARE(FormMain->GetRowNumber(FormMain->StringGridEng, FormMain->StringGridEng->row()), 4);

    // A cancelled dialog leaves the current word where it was.
    prompter().cancelNumber();
    FormMain->ActionGoToWord->trigger();
    QCOMPARE(wordOfCurrentRow(), 4);
}

void TestTranslationWindow::nextAndPreviousUntranslatedGoRound()
{
    openBoth();
    grid()->setRow(1);
    // Words 2 and 4 are the untranslated ones. The order from word 1 is 2, then 4, then back round
    // to 2, and only the move that wraps puts a message in the status bar.
    FormMain->ActionNextUntranslated->trigger();
    QCOMPARE(wordOfCurrentRow(), 2);
    QVERIFY(FormMain->StatusBar->currentMessage().isEmpty());
    FormMain->ActionNextUntranslated->trigger();
    QCOMPARE(wordOfCurrentRow(), 4);
    QCOMPARE(FormMain->GetRowNumber(FormMain->StringGridEng, FormMain->StringGridEng->row()), 4);
    FormMain->ActionNextUntranslated->trigger();
    QCOMPARE(wordOfCurrentRow(), 2);
    QCOMPARE(FormMain->StatusBar->currentMessage(),
             QStringLiteral("Passed the last word, went on from the first."));
    FormMain->ActionPrevUntranslated->trigger();
    QCOMPARE(wordOfCurrentRow(), 4);
    QCOMPARE(FormMain->StatusBar->currentMessage(),
             QStringLiteral("Passed the first word, went on from the last."));
    FormMain->ActionPrevUntranslated->trigger();
    QCOMPARE(wordOfCurrentRow(), 2);
    // No modal box on the way.
    QVERIFY(prompter().messages().isEmpty());

    // All translated: nothing to go to.
    FormMain->editDocument()->setCell(2, ColString, QStringLiteral("Videot"));
    FormMain->editDocument()->setCell(4, ColString, QStringLiteral("Soita"));
    // With no untranslated word left, the current word stays as it is and the status bar says so,
    // still with no modal box.
    FormMain->ActionNextUntranslated->trigger();
    QCOMPARE(wordOfCurrentRow(), 2);
    QCOMPARE(FormMain->StatusBar->currentMessage(), QStringLiteral("No untranslated word found."));
    QVERIFY(prompter().messages().isEmpty());
}

void TestTranslationWindow::nextAndPreviousProblemGoRound()
{
    openBoth();
    // Word 1 gets a warning and word 3 an error; both count as problems, so from word 2 the order
    // is 3, then round to 1.
    FormMain->editDocument()->setCell(1, ColFont, QStringLiteral("zz"));
    FormMain->editDocument()->setCell(3, ColString, QStringLiteral("\\xQ"));
    grid()->setRow(2);
    FormMain->ActionNextProblem->trigger();
    QCOMPARE(wordOfCurrentRow(), 3);
    FormMain->ActionNextProblem->trigger();
    QCOMPARE(wordOfCurrentRow(), 1);
    QCOMPARE(FormMain->StatusBar->currentMessage(),
             QStringLiteral("Passed the last word, went on from the first."));
    FormMain->ActionPrevProblem->trigger();
    QCOMPARE(wordOfCurrentRow(), 3);
    QCOMPARE(FormMain->StatusBar->currentMessage(),
             QStringLiteral("Passed the first word, went on from the last."));
    QVERIFY(prompter().messages().isEmpty());
}

void TestTranslationWindow::problemsPanelActivatesItsWord()
{
    QVector<LangWord> translation = textWords(TranslationTexts);
    // Index 3 is word 4, split into two parts on rows 4 and 5, so word 5 moves down to row 6. The
    // rows set below are chosen from that layout.
    translation[3] = EditGrid::partsWord({"So", "ita"});
    openDefault(textWords(ReferenceTexts));
    openEdit(translation);
    FormMain->editDocument()->setCell(5, ColString, QStringLiteral("it\\xG0"));  // word 4, part 2
    FormMain->editDocument()->setCell(6, ColFont, QStringLiteral("one"));       // word 5
    QVERIFY(showWithFocus(grid()));

    ProblemsPanel *panel = FormMain->problemsPanel();
    QVERIFY(panel->isHidden());
    // The panel's title keeps its counts even while the panel is hidden.
    QCOMPARE(panel->windowTitle(), QStringLiteral("Problems - 1 error, 1 warning"));
    FormMain->ActionShowProblems->trigger();
    QVERIFY(panel->isVisible());
    // QTRY_COMPARE keeps processing events until the list is filled, since it may fill only after
    // the panel is shown.
    QTRY_COMPARE(panel->problemsModel()->rowCount(), 2);
    QAbstractItemModel *model = panel->view()->model();
    // The columns hold the word number, the kind of problem and the full message; the error comes
    // before the warning here.
    QCOMPARE(model->data(model->index(0, 0)).toInt(), 4);
    QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("error: malformed \\x form"));
    QCOMPARE(model->data(model->index(0, 2)).toString(),
             QStringLiteral("Error word nro 4 incorrect \\x hex value. '\\xG0' in part 2."));
    QCOMPARE(model->data(model->index(1, 0)).toInt(), 5);

    grid()->setRow(1);
    // Activating the error goes to the part row it is on (row 5), not to word 4's head row;
    // activating the warning on word 5 goes to row 6.
    emit panel->view()->activated(model->index(0, 2));
    // The error's own part row.
    QCOMPARE(grid()->row(), 5);
    emit panel->view()->activated(model->index(1, 0));
    QCOMPARE(grid()->row(), 6);
    QCOMPARE(wordOfCurrentRow(), 5);

    // The list follows the changes while it is shown.
    FormMain->editDocument()->setCell(6, ColFont, QStringLiteral("0x00"));
    QTRY_COMPARE(panel->problemsModel()->rowCount(), 1);
    QCOMPARE(panel->windowTitle(), QStringLiteral("Problems - 1 error, 0 warnings"));
    FormMain->ActionShowProblems->trigger();
    QVERIFY(panel->isHidden());
}

void TestTranslationWindow::refusedSaveGoesToTheWordAndNamesTheCharacter()
{
    QVector<LangWord> translation = textWords(TranslationTexts);
    // Index 1 is word 2, now on rows 2 and 3, so row 3 holds its second part.
    translation[1] = EditGrid::partsWord({"Vi", "deo"});
    openDefault(textWords(ReferenceTexts));
    openEdit(translation);
    // Word 2's second part gets a character no single byte holds.
    FormMain->editDocument()->setCell(3, ColString, QStringLiteral("d\u2026o"));
    // The grid starts away from word 2, so the move to row 3 below can only come from the refused
    // save.
    grid()->setRow(6);

    const QString target = filePath(QStringLiteral("refused.vkl"));
    prompter().answerFile(target);
    // The refused save shows a "Save Error" message naming the word, the character, its code point
    // and the part. It moves the grid to that part's row, opens the Problems panel and writes no
    // file.
    FormMain->ActionSaveEdit->trigger();
    const FakePrompter::Shown *shown = prompter().lastMessage();
    QVERIFY(shown);
    QCOMPARE(shown->caption, QStringLiteral("Save Error"));
    QVERIFY(shown->text.startsWith(QStringLiteral("Error word nro 2 has a letter without a single-byte code.")));
    QVERIFY2(shown->text.contains(QStringLiteral("'\u2026' U+2026 in part 2")), qPrintable(shown->text));
    QCOMPARE(grid()->row(), 3);
    QCOMPARE(wordOfCurrentRow(), 2);
    QVERIFY(!FormMain->problemsPanel()->isHidden());
    QVERIFY(!QFile::exists(target));
}

QTEST_MAIN(TestTranslationWindow)
#include "test_translationwindow.moc"

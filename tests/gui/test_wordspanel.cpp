// The Words panel: its action and key, a line per word, each filter and
// the text box (plain, as a regular expression, an invalid one), a line
// activated going to its word, the lines after typing, Add and Delete
// Word, undo and redo, and Search's Find All.
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "Forms.h"
#include "ReplaceForm.h"
#include "LangDocument.h"
#include "Search.h"
#include "WordsFilterModel.h"
#include "WordsModel.h"
#include "WordsPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

using namespace EditGrid;
using Kind = WordFilter::Kind;

namespace {

// Counts the language files written in this process so each openBoth call uses new names: the
// first call writes ref1.vkl and edit2.vkl, and the next writes ref3.vkl and edit4.vkl. Files from
// earlier tests or data rows are never reused.
int filesWritten = 0;

// Word numbers pair these six reference words with the six words of translation() by position, so
// word 1 is Pause and Tauko, and word 6 is Record with an empty translation.
const QStringList kReference{"Pause", "Video", "Menu", "Play", "Stop", "Record"};

// Translated, untranslated, translated with a leading blank the
// reference word lacks (a warning), untranslated, translated in two
// parts, empty.
QVector<LangWord> translation()
{
    // The panel shows the two parts of word 5 joined by kSeparator, so its translation reads as
    // "Sei", kSeparator, "s" in a single cell.
    return {Fixtures::textWord("Tauko"), Fixtures::textWord("Video"), Fixtures::textWord(" Valikko"),
            Fixtures::textWord("Play"), partsWord({"Sei", "s"}), Fixtures::emptyWord()};
}

// A line as the panel shows it: number, reference, translation, state.
using Line = QStringList;

// Cells come in the model's column order, and the number is the 1-based word number as text, the
// same as shown() reads back.
Line line(int number, const QString &reference, const QString &translation, const QString &state)
{
    return {QString::number(number), reference, translation, state};
}

// The panel puts this text between the parts of a multi-part word. A text filter of "i" +
// kSeparator + "s" therefore matches only across the parts of word 5.
const QString kSeparator = QStringLiteral(" \u2016 ");

} // namespace

class TestWordsPanel : public EditorFixture
{
    Q_OBJECT
private slots:
    void actionKeyAndMenu();
    void aLinePerWord();
    // Each _data function gives rows to the slot of the same name, which reads them with QFETCH.
    // Qt Test runs that slot once per row, and each run opens the files again.
    void filters_data();
    void filters();
    void replaceWorksOnTheListedWords();
    void textFilter_data();
    void textFilter();
    void invalidExpressionIsShownAndFiltersNothing();
    void activatingALineGoesToTheWord_data();
    void activatingALineGoesToTheWord();
    void typingUpdatesItsLineOnly_data();
    void typingUpdatesItsLineOnly();
    void addAndDeleteWordWithUndo_data();
    void addAndDeleteWordWithUndo();
    void hiddenPanelCatchesUpWhenShown();
    void changeToldWithoutItsWordsRefreshesEveryLine();
    void findAllFillsTheTextBox();

private:
    void openBoth();
    void showPanel();
    void choose(Kind kind);
    WordsPanel *panel() const { return FormMain->wordsPanel(); }
    // This reads the model the view shows, so rows and indices are those of the listed lines and
    // not of the words. shown() maps them back to words through the number column.
    QAbstractItemModel *list() const { return panel()->view()->model(); }
    StringGrid *grid() const { return FormMain->StringGrid1; }
    // The word numbers the list shows, from its lines.
    QList<int> shown() const;
    QList<Line> lines() const;
    // The same worked out from the word states, for the filter by state.
    QList<int> expectedFromStates(Kind kind) const;
};

void TestWordsPanel::openBoth()
{
    // Each file path is answered before the action that asks for it is triggered. The reference is
    // opened first, then the translation edited against it.
    prompter().answerFile(writeLanguage(QStringLiteral("ref%1.vkl").arg(++filesWritten), textWords(kReference)));
    FormMain->ActionOpenDef->trigger();
    prompter().answerFile(writeLanguage(QStringLiteral("edit%1.vkl").arg(++filesWritten), translation()));
    FormMain->ActionOpenEdit->trigger();
    // An empty message list means neither file was refused or warned about on loading.
    QVERIFY(prompter().messages().isEmpty());
    // Shortcut and key tests need the grid to hold the focus and the main window to be active, or
    // the window's key sequences would not reach the action.
    QVERIFY(showWithFocus(grid()));
    QVERIFY(QTest::qWaitForWindowActive(FormMain));
}

void TestWordsPanel::showPanel()
{
    // The panel is shown through its action, not with show(), so the checked state and the
    // visibility stay together as the tests expect.
    FormMain->ActionShowWords->setChecked(true);
    QVERIFY(panel()->isVisible());
}

void TestWordsPanel::choose(Kind kind)
{
    QComboBox *box = panel()->kindBox();
    // The kind box items carry the Kind as int data. If that data is missing, findData returns -1,
    // the box loses its selection, and the check below fails.
    box->setCurrentIndex(box->findData(int(kind)));
    QCOMPARE(panel()->filter().kind(), kind);
}

QList<int> TestWordsPanel::shown() const
{
    QList<int> numbers;
    for (int row = 0; row < list()->rowCount(); ++row)
        numbers << list()->data(list()->index(row, WordsModel::NumberColumn)).toInt();
    return numbers;
}

QList<Line> TestWordsPanel::lines() const
{
    QList<Line> result;
    for (int row = 0; row < list()->rowCount(); ++row) {
        Line texts;
        for (int column = 0; column < list()->columnCount(); ++column)
            texts << list()->data(list()->index(row, column)).toString();
        result << texts;
    }
    return result;
}

QList<int> TestWordsPanel::expectedFromStates(Kind kind) const
{
    // These numbers come from the translation states, separately from the panel's own filter.
    // Empty counts as untranslated, problems mean a non-empty problem list, and word index 0 is
    // listed as 1. For the opened files, Untranslated gives 2, 4 and 6.
    const TranslationStatus *status = FormMain->translationStatus();
    QList<int> numbers;
    for (int word = 0; word < status->wordCount(); ++word) {
        const TranslationStatus::State state = status->state(word);
        const bool untranslated = state == TranslationStatus::State::Untranslated
                || state == TranslationStatus::State::Empty;
        if (kind == Kind::All || (kind == Kind::Untranslated && untranslated)
            || (kind == Kind::Problems && !status->problemList(word).isEmpty()))
            numbers << word + 1;
    }
    return numbers;
}

void TestWordsPanel::actionKeyAndMenu()
{
    QAction *action = FormMain->ActionShowWords;
    // The & marks W as the menu mnemonic.
    QCOMPARE(action->text(), QStringLiteral("&Words Panel"));
    QVERIFY(action->isCheckable());
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    // The second menu on the bar is taken as the Edit menu.
    QMenu *edit = FormMain->menuBar()->actions().at(1)->menu();
    QVERIFY(edit->actions().contains(action));
    // Before any file is open, the panel is hidden and its entry unchecked.
    QVERIFY(panel()->isHidden());
    QVERIFY(!action->isChecked());

    openBoth();
    // The key from the edit grid shows the panel and hides it again; the
    // keyboard stays in the grid.
    QTest::keySequence(grid(), action->shortcut());
    QVERIFY(panel()->isVisible());
    QVERIFY(action->isChecked());
    QCOMPARE(QApplication::focusWidget(), grid());
    // All six words are listed, so the title gives only the count, with no "of".
    QCOMPARE(panel()->windowTitle(), QStringLiteral("Words - 6"));
    QTest::keySequence(grid(), action->shortcut());
    QVERIFY(panel()->isHidden());
    QVERIFY(!action->isChecked());
    // Its own close box unchecks the entry.
    showPanel();
    // close() goes through the same close event as the panel's own close box.
    panel()->close();
    QVERIFY(!action->isChecked());
}

void TestWordsPanel::aLinePerWord()
{
    openBoth();
    showPanel();
    // The leading blank of word 3 and the empty translation of word 6 are shown unchanged, and
    // each line's state is shown as a word.
    const QList<Line> expected{
            line(1, "Pause", "Tauko", "translated"),
            line(2, "Video", "Video", "untranslated"),
            line(3, "Menu", " Valikko", "translated"),
            line(4, "Play", "Play", "untranslated"),
            line(5, "Stop", "Sei" + kSeparator + "s", "translated"),
            line(6, "Record", "", "empty"),
    };
    QCOMPARE(lines(), expected);
    QCOMPARE(list()->headerData(WordsModel::ReferenceColumn, Qt::Horizontal).toString(), QStringLiteral("Reference"));
    QCOMPARE(list()->headerData(WordsModel::TranslationColumn, Qt::Horizontal).toString(),
             QStringLiteral("Translation"));
    // The mark of a problem sits in the number, as in the grid; the tool
    // tip tells the state and the problem.
    for (int row = 0; row < list()->rowCount(); ++row) {
        const QModelIndex number = list()->index(row, WordsModel::NumberColumn);
        // Only row 2, word 3 with its leading blank, carries the problem mark.
        QCOMPARE(list()->data(number, Qt::DecorationRole).isValid(), row == 2);
    }
    const QString tip = list()->data(list()->index(2, WordsModel::TranslationColumn), Qt::ToolTipRole).toString();
    QVERIFY2(tip.startsWith(QStringLiteral("Word 3: translated\nWord nro 3 has 1 leading")), qPrintable(tip));
    // shownWords gives 0-based word indices, while the number column is 1-based.
    QCOMPARE(panel()->shownWords(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

void TestWordsPanel::filters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("title");
    // The title adds "of N" only when the filter hides some words. The NeedsReview row lists word
    // 1 only because the test marks it.
    QTest::newRow("all words") << int(Kind::All) << QList<int>{1, 2, 3, 4, 5, 6} << "Words - 6";
    QTest::newRow("untranslated and empty") << int(Kind::Untranslated) << QList<int>{2, 4, 6} << "Words - 3 of 6";
    QTest::newRow("with problems") << int(Kind::Problems) << QList<int>{3} << "Words - 1 of 6";
    QTest::newRow("needs review") << int(Kind::NeedsReview) << QList<int>{1} << "Words - 1 of 6";
}

void TestWordsPanel::filters()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, expected);
    QFETCH(QString, title);
    openBoth();
    // Word 1, translated, marked for review.
    QVERIFY(FormMain->editDocument()->setReviewMark(1, ReviewMarks::Mark::NeedsReview));
    showPanel();
    // Each filter from the others: the list is the same whichever went before.
    for (const Kind before : {Kind::All, Kind::Untranslated, Kind::Problems}) {
        choose(before);
        choose(Kind(kind));
        QCOMPARE(shown(), expected);
        QCOMPARE(panel()->windowTitle(), title);
        std::vector<int> words;
        // The 1-based numbers of the number column are turned into the 0-based indices that
        // shownWords reports.
        for (int number : expected)
            words.push_back(number - 1);
        QCOMPARE(panel()->shownWords(), words);
    }
}

void TestWordsPanel::replaceWorksOnTheListedWords()
{
    openBoth();
    FormMain->ActionReplace->trigger();
    // While the panel is hidden, Replace offers no scope for the shown words.
    QVERIFY(!FormReplace->RadioButtonShownWords->isEnabled());

    // The untranslated words listed (2, 4 and 6): Replace keeps to them.
    showPanel();
    choose(Kind::Untranslated);
    QVERIFY(FormReplace->RadioButtonShownWords->isEnabled());
    FormReplace->RadioButtonShownWords->setChecked(true);
    // The listed words are Video, Play and the empty word 6. With case matched, only Play holds
    // "a". Tauko and " Valikko" hold "a" too but are not listed, so they stay unchanged.
    FormReplace->EditFind->setText(QStringLiteral("a"));
    FormReplace->EditReplace->setText(QStringLiteral("4"));
    FormReplace->CheckBoxMatchCase->setChecked(true);
    FormReplace->ButtonReplaceAll->click();
    QCOMPARE(grid()->cells(ColString, 4), QStringLiteral("Pl4y"));
    QCOMPARE(grid()->cells(ColString, 1), QStringLiteral("Tauko"));
    QCOMPARE(grid()->cells(ColString, 3), QStringLiteral(" Valikko"));

    // The panel hidden: every word again.
    FormMain->ActionShowWords->setChecked(false);
    QVERIFY(!FormReplace->RadioButtonShownWords->isEnabled());
    QVERIFY(FormReplace->RadioButtonAllWords->isChecked());
    FormReplace->close();
}

void TestWordsPanel::textFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("regular");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("expected");
    const int all = int(Kind::All);
    // Plain text ignores case and is looked for in the reference and in the translation. "o"
    // misses only word 4 (Play/Play), so all words give 1, 2, 3, 5, 6, and the untranslated ones
    // give 2 and 6.
    QTest::newRow("plain, in both") << "VIDEO" << false << all << QList<int>{2};
    QTest::newRow("plain, the reference's") << "rec" << false << all << QList<int>{6};
    QTest::newRow("plain, the translation's") << "uko" << false << all << QList<int>{1};
    QTest::newRow("plain, a letter in many") << "o" << false << all << QList<int>{1, 2, 3, 5, 6};
    QTest::newRow("plain, untranslated only") << "o" << false << int(Kind::Untranslated) << QList<int>{2, 6};
    QTest::newRow("plain, across the parts") << "i" + kSeparator + "s" << false << all << QList<int>{5};
    // In plain mode the caret is a literal character and no word holds it. As an expression, "^v"
    // ignores case and anchors each text on its own, so Video matches but " Valikko", which starts
    // with a blank, does not.
    QTest::newRow("plain, expression characters") << "^v" << false << all << QList<int>{};
    QTest::newRow("expression") << "^v" << true << all << QList<int>{2};
    QTest::newRow("expression, the blank") << "^ v" << true << all << QList<int>{3};
    // Both anchors hold for the reference Pause of word 1 and for Play of word 4.
    QTest::newRow("expression, alternatives") << "^(play|pause)$" << true << all << QList<int>{1, 4};
    // Only word 3 has a problem, and " Valikko" contains "o".
    QTest::newRow("expression, with problems") << "o" << true << int(Kind::Problems) << QList<int>{3};
}

void TestWordsPanel::textFilter()
{
    QFETCH(QString, text);
    QFETCH(bool, regular);
    QFETCH(int, kind);
    QFETCH(QList<int>, expected);
    openBoth();
    showPanel();
    choose(Kind(kind));
    panel()->regularExpressionBox()->setChecked(regular);
    // Typed where the test's keyboard has the letters.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        QTest::keyClicks(panel()->textBox(), text);
    else
        panel()->textBox()->insert(text);
    QCOMPARE(panel()->textBox()->text(), text);
    QCOMPARE(shown(), expected);
    // An empty tool tip means the text was taken as valid.
    QVERIFY(panel()->textBox()->toolTip().isEmpty());
    // Typed again after the check box went off and on, the same.
    panel()->regularExpressionBox()->setChecked(!regular);
    panel()->regularExpressionBox()->setChecked(regular);
    QCOMPARE(shown(), expected);
    // Emptied, the box filters nothing.
    panel()->textBox()->clear();
    // With the box empty, only the kind filter applies, and the list is checked against the
    // states.
    QCOMPARE(shown(), expectedFromStates(Kind(kind)));
}

void TestWordsPanel::invalidExpressionIsShownAndFiltersNothing()
{
    openBoth();
    showPanel();
    panel()->regularExpressionBox()->setChecked(true);
    // The group in "(vi" is left open, so the expression does not compile.
    QTest::keyClicks(panel()->textBox(), QStringLiteral("(vi"));
    QLineEdit *box = panel()->textBox();
    QVERIFY2(box->toolTip().startsWith(QStringLiteral("Invalid regular expression: ")), qPrintable(box->toolTip()));
    QVERIFY(box->toolTip().contains(QStringLiteral("at character 4")));
    QVERIFY(box->styleSheet().contains(QStringLiteral("border")));
    // The invalid text filters nothing, while the kind filter still applies as the next check
    // shows.
    QCOMPARE(shown(), (QList<int>{1, 2, 3, 4, 5, 6}));
    choose(Kind::Untranslated);
    QCOMPARE(shown(), (QList<int>{2, 4, 6}));
    // Closed, it compiles and filters; the box looks as before.
    QTest::keyClicks(box, QStringLiteral(")"));
    QVERIFY(box->toolTip().isEmpty());
    QVERIFY(box->styleSheet().isEmpty());
    QCOMPARE(shown(), QList<int>{2});
    // Not an expression, the same text is plain text, which no word holds.
    QTest::keyClick(box, Qt::Key_Backspace);
    panel()->regularExpressionBox()->setChecked(false);
    QVERIFY(box->toolTip().isEmpty());
    QCOMPARE(shown(), QList<int>{});
}

void TestWordsPanel::activatingALineGoesToTheWord_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("gridRow");
    // Under the Untranslated filter, rows 0, 1 and 2 are words 2, 4 and 6, which sit on grid rows
    // 2, 4 and 7.
    QTest::newRow("Enter") << false << 1 << 4 << 4;
    QTest::newRow("double click") << true << 2 << 6 << 7;
    QTest::newRow("Enter on the first") << false << 0 << 2 << 2;
}

void TestWordsPanel::activatingALineGoesToTheWord()
{
    QFETCH(bool, doubleClick);
    QFETCH(int, row);
    QFETCH(int, word);
    QFETCH(int, gridRow);
    openBoth();
    showPanel();
    choose(Kind::Untranslated);
    // The grid starts on another row and column, so the checks below show that activating a line
    // moves both to the word's text cell.
    grid()->setRow(5);
    grid()->setCol(ColFont);
    QTableView *view = panel()->view();
    const QModelIndex index = list()->index(row, WordsModel::TranslationColumn);
    view->setFocus();
    // Return activates the view's current index, so it is set on the chosen line first.
    view->setCurrentIndex(index);
    QCOMPARE(QApplication::focusWidget(), view);
    view->scrollTo(index);
    // The line is scrolled into view so the mouse clicks land on its cell.
    QVERIFY(view->viewport()->rect().contains(view->visualRect(index).center()));
    const QPoint centre = view->visualRect(index).center();
    // A double click comes after the press and release of its first click.
    if (doubleClick) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        // A single click only selects, where the style says so.
        if (!view->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, view))
            QCOMPARE(grid()->row(), 5);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    } else {
        QTest::keyClick(view, Qt::Key_Return);
    }
    QCOMPARE(grid()->row(), gridRow);
    // GetRowNumber turns a grid row into its word number, so the row and the word are both
    // checked.
    QCOMPARE(FormMain->GetRowNumber(grid(), grid()->row()), word);
    QCOMPARE(grid()->col(), int(ColString));
    QCOMPARE(QApplication::focusWidget(), grid());
    // The default grid follows.
    QCOMPARE(FormMain->GetRowNumber(FormMain->StringGridEng, FormMain->StringGridEng->row()), word);
}

void TestWordsPanel::typingUpdatesItsLineOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("all words") << int(Kind::All) << QList<int>{1, 2, 3, 4, 5, 6};
    // Translated, word 2 leaves the list.
    QTest::newRow("untranslated") << int(Kind::Untranslated) << QList<int>{4, 6};
}

void TestWordsPanel::typingUpdatesItsLineOnly()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, after);
    openBoth();
    showPanel();
    choose(Kind(kind));
    const QList<Line> before = lines();
    // The spies record every structural signal of the model. Only dataChanged, or a single
    // rowsRemoved, may follow an edit.
    QSignalSpy changed(list(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(list(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(list(), &QAbstractItemModel::rowsInserted);
    QSignalSpy layout(list(), &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(list(), &QAbstractItemModel::modelReset);

    clickCell(grid(), ColString, 2);
    // Depending on the grid, clicking the cell may already start editing, so F2 is pressed only
    // when it has not.
    if (!grid()->editorMode())
        pressKey(grid(), Qt::Key_F2);
    QVERIFY(grid()->editorMode());
    QTest::keyClicks(grid()->inplaceEditor(), QStringLiteral("t"));
    QCOMPARE(grid()->cells(ColString, 2), QStringLiteral("Videot"));
    // Return commits the edit to the document.
    pressKey(grid(), Qt::Key_Return);

    QCOMPARE(shown(), after);
    QVERIFY(layout.isEmpty());
    QVERIFY(reset.isEmpty());
    QVERIFY(inserted.isEmpty());
    if (Kind(kind) == Kind::All) {
        // Word 2's line, and no other.
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant> &signal : changed) {
            // Both corners of every dataChanged are on row 1, the line of word 2.
            QCOMPARE(signal.at(0).toModelIndex().row(), 1);
            QCOMPARE(signal.at(1).toModelIndex().row(), 1);
        }
        QVERIFY(removed.isEmpty());
        QList<Line> expected = before;
        expected[1] = line(2, "Video", "Videot", "translated");
        QCOMPARE(lines(), expected);
    } else {
        // Under Untranslated, word 2 is row 0. rowsRemoved gives the parent, the first row and the
        // last row, and both rows are 0.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 0);
        QCOMPARE(removed.first().at(2).toInt(), 0);
        QCOMPARE(lines(), before.mid(1));
    }
    // Undo brings the word back as it was.
    FormMain->ActionUndo->trigger();
    QCOMPARE(lines(), before);
}

void TestWordsPanel::addAndDeleteWordWithUndo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<QList<int>>("deleted");
    // Word 3 added: each word from it on faces the next reference word;
    // word 7 has none. Word 1 deleted: the same the other way.
    QTest::newRow("all words") << int(Kind::All) << QList<int>{1, 2, 3, 4, 5, 6, 7} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("untranslated") << int(Kind::Untranslated) << QList<int>{2} << QList<int>{5};
    QTest::newRow("with problems") << int(Kind::Problems) << QList<int>{4, 7} << QList<int>{2, 5};
}

void TestWordsPanel::addAndDeleteWordWithUndo()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, added);
    QFETCH(QList<int>, deleted);
    openBoth();
    showPanel();
    choose(Kind(kind));
    const QList<Line> before = lines();
    QSignalSpy reset(list(), &QAbstractItemModel::modelReset);

    grid()->setRow(3);
    FormMain->ActionAddWord->trigger();
    // Adding a word may leave the grid in editor mode, so editing is turned off before the checks
    // and the undo.
    grid()->setEditorMode(false);
    QCOMPARE(FormMain->WordCount, 7);
    QCOMPARE(shown(), added);
    // The list must also agree with the states worked out from the words.
    QCOMPARE(shown(), expectedFromStates(Kind(kind)));
    if (Kind(kind) == Kind::All) {
        QCOMPARE(lines(), (QList<Line>{
                line(1, "Pause", "Tauko", "translated"),
                line(2, "Video", "Video", "untranslated"),
                line(3, "Menu", "New Word", "translated"),
                line(4, "Play", " Valikko", "translated"),
                line(5, "Stop", "Play", "translated"),
                line(6, "Record", "Sei" + kSeparator + "s", "translated"),
                line(7, "", "", "new"),
        }));
    }
    // Undo, then redo, then undo again checks the list in both directions.
    FormMain->ActionUndo->trigger();
    QCOMPARE(lines(), before);
    FormMain->ActionRedo->trigger();
    QCOMPARE(shown(), added);
    FormMain->ActionUndo->trigger();
    QCOMPARE(lines(), before);

    // Grid row 1 holds word 1, so deleting it moves every later translation one word up.
    grid()->setRow(1);
    FormMain->ActionDelWord->trigger();
    QCOMPARE(FormMain->WordCount, 5);
    QCOMPARE(shown(), deleted);
    QCOMPARE(shown(), expectedFromStates(Kind(kind)));
    if (Kind(kind) == Kind::All) {
        QCOMPARE(lines(), (QList<Line>{
                line(1, "Pause", "Video", "translated"),
                line(2, "Video", " Valikko", "translated"),
                line(3, "Menu", "Play", "translated"),
                line(4, "Play", "Sei" + kSeparator + "s", "translated"),
                line(5, "Stop", "", "empty"),
        }));
    }
    FormMain->ActionUndo->trigger();
    QCOMPARE(lines(), before);
    // The rows came and went as rows: the list was never taken anew.
    QVERIFY(reset.isEmpty());
}

void TestWordsPanel::hiddenPanelCatchesUpWhenShown()
{
    openBoth();
    showPanel();
    choose(Kind::Untranslated);
    FormMain->ActionShowWords->setChecked(false);
    QVERIFY(panel()->isHidden());
    // Word 1 back to the reference's, word 2 translated, word 6 deleted.
    FormMain->editDocument()->setCell(1, ColString, QStringLiteral("Pause"));
    FormMain->editDocument()->setCell(2, ColString, QStringLiteral("Videot"));
    grid()->setRow(7);
    FormMain->ActionDelWord->trigger();
    QCOMPARE(FormMain->WordCount, 5);
    // Hidden, it tells what it would show; shown, it shows it.
    QCOMPARE(panel()->shownWords(), (std::vector<int>{0, 3}));
    showPanel();
    QCOMPARE(lines(), (QList<Line>{line(1, "Pause", "Pause", "untranslated"), line(4, "Play", "Play", "untranslated")}));
    QCOMPARE(panel()->windowTitle(), QStringLiteral("Words - 2 of 5"));
    QCOMPARE(panel()->shownWords(), (std::vector<int>{0, 3}));
}

void TestWordsPanel::changeToldWithoutItsWordsRefreshesEveryLine()
{
    openBoth();
    showPanel();
    QSignalSpy changed(list(), &QAbstractItemModel::dataChanged);
    // As a state kept beside the comparisons would tell its change.
    emit FormMain->translationStatus()->changed();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 5);
    // The next comparison is told by its words again.
    changed.clear();
    // After the full refresh, a change to one word again gives one dataChanged for its row only,
    // row 3 here.
    FormMain->editDocument()->setCell(4, ColString, QStringLiteral("Soita"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 3);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 3);
}

void TestWordsPanel::findAllFillsTheTextBox()
{
    openBoth();
    showPanel();
    // A non-default kind and expression mode are set, then the panel is hidden, so Find All must
    // set both back.
    choose(Kind::Untranslated);
    panel()->regularExpressionBox()->setChecked(true);
    FormMain->ActionShowWords->setChecked(false);

    FormMain->ActionFind->trigger();
    QVERIFY(FormSearch->isVisible());
    QPushButton *findAll = FormSearch->ButtonFindAll;
    QCOMPARE(findAll->text(), QStringLiteral("Find All"));
    // Beside the window's other controls, none of them moved.
    for (const QWidget *other : std::initializer_list<const QWidget *>{FormSearch->EditFind, FormSearch->ButtonFind,
                                                                       FormSearch->RadioButtonEdit,
                                                                       FormSearch->RadioButtonDef, FormSearch->ButtonClose})
        QVERIFY(!findAll->geometry().intersects(other->geometry()));
    QVERIFY(FormSearch->rect().contains(findAll->geometry()));

    // Nothing to find: nothing happens.
    QTest::mouseClick(findAll, Qt::LeftButton);
    QVERIFY(panel()->isHidden());

    // The search text is copied in as plain text with the kind set to All, and "v" is found only
    // in Video and " Valikko".
    QTest::keyClicks(FormSearch->EditFind, QStringLiteral("v"));
    QTest::mouseClick(findAll, Qt::LeftButton);
    QVERIFY(panel()->isVisible());
    QVERIFY(FormMain->ActionShowWords->isChecked());
    QCOMPARE(panel()->textBox()->text(), QStringLiteral("v"));
    QVERIFY(!panel()->regularExpressionBox()->isChecked());
    QCOMPARE(panel()->filter().kind(), Kind::All);
    QCOMPARE(panel()->kindBox()->currentData().toInt(), int(Kind::All));
    // Video in both, " Valikko" in the translation.
    QCOMPARE(shown(), (QList<int>{2, 3}));
    // The search itself is untouched: Search still finds the next row.
    QTest::mouseClick(FormSearch->ButtonFind, Qt::LeftButton);
    QVERIFY(prompter().messages().isEmpty());
}

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestWordsPanel)
#include "test_wordspanel.moc"

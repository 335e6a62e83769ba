// Review marks through the workspace, without a window: how they count in
// the word states and the figure, the side file a save writes and an open
// reads back, marks dropped when a word or its reference word changed
// outside the editor, and side files that are damaged or cannot be written.
#include "ReadBack.h"
#include "ReviewFile.h"
#include "TempFiles.h"
#include "TextWords.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUndoStack>
#include <QtTest>

namespace {

using Side = Workspace::Side;
using Mark = ReviewMarks::Mark;
using State = TranslationStatus::State;
using OpenResult = Workspace::OpenOutcome::Result;
using SaveResult = Workspace::SaveOutcome::Result;

const QList<QByteArray> kReference{"Pause", "Video", "Menu", "Play", "Stop"};
// Words 1 and 2 read as the reference's.
const QList<QByteArray> kTranslation{"Pause", "Video", "Men\xFC", "Spielen", "Stopp"};

} // namespace

// Each slot builds its own Workspace from files in the per-test temporary directory, so no marks,
// notes or undo steps carry over from one test to the next.
class TestWorkspaceReview : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and before each data row, so each run gets a
    // new TempFiles; reassigning m_dir releases the previous one.
    void init();
    // QtTest runs each test that has a _data function once per row the data function adds,
    // fetching that row's columns with QFETCH.
    void marksInTheStatesAndTheFigure_data();
    void marksInTheStatesAndTheFigure();
    void nextUntranslatedPassesReviewedWords();
    void randomStepsKeepMarksOnTheirWords();
    void saveWritesTheSideFileAndOpenReadsItBack();
    void aTableWithoutMarksLeavesNoSideFile();
    void changedWordsLoseTheirReviewedMark_data();
    void changedWordsLoseTheirReviewedMark();
    void damagedSideFileIsAWarning_data();
    void damagedSideFileIsAWarning();
    void sideFileThatCannotBeWritten();

private:
    // The reference and the translation above opened, the reference first.
    void openBoth(Workspace &workspace);
    // Rows are words here: every word has one part.
    static void mark(Workspace &workspace, int number, Mark mark)
    {
        // 'number' counts words from 1 as the data tables do; headRow takes the 0-based word index
        // and gives the row that setReviewMark keys on.
        QVERIFY(workspace.edit()->setReviewMark(workspace.status()->headRow(number - 1), mark));
    }
    QString write(const QString &name, const QList<QByteArray> &words)
    {
        // Gives the path of the written file, which the callers pass straight to Workspace::open.
        return m_dir->write(name, textWordsFile(words));
    }
    std::unique_ptr<TempFiles> m_dir;
};

void TestWorkspaceReview::init()
{
    m_dir = std::make_unique<TempFiles>();
    // A directory that cannot be made fails the run here, before any file is written into it.
    QVERIFY(m_dir->isValid());
}

void TestWorkspaceReview::openBoth(Workspace &workspace)
{
    // The reference opens first on the Default side, so the translation on the Edit side is
    // compared against it as soon as it loads; both read as Latin-1.
    QCOMPARE(workspace.open(Side::Default, write("eng.vkl", kReference), CodePage::latin1()).result, OpenResult::Opened);
    QCOMPARE(workspace.open(Side::Edit, write("deu.vkl", kTranslation), CodePage::latin1()).result, OpenResult::Opened);
}

void TestWorkspaceReview::marksInTheStatesAndTheFigure_data()
{
    QTest::addColumn<QList<int>>("reviewed");
    QTest::addColumn<QList<int>>("needsReview");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("shorter");
    // Without marks, words 1 and 2 equal the reference's and do not count, leaving words 3 to 5: 3
    // of 5, 60%.
    QTest::newRow("no marks") << QList<int>{} << QList<int>{}
                              << "Translated 3 of 5 (60%) - 0 errors, 0 warnings" << "Translated 3 of 5 (60%)";
    // Marking identical word 2 reviewed makes it count as translated: words 2 to 5, 4 of 5, 80%.
    QTest::newRow("an identical word reviewed") << QList<int>{2} << QList<int>{}
                                                << "Translated 4 of 5 (80%) - 0 errors, 0 warnings"
                                                << "Translated 4 of 5 (80%)";
    QTest::newRow("every word") << QList<int>{1, 2, 3} << QList<int>{}
                                << "Translated 5 of 5 (100%) - 0 errors, 0 warnings" << "Translated 5 of 5 (100%)";
    // Word 4 counted as translated; marked as needing review it drops out of the figure, leaving
    // words 3 and 5: 2 of 5, 40%, and the count of words needing review appears.
    QTest::newRow("one needs review") << QList<int>{} << QList<int>{4}
                                      << "Translated 2 of 5 (40%), 1 needs review - 0 errors, 0 warnings"
                                      << "Translated 2 of 5 (40%), 1 needs review";
    // Word 1 reviewed counts; word 2 was not counted and word 5 was, and both now need review:
    // words 1, 3 and 4 remain, 3 of 5, 60%, with the plural "need".
    QTest::newRow("both kinds") << QList<int>{1} << QList<int>{2, 5}
                                << "Translated 3 of 5 (60%), 2 need review - 0 errors, 0 warnings"
                                << "Translated 3 of 5 (60%), 2 need review";
}

void TestWorkspaceReview::marksInTheStatesAndTheFigure()
{
    QFETCH(QList<int>, reviewed);
    QFETCH(QList<int>, needsReview);
    QFETCH(QString, summary);
    QFETCH(QString, shorter);
    Workspace workspace;
    openBoth(workspace);
    for (int number : reviewed)
        mark(workspace, number, Mark::Reviewed);
    for (int number : needsReview)
        mark(workspace, number, Mark::NeedsReview);
    const TranslationStatus &status = *workspace.status();
    QCOMPARE(status.summary(), summary);
    // The second summary form is the first without the tail of errors and warnings.
    QCOMPARE(status.summaryForms().at(1), shorter);
    for (int number = 1; number <= 5; ++number) {
        // The status indexes words from 0, the table from 1.
        const int word = number - 1;
        // Only a Reviewed mark sets isReviewed; a word that needs review is not reviewed.
        QCOMPARE(status.isReviewed(word), reviewed.contains(number));
        if (reviewed.contains(number))
            QCOMPARE(status.state(word), State::Translated);
        if (needsReview.contains(number))
            QCOMPARE(status.state(word), State::NeedsReview);
    }
    QCOMPARE(status.counts().of(State::NeedsReview), int(needsReview.size()));
    // Kept up to date, the states are those worked out afresh.
    QVERIFY(status.snapshot()
            == TranslationStatus::computeAfresh(&workspace.edit()->store(), &workspace.reference()->store(),
                                                TranslationStatus::Reference::Own, &workspace.edit()->reviewMarks()));

    // Undoing every mark gives back the figure without them.
    while (workspace.edit()->undoStack()->canUndo())
        workspace.edit()->undo();
    // Each setReviewMark pushed one undo step, so emptying the stack removes every mark and the
    // figure returns to the no-marks row.
    QCOMPARE(status.summary(), QStringLiteral("Translated 3 of 5 (60%) - 0 errors, 0 warnings"));
    QCOMPARE(status.counts().of(State::NeedsReview), 0);
}

void TestWorkspaceReview::nextUntranslatedPassesReviewedWords()
{
    Workspace workspace;
    openBoth(workspace);
    const TranslationStatus &status = *workspace.status();
    bool wrapped = false;
    // Searching forward from -1 starts at the first word; word 1 (index 0) is the first identical
    // to its reference.
    QCOMPARE(status.find(-1, true, TranslationStatus::Find::Untranslated, &wrapped), 0);
    mark(workspace, 1, Mark::Reviewed);
    // Word 1 reviewed no longer counts as untranslated, so the search moves on to word 2 (index
    // 1).
    QCOMPARE(status.find(-1, true, TranslationStatus::Find::Untranslated, &wrapped), 1);
    mark(workspace, 2, Mark::Reviewed);
    // With both identical words reviewed, no untranslated word is left and find gives -1.
    QCOMPARE(status.find(-1, true, TranslationStatus::Find::Untranslated, &wrapped), -1);

    QCOMPARE(status.find(-1, true, TranslationStatus::Find::NeedsReview, &wrapped), -1);
    // Word 2 goes from Reviewed to NeedsReview; a later mark replaces the earlier one.
    mark(workspace, 2, Mark::NeedsReview);
    mark(workspace, 4, Mark::NeedsReview);
    // A word that needs review is not untranslated: it has a move of its own.
    QCOMPARE(status.find(-1, true, TranslationStatus::Find::Untranslated, &wrapped), -1);
    // From index 1 forward, the next word needing review is word 4 (index 3), reached without
    // passing the end.
    QCOMPARE(status.find(1, true, TranslationStatus::Find::NeedsReview, &wrapped), 3);
    QVERIFY(!wrapped);
    // Nothing needs review after index 3, so the search wraps round to index 1 and reports it
    // through 'wrapped'.
    QCOMPARE(status.find(3, true, TranslationStatus::Find::NeedsReview, &wrapped), 1);
    QVERIFY(wrapped);
    // Searching backward from index 3 reaches index 1 first with no wrap; 'wrapped' was true from
    // the last call, so find sets the flag on every call.
    QCOMPARE(status.find(3, false, TranslationStatus::Find::NeedsReview, &wrapped), 1);
    QVERIFY(!wrapped);
}

void TestWorkspaceReview::randomStepsKeepMarksOnTheirWords()
{
    // Each word's letters name it; the model keeps the mark of each name,
    // one model a step so that undo and redo can be followed.
    QList<QByteArray> words, reference;
    // 40 words w0 to w39; where i is not a multiple of 3 the reference word is the same text, so
    // about two thirds of the words count only once reviewed.
    for (int i = 0; i < 40; ++i) {
        words << "w" + QByteArray::number(i);
        reference << (i % 3 ? "w" + QByteArray::number(i) : "r" + QByteArray::number(i));
    }
    Workspace workspace;
    QCOMPARE(workspace.open(Side::Default, write("ref.vkl", reference), CodePage::latin1()).result, OpenResult::Opened);
    QCOMPARE(workspace.open(Side::Edit, write("tr.vkl", words), CodePage::latin1()).result, OpenResult::Opened);
    LangDocument &document = *workspace.edit();
    const TranslationStatus &status = *workspace.status();
    using Model = QMap<QString, Mark>;
    // history[at] is the mark each word text should have now; entries after 'at' are the redo
    // steps.
    std::vector<Model> history{Model()};
    size_t at = 0;
    // Only a step the document reports as done is recorded; a new step drops the redo entries
    // after 'at', as an undo stack does on a new command.
    const auto step = [&](bool done, const Model &after) {
        if (!done)
            return;
        history.resize(at + 1);
        history.push_back(after);
        ++at;
    };
    // A word's text is the ColString cell of its head row, read again after every step because
    // rows move.
    const auto text = [&](int word) { return document.store().cell(ColString, status.headRow(word)); };
    // A fixed seed makes the 600 steps the same on every run, so a failing step number can be
    // replayed.
    QRandomGenerator random(7);
    int named = 0;
    for (int n = 0; n < 600; ++n) {
        const int words = status.wordCount();
        // bounded(0) is not allowed, so with no words the range is kept at 1; the cases that use
        // 'word' check 'words' first.
        const int word = int(random.bounded(qMax(words, 1)));
        const int row = words > 0 ? status.headRow(word) : 1;
        Model model = history[at];
        // Eight choices: marking gets two of them, then adding, deleting, shrinking, undo, redo,
        // and growing by three.
        switch (random.bounded(8)) {
        case 0:
        case 1: {
            // One of the first three Mark values, which can set the mark a word already has.
            const Mark mark = Mark(random.bounded(3));
            // The empty words a grow makes, and a new word whose naming
            // was undone, have no name of their own to follow.
            if (words > 0 && !text(word).isEmpty() && text(word) != QLatin1String("New Word")) {
                // The model keys by text, not position, so the expected mark follows the word when
                // rows are added or deleted before it.
                model[text(word)] = mark;
                step(document.setReviewMark(row, mark), model);
            }
            break;
        }
        case 2:
            // Adding is recorded as a step with the marks unchanged, since the new word starts
            // unmarked; naming it is a second undo step, so undoing the name leaves the unnamed
            // word excluded from marking by case 0.
            if (words > 0 && document.addWord(row)) {
                history.resize(at + 1);
                history.push_back(model);
                ++at;
                // Named at once, a step of its own.
                document.setCell(row, ColString, QStringLiteral("n%1").arg(++named));
                step(true, model);
            }
            break;
        case 3:
            // At least one word is kept; its text is read and removed from the model before the
            // delete, which would move the rows.
            if (words > 1) {
                model.remove(text(word));
                step(document.deleteWord(row), model);
            }
            break;
        case 4:
            if (words > 2) {
                // count lies in [words/2, words): with 40 words, 20 to 39 are kept, and the marks
                // of the cut words leave the model.
                const int count = int(random.bounded(words / 2, words));
                for (int k = count; k < words; ++k)
                    model.remove(text(k));
                step(document.setWordCount(count), model);
            }
            break;
        case 5:
            // 'at' follows the document's undo position, which holds only while every recorded
            // step is exactly one undo step.
            if (at > 0) {
                document.undo();
                --at;
            }
            break;
        case 6:
            if (at + 1 < history.size()) {
                document.redo();
                ++at;
            }
            break;
        default:
            // A grow brings cut words back without their marks.
            step(document.setWordCount(words + 3), model);
            break;
        }
        const Model &expected = history[at];
        // Empty and "New Word" texts never enter the model, so such words are expected to have no
        // mark.
        for (int k = 0; k < status.wordCount(); ++k) {
            const Mark mark = document.reviewMarks().mark(k);
            QVERIFY2(mark == expected.value(text(k), Mark::None),
                     qPrintable(QStringLiteral("step %1, word %2 (%3)").arg(n).arg(k + 1).arg(text(k))));
        }
        // After every step, the status kept up to date incrementally must equal one worked out
        // afresh from both stores and the marks.
        QVERIFY2(status.snapshot()
                         == TranslationStatus::computeAfresh(&workspace.edit()->store(), &workspace.reference()->store(),
                                                             TranslationStatus::Reference::Own, &document.reviewMarks()),
                 qPrintable(QStringLiteral("step %1").arg(n)));
    }
}

void TestWorkspaceReview::saveWritesTheSideFileAndOpenReadsItBack()
{
    // A new name, so the save writes a second language file beside deu.vkl.
    const QString target = m_dir->path("deu-Mod.vkl");
    {
        Workspace workspace;
        openBoth(workspace);
        mark(workspace, 2, Mark::Reviewed);
        mark(workspace, 4, Mark::NeedsReview);
        QVERIFY(workspace.edit()->setNote(workspace.status()->headRow(3), QStringLiteral("Spielen, or Abspielen?")));
        QVERIFY(workspace.edit()->setNote(workspace.status()->headRow(0), QStringLiteral("as on the remote")));
        QCOMPARE(workspace.save(target).result, SaveResult::Saved);
        QVERIFY(!workspace.edit()->isModified());
    }
    // The marks and notes go to a side file named after the language file with ".lexigrid.json"
    // appended.
    QVERIFY(QFile::exists(target + ".lexigrid.json"));
    // The language file is what it was without marks.
    QCOMPARE(readBackOrEmpty(target), textWordsFile(kTranslation));

    Workspace workspace;
    // eng.vkl is still in the directory from openBoth.
    QCOMPARE(workspace.open(Side::Default, m_dir->path("eng.vkl"), CodePage::latin1()).result, OpenResult::Opened);
    const Workspace::OpenOutcome outcome = workspace.open(Side::Edit, target, CodePage::latin1());
    QCOMPARE(outcome.result, OpenResult::Opened);
    QCOMPARE(outcome.reviewWarning, QString());
    QCOMPARE(outcome.reviewedDropped, 0);
    const TranslationStatus &status = *workspace.status();
    QVERIFY(status.isReviewed(1));
    // Index 3 is word 4, marked as needing review before the save.
    QCOMPARE(status.state(3), State::NeedsReview);
    QCOMPARE(status.note(3), QStringLiteral("Spielen, or Abspielen?"));
    QCOMPARE(status.note(0), QStringLiteral("as on the remote"));
    // Word 2 reviewed counts and word 4 needing review does not: words 2, 3 and 5, 3 of 5, 60%, 1
    // needs review.
    QCOMPARE(status.summary(), QStringLiteral("Translated 3 of 5 (60%), 1 needs review - 0 errors, 0 warnings"));
    // Read with the file, the marks are no change.
    QVERIFY(!workspace.edit()->isModified());
    // Marks read with the file push no undo steps.
    QCOMPARE(workspace.edit()->undoStack()->count(), 0);

    // The edit language opened before its reference: the marks wait for it.
    Workspace later;
    QCOMPARE(later.open(Side::Edit, target, CodePage::latin1()).result, OpenResult::Opened);
    // Marks load with the edit language even before a reference is open.
    QVERIFY(later.status()->isReviewed(1));
    const Workspace::OpenOutcome reference = later.open(Side::Default, m_dir->path("eng.vkl"), CodePage::latin1());
    // The reference matches the one saved with, so its arrival drops no mark.
    QCOMPARE(reference.reviewedDropped, 0);
    QVERIFY(later.status()->isReviewed(1));
    QCOMPARE(later.status()->summary(), status.summary());
}

void TestWorkspaceReview::aTableWithoutMarksLeavesNoSideFile()
{
    Workspace workspace;
    openBoth(workspace);
    const QString target = m_dir->path("out.vkl");
    const QString side = target + ".lexigrid.json";
    // A save with no marks writes no side file.
    QCOMPARE(workspace.save(target).result, SaveResult::Saved);
    QVERIFY(!QFile::exists(side));

    mark(workspace, 1, Mark::Reviewed);
    QCOMPARE(workspace.save(target).result, SaveResult::Saved);
    QVERIFY(QFile::exists(side));
    // Undone, the mark must not come back from the file of the last save.
    workspace.edit()->undo();
    // This save has no marks again, so it removes the side file the previous save wrote.
    QCOMPARE(workspace.save(target).result, SaveResult::Saved);
    QVERIFY(!QFile::exists(side));
    // Only the side file goes; the language file stays.
    QVERIFY(QFile::exists(target));
}

void TestWorkspaceReview::changedWordsLoseTheirReviewedMark_data()
{
    QTest::addColumn<QList<QByteArray>>("translation");  // the file as changed outside
    QTest::addColumn<QList<QByteArray>>("reference");
    QTest::addColumn<bool>("referenceFirst");
    QTest::addColumn<QList<int>>("stillReviewed");
    QTest::addColumn<QString>("message");
    // Saved with words 1, 2 and 5 reviewed, word 2 with a note.
    QTest::newRow("nothing changed") << kTranslation << kReference << true << QList<int>{1, 2, 5} << "";
    QTest::newRow("a translation changed")
        << QList<QByteArray>{"Pause", "Film", "Men\xFC", "Spielen", "Stopp"} << kReference << true
        << QList<int>{1, 5} << "1 reviewed mark dropped: the word changed since.";
    QTest::newRow("a reference word changed")
        << kTranslation << QList<QByteArray>{"Pause", "Movie", "Menu", "Play", "Stop"} << true << QList<int>{1, 5}
        << "1 reviewed mark dropped: the word changed since.";
    // The same change, but the drop is found only when the reference opens after the language.
    QTest::newRow("a reference word changed, the reference opened after")
        << kTranslation << QList<QByteArray>{"Pause", "Movie", "Menu", "Play", "Stop"} << false << QList<int>{1, 5}
        << "1 reviewed mark dropped: the word changed since.";
    // Translation words 1 and 5 and reference word 2 changed: all three marks are dropped and the
    // message is plural.
    QTest::newRow("three changed, in both")
        << QList<QByteArray>{"Pausa", "Video", "Men\xFC", "Spielen", "Halt"}
        << QList<QByteArray>{"Pause", "Movie", "Menu", "Play", "Stop"} << true << QList<int>{}
        << "3 reviewed marks dropped: the words changed since.";
    // Word 5 no longer exists, so its mark is dropped; words 1 and 2 keep theirs.
    QTest::newRow("words cut off the end") << QList<QByteArray>{"Pause", "Video", "Men\xFC"} << kReference << true
                                           << QList<int>{1, 2} << "1 reviewed mark dropped: the word changed since.";
}

void TestWorkspaceReview::changedWordsLoseTheirReviewedMark()
{
    QFETCH(QList<QByteArray>, translation);
    QFETCH(QList<QByteArray>, reference);
    QFETCH(bool, referenceFirst);
    QFETCH(QList<int>, stillReviewed);
    QFETCH(QString, message);
    const QString target = m_dir->path("deu-Mod.vkl");
    {
        Workspace workspace;
        openBoth(workspace);
        for (int number : {1, 2, 5})
            mark(workspace, number, Mark::Reviewed);
        QVERIFY(workspace.edit()->setNote(workspace.status()->headRow(1), QStringLiteral("Film?")));
        QCOMPARE(workspace.save(target).result, SaveResult::Saved);
    }
    // Both files changed by another program, the side file left as it was.
    write("deu-Mod.vkl", translation);
    const QString referenceFile = write("eng.vkl", reference);

    Workspace workspace;
    int dropped = 0;
    // With the reference first, all drops are found when the language opens; otherwise those
    // against the reference are found when it arrives, so both counts are added.
    if (referenceFirst) {
        QCOMPARE(workspace.open(Side::Default, referenceFile, CodePage::latin1()).result, OpenResult::Opened);
        dropped = workspace.open(Side::Edit, target, CodePage::latin1()).reviewedDropped;
    } else {
        dropped += workspace.open(Side::Edit, target, CodePage::latin1()).reviewedDropped;
        dropped += workspace.open(Side::Default, referenceFile, CodePage::latin1()).reviewedDropped;
    }
    // The message is built only for a count above zero; the "nothing changed" row expects none.
    QCOMPARE(dropped > 0 ? Workspace::reviewedDroppedMessage(dropped) : QString(), message);
    const TranslationStatus &status = *workspace.status();
    QList<int> reviewed;
    for (int word = 0; word < status.wordCount(); ++word) {
        if (status.isReviewed(word))
            reviewed << word + 1;
    }
    QCOMPARE(reviewed, stillReviewed);
    // The note stays with its word.
    QCOMPARE(status.note(1), QStringLiteral("Film?"));
    QVERIFY(status.snapshot()
            == TranslationStatus::computeAfresh(&workspace.edit()->store(), &workspace.reference()->store(),
                                                TranslationStatus::Reference::Own, &workspace.edit()->reviewMarks()));
}

void TestWorkspaceReview::damagedSideFileIsAWarning_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("problem");
    // Cut-off JSON; the parser's error and its byte offset appear in the warning.
    QTest::newRow("not JSON") << QByteArray("{\"format\": ") << false
                              << "it is not JSON (unterminated object at byte 11)";
    // Well-formed JSON, but not a side file of marks.
    QTest::newRow("another file") << QByteArray("{\"name\": \"deu\"}") << false << "it is not a file of review marks";
    // A directory with the side file's name, which cannot be read as a file.
    QTest::newRow("a folder") << QByteArray() << true << "a folder, not a regular file";
}

void TestWorkspaceReview::damagedSideFileIsAWarning()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, folder);
    QFETCH(QString, problem);
    const QString path = write("deu.vkl", kTranslation);
    const QString side = path + ".lexigrid.json";
    if (folder)
        QVERIFY(QDir().mkdir(side));
    else
        QVERIFY(writeLanguage(side, json));
    Workspace workspace;
    // Opened without a reference, the language still loads all 5 words despite the damaged side
    // file.
    const Workspace::OpenOutcome outcome = workspace.open(Side::Edit, path, CodePage::latin1());
    QCOMPARE(outcome.result, OpenResult::Opened);
    QCOMPARE(outcome.words, 5);
    // The warning comes from reviewWarningMessage, and its wording is pinned by the literal below.
    QCOMPARE(outcome.reviewWarning, Workspace::reviewWarningMessage(side, problem));
    QCOMPARE(outcome.reviewWarning,
             QStringLiteral("The review marks in %1 could not be read: %2. The language opens without them, and "
                            "saving it replaces that file.")
                     .arg(side, problem));
    QVERIFY(workspace.edit()->reviewMarks().isEmpty());
    // Row 3 holds word 3, read in Latin-1 as in a plain open.
    QCOMPARE(workspace.edit()->store().cell(ColString, 3), QStringLiteral("Men\xFC"));
}

void TestWorkspaceReview::sideFileThatCannotBeWritten()
{
    Workspace workspace;
    openBoth(workspace);
    mark(workspace, 1, Mark::Reviewed);
    const QString target = m_dir->path("blocked.vkl");
    // A directory at the side file's path, so the marks cannot be written there.
    QVERIFY(QDir().mkdir(target + ".lexigrid.json"));
    const Workspace::SaveOutcome outcome = workspace.save(target);
    QCOMPARE(outcome.result, SaveResult::WriteError);
    // The message names the side file, not the language file.
    QCOMPARE(outcome.message, QStringLiteral("Error on writing file %1.lexigrid.json.").arg(target));
    // The language was written, but not its marks: it is still unsaved.
    QCOMPARE(readBackOrEmpty(target), textWordsFile(kTranslation));
    QVERIFY(workspace.edit()->isModified());
    // The document keeps its old file name, since the save to the new name did not complete.
    QCOMPARE(workspace.edit()->fileName(), m_dir->path("deu.vkl"));

    // With nothing to write, the folder in the way is no side file to
    // remove: it stays, and the save goes through.
    workspace.edit()->undo();
    // With no marks left, the save writes no side file and does not try to remove the directory.
    QCOMPARE(workspace.save(target).result, SaveResult::Saved);
    QVERIFY(QFileInfo(target + ".lexigrid.json").isDir());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestWorkspaceReview)
#include "test_workspacereview.moc"

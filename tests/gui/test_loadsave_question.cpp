// The save question before a close or an open of an edited table, and
// what each answer leads to.
#include "SaveFixture.h"

#include "LoadSaveProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace Probe;
using Shown = FakePrompter::Shown;
using Rows = QList<QStringList>;

using namespace SaveTest;

namespace {

// The exact text the save question must show; every test in this file compares it with the first
// box the prompter recorded, so a change to the prompt breaks all three slots at once.
const QString kQuestion = QStringLiteral("Would you like to save editedt\nwordlist before exit ?");

// The button a test's answer name stands for; a closed box reports none.
Prompter::Button questionAnswer(const QString &answer)
{
    if (answer == "No")
        return Prompter::No;
    if (answer == "Cancel")
        return Prompter::Cancel;
    // A dismissed box answers with no button at all. The rows expect this to stop the close or
    // open, just like Cancel.
    if (answer == "Closed")
        return Prompter::NoButton;
    // Every other name falls through to Yes, including all three Yes- variants. Those variants
    // differ only in the file-dialog answer queued afterwards.
    return Prompter::Yes;
}

} // namespace

// Each slot queues answers on the fixture's prompter before triggering the action, then checks
// what the prompter recorded as shown and how many queued answers were left over.
class TestSaveQuestion : public SaveFixture
{
    Q_OBJECT
private slots:
    void question_data();
    void question();
    void closingAfterTheQuestion_data();
    void closingAfterTheQuestion();
    void openingAfterTheQuestion_data();
    void openingAfterTheQuestion();

};

// Only a loaded language that is also edited leads to the question. The third row sets Edited with
// nothing loaded, and SaveEdited must still return true without showing any box.
void TestSaveQuestion::question_data()
{
    QTest::addColumn<bool>("language");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("asked");
    QTest::newRow("language, edited") << true << true << true;
    QTest::newRow("language, not edited") << true << false << false;
    QTest::newRow("no language, edited") << false << true << false;
}

void TestSaveQuestion::question()
{
    QFETCH(bool, language);
    QFETCH(bool, edited);
    QFETCH(bool, asked);
    // Without loadThreeWords nothing is loaded, which is the case of the third row.
    if (language)
        loadThreeWords();
    FormMain->Edited = edited;
    // No is queued in every row, so SaveEdited must return true both when it asks and gets No and
    // when it does not ask at all.
    prompter().answerMessage(Prompter::No);
    QVERIFY(FormMain->SaveEdited());
    if (!asked) {
        QVERIFY(prompter().shown.isEmpty());
        return;
    }
    QCOMPARE(prompter().shown.size(), 1);
    const Shown &box = prompter().shown.first();
    QCOMPARE(box.text, kQuestion);
    QCOMPARE(box.caption, QStringLiteral("Save changes"));
    QCOMPARE(box.buttons, Prompter::Buttons(Prompter::Yes | Prompter::No | Prompter::Cancel));
    // Answering No lets the caller go on but leaves Edited set; only a successful save clears it,
    // as the close test checks.
    QCOMPARE(FormMain->Edited, true);
}

// Twelve rows: the two ways of closing, each crossed with six answers. The three Yes- answers
// share the Yes button and differ in what the save dialog then does.
void TestSaveQuestion::closingAfterTheQuestion_data()
{
    QTest::addColumn<bool>("byExit");  // else through the window frame
    QTest::addColumn<QString>("answer");  // No, Yes-saved, Yes-cancelled, Yes-failed
    QTest::addColumn<bool>("closes");

    for (bool byExit : {true, false}) {
        const char *way = byExit ? "Exit" : "close button";
        QTest::addRow("%s, No", way) << byExit << "No" << true;
        QTest::addRow("%s, Cancel", way) << byExit << "Cancel" << false;
        QTest::addRow("%s, box closed", way) << byExit << "Closed" << false;
        QTest::addRow("%s, Yes and saved", way) << byExit << "Yes-saved" << true;
        QTest::addRow("%s, Yes and dialog cancelled", way) << byExit << "Yes-cancelled" << false;
        QTest::addRow("%s, Yes and save failed", way) << byExit << "Yes-failed" << false;
    }
}

void TestSaveQuestion::closingAfterTheQuestion()
{
    QFETCH(bool, byExit);
    QFETCH(QString, answer);
    QFETCH(bool, closes);

    loadThreeWords();
    FormMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    FormMain->Edited = true;
    const QString path = savePath("exit.vkl");
    // An escape with bad hex digits in the string cell of row 3 makes the save refuse. Yes then
    // leads to a failed save rather than a written file, and the window must stay open.
    if (answer == "Yes-failed")
        FormMain->StringGrid1->setCells(ColString, 3, QStringLiteral("\\xQQ"));
    prompter().answerMessage(questionAnswer(answer));
    // A file-dialog answer is queued only for Yes. For No, Cancel and Closed, the final counts (no
    // save dialog, no pending answers) prove that no dialog was opened.
    if (answer == "Yes-cancelled")
        prompter().cancelFile();
    else if (answer.startsWith("Yes"))
        prompter().answerFile(path);

    // Exit runs the action handler, while the other path goes through close(). Both must ask the
    // same question and honour the answer the same way.
    if (byExit)
        FormMain->ActionExitExecute(nullptr);
    else
        FormMain->close();

    // The window hides only after No or after a Yes whose save succeeded. Any cancel or failure
    // leaves it visible.
    QCOMPARE(FormMain->isVisible(), !closes);
    QCOMPARE(prompter().shown.first().text, kQuestion);
    QCOMPARE(QFileInfo::exists(path), answer == "Yes-saved");
    // A successful save is the only outcome that clears Edited. No closes the window but leaves
    // the flag set.
    QCOMPARE(FormMain->Edited, answer != "Yes-saved");
    // Zero pending answers shows that each queued message and file answer was consumed, so no
    // expected dialog was skipped.
    QCOMPARE(prompter().pendingAnswers(), 0);
    QCOMPARE(dialogsShown(prompter(), Shown::SaveDialog), answer.startsWith("Yes") ? 1 : 0);
}

// Target 0 opens into the default grid, StringGridEng, and target 1 into the edit grid,
// StringGrid1. The six answers are the same as in the close test.
void TestSaveQuestion::openingAfterTheQuestion_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    for (int target : {0, 1}) {
        const char *grid = target ? "Open Edit" : "Open Default";
        QTest::addRow("%s, No", grid) << target << "No" << true;
        QTest::addRow("%s, Cancel", grid) << target << "Cancel" << false;
        QTest::addRow("%s, box closed", grid) << target << "Closed" << false;
        QTest::addRow("%s, Yes and saved", grid) << target << "Yes-saved" << true;
        QTest::addRow("%s, Yes and dialog cancelled", grid) << target << "Yes-cancelled" << false;
        QTest::addRow("%s, Yes and save failed", grid) << target << "Yes-failed" << false;
    }
}

void TestSaveQuestion::openingAfterTheQuestion()
{
    QFETCH(int, target);
    QFETCH(QString, answer);
    QFETCH(bool, opens);

    loadThreeWords();
    FormMain->Edited = true;
    if (answer == "Yes-failed")
        FormMain->StringGrid1->setCells(ColString, 3, QStringLiteral("\\xQQ"));
    // Snapshot of the edited grid, including any bad cell, so a refused open can be shown to leave
    // it exactly as it was.
    const Rows editRows = allRows(FormMain->StringGrid1);
    const QVector<LangWord> other{Fixtures::textWord("Neu")};
    // A one-word language file that a successful open must load into the target grid.
    const QString next = writeLanguage("next.bin", other);
    const QString path = savePath("before-open.vkl");

    prompter().answerMessage(questionAnswer(answer));
    if (answer == "Yes-cancelled")
        prompter().cancelFile();
    else if (answer.startsWith("Yes"))
        prompter().answerFile(path);
    // The open dialog's answer is queued after any save answer. The save dialog takes the path
    // first and the open dialog then takes next.
    prompter().answerFile(next);
    // ReadFile asks the save question before its open dialog, whichever grid it targets, as the
    // first recorded box shows.
    FormMain->ReadFile(target);

    QCOMPARE(prompter().shown.first().text, kQuestion);
    QCOMPARE(dialogsShown(prompter(), Shown::OpenDialog), opens ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path), answer == "Yes-saved");
    // The grid that a successful open must fill, chosen from the target in the same way as in the
    // data rows.
    StringGrid *loaded = target == 1 ? FormMain->StringGrid1 : FormMain->StringGridEng;
    if (opens) {
        QCOMPARE(allRows(loaded), expectedGrid(other));
        // After a successful open, OpenDialog keeps the chosen file's name.
        QCOMPARE(FormMain->OpenDialog.fileName(), next);
        // A new edit language starts unchanged; a new default language
        // leaves the state of the edit language alone.
        QCOMPARE(FormMain->Edited, target == 0 && answer == "No");
    } else {
        // On any stop, both grids keep their contents: the edit grid its snapshot, and the default
        // grid the three words loadThreeWords left in it.
        QCOMPARE(allRows(FormMain->StringGrid1), editRows);
        QCOMPARE(allRows(FormMain->StringGridEng), expectedGrid(threeWords()));
        QCOMPARE(FormMain->Edited, true);
        QCOMPARE(prompter().pendingAnswers(), 1);  // the open answer went unused
    }
    // Only a Yes leads to the save dialog.
    QCOMPARE(dialogsShown(prompter(), Shown::SaveDialog), answer.startsWith("Yes") ? 1 : 0);
}

QTEST_MAIN(TestSaveQuestion)
#include "test_loadsave_question.moc"

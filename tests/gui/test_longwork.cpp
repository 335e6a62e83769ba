// Long work shows a progress window with Cancel; a cancelled load, save,
// Word Count or Change Font leaves the grids, the file on disk and the
// changed state as they were.
#include "Convert.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "FakePrompter.h"
#include "Fixtures.h"
#include "Forms.h"
#include "LangDocument.h"
#include "LoadSaveProbe.h"
#include "MainForm.h"
#include "ProgressDialog.h"
#include "SetItemsForm.h"

#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

using namespace EditGrid;
using namespace Probe;

// Each case queues answers and a cancel point on the fake prompter, then checks that the cancelled
// job changed nothing.
class TestLongWork : public EditorFixture
{
    Q_OBJECT
private slots:
    void cancelledLoadKeepsBothGrids_data();
    void cancelledLoadKeepsBothGrids();
    void cancelledSaveKeepsTheOldFile();
    void cancelledWordCountAndChangeFontKeepTheTable_data();
    void cancelledWordCountAndChangeFontKeepTheTable();
    void progressWindow();
};

void TestLongWork::cancelledLoadKeepsBothGrids_data()
{
    // asDefault chooses whether the large file is opened through Open Default or Open Edit.
    QTest::addColumn<bool>("asDefault");
    QTest::newRow("open edit") << false;
    QTest::newRow("open default") << true;
}

void TestLongWork::cancelledLoadKeepsBothGrids()
{
    QFETCH(bool, asDefault);
    // The edit grid gets 3 words and the default grid 4, so both grids hold distinct content that
    // a wrongly applied load would change.
    openEdit(prompter(), writeLanguage(QStringLiteral("deu.vkl"), numberedWords(3)));
    openDefault(prompter(), writeLanguage(QStringLiteral("eng.vkl"), numberedWords(4)));
    FormMain->editDocument()->setCell(1, ColString, QStringLiteral("changed"));
    // The grids and title are captured after the edit, so the checks compare against the changed
    // state.
    const QList<QStringList> edit = EditGrid::allRows(FormMain->StringGrid1);
    const QList<QStringList> reference = EditGrid::allRows(FormMain->StringGridEng);
    const QString title = FormMain->windowTitle();

    const QString big = writeLanguage(QStringLiteral("big.vkl"), numberedWords(500));
    prompter().shown.clear();
    // Open Edit first asks whether to save the changed table, and No goes on without saving. Open
    // Default may never use this answer, which is why at most one message is allowed below.
    prompter().answerMessage(Prompter::No);  // the save question, for Open Edit
    // The fake prompter reports Cancel at the second progress report, and the test checks that
    // exactly two were made.
    prompter().cancelProgressAt(2);
    prompter().answerFile(big);
    if (asDefault)
        FormMain->ActionOpenDefExecute(nullptr);
    else
        FormMain->ActionOpenEditExecute(nullptr);

    QCOMPARE(prompter().progressLabels.last(), QStringLiteral("Opening big.vkl..."));
    QCOMPARE(prompter().progressReports, 2);
    QVERIFY(prompter().progressDone > 0);
    // The progress total is the count of words in the file being loaded, here 500.
    QCOMPARE(prompter().progressTotal, qint64(500));
    // No message: the user knows what was cancelled.
    QVERIFY(prompter().messages().size() <= 1);
    QCOMPARE(EditGrid::allRows(FormMain->StringGrid1), edit);
    QCOMPARE(EditGrid::allRows(FormMain->StringGridEng), reference);
    QCOMPARE(FormMain->WordCount, 3);
    QVERIFY(FormMain->Edited);
    QCOMPARE(FormMain->windowTitle(), title);
    // The edit document still names deu.vkl, so the cancelled load did not take over the file
    // name.
    QCOMPARE(FormMain->editDocument()->fileName(), filePath(QStringLiteral("deu.vkl")));
}

void TestLongWork::cancelledSaveKeepsTheOldFile()
{
    // The 300 words make the save long enough to report progress more than once before the cancel.
    openEdit(prompter(), writeLanguage(QStringLiteral("deu.vkl"), numberedWords(300)));
    const QString target = writeLanguage(QStringLiteral("out.vkl"), numberedWords(2));
    const QByteArray old = readFile(target);
    FormMain->editDocument()->setCell(1, ColString, QStringLiteral("changed"));

    prompter().shown.clear();
    prompter().cancelProgressAt(2);
    saveAs(prompter(), target);
    QCOMPARE(prompter().progressLabels.last(), QStringLiteral("Saving out.vkl..."));
    QVERIFY(prompter().messages().isEmpty());
    QCOMPARE(readFile(target), old);
    // Only the two language files remain, so the cancelled save leaves no temporary file beside
    // them.
    QCOMPARE(QDir(folderPath()).entryList(QDir::Files), QStringList({"deu.vkl", "out.vkl"}));
    QVERIFY(FormMain->Edited);
    QVERIFY(FormMain->savedTo().isEmpty());

    // Saved without a cancel, the file is written.
    saveAs(prompter(), target);
    QVERIFY(readFile(target) != old);
    QVERIFY(!FormMain->Edited);
}

void TestLongWork::cancelledWordCountAndChangeFontKeepTheTable_data()
{
    QTest::addColumn<bool>("wordCount");
    QTest::newRow("word count grow") << true;
    QTest::newRow("change font") << false;
}

void TestLongWork::cancelledWordCountAndChangeFontKeepTheTable()
{
    QFETCH(bool, wordCount);
    openEdit(prompter(), writeLanguage(QStringLiteral("deu.vkl"), numberedWords(2000)));
    const QList<QStringList> before = EditGrid::allRows(FormMain->StringGrid1);
    prompter().cancelProgressAt(2);
    if (wordCount) {
        // Growing the table to 400000 words is long work that reports progress and is cancelled at
        // the second report.
        FormSetItems->ApplyCount(400000);
    } else {
        // Change Font is run from the first entry to the fourth entry of the two combo boxes.
        FormChange->ComboBoxFrom->setCurrentIndex(0);
        FormChange->ComboBoxTo->setCurrentIndex(3);
        FormChange->OKClick(nullptr);
    }
    QCOMPARE(prompter().progressReports, 2);
    QCOMPARE(EditGrid::allRows(FormMain->StringGrid1), before);
    QCOMPARE(FormMain->WordCount, 2000);
    // Nothing was changed, so the table stays unmodified and there is no step to undo.
    QVERIFY(!FormMain->Edited);
    QVERIFY(!FormMain->ActionUndo->isEnabled());
}

void TestLongWork::progressWindow()
{
    FormMain->show();
    ProgressDialog progress(FormMain, QStringLiteral("Opening big.vkl..."));
    QProgressDialog *dialog = progress.dialog();
    QCOMPARE(dialog->labelText(), QStringLiteral("Opening big.vkl..."));
    // The dialog blocks only its parent window and appears only after the work has run for 500 ms.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->minimumDuration(), 500);
    auto *cancel = dialog->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    // report returns true until Cancel is pressed. It scales done and total onto the dialog's own
    // range, so 250 of 1000 gives a quarter of the maximum.
    QVERIFY(progress.report(250, 1000));
    QCOMPARE(dialog->value(), dialog->maximum() / 4);
    QVERIFY(progress.report(3, 3));
    QCOMPARE(dialog->value(), dialog->maximum());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // After Cancel is clicked, every report returns false, even at full progress.
    QVERIFY(!progress.report(3, 3));
}

QTEST_MAIN(TestLongWork)
#include "test_longwork.moc"

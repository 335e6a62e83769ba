// No path loses work, through the real windows: every change asks before it
// is discarded, Cancel keeps the editor as it was, a refused file or a
// failed save leaves the table, the file on disk and the changed state alone.
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "FakePrompter.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "Forms.h"
#include "MainForm.h"
#include "ReadBack.h"
#include "SetItemsForm.h"
#include "StringGrid.h"
#include "WordNavigation.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace EditGrid;
using Shown = FakePrompter::Shown;

namespace {

const QString kQuestion = QStringLiteral("Would you like to save editedt\nwordlist before exit ?");

} // namespace

class TestKeepsWork : public EditorFixture
{
    Q_OBJECT
private slots:
    void everyChangeAsksBeforeExit_data();
    void everyChangeAsksBeforeExit();
    void refusedOpenKeepsTheEdits();
    void tableCutToNoWordsAsksBeforeOpen();
    void failedSaveThenExitAsksAgain();

private:
    // Loads 'words' as the edit language through Open Edit.
    void openEditFile(const QVector<LangWord> &words, const QString &name);
};

void TestKeepsWork::openEditFile(const QVector<LangWord> &words, const QString &name)
{
    prompter().answerFile(writeLanguage(name, words));
    FormMain->ActionOpenEdit->trigger();
    QVERIFY(prompter().messages().isEmpty());
    QVERIFY(!FormMain->Edited);
}

void TestKeepsWork::everyChangeAsksBeforeExit_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : {"Ctrl+Insert", "Ctrl+Delete on a head row", "Ctrl+Enter",
                               "Ctrl+Delete on a part row", "Add Word action",
                               "Delete Word action", "Word Count cut", "Word Count grow"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestKeepsWork::everyChangeAsksBeforeExit()
{
    QFETCH(QString, change);
    openEditFile(numberedWords(6, {{2, 3}}), QStringLiteral("six.vkl"));
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(showWithFocus(grid));
    clickCell(grid, ColString, change.contains("part row") ? 3 : 2);
    if (grid->editorMode())
        pressKey(grid, Qt::Key_Return);  // closes the editor: keys go to the grid

    if (change == "Ctrl+Insert")
        pressKey(grid, Qt::Key_Insert, Qt::ControlModifier);
    else if (change.startsWith("Ctrl+Delete"))
        pressKey(grid, Qt::Key_Delete, Qt::ControlModifier);
    else if (change == "Ctrl+Enter")
        pressKey(grid, Qt::Key_Return, Qt::ControlModifier);
    else if (change == "Add Word action")
        FormMain->ActionAddWord->trigger();
    else if (change == "Delete Word action")
        FormMain->ActionDelWord->trigger();
    else
        runModal(FormSetItems, FormMain->ActionSetCount, [&] {
            FormSetItems->MaskEditItems->setText(change.endsWith("cut") ? "3" : "9");
            QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
        });
    QVERIFY(prompter().messages().isEmpty());
    QVERIFY(FormMain->Edited);
    const QList<QStringList> changed = allRows(grid);
    const int words = FormMain->WordCount;
    QCOMPARE(words, WordNavigation::countWords(grid->store()));

    // Cancel on the question abandons the exit: window, table and state stay.
    prompter().answerMessage(Prompter::Cancel);
    FormMain->ActionExit->trigger();
    QCOMPARE(prompter().messages(), QStringList{kQuestion});
    QVERIFY(FormMain->isVisible());
    QCOMPARE(allRows(grid), changed);
    QCOMPARE(FormMain->WordCount, words);
    QVERIFY(FormMain->Edited);

    // So does closing the window through its frame.
    prompter().shown.clear();
    prompter().answerMessage(Prompter::NoButton);
    QVERIFY(!FormMain->close());
    QCOMPARE(prompter().messages(), QStringList{kQuestion});
    QVERIFY(FormMain->isVisible());

    // No discards the changes and the window closes.
    prompter().answerMessage(Prompter::No);
    FormMain->ActionExit->trigger();
    QVERIFY(!FormMain->isVisible());
}

void TestKeepsWork::refusedOpenKeepsTheEdits()
{
    openEditFile(numberedWords(5), QStringLiteral("five.vkl"));
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(showWithFocus(grid));
    clickCell(grid, ColString, 2);
    pressKey(grid, Qt::Key_Insert, Qt::ControlModifier);
    const QList<QStringList> edited = allRows(grid);
    const QList<QStringList> reference = allRows(FormMain->StringGridEng);
    prompter().shown.clear();

    // Word 2 of the new file is refused after word 1 was read.
    QByteArray bad = Fixtures::fileBytes({Fixtures::textWord("ok"), Fixtures::textWord("no")});
    bad[bad.size() - 5] = char(0x97);  // the full length of word 2
    const QString badPath = writeLanguage(QStringLiteral("bad.vkl"), bad);
    for (QAction *open : {FormMain->ActionOpenEdit, FormMain->ActionOpenDef}) {
        prompter().shown.clear();
        prompter().answerMessage(Prompter::No);
        prompter().answerFile(badPath);
        open->trigger();
        QCOMPARE(prompter().messages(), (QStringList{kQuestion, "Readed word 2 is too long !"}));
        QCOMPARE(allRows(grid), edited);
        QCOMPARE(allRows(FormMain->StringGridEng), reference);
        QCOMPARE(FormMain->WordCount, 6);
        QVERIFY(FormMain->Edited);
    }
}

void TestKeepsWork::tableCutToNoWordsAsksBeforeOpen()
{
    // Cut to 0 words the grid holds no language, but the cut words are
    // still the user's: opening another file asks first.
    openEditFile(numberedWords(4), QStringLiteral("four.vkl"));
    runModal(FormSetItems, FormMain->ActionSetCount, [] {
        FormSetItems->MaskEditItems->setText(QStringLiteral("0"));
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
    QCOMPARE(FormMain->WordCount, 0);
    QVERIFY(!TFormMain::holdsLanguage(FormMain->StringGrid1));

    prompter().shown.clear();
    prompter().answerMessage(Prompter::Cancel);
    FormMain->ActionOpenDef->trigger();
    QCOMPARE(prompter().messages(), QStringList{kQuestion});
    QCOMPARE(FormMain->StringGrid1->rowCount(), 1);
    QCOMPARE(prompter().pendingAnswers(), 0);

    // The cut words are still there to bring back.
    runModal(FormSetItems, FormMain->ActionSetCount, [] {
        FormSetItems->MaskEditItems->setText(QStringLiteral("4"));
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
    QCOMPARE(FormMain->StringGrid1->cells(ColString, 4), QStringLiteral("W4a"));
}

void TestKeepsWork::failedSaveThenExitAsksAgain()
{
    openEditFile(Fixtures::generatedWords(60, 9), QStringLiteral("sixty.vkl"));
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(showWithFocus(grid));
    clickCell(grid, ColString, 1);
    pressKey(grid, Qt::Key_Return, Qt::ControlModifier);
    const QString target = writeLanguage(QStringLiteral("out.vkl"), QByteArray("previous"));

    // A disk with room for 100 bytes: far less than the table.
    {
        FileSizeLimit limit(100);
        if (!limit.isSet())
            QSKIP("the file size limit cannot be lowered here");
        prompter().shown.clear();
        prompter().answerFile(target);
        FormMain->ActionSaveEdit->trigger();
    }

    QCOMPARE(prompter().messages(), QStringList{"Error on writing file."});
    QCOMPARE(prompter().shown.last().caption, QStringLiteral("File Error"));
    QCOMPARE(readBackOrEmpty(target), QByteArray("previous"));
    QVERIFY(FormMain->Edited);

    // The edits are still unsaved: Exit asks, and Yes saves them for real.
    prompter().shown.clear();
    prompter().answerMessage(Prompter::Yes);
    prompter().answerFile(target);
    FormMain->ActionExit->trigger();
    QCOMPARE(prompter().messages(), QStringList{kQuestion});
    QVERIFY(!FormMain->isVisible());
    QVERIFY(!FormMain->Edited);
    QVERIFY(readBackOrEmpty(target).size() > 1000);
}

QTEST_MAIN(TestKeepsWork)
#include "test_keepswork.moc"

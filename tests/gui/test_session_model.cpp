// A whole editing session against a model of the table: seeded random
// sequences of the editor's actions (quick keys, typing in the in-place
// editor, Esc, clicks in both grids, Word Count, Change Font, Search, Undo
// and Redo, Save and Save Edit, code-page changes of the edit language and
// reloads), driven through the real windows and checked after every step.
// The model keeps an undo history of its own: each step of the editor is a
// snapshot of the table before and after it, and the undo and redo texts,
// the changed state and the title's "*" are checked against it. No path may lose work: the head rows stay numbered 1 to N, the word
// count follows them, the grid holds the words the model predicts, and every
// save either writes exactly those words or is refused with one message and
// leaves the file it would have replaced as it was.
//
// LEXIGRID_MODEL_SEEDS (seeds and ranges, "1-10" by default) and
// LEXIGRID_MODEL_STEPS (steps per seed, 400 by default) run it longer.
#include "Session.h"
#include "SessionSupport.h"

#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "SetItemsForm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace SessionModel;

namespace {

// "1-10", "3,9,12" or "1-3,17".
QList<quint32> seedsFromEnvironment()
{
    const QString text = qEnvironmentVariable("LEXIGRID_MODEL_SEEDS", QStringLiteral("1-10"));
    QList<quint32> seeds;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList bounds = item.trimmed().split(u'-');
        const quint32 first = bounds.first().toUInt();
        const quint32 last = bounds.size() > 1 ? bounds.last().toUInt() : first;
        for (quint32 seed = first; seed <= last; ++seed)
            seeds << seed;
    }
    return seeds;
}

// Word Count through its dialog: the count typed, OK.
bool setWordCount(int count)
{
    return runModal(FormSetItems, FormMain->ActionSetCount, [count] {
        QLineEdit *field = FormSetItems->MaskEditItems;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::number(count));
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
}

// The Nro texts of the grid's head rows, top to bottom.
QStringList wordNumbers(const StringGrid *grid)
{
    QStringList numbers;
    for (int r = 1; r < grid->rowCount(); ++r)
        if (!grid->cells(ColNro, r).isEmpty())
            numbers << grid->cells(ColNro, r);
    return numbers;
}

int headRow(const StringGrid *grid, int number)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->cells(ColNro, r) == QString::number(number))
            return r;
    return -1;
}

int stepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("LEXIGRID_MODEL_STEPS", &ok);
    return ok && steps > 0 ? steps : 400;
}

} // namespace

class TestSessionModel : public EditorFixture
{
    Q_OBJECT
private slots:
    void session_data();
    void session();

    // Faults the sessions found, each as its shortest sequence.
    void growAfterCutBringsBackWordBehindEmptyRows();
    void growAfterCutNumbersEveryWordOnce();
    void growAfterCutKeepsPartsBehindAnEmptiedPart();
    void growAfterCutKeepsARowWithAFontOnly();

private:
    // Opens a table of the words "one" and "two" through Open Edit: the
    // grid shows them on rows 1 and 2 and fills rows 3 to 10 with empty
    // rows, which belong to word 2.
    void openTwoWords();
    void openWords(const Words &words);
    // Save Edit to 'name' in this test's folder, which goes through without
    // a message; 'words' are those of the file written.
    void saveEdit(const QString &name, Words *words);
};

void TestSessionModel::session_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    const int steps = stepsFromEnvironment();
    for (const quint32 seed : seedsFromEnvironment())
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << steps;
}

void TestSessionModel::session()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    Session session(seed, prompter(), folderPath());
    if (const QString failure = session.start(); !failure.isEmpty())
        QFAIL(qPrintable(session.report(0, failure)));
    for (int index = 1; index <= steps; ++index) {
        if (const QString failure = session.step(index); !failure.isEmpty())
            QFAIL(qPrintable(session.report(index, failure)));
    }
    qInfo().noquote() << "seed" << seed << "ran" << steps << "steps:" << session.tally();
}

void TestSessionModel::openWords(const Words &words)
{
    prompter().answerFile(writeLanguage(QStringLiteral("open.vkl"), words));
    FormMain->ActionOpenEdit->trigger();
    QVERIFY(prompter().messages().isEmpty());
}

void TestSessionModel::saveEdit(const QString &name, Words *words)
{
    const QString saved = filePath(name);
    prompter().answerFile(saved);
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(prompter().messages(), QStringList());
    QVERIFY(decodeFile(readFile(saved), words));
}

void TestSessionModel::openTwoWords()
{
    openWords({Fixtures::textWord("one"), Fixtures::textWord("two")});
    QCOMPARE(FormMain->StringGrid1->rowCount(), 11);
    QCOMPARE(wordNumbers(FormMain->StringGrid1), (QStringList{"1", "2"}));
}

// A grow right after a cut brings the cut words back as they were, also
// when empty rows lie among the cut rows: word 3, typed after word 2's
// empty rows, must not stay behind while those rows become new words.
void TestSessionModel::growAfterCutBringsBackWordBehindEmptyRows()
{
    openTwoWords();
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(setWordCount(3));
    QCOMPARE(headRow(grid, 3), 11);
    QVERIFY(EditGrid::showWithFocus(grid));
    EditGrid::clickCell(grid, ColString, 11);
    for (const QChar c : QStringLiteral("three"))
        QTest::keyClick(EditGrid::keyTarget(grid), char(c.unicode()));
    EditGrid::pressKey(grid, Qt::Key_Return);
    QCOMPARE(grid->cells(ColString, 11), QStringLiteral("three"));

    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));

    QCOMPARE(wordNumbers(grid), (QStringList{"1", "2", "3"}));
    QCOMPARE(FormMain->WordCount, 3);
    QCOMPARE(grid->cells(ColString, headRow(grid, 2)), QStringLiteral("two"));
    QCOMPARE(grid->cells(ColString, headRow(grid, 3)), QStringLiteral("three"));
}

// Growing on after such a cut and grow numbers every word once, and the
// table saves.
void TestSessionModel::growAfterCutNumbersEveryWordOnce()
{
    openTwoWords();
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(setWordCount(3));
    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));
    QVERIFY(setWordCount(11));

    QStringList expected;
    for (int n = 1; n <= 11; ++n)
        expected << QString::number(n);
    QCOMPARE(wordNumbers(grid), expected);
    QCOMPARE(FormMain->WordCount, 11);

    Words words;
    saveEdit(QStringLiteral("eleven.vkl"), &words);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(words.size(), 11);
}

// A cut word whose parts have an emptied part between them comes back with
// all of them: the part after the empty row stays with its word instead of
// going to a new empty word, which could not be saved.
void TestSessionModel::growAfterCutKeepsPartsBehindAnEmptiedPart()
{
    openWords({Fixtures::textWord("one"), Fixtures::word({{0, "a"}, {0, "b"}, {0, "c"}})});
    StringGrid *grid = FormMain->StringGrid1;
    QCOMPARE(grid->cells(ColString, 3), QStringLiteral("b"));
    QVERIFY(EditGrid::showWithFocus(grid));
    EditGrid::clickCell(grid, ColString, 3);
    EditGrid::pressKey(grid, Qt::Key_F2);
    EditGrid::pressKey(grid, Qt::Key_Backspace);
    EditGrid::pressKey(grid, Qt::Key_Return);
    QCOMPARE(EditGrid::rowTexts(grid, 3), QStringList(GridColumnCount, QString()));

    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));

    QCOMPARE(wordNumbers(grid), (QStringList{"1", "2", "3"}));
    Words words;
    saveEdit(QStringLiteral("three.vkl"), &words);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(words.size(), 3);
    QCOMPARE(words[1].parts.size(), 2);
    QCOMPARE(words[1].parts[0].letters, QByteArray("a"));
    QCOMPARE(words[1].parts[1].letters, QByteArray("c"));
    QVERIFY(words[2].parts.isEmpty());
}

// An empty row given a font belongs to its word like any part: a cut and a
// grow bring it back there, not as a new word whose Full of 0x00 and font
// would stop the save.
void TestSessionModel::growAfterCutKeepsARowWithAFontOnly()
{
    openTwoWords();
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(EditGrid::showWithFocus(grid));
    EditGrid::clickCell(grid, ColFont, 3);
    QTest::keyClick(EditGrid::keyTarget(grid), '3');
    EditGrid::pressKey(grid, Qt::Key_Return);
    QCOMPARE(EditGrid::rowTexts(grid, 3), (QStringList{"", "", "", "", "3", ""}));

    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));

    QCOMPARE(wordNumbers(grid), (QStringList{"1", "2", "3"}));
    QCOMPARE(headRow(grid, 3), 4);
    Words words;
    saveEdit(QStringLiteral("font.vkl"), &words);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(words.size(), 3);
    QCOMPARE(words[1].parts.size(), 1);
    QCOMPARE(words[1].parts[0].letters, QByteArray("two"));
}

QTEST_MAIN(TestSessionModel)
#include "test_session_model.moc"
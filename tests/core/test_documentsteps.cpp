// The document's steps beyond the editing operations: the row primitives
// and a word read or encoded on its own, what a save does to an open edit,
// and operations that change nothing but count as a change.
#include "GridColumns.h"
#include "LangDocument.h"
#include "LangDocumentFixture.h"
#include "LangFile.h"
#include "Progress.h"

#include <QUndoStack>
#include <QtTest>

using DocumentTest::loadThreeWords;

namespace {

using Unchanged = LangDocument::Unchanged;

QStringList column(const LangDocument &document, int column)
{
    // Starts at row 1, so row 0 of the store is never listed.
    QStringList texts;
    for (int row = 1; row < document.store().rowCount(); ++row)
        texts << document.store().cell(column, row);
    return texts;
}

} // namespace

class TestDocumentSteps : public QObject
{
    Q_OBJECT
private slots:
    void rowPrimitivesAreUndoableSteps();
    void rowPrimitivesOutsideTheTable();
    void encodeWord_data();
    void encodeWord();
    void readWordGrowsTheTable();
    void readWordRefused();
    void saveWithAnOpenEditKeepsOneStepEachSide();
    void unchangedOperationsAsSteps_data();
    void unchangedOperationsAsSteps();
    void cancelledChangeIsNoStep();
    void editWithoutAnEditEventIsNoStep();
    void stepsWithAnOpenEditLeaveItOpen_data();
    void stepsWithAnOpenEditLeaveItOpen();
};

void TestDocumentSteps::rowPrimitivesAreUndoableSteps()
{
    LangDocument document;
    loadThreeWords(document);
    // Inserting at row 3 makes a new head row with word number 2. The words after it are
    // renumbered: 2 becomes 3 and 3 becomes 4.
    QVERIFY(document.insertRow(3, true));
    QCOMPARE(column(document, ColNro), (QStringList{"1", "", "2", "3", "4"}));
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Insert Row"));
    QVERIFY(document.isModified());
    // Deleting row 1 removes "ab", and the strings from "cde" onward move up one row.
    QVERIFY(document.deleteRow(1, false));
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Delete Row"));
    QCOMPARE(column(document, ColString), (QStringList{"cde", "", "f", ""}));
    document.undo();
    document.undo();
    QCOMPARE(column(document, ColNro), (QStringList{"1", "", "2", "3"}));
    // After both undos the table is as loaded, so the document is no longer modified.
    QVERIFY(!document.isModified());
}

void TestDocumentSteps::rowPrimitivesOutsideTheTable()
{
    LangDocument document;
    loadThreeWords(document);
    // Row 0 and rows past the open row are refused, and so is deleting the open row 5. No refusal
    // leaves a step.
    QVERIFY(!document.insertRow(0, true));
    QVERIFY(!document.insertRow(6, true));
    QVERIFY(!document.deleteRow(5, true));
    QVERIFY(!document.deleteRow(0, true));
    QCOMPARE(document.undoStack()->count(), 0);
    // The row after the last is where a row can still be opened.
    QVERIFY(document.insertRow(5, false));
    // Inserting at row 5, the open row, appends a row, so rowCount grows from 5 to 6.
    QCOMPARE(document.store().rowCount(), 6);
}

void TestDocumentSteps::encodeWord_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("refusal");
    // A record starts with its letter count, then each part's length, font and letters. Here 5 = 2
    // + 3, for "ab" in font 0 and "cde" in font 1. The empty word is the single byte 0.
    QTest::newRow("two parts") << 1 << QByteArray("\x05\x02\x00" "ab\x03\x01" "cde", 10) << QString();
    QTest::newRow("one part") << 2 << QByteArray("\x01\x01\x00" "f", 4) << QString();
    QTest::newRow("the empty word") << 3 << QByteArray("\x00", 1) << QString();
    QTest::newRow("no such word") << 4 << QByteArray() << "Item nro 4 not found.";
}

void TestDocumentSteps::encodeWord()
{
    QFETCH(int, number);
    QFETCH(QByteArray, record);
    QFETCH(QString, refusal);
    LangDocument document;
    loadThreeWords(document);
    QByteArray written;
    QString why;
    // The result is true exactly when no refusal is expected. On success the reason stays empty
    // and only the record is written.
    QCOMPARE(document.encodeWord(number, &written, &why), refusal.isEmpty());
    QCOMPARE(why, refusal);
    if (refusal.isEmpty())
        QCOMPARE(written, record);
}

void TestDocumentSteps::readWordGrowsTheTable()
{
    LangDocument document;
    loadThreeWords(document);
    // Two records of two parts and one, behind three bytes of something else.
    const QByteArray file("\xAA\xBB\xCC\x03\x02\x00" "AB\x01\x03" "C\x00", 12);
    QString refusal;
    // The record runs 8 bytes from offset 3: a count of 3, then "AB" in font 0 and one letter in
    // font 3. It adds a head row numbered 7 and a part row, so the call returns 2 and the table
    // grows from 5 rows to 7.
    QCOMPARE(document.readWord(file, 3, 8, 7, 4, &refusal), 2);
    QCOMPARE(document.store().rowCount(), 7);
    QCOMPARE(column(document, ColNro).mid(4), (QStringList{"7", ""}));
    // Letters of another font than 0 show in the "\\x" form.
    QCOMPARE(column(document, ColString).mid(4), (QStringList{"AB", "\\x43"}));
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Read Word 7"));
    // The empty word takes its head row alone.
    QCOMPARE(document.readWord(file, 11, 1, 8, 6, &refusal), 1);
    QCOMPARE(document.store().cell(ColFull, 7), QStringLiteral("0x00"));
    // Both reads are separate steps; undoing them returns the table to its 5 loaded rows.
    document.undo();
    document.undo();
    QCOMPARE(document.store().rowCount(), 5);
}

void TestDocumentSteps::readWordRefused()
{
    LangDocument document;
    loadThreeWords(document);
    // F of 200: more than a word holds.
    const QByteArray file("\xC8\x02\x00" "ab", 5);
    QString refusal;
    // A count of 200 is refused for word 9 with the WordTooLong message. The call returns -1 and
    // leaves no step and no new row.
    QCOMPARE(document.readWord(file, 0, 5, 9, 4, &refusal), -1);
    QCOMPARE(refusal, LangFileReader::message(LangFileReader::Error::WordTooLong, 9));
    QCOMPARE(document.undoStack()->count(), 0);
    QCOMPARE(document.store().rowCount(), 5);
}

void TestDocumentSteps::saveWithAnOpenEditKeepsOneStepEachSide()
{
    LangDocument document;
    loadThreeWords(document);
    document.beginEdit(3, ColString);
    document.setCell(3, ColString, QStringLiteral("fg"));
    // A save while an edit is open cuts the typing there. Before the save is one step ending at
    // "fg", and after it one step for all later writes.
    document.markSaved();
    QVERIFY(!document.isModified());
    QVERIFY(document.isEditing());
    // Typing on after the save: one step, however many writes.
    for (const QString &text : {"fgh", "fghi", "fghij"})
        document.setCell(3, ColString, text);
    document.endEdit();
    QCOMPARE(document.undoStack()->count(), 2);
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Typing in word 2"));
    // The first undo comes back to "fg", the saved state, so the document is unmodified. The
    // second reaches "f", which differs from what was saved.
    document.undo();
    QCOMPARE(document.store().cell(ColString, 3), QStringLiteral("fg"));
    QVERIFY(!document.isModified());
    document.undo();
    QCOMPARE(document.store().cell(ColString, 3), QStringLiteral("f"));
    QVERIFY(document.isModified());
}

void TestDocumentSteps::unchangedOperationsAsSteps_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("step");
    // Font 9 has no cell, so changing it to 1 alters nothing.
    QTest::newRow("Change Font with no cell in that font") << "font" << "Change Font 0x09 to 0x01";
    QTest::newRow("Word Count of the same count") << "count" << "Word Count 3";
    QTest::newRow("an edit that typed and took it back") << "edit" << "Typing in word 2";
}

void TestDocumentSteps::unchangedOperationsAsSteps()
{
    QFETCH(QString, operation);
    QFETCH(QString, step);
    LangDocument document;
    loadThreeWords(document);
    // The same document runs Skip first and AsStep second. Skip must leave no step and no
    // modification. AsStep must add one named step that marks the document modified although the
    // text is unchanged. Both the font and count calls return false either way.
    for (const Unchanged unchanged : {Unchanged::Skip, Unchanged::AsStep}) {
        if (operation == "font") {
            QVERIFY(!document.changeFont(9, 1, nullptr, unchanged));
        } else if (operation == "count") {
            QVERIFY(!document.setWordCount(3, nullptr, unchanged));
        } else {
            // The edit types "x" and then "f" again, noting an edit event each time, so the text
            // ends as it began.
            document.beginEdit(3, ColString);
            document.setCell(3, ColString, QStringLiteral("x"));
            document.noteEditEvent();
            document.setCell(3, ColString, QStringLiteral("f"));
            document.noteEditEvent();
            document.endEdit(unchanged);
        }
        if (unchanged == Unchanged::Skip) {
            QCOMPARE(document.undoStack()->count(), 0);
            QVERIFY(!document.isModified());
        }
    }
    // Marked changed as a step: undo takes the mark back.
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), step);
    QVERIFY(document.isModified());
    // Undoing the unchanged step takes back the modified mark, and the strings are as loaded.
    document.undo();
    QVERIFY(!document.isModified());
    QCOMPARE(column(document, ColString), (QStringList{"ab", "cde", "f", ""}));
}

void TestDocumentSteps::cancelledChangeIsNoStep()
{
    // This Progress returns false from every report, so changeFont stops. Even with AsStep, a
    // stopped change leaves no step and the fonts untouched.
    class Stopping : public Progress
    {
    public:
        bool report(qint64, qint64) override { return false; }
    } stopping;
    LangDocument document;
    loadThreeWords(document);
    QVERIFY(!document.changeFont(0, 1, &stopping, Unchanged::AsStep));
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
    QCOMPARE(column(document, ColFont), (QStringList{"0x00", "0x01", "0x00", ""}));
}

void TestDocumentSteps::editWithoutAnEditEventIsNoStep()
{
    LangDocument document;
    loadThreeWords(document);
    // An editor opened and closed again with nothing typed.
    document.beginEdit(3, ColString);
    // Without a noted edit event, ending an unchanged edit adds no step even under AsStep.
    document.endEdit(Unchanged::AsStep);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
    // On a table changed already an edit event adds no step.
    document.setCell(1, ColString, QStringLiteral("zz"));
    document.beginEdit(3, ColString);
    document.noteEditEvent();
    document.endEdit(Unchanged::AsStep);
    // The single step is the write to row 1.
    QCOMPARE(document.undoStack()->count(), 1);
}

void TestDocumentSteps::stepsWithAnOpenEditLeaveItOpen_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("Change Font") << "font";
    QTest::newRow("Word Count, a grow") << "grow";
    QTest::newRow("Word Count, the same count") << "same";
}

void TestDocumentSteps::stepsWithAnOpenEditLeaveItOpen()
{
    QFETCH(QString, operation);
    LangDocument document;
    loadThreeWords(document);
    document.beginEdit(3, ColString);
    document.setCell(3, ColString, QStringLiteral("fg"));
    // The step runs in the middle of an open edit. The return of setWordCount is not checked,
    // since the same count changes nothing.
    if (operation == "font")
        QVERIFY(document.changeFont(1, 2, nullptr, Unchanged::AsStep));
    else
        document.setWordCount(operation == "grow" ? 5 : 3, nullptr, Unchanged::AsStep);
    QVERIFY(document.isEditing());
    // Typing on after the step: one step, however many writes.
    for (const QString &text : {"fgh", "fghi"})
        document.setCell(3, ColString, text);
    document.endEdit();
    // The three steps are the typing before, the step itself and the typing after. One undo takes
    // back only the later typing, back to "fg".
    QCOMPARE(document.undoStack()->count(), 3);
    QCOMPARE(document.undoStack()->text(0), QStringLiteral("Typing in word 2"));
    QCOMPARE(document.undoStack()->text(2), QStringLiteral("Typing in word 2"));
    document.undo();
    QCOMPARE(document.store().cell(ColString, 3), QStringLiteral("fg"));
}

QTEST_GUILESS_MAIN(TestDocumentSteps)
#include "test_documentsteps.moc"

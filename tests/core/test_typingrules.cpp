// The rules typing runs in the edit language, through the document alone:
// what each cell holds after a Word String, Word or Font is typed, and
// what Esc puts back.
#include "GridColumns.h"
#include "LangDocument.h"
#include "LangDocumentFixture.h"
#include "TypingRules.h"

#include <QUndoStack>
#include <QtTest>

using DocumentTest::loadThreeWords;

namespace {

using Editor = TypingRules::Editor;

// Joins the cells of one row, from ColFull through the last grid column, with '|', so each
// expected string below reads Full|Word|Font|Word String in column order.
QString rowText(const LangDocument &document, int row)
{
    QStringList cells;
    for (int column = ColFull; column < GridColumnCount; ++column)
        cells << document.store().cell(column, row);
    return cells.join(QLatin1Char('|'));
}

} // namespace

// Each test loads the same three words: row 1 holds "ab" with Full 0x05 and Word 0x02, row 2 holds
// "cde" with Word 0x03 and Font 0x01, and row 3 holds "f". Row 1 is the head row whose Full is the
// sum of the Words below it.
class TestTypingRules : public QObject
{
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void typingIsOneStep();
    void cutKeepsHexFormsWhole_data();
    void cutKeepsHexFormsWhole();
    void escapePutsTheRowBack();
};

// Full on row 1 adds up the letters of the head row and of its part row. For example, typing
// "abcd" into row 1 makes Word 0x04 and Full 4+3 = 0x07. Typing "c" into row 2 makes Full 2+1 =
// 0x03. Where apply answers Reopens, Word and Full keep their old counts, so the 61-letter row is
// cut to 60 while Word stays 0x02. A Word or Font that is too long keeps its first four
// characters, so "0x012" becomes "0x01".
void TestTypingRules::typing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("oldFont");
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("headRow");  // Full|Word|Font|Word String of row 1
    QTest::addColumn<QString>("typedRow"); // the same of the row typed in

    QTest::newRow("letters of the first part") << 1 << int(ColString) << "abcd" << "0x00" << int(Editor::Stays)
                                               << "0x07|0x04|0x00|abcd" << "0x07|0x04|0x00|abcd";
    QTest::newRow("a part row: Full on its head row") << 2 << int(ColString) << "c" << "0x01" << int(Editor::Stays)
                                                      << "0x03|0x02|0x00|ab" << "|0x01|0x01|c";
    QTest::newRow("a \\x form counts one letter") << 2 << int(ColString) << "\\x41z" << "0x01"
                                                  << int(Editor::Stays) << "0x04|0x02|0x00|ab"
                                                  << "|0x02|0x01|\\x41z";
    QTest::newRow("no font kept gives font 0") << 2 << int(ColString) << "xy" << "" << int(Editor::Stays)
                                               << "0x04|0x02|0x00|ab" << "|0x02|0x00|xy";
    QTest::newRow("emptied: Word and Font go") << 2 << int(ColString) << "" << "0x01" << int(Editor::Stays)
                                               << "0x02|0x02|0x00|ab" << "|||";
    QTest::newRow("61 letters are cut to 60") << 1 << int(ColString) << QString(61, 'x') << "0x00"
                                              << int(Editor::Reopens) << "0x05|0x02|0x00|" + QString(60, 'x')
                                              << "0x05|0x02|0x00|" + QString(60, 'x');
    QTest::newRow("a Font of five characters") << 1 << int(ColFont) << "0x012" << "0x00" << int(Editor::Reopens)
                                               << "0x05|0x02|0x01|ab" << "0x05|0x02|0x01|ab";
    QTest::newRow("a Font of four stands") << 1 << int(ColFont) << "0x01" << "0x00" << int(Editor::Stays)
                                           << "0x05|0x02|0x01|ab" << "0x05|0x02|0x01|ab";
    QTest::newRow("a Word of five characters") << 1 << int(ColWord) << "0x123" << "0x00" << int(Editor::Reopens)
                                               << "0x05|0x12|0x00|ab" << "0x05|0x12|0x00|ab";
}

// The typed row is compared whole, so a part row must have an empty Full and an emptied Word
// String must also empty its Word and Font.
void TestTypingRules::typing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, oldFont);
    QFETCH(int, editor);
    QFETCH(QString, headRow);
    QFETCH(QString, typedRow);

    LangDocument document;
    loadThreeWords(document);
    // beginEdit comes before any cell is written, so every change up to endEdit belongs to the one
    // edit.
    document.beginEdit(row, column);
    // The cell editor writes the text typed, then the rules follow it.
    const bool longNumber = column != ColString && value.size() > TypingRules::MaxNumberText;
    // A number longer than TypingRules::MaxNumberText never reaches the cell, so apply sees it
    // only through value and must cut it itself.
    if (!longNumber)
        document.setCell(row, column, value);
    QCOMPARE(int(TypingRules::apply(document, column, row, value, oldFont)), editor);
    document.endEdit();
    QCOMPARE(rowText(document, 1), headRow);
    QCOMPARE(rowText(document, row), typedRow);
    // Word 2 is left alone.
    QCOMPARE(rowText(document, 3), QStringLiteral("0x01|0x01|0x00|f"));
}

// Three keystrokes inside one beginEdit and endEdit leave a single undo step named for word 1,
// which is row 2. Undoing it brings back both the typed row and the head row's counts.
void TestTypingRules::typingIsOneStep()
{
    LangDocument document;
    loadThreeWords(document);
    document.beginEdit(2, ColString);
    for (const QString &text : {"c", "cX", "cXY"}) {
        document.setCell(2, ColString, text);
        TypingRules::apply(document, ColString, 2, text, QStringLiteral("0x01"));
    }
    document.endEdit();
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Typing in word 1"));
    // After "cXY" the head row's Full is 2+3 = 0x05, the same as before the edit, but the step is
    // still kept because the texts differ.
    QCOMPARE(rowText(document, 1), QStringLiteral("0x05|0x02|0x00|ab"));
    document.undo();
    QCOMPARE(rowText(document, 2), QStringLiteral("|0x03|0x01|cde"));
    // After the undo the document is back to the state it was loaded in, so it no longer counts as
    // modified.
    QVERIFY(!document.isModified());
}

// cutWordString cuts to 60 characters and never splits a \x form.
void TestTypingRules::cutKeepsHexFormsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cut");
    QTest::newRow("plain letters") << QString(70, 'a') << QString(60, 'a');
    // A "\x41" starting at 58 would be split at 60: it goes whole.
    QTest::newRow("a form across the cut") << QString(58, 'a') + "\\x41bc" << QString(58, 'a');
    // The cut counts characters: a form that ends at the 60th stays.
    QTest::newRow("a form ending at the cut") << QString(56, 'a') + "\\x41bcdef" << QString(56, 'a') + "\\x41";
}

void TestTypingRules::cutKeepsHexFormsWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, cut);
    QCOMPARE(TypingRules::cutWordString(text), cut);
}

// restore takes the column, the row and the row's old Word, Font and Word String, in that order,
// as the first call shows against row 2's loaded "|0x03|0x01|cde".
void TestTypingRules::escapePutsTheRowBack()
{
    LangDocument document;
    loadThreeWords(document);
    document.beginEdit(2, ColString);
    document.setCell(2, ColString, QStringLiteral("zzzzzz"));
    TypingRules::apply(document, ColString, 2, QStringLiteral("zzzzzz"), QStringLiteral("0x01"));
    // Typing "zzzzzz" makes the head row's Full 2+6 = 0x08 before Esc.
    QCOMPARE(rowText(document, 1), QStringLiteral("0x08|0x02|0x00|ab"));
    TypingRules::restore(document, ColString, 2, QStringLiteral("0x03"), QStringLiteral("0x01"),
                         QStringLiteral("cde"));
    document.endEdit();
    QCOMPARE(rowText(document, 1), QStringLiteral("0x05|0x02|0x00|ab"));
    QCOMPARE(rowText(document, 2), QStringLiteral("|0x03|0x01|cde"));
    // Nothing is left to undo: the texts ended as they began.
    QVERIFY(!document.isModified());

    // In the Font column only the Font goes back.
    document.beginEdit(1, ColFont);
    document.setCell(1, ColFont, QStringLiteral("0x07"));
    document.setCell(1, ColString, QStringLiteral("ab"));
    // Only the Font goes back, to 0x00, here; the "0x09" and "q" given for Word and Word String
    // are not used, and row 1 stays "ab" with Word 0x02.
    TypingRules::restore(document, ColFont, 1, QStringLiteral("0x09"), QStringLiteral("0x00"), QStringLiteral("q"));
    document.endEdit();
    QCOMPARE(rowText(document, 1), QStringLiteral("0x05|0x02|0x00|ab"));
}

QTEST_GUILESS_MAIN(TestTypingRules)
#include "test_typingrules.moc"

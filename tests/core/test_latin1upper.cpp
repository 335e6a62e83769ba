// Upper-casing by the Latin-1 code page's rules, as the search compares.
#include "CellText.h"

#include <QtTest>

class TestLatin1Upper : public QObject
{
    Q_OBJECT
private slots:
    void everyLatin1Character();
    void texts_data();
    void texts();
};

void TestLatin1Upper::everyLatin1Character()
{
    for (char16_t c = 0; c <= 0xFF; ++c) {
        char16_t expected = c;
        // Only ASCII a to z and 0xE0 to 0xFE, bar 0xF7, move down by 0x20; so 0xE9 becomes 0xC9
        // while 0xDF, 0xF7 and 0xFF map to themselves.
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            expected = char16_t(c - 0x20);
        // Cast to int so a mismatch is reported as two numbers.
        QCOMPARE(int(CellText::latin1Upper(c)), int(expected));
    }
    // Beyond Latin-1 nothing changes, not even letters with a capital.
    for (char16_t c : {char16_t(0x0101), char16_t(0x03B1), char16_t(0x0430), char16_t(0xFF41)})
        QCOMPARE(int(CellText::latin1Upper(c)), int(c));
}

void TestLatin1Upper::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("ascii") << "Word String 12!" << "WORD STRING 12!";
    // Escape text gets no special treatment: its letters rise like any others.
    QTest::newRow("escapes") << "\\x4f|ab" << "\\X4F|AB";
    // ß, ÿ and µ have no capital inside Latin-1, and ÷ is no letter, so all four are kept.
    QTest::newRow("latin-1 letters") << QString::fromUtf8("àéîõüþ÷ÿßµ")
                                     << QString::fromUtf8("ÀÉÎÕÜÞ÷ÿßµ");
}

void TestLatin1Upper::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(CellText::latin1Upper(text), upper);
}

QTEST_GUILESS_MAIN(TestLatin1Upper)
#include "test_latin1upper.moc"

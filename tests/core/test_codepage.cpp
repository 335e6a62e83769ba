/*
 * Holds the CodePage tables to CellText and WordRows: each offered code page's bytes must survive
 * lettersToText then textToLetters, names and aliases must resolve to the listed names, shown text
 * and saved records must follow the chosen page, and upper case must map only to characters the
 * page holds. The LetterBytes helpers bytes and page are used to write byte lists and pick pages
 * by name. Calls made without a code page are compared with calls given one, so a page changes
 * what the same bytes look like.
 */
#include "CellText.h"
#include "CodePage.h"
#include "LetterBytes.h"
#include "WordRows.h"

#include <QtTest>

using LetterBytes::bytes;
using LetterBytes::page;

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips_data();
    void everyByteRoundTrips();
    void namesAndAliases_data();
    void namesAndAliases();
    void lettersOfASecondCodePage();
    void bytesWithoutACharacterShowTheirCode_data();
    void bytesWithoutACharacterShowTheirCode();
    void saverRefusesACharacterTheCodePageLacks();
    void upperCaseByTheCodePagesLetters_data();
    void upperCaseByTheCodePagesLetters();
    void latin1UpperIsTheOldRule();
};

// Every byte of every offered code page, alone and beside the bytes that
// make "\x" and "|", shows as a text that encodes back to the same bytes.
void TestCodePage::everyByteRoundTrips_data()
{
    QTest::addColumn<QString>("name");
    // Rows are named after each offered page; the test looks the page up again by that name and
    // checks that the same name comes back.
    for (const CodePage *codePage : CodePage::offered())
        QTest::newRow(qPrintable(codePage->name())) << codePage->name();
}

void TestCodePage::everyByteRoundTrips()
{
    QFETCH(QString, name);
    const CodePage &codePage = *CodePage::byName(name);
    QCOMPARE(codePage.name(), name);
    for (int b = 0; b < 256; ++b) {
        // Each byte is tried alone, before an x (78), after a backslash (5C), doubled ahead of
        // "\x", and between A and the bytes 7C FF.
        const QList<QByteArray> cases = {
            bytes({b}), bytes({b, 0x78}), bytes({0x5C, b}), bytes({b, b, 0x5C, 0x78}),
            bytes({0x41, b, 0x7C, 0xFF}),
        };
        for (const QByteArray &letters : cases) {
            // Font 0 shows characters; 1 and 0x80 are non-zero and show codes.
            for (quint8 font : {quint8(0), quint8(1), quint8(0x80)}) {
                const QString text = CellText::lettersToText(letters, font, codePage);
                QByteArray back;
                QCOMPARE(CellText::textToLetters(text, &back, codePage), CellText::EncodeError::None);
                QVERIFY2(back == letters,
                         qPrintable(QStringLiteral("byte %1 font %2: %3 -> %4 -> %5")
                                        .arg(b, 2, 16, QLatin1Char('0'))
                                        .arg(font)
                                        .arg(QString::fromLatin1(letters.toHex()), text,
                                             QString::fromLatin1(back.toHex()))));
            }
        }
        // A byte alone in font 0 is "|", its code, or one character that
        // the code page reads back as that very byte.
        const QString alone = CellText::lettersToText(bytes({b}), 0, codePage);
        if (b == 0xFF) {
            QCOMPARE(alone, QStringLiteral("|"));
        } else if (alone.size() == 4) {
            // toUpper turns "\x1f" into "\X1F", so the replace puts the lower-case x back: byte 1F
            // expects "\x1F".
            QCOMPARE(alone, QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0')).toUpper().replace("\\X", "\\x"));
            QVERIFY(!CellText::showsAsCharacter(quint8(b), codePage));
        } else {
            // Otherwise the byte is one character that toByte maps back to it, neither a control
            // character nor "|".
            QCOMPARE(alone.size(), 1);
            QCOMPARE(codePage.toByte(alone.at(0).unicode()), b);
            QVERIFY(alone.at(0).unicode() >= 0x20 && alone.at(0) != QLatin1Char('|'));
        }
    }
}

void TestCodePage::namesAndAliases_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");
    // Lookup ignores case, accepts cp aliases and a missing dash; unlisted, empty, non-ASCII and
    // multi-byte names give null.
    QTest::newRow("menu name") << "Windows-1251" << "Windows-1251";
    QTest::newRow("lower case") << "windows-1251" << "Windows-1251";
    QTest::newRow("cp alias") << "cp1251" << "Windows-1251";
    QTest::newRow("no dash") << "WINDOWS1251" << "Windows-1251";
    QTest::newRow("latin1") << "latin1" << "Latin-1";
    QTest::newRow("ISO name") << "ISO-8859-1" << "Latin-1";
    QTest::newRow("koi8-r") << "koi8-r" << "KOI8-R";
    QTest::newRow("cp866") << "cp866" << "IBM866";
    QTest::newRow("unknown") << "klingon" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("not ASCII") << "Виндоус-1251" << "";
    QTest::newRow("multi-byte") << "UTF-8" << "";
}

void TestCodePage::namesAndAliases()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    const CodePage *codePage = CodePage::byName(asked);
    QCOMPARE(codePage ? codePage->name() : QString(), found);
    // Checked on every row: Latin-1 is the first offered page, and names() has one entry per
    // offered page.
    QCOMPARE(&CodePage::latin1(), CodePage::offered().first());
    QVERIFY(CodePage::latin1().isLatin1());
    QCOMPARE(CodePage::names().size(), CodePage::offered().size());
}

void TestCodePage::lettersOfASecondCodePage()
{
    const CodePage &cp1251 = page("Windows-1251");
    const QByteArray privet = bytes({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2});
    // The same six bytes show as different characters in Windows-1251 and with no page given; in
    // font 2 they are codes either way.
    QCOMPARE(CellText::lettersToText(privet, 0, cp1251), QStringLiteral("Привет"));
    QCOMPARE(CellText::lettersToText(privet, 0), QStringLiteral("Ïðèâåò"));
    QCOMPARE(CellText::lettersToText(privet, 2, cp1251), QStringLiteral("\\xCF\\xF0\\xE8\\xE2\\xE5\\xF2"));
    QByteArray back;
    // With the page, "|" and "\x01" after the letters still encode to FF and 01; without it the
    // Cyrillic letters have no single byte.
    QCOMPARE(CellText::textToLetters(QStringLiteral("Привет|\\x01"), &back, cp1251), CellText::EncodeError::None);
    QCOMPARE(back, privet + bytes({0xFF, 0x01}));
    QCOMPARE(CellText::textToLetters(QStringLiteral("Привет"), &back), CellText::EncodeError::NoSingleByte);

    // The rows of a word follow the code page, and go back to the same record.
    LangWord word;
    // A word with full 6 and one part; its rows hold the page's characters, and toRecord writes 6,
    // 6, 0 ahead of the six letters.
    word.full = 6;
    word.parts.append(LangPart{ 6, 0, privet });
    const QVector<CellStore::Row> rows = WordRows::toRows(1, word, cp1251);
    QCOMPARE(rows.first()[ColString], QStringLiteral("Привет"));
    QByteArray record;
    QCOMPARE(WordRows::toRecord(rows, &record, cp1251), WordRows::EncodeError::None);
    QCOMPARE(record, bytes({6, 6, 0}) + privet);
}

void TestCodePage::bytesWithoutACharacterShowTheirCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("byte");
    QTest::newRow("Windows-1253 D2") << "Windows-1253" << 0xD2;
    QTest::newRow("Windows-1255 D9") << "Windows-1255" << 0xD9;
    QTest::newRow("Windows-1257 A1") << "Windows-1257" << 0xA1;
    QTest::newRow("ISO-8859-7 AE") << "ISO-8859-7" << 0xAE;
}

void TestCodePage::bytesWithoutACharacterShowTheirCode()
{
    QFETCH(QString, name);
    QFETCH(int, byte);
    const CodePage &codePage = *CodePage::byName(name);
    // NoChar means the page has no character for the byte, so it does not round-trip and shows as
    // its code between the letters, e.g. D2 in Windows-1253 gives "A\xD2B".
    QCOMPARE(codePage.toChar(quint8(byte)), CodePage::NoChar);
    QVERIFY(!codePage.roundTrips(quint8(byte)));
    const QString text = CellText::lettersToText(bytes({0x41, byte, 0x42}), 0, codePage);
    QCOMPARE(text, QStringLiteral("A\\x%1B").arg(byte, 2, 16).toUpper().replace("\\X", "\\x"));
}

void TestCodePage::saverRefusesACharacterTheCodePageLacks()
{
    CellStore::Row head;
    head[ColNro] = QStringLiteral("1");
    head[ColFull] = QStringLiteral("0x03");
    head[ColWord] = QStringLiteral("0x03");
    head[ColFont] = QStringLiteral("0x00");
    // Windows-1251 lacks these letters, so toRecord refuses the row with NoSingleByte;
    // Windows-1252 holds them, and the record is 3, 3, 0 then C9 74 E9.
    head[ColString] = QStringLiteral("Été");
    QByteArray record;
    QCOMPARE(WordRows::toRecord({ head }, &record, page("Windows-1251")),
             WordRows::EncodeError::NoSingleByte);
    // The message names the word by the number it is given.
    QCOMPARE(WordRows::message(WordRows::EncodeError::NoSingleByte, 1),
             QStringLiteral("Error word nro 1 has a letter without a single-byte code."));
    QCOMPARE(WordRows::toRecord({ head }, &record, page("Windows-1252")), WordRows::EncodeError::None);
    QCOMPARE(record, bytes({3, 3, 0, 0xC9, 0x74, 0xE9}));
}

void TestCodePage::upperCaseByTheCodePagesLetters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    // upper changes a letter only when the page holds both cases: é stays in 1251, ÿ stays in
    // Latin-1 but becomes Ÿ in 1252, and Cyrillic stays in Latin-1.
    QTest::newRow("Cyrillic in 1251") << "Windows-1251" << "привет, ёж" << "ПРИВЕТ, ЁЖ";
    QTest::newRow("Latin letters 1251 lacks") << "Windows-1251" << "éa" << "éA";
    QTest::newRow("Cyrillic in Latin-1") << "Latin-1" << "привет" << "привет";
    QTest::newRow("ÿ in Latin-1") << "Latin-1" << "ÿé" << "ÿÉ";
    QTest::newRow("ÿ in 1252") << "Windows-1252" << "ÿšœ" << "ŸŠŒ";
    QTest::newRow("Greek in 1253") << "Windows-1253" << "αβγ" << "ΑΒΓ";
    // The code text is upper-cased too, so "\xa1" becomes "\XA1".
    QTest::newRow("KOI8-R") << "KOI8-R" << "мир\\xa1" << "МИР\\XA1";
}

void TestCodePage::upperCaseByTheCodePagesLetters()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(CodePage::byName(name)->upper(text), upper);
}

// Latin-1's upper case is the rule search always had, for every character.
void TestCodePage::latin1UpperIsTheOldRule()
{
    const CodePage &latin1 = CodePage::latin1();
    // Every 16-bit unit from 0 to FFFF is checked.
    for (int c = 0; c < 0x10000; ++c) {
        const char16_t ch = char16_t(c);
        const char16_t unicodeUpper = QChar::toUpper(ch);
        // The expected result is QChar's upper case when the character and its upper case both lie
        // at or below FF, else the character itself: ÿ at FF has its upper case above FF and
        // stays.
        const char16_t expected = c <= 0xFF && unicodeUpper != ch && unicodeUpper <= 0xFF ? unicodeUpper : ch;
        QCOMPARE(int(latin1.upper(ch)), int(expected));
    }
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_codepage.moc"

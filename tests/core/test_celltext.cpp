/*
 * Drives the CellText helpers through Qt Test data tables: reading numbers from cell texts,
 * writing the hex, Item and decimal forms, judging whether a Nro and Item pair is the plain form,
 * counting the letters of a part's text, and turning letter bytes into shown text and back. Each
 * _data slot fills rows that QFETCH reads in its partner slot, and appendLettersKeepsWhatWasThere
 * reuses the textToLetters table so both functions meet the same bytes and errors. The round-trip
 * slots send lettersToText output back through textToLetters and partLength via the local
 * roundTrips helper, for every single byte in every font, every byte pair in two fonts and a
 * fixed-seed run of longer strings.
 */
#include "CellText.h"

#include <QRandomGenerator>
#include <QtTest>

#include <limits>

using CellText::EncodeError;

namespace CellText {
// Readable failure output for QCOMPARE.
char *toString(EncodeError e)
{
    // Qt Test finds this overload by argument-dependent lookup because it sits in EncodeError's
    // namespace, and deletes the qstrdup copy after printing it.
    switch (e) {
    case EncodeError::None: return qstrdup("None");
    case EncodeError::BadHex: return qstrdup("BadHex");
    case EncodeError::NoSingleByte: return qstrdup("NoSingleByte");
    }
    // Reached only for a value outside the three listed enumerators.
    return qstrdup("?");
}
} // namespace CellText

// Needed so EncodeError can be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(CellText::EncodeError)

class TestCellText : public QObject
{
    Q_OBJECT

private slots:
    void readNumber_data();
    void readNumber();
    void numberOr();

    void hexForm_data();
    void hexForm();
    void itemForm_data();
    void itemForm();
    void decimalForm_data();
    void decimalForm();
    void isPlainNumber_data();
    void isPlainNumber();

    void partLength_data();
    void partLength();

    void lettersToText_data();
    void lettersToText();
    void textToLetters_data();
    void textToLetters();
    void textToLettersClearsOutput();
    void appendLettersKeepsWhatWasThere_data();
    void appendLettersKeepsWhatWasThere();

    void roundTripEveryByteEveryFont();
    void roundTripEveryPair();
    void roundTripRandom();
};

void TestCellText::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint32>("value");

    const qint32 intMin = std::numeric_limits<qint32>::min();
    const qint32 intMax = std::numeric_limits<qint32>::max();

    // Accepted forms.
    QTest::newRow("0x08") << "0x08" << true << 8;
    // The "$" prefix is a second hex form: 0x1A is 26.
    QTest::newRow("$1A") << "$1A" << true << 26;
    QTest::newRow("decimal 12") << "12" << true << 12;
    // Leading spaces are skipped, though trailing spaces and tabs are refused below.
    QTest::newRow("leading blanks") << "  12" << true << 12;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("plus") << "+5" << true << 5;
    // A bare "x" prefix in either case also means hex.
    QTest::newRow("x1f") << "x1f" << true << 31;
    QTest::newRow("X1F") << "X1F" << true << 31;
    QTest::newRow("0X1f") << "0X1f" << true << 31;
    QTest::newRow("blanks before hex") << "  0x1A" << true << 26;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("nine digits") << "999999999" << true << 999999999;
    QTest::newRow("max int") << "2147483647" << true << intMax;
    QTest::newRow("min int") << "-2147483648" << true << intMin;
    // Hex digits are judged by value, not count: nine digits reading as 1 still fit.
    QTest::newRow("zero-padded hex") << "0x000000001" << true << 1;
    QTest::newRow("hex 7FFFFFFF") << "0x7FFFFFFF" << true << intMax;
    // Hex takes the full 32 bits and wraps into the signed range.
    QTest::newRow("hex 80000000 wraps") << "0x80000000" << true << intMin;
    // FFFFFFFF has all 32 bits set, which reads as -1 once signed.
    QTest::newRow("$FFFFFFFF wraps") << "$FFFFFFFF" << true << -1;

    // Refused forms.
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank") << " " << false << 0;
    // Signs go only with decimal: any hex prefix after a sign is refused.
    QTest::newRow("signed hex") << "-0x08" << false << 0;
    QTest::newRow("plus hex") << "+0x08" << false << 0;
    QTest::newRow("signed $") << "-$1A" << false << 0;
    QTest::newRow("trailing blank") << "0x08 " << false << 0;
    QTest::newRow("decimal trailing blank") << "5 " << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("blank after prefix") << "0x 4" << false << 0;
    QTest::newRow("tab is no blank") << "\t5" << false << 0;
    // One past the largest int: decimal is refused here rather than wrapped, unlike hex.
    QTest::newRow("decimal overflow") << "2147483648" << false << 0;
    QTest::newRow("negative overflow") << "-2147483649" << false << 0;
    QTest::newRow("huge decimal") << "99999999999" << false << 0;
    // 0x100000000 needs 33 bits, one more than hex may take.
    QTest::newRow("hex overflow") << "0x100000000" << false << 0;
    QTest::newRow("$ overflow") << "$1FFFFFFFF" << false << 0;
    QTest::newRow("prefix only 0x") << "0x" << false << 0;
    QTest::newRow("prefix only $") << "$" << false << 0;
    QTest::newRow("prefix only x") << "x" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("double sign") << "--5" << false << 0;
    QTest::newRow("bad hex digit") << "0x1G" << false << 0;
    QTest::newRow("letters after digits") << "12a" << false << 0;
    // Without a prefix only decimal digits are read.
    QTest::newRow("hex digits without prefix") << "1A" << false << 0;
    QTest::newRow("letters") << "New Part" << false << 0;
    QTest::newRow("header Nro") << "Nro" << false << 0;
    // Only ASCII 0 to 9 count as digits; other scripts' digits are refused.
    QTest::newRow("non-ASCII digit") << QString(QChar(0x0661)) << false << 0;
    QTest::newRow("full-width digit") << QString(QChar(0xFF11)) << false << 0;
}

void TestCellText::readNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(qint32, value);

    // 12345 is a sentinel no row expects, so a refused read that wrote anything shows up.
    qint32 got = 12345;
    QCOMPARE(CellText::readNumber(text, &got), reads);
    if (reads)
        QCOMPARE(got, value);
    else
        QCOMPARE(got, 12345);  // untouched on failure
}

void TestCellText::numberOr()
{
    // numberOr returns the value of any accepted form and the fallback for anything refused.
    QCOMPARE(CellText::numberOr(QStringLiteral("0x1A"), -7), 26);
    QCOMPARE(CellText::numberOr(QStringLiteral("26"), -7), 26);
    QCOMPARE(CellText::numberOr(QStringLiteral("$1A"), -7), 26);
    QCOMPARE(CellText::numberOr(QStringLiteral("zz"), -7), -7);
    // Empty text always gives the fallback, whatever it is.
    QCOMPARE(CellText::numberOr(QString(), 0), 0);
    QCOMPARE(CellText::numberOr(QString(), 99), 99);
}

void TestCellText::hexForm_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");
    // Hex forms have at least two upper-case digits after "0x"; values above FF grow to three or
    // more digits with no extra padding.
    QTest::newRow("0") << 0u << "0x00";
    QTest::newRow("8") << 8u << "0x08";
    QTest::newRow("10") << 10u << "0x0A";
    QTest::newRow("255") << 255u << "0xFF";
    QTest::newRow("256") << 256u << "0x100";
    QTest::newRow("300") << 300u << "0x12C";
    QTest::newRow("max") << 0xFFFFFFFFu << "0xFFFFFFFF";
}

void TestCellText::hexForm()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(CellText::hexForm(value), text);
    // Byte values are the forms of every Full, Word and Font cell: the grid
    // rows share one text per value rather than holding a copy each.
    if (value <= 0xFF)
        QVERIFY(CellText::hexForm(value).isSharedWith(CellText::hexForm(value)));
}

void TestCellText::itemForm_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("text");
    // Item forms are upper-case hex with no prefix, padded to four digits; the row names give the
    // word number, one above the value, e.g. word 11 has value 10 and form "000A".
    QTest::newRow("word 1") << 0 << "0000";
    QTest::newRow("word 11") << 10 << "000A";
    QTest::newRow("word 17") << 16 << "0010";
    QTest::newRow("FFFF") << 0xFFFF << "FFFF";
    QTest::newRow("five digits") << 0x10000 << "10000";
    // Negatives show as their 32-bit pattern, eight digits.
    QTest::newRow("negative") << -1 << "FFFFFFFF";
    QTest::newRow("min int") << std::numeric_limits<qint32>::min() << "80000000";
}

void TestCellText::itemForm()
{
    QFETCH(qint32, value);
    QFETCH(QString, text);
    QCOMPARE(CellText::itemForm(value), text);
    // MaxNumberForm sizes a buffer for the longest form; writeItemForm returns how many units it
    // wrote, and a view over that many must equal itemForm's text.
    char16_t written[CellText::MaxNumberForm];
    QCOMPARE(QStringView(written, CellText::writeItemForm(value, written)), text);
}

void TestCellText::decimalForm_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "1";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("1234") << 1234 << "1234";
    QTest::newRow("9") << 9 << "9";
    QTest::newRow("10") << 10 << "10";
    QTest::newRow("max") << std::numeric_limits<qint32>::max() << "2147483647";
    QTest::newRow("-5") << -5 << "-5";
    QTest::newRow("min") << std::numeric_limits<qint32>::min() << "-2147483648";
}

void TestCellText::decimalForm()
{
    QFETCH(qint32, value);
    QFETCH(QString, text);
    QCOMPARE(CellText::decimalForm(value), text);
    // The decimal writer is held to the same buffer rule.
    char16_t written[CellText::MaxNumberForm];
    QCOMPARE(QStringView(written, CellText::writeDecimalForm(value, written)), text);
    // Every decimal form, the minimum included, reads back through readNumber to the same value.
    qint32 back = 0;
    QVERIFY(CellText::readNumber(text, &back));
    QCOMPARE(back, value);
}

void TestCellText::isPlainNumber_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<qint32>("number");

    const qint32 intMin = std::numeric_limits<qint32>::min();
    const qint32 intMax = std::numeric_limits<qint32>::max();
    // A pair is plain when nro is exactly decimalForm(n) and item exactly itemForm(n - 1), the
    // subtraction done unsigned: for n = 0 it wraps to FFFFFFFF, and for the minimum int
    // 0x80000000 - 1 gives 7FFFFFFF.
    QTest::newRow("first word") << "1" << "0000" << true << 1;
    QTest::newRow("five digits of Item") << "65537" << "10000" << true << 65537;
    QTest::newRow("zero") << "0" << "FFFFFFFF" << true << 0;
    QTest::newRow("negative") << "-1" << "FFFFFFFE" << true << -1;
    QTest::newRow("max int") << "2147483647" << "7FFFFFFE" << true << intMax;
    QTest::newRow("min int wraps the Item") << "-2147483648" << "7FFFFFFF" << true << intMin;
    // Texts that read as the number but are not the ones renumbering writes.
    QTest::newRow("leading zero") << "05" << "0004" << false << 0;
    QTest::newRow("leading blank") << " 5" << "0004" << false << 0;
    QTest::newRow("plus sign") << "+5" << "0004" << false << 0;
    QTest::newRow("minus zero") << "-0" << "FFFFFFFF" << false << 0;
    QTest::newRow("hex Nro") << "0x05" << "0004" << false << 0;
    QTest::newRow("short Item") << "5" << "4" << false << 0;
    QTest::newRow("Item one off") << "5" << "0005" << false << 0;
    QTest::newRow("lower-case Item") << "11" << "000a" << false << 0;
    QTest::newRow("Item with a blank") << "5" << "0004 " << false << 0;
    QTest::newRow("Item padded to five") << "5" << "00004" << false << 0;
    QTest::newRow("no Item") << "5" << "" << false << 0;
    QTest::newRow("no Nro") << "" << "FFFFFFFF" << false << 0;
    QTest::newRow("header") << "Nro" << "Item" << false << 0;
}

void TestCellText::isPlainNumber()
{
    QFETCH(QString, nro);
    QFETCH(QString, item);
    QFETCH(bool, plain);
    QFETCH(qint32, number);

    // Sentinel again: the number is left as it was whenever the pair is not plain.
    qint32 got = 12345;
    QCOMPARE(CellText::isPlainNumber(nro, item, &got), plain);
    QCOMPARE(got, plain ? number : 12345);
    if (plain) {
        QCOMPARE(CellText::decimalForm(number), nro);
        // n - 1 is taken the same unsigned way, so the wrapping rows compare too.
        QCOMPARE(CellText::itemForm(qint32(quint32(number) - 1u)), item);
    }
}

void TestCellText::partLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    // partLength counts letters: each "\x" with two hex digits is one letter, and every other
    // character is one.
    QTest::newRow("Menu") << "Menu" << 4;
    QTest::newRow("Next") << "Next" << 4;
    QTest::newRow("two codes") << "\\x41\\x42" << 2;
    QTest::newRow("A|B") << "A|B" << 3;
    // Two "\x" with no digits would come out below zero; the count stops at 0.
    QTest::newRow("bare codes clamp to 0") << "\\x\\x" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("lone x") << "x" << 1;
    // Only lower-case x starts a code.
    QTest::newRow("upper X is plain") << "\\X41" << 4;
    // In the text "\\x41" the first backslash is a letter of its own and the second starts the
    // code, giving 2.
    QTest::newRow("backslash before code") << "\\\\x41" << 2;
    QTest::newRow("short code") << "\\x4" << 0;
    QTest::newRow("code then text") << "\\xA1bc" << 3;
}

void TestCellText::partLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QCOMPARE(CellText::partLength(text), length);
}

void TestCellText::lettersToText_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<int>("font");
    QTest::addColumn<QString>("text");

    // In font 0 printable ASCII shows as itself; in any other font every byte shows as "\x" with
    // two upper-case digits.
    QTest::newRow("plain font 0") << QByteArray("Go") << 0 << "Go";
    QTest::newRow("font 1 codes") << QByteArray::fromHex("A1B2") << 1 << "\\xA1\\xB2";
    // Byte 7C, the "|" character, shows as a code in every font, so a "|" in a text stands only
    // for byte FF.
    QTest::newRow("7C font 0") << QByteArray::fromHex("7C") << 0 << "\\x7C";
    QTest::newRow("7C font 1") << QByteArray::fromHex("7C") << 1 << "\\x7C";
    QTest::newRow("FF font 0") << QByteArray::fromHex("FF") << 0 << "|";
    QTest::newRow("FF font 1") << QByteArray::fromHex("FF") << 1 << "|";
    // Fonts 0x80 and FF are non-zero, so they also show codes, FF excepted.
    QTest::newRow("FF font 80") << QByteArray::fromHex("FF") << 0x80 << "|";
    QTest::newRow("font 80 is non-zero") << QByteArray("A") << 0x80 << "\\x41";
    QTest::newRow("font FF is non-zero") << QByteArray::fromHex("41FF42") << 0xFF
                                         << "\\x41|\\x42";
    QTest::newRow("low codes two digits") << QByteArray::fromHex("000A") << 2 << "\\x00\\x0A";
    // In font 0, bytes below 20 and byte 7F show as codes, 20 is a blank, and 80 to FE show as the
    // character of the same value.
    QTest::newRow("00 font 0") << QByteArray::fromHex("00") << 0 << "\\x00";
    QTest::newRow("1F font 0") << QByteArray::fromHex("1F") << 0 << "\\x1F";
    QTest::newRow("blank font 0") << QByteArray::fromHex("20") << 0 << " ";
    QTest::newRow("7F font 0") << QByteArray::fromHex("7F") << 0 << "\\x7F";
    QTest::newRow("80 font 0") << QByteArray::fromHex("80") << 0 << QString(QChar(0x80));
    QTest::newRow("FE font 0") << QByteArray::fromHex("FE") << 0 << QString(QChar(0xFE));
    // A backslash before an x becomes "\x5C" so the text cannot read as a code; the x and digits
    // after it stay plain.
    QTest::newRow("backslash x") << QByteArray("\\x41") << 0 << "\\x5Cx41";
    // Before anything other than x, a backslash stays itself.
    QTest::newRow("backslash X") << QByteArray("\\X") << 0 << "\\X";
    QTest::newRow("backslash alone") << QByteArray("\\") << 0 << "\\";
    // Of the bytes backslash, backslash, x, only the second backslash precedes the x, so only it
    // becomes "\x5C".
    QTest::newRow("two backslashes x") << QByteArray("\\\\x") << 0 << "\\\\x5Cx";
    QTest::newRow("x alone") << QByteArray("x") << 0 << "x";
    QTest::newRow("empty") << QByteArray() << 0 << "";
    QTest::newRow("empty font 3") << QByteArray() << 3 << "";
}

void TestCellText::lettersToText()
{
    QFETCH(QByteArray, letters);
    QFETCH(int, font);
    QFETCH(QString, text);
    const QString shown = CellText::lettersToText(letters, quint8(font));
    QCOMPARE(shown, text);
    // A grid keeps the text for as long as the part is shown: no spare room.
    QCOMPARE(shown.capacity(), shown.size());
}

void TestCellText::textToLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<EncodeError>("error");
    QTest::addColumn<QByteArray>("bytes");

    const auto none = EncodeError::None;
    const auto bad = EncodeError::BadHex;
    const auto wide = EncodeError::NoSingleByte;

    // "|" encodes to FF between A and B.
    QTest::newRow("A|B") << "A|B" << none << QByteArray::fromHex("41FF42");
    // Code digits may be in either case.
    QTest::newRow("lower hex") << "\\xa1" << none << QByteArray::fromHex("A1");
    QTest::newRow("upper hex") << "\\xA1" << none << QByteArray::fromHex("A1");
    QTest::newRow("upper X is plain") << "\\X41" << none << QByteArray::fromHex("5C583431");
    QTest::newRow("code FF") << "\\xFF" << none << QByteArray::fromHex("FF");
    QTest::newRow("code 0A") << "\\x0A" << none << QByteArray::fromHex("0A");
    // A code takes two digits at most; an x after them is a plain letter.
    QTest::newRow("code then x") << "\\x41x" << none << QByteArray::fromHex("4178");
    QTest::newRow("backslash then code") << "\\\\x41" << none << QByteArray::fromHex("5C41");
    QTest::newRow("plain x") << "x41" << none << QByteArray::fromHex("783431");
    // A code with a single digit is accepted when the text ends after it.
    QTest::newRow("single digit at end") << "\\x4" << none << QByteArray::fromHex("04");
    QTest::newRow("single digit after text") << "A\\x4" << none << QByteArray::fromHex("4104");
    // Characters up to U+00FF encode to the byte of the same value.
    QTest::newRow("latin-1") << QString(QChar(0xFE)) + QChar(0x80) << none
                             << QByteArray::fromHex("FE80");
    QTest::newRow("empty") << "" << none << QByteArray();

    // On an error the output keeps the bytes encoded before the fault, e.g. "AB\x" leaves AB.
    QTest::newRow("bad digit") << "\\xG1" << bad << QByteArray();
    QTest::newRow("ends after x") << "AB\\x" << bad << QByteArray("AB");
    QTest::newRow("blank digit") << "\\x 4" << bad << QByteArray();
    QTest::newRow("signed digit") << "\\x+4" << bad << QByteArray();
    QTest::newRow("minus digit") << "\\x-1" << bad << QByteArray();
    // A single digit followed by anything, even a blank, is refused.
    QTest::newRow("trailing blank digit") << "\\x4 " << bad << QByteArray();
    QTest::newRow("second prefix") << "\\xx1" << bad << QByteArray();
    QTest::newRow("dollar") << "\\x$1" << bad << QByteArray();
    QTest::newRow("code in code") << "\\x\\x41" << bad << QByteArray();
    QTest::newRow("single bad digit at end") << "A\\xZ" << bad << QByteArray("A");

    // A character above U+00FF has no single byte; the bytes before it are kept here too.
    QTest::newRow("U+0100") << QString(QChar(0x100)) << wide << QByteArray();
    QTest::newRow("euro after A") << QString("A") + QChar(0x20AC) + "B" << wide << QByteArray("A");
}

void TestCellText::textToLetters()
{
    QFETCH(QString, text);
    QFETCH(EncodeError, error);
    QFETCH(QByteArray, bytes);

    QByteArray out;
    QCOMPARE(CellText::textToLetters(text, &out), error);
    QCOMPARE(out, bytes);
}

void TestCellText::textToLettersClearsOutput()
{
    // Starting from "stale" shows that textToLetters replaces the output rather than appending to
    // it.
    QByteArray out("stale");
    QCOMPARE(CellText::textToLetters(QStringLiteral("ok"), &out), EncodeError::None);
    QCOMPARE(out, QByteArray("ok"));
}

void TestCellText::appendLettersKeepsWhatWasThere_data()
{
    textToLetters_data();
}

// The same bytes as textToLetters, behind the bytes already held, also
// those encoded before a fault.
void TestCellText::appendLettersKeepsWhatWasThere()
{
    QFETCH(QString, text);
    QFETCH(EncodeError, error);
    QFETCH(QByteArray, bytes);

    // The held bytes must stay in front, and the comparison runs on spaced hex so a mismatch
    // prints readable bytes.
    const QByteArray held("\x01held");
    QByteArray out = held;
    QCOMPARE(CellText::appendLetters(text, &out), error);
    QCOMPARE(out.toHex(' '), (held + bytes).toHex(' '));
}

namespace {
// Decoding what the loader wrote gives back the loader's bytes, and the
// part length the editor computes from the text is the byte count.
bool roundTrips(const QByteArray &bytes, quint8 font, QString *why)
{
    // Encodes the shown text back and compares, then checks the letter count; the first failure is
    // described in why.
    const QString text = CellText::lettersToText(bytes, font);
    QByteArray back;
    const EncodeError e = CellText::textToLetters(text, &back);
    if (e != EncodeError::None || back != bytes) {
        *why = QStringLiteral("font %1 bytes %2 text \"%3\" gave %4")
                   .arg(font)
                   .arg(QString::fromLatin1(bytes.toHex(' ')), text,
                        QString::fromLatin1(back.toHex(' ')));
        return false;
    }
    // The count must equal the byte count, e.g. bytes 41 FF in font 1 show as "\x41|", which
    // counts 2.
    if (CellText::partLength(text) != bytes.size()) {
        *why = QStringLiteral("font %1 text \"%2\": part length %3, %4 bytes")
                   .arg(font)
                   .arg(text)
                   .arg(CellText::partLength(text))
                   .arg(bytes.size());
        return false;
    }
    return true;
}
} // namespace

void TestCellText::roundTripEveryByteEveryFont()
{
    QString why;
    // 256 fonts by 256 bytes: 65536 single-byte texts.
    for (int font = 0; font < 256; ++font) {
        for (int b = 0; b < 256; ++b) {
            const QByteArray bytes(1, char(b));
            if (!roundTrips(bytes, quint8(font), &why))
                QFAIL(qPrintable(why));
        }
    }
}

void TestCellText::roundTripEveryPair()
{
    // Pairs catch faults that depend on the next letter (5C before 78).
    QString why;
    // Pairs are tried only in font 0 and font 1, 65536 pairs each.
    for (quint8 font : { quint8(0), quint8(1) }) {
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                QByteArray bytes;
                bytes.append(char(a));
                bytes.append(char(b));
                if (!roundTrips(bytes, font, &why))
                    QFAIL(qPrintable(why));
            }
        }
    }
}

void TestCellText::roundTripRandom()
{
    // A fixed seed gives the same 20000 rounds each run, so a failure repeats.
    QRandomGenerator rng(20240611);
    // Bytes that take part in the escaping rules come up often.
    const char tricky[] = { '\\', 'x', 'X', '|', char(0xFF), char(0x7C), char(0x7F),
                            '0', 'A', 'f', char(0x00), char(0x1F) };
    QString why;
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 60 bytes.
        const int length = int(rng.bounded(61));
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            // About half the bytes are drawn from the tricky list, the rest from all 256.
            if (rng.bounded(2))
                bytes.append(tricky[rng.bounded(int(sizeof tricky))]);
            else
                bytes.append(char(rng.bounded(256)));
        }
        // bounded(3) is non-zero two times in three, giving font 0; otherwise any font from 0 to
        // 255.
        const quint8 font = rng.bounded(3) ? 0 : quint8(rng.bounded(256));
        if (!roundTrips(bytes, font, &why))
            QFAIL(qPrintable(why));
    }
}

QTEST_GUILESS_MAIN(TestCellText)
#include "test_celltext.moc"

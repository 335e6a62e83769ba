/*
 * Tests the conversion between a language word and the grid rows that show it, and from rows back
 * to the word's record bytes. WordRows::toRows turns one read word into a head row and one more
 * row for each further part; the head row carries the number, item, full length and first part.
 * WordRows::toRecord and appendRecord pack rows back into a record, and message turns each
 * EncodeError into text. The table of toRecord cases is reused for appendRecord, where the same
 * rows sit in a CellStore between two other words. A load-and-save round trip over random and
 * exhaustive tables checks that reading every word into rows and writing it again gives the same
 * file byte for byte.
 */
#include "LetterBytes.h"
#include "WordRows.h"

#include <QElapsedTimer>
#include <QtTest>

#include <random>

using Row = CellStore::Row;
using Rows = QVector<Row>;
using WordRows::EncodeError;
using LetterBytes::hex;
using LetterBytes::part;

// Both types are declared so that QTest can carry them in data columns and QFETCH can read them
// back.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(WordRows::EncodeError)

namespace {

// Builds a part row: only the Word, Font and String cells are set and the rest stay empty, as in
// the rows below a head row.
Row row(const QString &word, const QString &font, const QString &text)
{
    Row r;
    r[ColWord] = word;
    r[ColFont] = font;
    r[ColString] = text;
    return r;
}

// The Item cell is number - 1 in upper-case hex with at least four digits, so number 17 gives 16,
// shown as "0010". The Nro cell keeps the decimal number.
Row headRow(int number, const QString &full, const QString &word, const QString &font,
            const QString &text)
{
    Row r = row(word, font, text);
    r[ColNro] = QString::number(number);
    r[ColItem] = QStringLiteral("%1").arg(number - 1, 4, 16, QLatin1Char('0')).toUpper();
    r[ColFull] = full;
    return r;
}

// Flattens each row into its cells joined by '|' so that whole rows compare as strings. A letter
// byte shown as '|' inside the String cell is not escaped, so only the expected layout tells the
// cells apart.
QStringList texts(const Rows &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << QStringList(r.begin(), r.end()).join(QLatin1Char('|'));
    return out;
}

// Random words over every font and every letter byte, at most 150 letters
// each, no part of length 0, so that the saver writes back what was read.
QByteArray randomTable(quint32 wordCount, std::mt19937 &random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    LangFileWriter writer(wordCount);
    for (quint32 k = 0; k < wordCount; ++k) {
        QVector<LangPart> parts;
        // About 8 of every 100 words get no parts at all, so empty words are covered too.
        if (percent(random) >= 8) {
            const int partCount = 1 + percent(random) % 4;
            // Most words get 1 to 60 letters. About one in twenty gets exactly 150, the longest
            // length the TooLong cases accept.
            int budget = percent(random) < 5 ? 150 : 1 + percent(random) % 60;
            for (int i = 0; i < partCount && budget > 0; ++i) {
                // Each length lies in 1..budget and the last part takes what is left, so no length
                // is 0 and the sum never passes the budget. With a budget of 10 and three parts, a
                // first length of 10 ends the loop after one part, while a first length of 4
                // leaves 6 for the other two.
                const int length = i + 1 == partCount ? budget : 1 + int(random() % unsigned(budget));
                QByteArray letters(length, '\0');
                for (char &c : letters)
                    c = char(byte(random));
                // Each part gets its own random font byte, so fonts mix within one word.
                parts.append(part(quint8(byte(random)), letters));
                budget -= length;
            }
        }
        // Words with no parts still get a record, so the table holds exactly wordCount records,
        // the number the writer was made for.
        writer.appendRecord(encodeRecord(parts));
    }
    return writer.data();
}

// Every font with every letter byte: two words per font, each holding two
// parts of 64 letters, the four parts going through 00..FF in order.
QByteArray everyFontEveryByte()
{
    // 256 fonts with two words each gives the 512 words the writer is sized for.
    LangFileWriter writer(512);
    for (int font = 0; font < 256; ++font) {
        for (int half = 0; half < 2; ++half) {
            QVector<LangPart> parts;
            for (int quarter = 0; quarter < 2; ++quarter) {
                QByteArray letters(64, '\0');
                for (int i = 0; i < 64; ++i)
                    letters[i] = char(half * 128 + quarter * 64 + i);
                parts.append(part(quint8(font), letters));
            }
            writer.appendRecord(encodeRecord(parts));
        }
    }
    return writer.data();
}

// Loads every word into rows and saves the rows again, as the editor does.
QByteArray loadAndSave(const QByteArray &data, QString *fault)
{
    // The whole file is checked before any word is read. On a failure its message goes into fault
    // and an empty array is returned.
    const LangFileReader reader(data);
    const LangFileReader::Error fileError = reader.checkFile();
    if (fileError != LangFileReader::Error::None) {
        *fault = LangFileReader::message(fileError);
        return QByteArray();
    }
    LangFileWriter writer(reader.wordCount());
    // Words are numbered from 1. k goes to both toRows and message as the word number, so a fault
    // names the word it came from.
    for (quint32 k = 1; k <= reader.wordCount(); ++k) {
        LangWord word;
        const LangFileReader::Error error = reader.readWord(k, &word);
        if (error != LangFileReader::Error::None) {
            *fault = LangFileReader::message(error, k);
            return QByteArray();
        }
        QByteArray record;
        // Each word is turned into rows and straight back into a record, the same path the grid
        // takes between loading and saving.
        const EncodeError encodeError = WordRows::toRecord(WordRows::toRows(int(k), word), &record);
        if (encodeError != EncodeError::None) {
            *fault = WordRows::message(encodeError, int(k));
            return QByteArray();
        }
        writer.appendRecord(record);
    }
    return writer.data();
}

} // namespace

// Each slot is one test. A slot ending in _data fills the table that its namesake then runs once
// per row.
class TestWordRows : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfTheExampleFile();
    void rowsOfAPartOfLengthZero();
    void itemAndNumberForms();

    void toRecord_data();
    void toRecord();
    void failedEncodingLeavesRecord();
    void appendRecordFromStore_data();
    void appendRecordFromStore();

    void messages_data();
    void messages();

    void loadSaveRoundTrip_data();
    void loadSaveRoundTrip();
};

void TestWordRows::rowsOfTheExampleFile()
{
    // Three words. The first has the same record that the "fonts per row" case builds. The other
    // two are one zero byte each, and each loads as a head row with full length 0x00 and empty
    // part cells.
    const QByteArray data =
        hex("03000000" "00000000" "09000000" "0A000000" "040200476F0201A1B2" "00" "00");
    const LangFileReader reader(data);
    QCOMPARE(reader.checkFile(), LangFileReader::Error::None);

    QStringList all;
    // The rows of all three words are put into one list, as in the grid. Word 1's second part gets
    // a row with empty Nro, Item and Full cells.
    for (quint32 k = 1; k <= 3; ++k) {
        LangWord word;
        QCOMPARE(reader.readWord(k, &word), LangFileReader::Error::None);
        all << texts(WordRows::toRows(int(k), word));
    }
    const QStringList expected = {
        QStringLiteral("1|0000|0x04|0x02|0x00|Go"),
        QStringLiteral("|||0x02|0x01|\\xA1\\xB2"),
        QStringLiteral("2|0001|0x00|||"),
        QStringLiteral("3|0002|0x00|||"),
    };
    QCOMPARE(all, expected);
}

void TestWordRows::rowsOfAPartOfLengthZero()
{
    LangWord word;
    word.full = 5;
    // A part with no letters still gets its own row, with Word 0x00. The saver drops such rows
    // (see "empty part rows add nothing"), which is why randomTable never makes them.
    word.parts = { part(0x80, "\x7C\xFF"), part(0x1F, QByteArray(), 0) };
    // Font 0x80 shows letter 7C as \x7C, because '|' stands for byte FF, which follows it here.
    const QStringList expected = {
        QStringLiteral("9|0008|0x05|0x02|0x80|\\x7C|"),
        QStringLiteral("|||0x00|0x1F|"),
    };
    QCOMPARE(texts(WordRows::toRows(9, word)), expected);
}

void TestWordRows::itemAndNumberForms()
{
    LangWord word;
    word.full = 0x96;
    word.parts = { part(0, "\xFF\x7C" "A") };
    const Rows rows = WordRows::toRows(17, word);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][ColNro], QStringLiteral("17"));
    QCOMPARE(rows[0][ColItem], QStringLiteral("0010"));
    QCOMPARE(rows[0][ColFull], QStringLiteral("0x96"));
    // The Word cell holds the part's letter count, three here, in 0x form.
    QCOMPARE(rows[0][ColWord], QStringLiteral("0x03"));
    // Font 0: the letter 7C takes the "\x" form, the byte FF is "|".
    QCOMPARE(rows[0][ColString], QStringLiteral("|\\x7CA"));

    // 70000 - 1 = 69999 is 0x1116F, so four digits is only a minimum width and larger items get a
    // fifth digit.
    QCOMPARE(WordRows::toRows(70000, LangWord())[0][ColItem], QStringLiteral("1116F"));
}

void TestWordRows::toRecord_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<EncodeError>("error");
    QTest::addColumn<QByteArray>("record");

    const QString x = QStringLiteral("0x00");
    const Row empty;

    // Each expected record is a byte with the total letter count, then for each part a length
    // byte, a font byte and the letters. A word with no letters is the single byte 00.
    QTest::newRow("Full 0x00, empty cells") << Rows{ headRow(1, x, "", "", "") }
                                            << EncodeError::None << hex("00");
    QTest::newRow("Full 0x00, empty rows behind")
        << Rows{ headRow(1, x, "", "", ""), empty, empty } << EncodeError::None << hex("00");
    QTest::newRow("Full not a number, empty cells") << Rows{ headRow(1, "?", "", "", "") }
                                                    << EncodeError::None << hex("00");
    // A Full cell of 0, an empty one or one that is no number all count as zero. Zero is allowed
    // only while no row holds letters or a Word or Font cell; otherwise the result is
    // FullMismatch.
    QTest::newRow("Full 0 with letters") << Rows{ headRow(1, x, "", "", "A") }
                                         << EncodeError::FullMismatch << QByteArray();
    QTest::newRow("Full 0 with a Word cell") << Rows{ headRow(1, x, "0x01", "", "") }
                                             << EncodeError::FullMismatch << QByteArray();
    QTest::newRow("Full 0 with a Font cell on a part row")
        << Rows{ headRow(1, x, "", "", ""), row("", "0x00", "") }
        << EncodeError::FullMismatch << QByteArray();
    QTest::newRow("Full empty with letters") << Rows{ headRow(1, "", "0x01", "0x00", "A") }
                                             << EncodeError::FullMismatch << QByteArray();
    QTest::newRow("Full text with letters") << Rows{ headRow(1, "0xZZ", "0x01", "0x00", "A") }
                                            << EncodeError::FullMismatch << QByteArray();

    // A '|' in the text stands for byte FF.
    QTest::newRow("A|B") << Rows{ headRow(1, "0x03", "0x03", "0x00", "A|B") }
                         << EncodeError::None << hex("03" "0300" "41FF42");
    QTest::newRow("\\xa1") << Rows{ headRow(1, "0x01", "0x01", "0x01", "\\xa1") }
                           << EncodeError::None << hex("01" "0101" "A1");
    QTest::newRow("\\xA1") << Rows{ headRow(1, "0x01", "0x01", "0x01", "\\xA1") }
                           << EncodeError::None << hex("01" "0101" "A1");
    // \x takes upper- or lower-case hex digits, but an upper-case \X is no escape, so its four
    // characters stay letters.
    QTest::newRow("\\X41") << Rows{ headRow(1, "0x04", "0x04", "0x00", "\\X41") }
                           << EncodeError::None << hex("04" "0400" "5C583431");
    // \x followed by a single hex digit at the end of the text gives that digit's value as the
    // byte.
    QTest::newRow("\\x4 at the end") << Rows{ headRow(1, "0x01", "0x01", "0x00", "\\x4") }
                                     << EncodeError::None << hex("01" "0100" "04");
    // A non-hex character after \x, or \x with nothing after it, gives BadHex, also on a part row.
    QTest::newRow("\\xG1") << Rows{ headRow(1, "0x02", "0x02", "0x00", "\\xG1") }
                           << EncodeError::BadHex << QByteArray();
    QTest::newRow("ends after \\x") << Rows{ headRow(1, "0x02", "0x02", "0x00", "ab\\x") }
                                    << EncodeError::BadHex << QByteArray();
    QTest::newRow("bad hex on a part row")
        << Rows{ headRow(1, "0x02", "0x01", "0x00", "A"), row("0x01", "0x00", "\\x 1") }
        << EncodeError::BadHex << QByteArray();

    // The Font cell takes hex with 0x or $, or decimal. Only the low 8 bits are kept, so 0x31A
    // gives 1A and -1 gives FF. Text that is no number gives font 0.
    QTest::newRow("font 0x1A") << Rows{ headRow(1, "0x01", "0x01", "0x1A", "A") }
                               << EncodeError::None << hex("01" "011A" "41");
    QTest::newRow("font 26") << Rows{ headRow(1, "0x01", "0x01", "26", "A") }
                             << EncodeError::None << hex("01" "011A" "41");
    QTest::newRow("font $1A") << Rows{ headRow(1, "0x01", "0x01", "$1A", "A") }
                              << EncodeError::None << hex("01" "011A" "41");
    QTest::newRow("font not a number") << Rows{ headRow(1, "0x01", "0x01", "font", "A") }
                                       << EncodeError::None << hex("01" "0100" "41");
    QTest::newRow("font low 8 bits") << Rows{ headRow(1, "0x01", "0x01", "0x31A", "A") }
                                     << EncodeError::None << hex("01" "011A" "41");
    QTest::newRow("font -1") << Rows{ headRow(1, "0x01", "0x01", "-1", "A") }
                             << EncodeError::None << hex("01" "01FF" "41");

    // Only whether Full is zero matters. The record's first byte is counted from the letters, so
    // Word 0x07, Full 0x99 or Full 7 all still give 02, and a non-zero Full with no letters gives
    // 00.
    QTest::newRow("Word cell ignored") << Rows{ headRow(1, "0x02", "0x07", "0x00", "AB") }
                                       << EncodeError::None << hex("02" "0200" "4142");
    QTest::newRow("Word cell empty") << Rows{ headRow(1, "0x02", "", "0x00", "AB") }
                                     << EncodeError::None << hex("02" "0200" "4142");
    QTest::newRow("Full any non-zero") << Rows{ headRow(1, "0x99", "0x02", "0x00", "AB") }
                                       << EncodeError::None << hex("02" "0200" "4142");
    QTest::newRow("Full decimal") << Rows{ headRow(1, "7", "0x02", "0x00", "AB") }
                                  << EncodeError::None << hex("02" "0200" "4142");
    QTest::newRow("Full non-zero, no letters") << Rows{ headRow(1, "0x05", "0x05", "0x00", ""), empty }
                                               << EncodeError::None << hex("00");

    // Part rows with no letters vanish, whatever their Word and Font cells hold, so four rows give
    // two parts.
    QTest::newRow("empty part rows add nothing")
        << Rows{ headRow(1, "0x03", "0x02", "0x00", "AB"), row("0x00", "0x05", ""), empty,
                 row("0x01", "0x01", "\\x43") }
        << EncodeError::None << hex("03" "02004142" "010143");
    // An empty head row adds no part either. Its font 0x04 is lost and the record holds only the
    // part row's font 02.
    QTest::newRow("empty head row part")
        << Rows{ headRow(1, "0x01", "", "0x04", ""), row("0x01", "0x02", "Z") }
        << EncodeError::None << hex("01" "0102" "5A");
    QTest::newRow("fonts per row")
        << Rows{ headRow(1, "0x04", "0x02", "0x00", "Go"), row("0x02", "0x01", "\\xA1\\xB2") }
        << EncodeError::None << hex("04" "0200476F" "0201A1B2");

    // 150 letters is the limit. It is counted after \x escapes become bytes and over all parts
    // together, so 100 + 51 letters is refused just like 151 in one part.
    const QString letters150(150, QLatin1Char('a'));
    QTest::newRow("150 letters") << Rows{ headRow(1, "0x96", "0x96", "0x00", letters150) }
                                 << EncodeError::None
                                 << hex("96" "9600") + QByteArray(150, 'a');
    QTest::newRow("150 letters in \\x form")
        << Rows{ headRow(1, "0x96", "0x96", "0x05", QStringLiteral("\\x80").repeated(150)) }
        << EncodeError::None << hex("96" "9605") + QByteArray(150, '\x80');
    QTest::newRow("151 letters") << Rows{ headRow(1, "0x97", "0x97", "0x00", letters150 + "b") }
                                 << EncodeError::TooLong << QByteArray();
    QTest::newRow("151 letters over two parts")
        << Rows{ headRow(1, "0x97", "0x64", "0x00", QString(100, QLatin1Char('a'))),
                 row("0x33", "0x01", QString(51, QLatin1Char('b'))) }
        << EncodeError::TooLong << QByteArray();
    QTest::newRow("300 letters") << Rows{ headRow(1, "0x2C", "0x2C", "0x00", QString(300, QLatin1Char('c'))) }
                                 << EncodeError::TooLong << QByteArray();
    // BadHex is returned rather than TooLong, even though the letters before the bad escape
    // already pass 150.
    QTest::newRow("bad hex after too many letters")
        << Rows{ headRow(1, "0x97", "0x97", "0x00", letters150 + "b"), row("", "", "\\xZZ") }
        << EncodeError::BadHex << QByteArray();

    // Each letter must fit in one byte: U+00FF becomes FF, while U+0100 or the euro sign gives
    // NoSingleByte.
    QTest::newRow("U+00FF") << Rows{ headRow(1, "0x01", "0x01", "0x00", QString(QChar(0xFF))) }
                            << EncodeError::None << hex("01" "0100" "FF");
    QTest::newRow("U+0100") << Rows{ headRow(1, "0x02", "0x02", "0x00", QString("A") + QChar(0x100)) }
                            << EncodeError::NoSingleByte << QByteArray();
    QTest::newRow("euro sign on a part row")
        << Rows{ headRow(1, "0x02", "0x01", "0x00", "A"), row("0x01", "0x00", QString(QChar(0x20AC))) }
        << EncodeError::NoSingleByte << QByteArray();
}

void TestWordRows::toRecord()
{
    QFETCH(Rows, rows);
    QFETCH(EncodeError, error);
    QFETCH(QByteArray, record);

    QByteArray out;
    QCOMPARE(WordRows::toRecord(rows, &out), error);
    // On an error only the code is compared; failedEncodingLeavesRecord checks what happens to the
    // output.
    if (error == EncodeError::None)
        QCOMPARE(out.toHex(' '), record.toHex(' '));
}

void TestWordRows::failedEncodingLeavesRecord()
{
    // The output starts non-empty, so any write to it, even a clear, would show. Both a hex
    // failure and a Full mismatch must leave it as it was.
    QByteArray out = hex("AABB");
    QCOMPARE(WordRows::toRecord({ headRow(1, "0x02", "0x02", "0x00", "\\xQ") }, &out),
             EncodeError::BadHex);
    QCOMPARE(out, hex("AABB"));
    QCOMPARE(WordRows::toRecord({ headRow(1, "0x00", "", "", "A") }, &out),
             EncodeError::FullMismatch);
    QCOMPARE(out, hex("AABB"));
}

void TestWordRows::appendRecordFromStore_data()
{
    // Uses the same table, so every toRecord case is also checked through the store.
    toRecord_data();
}

// The rows placed in a store between other words encode as toRecord
// encodes them, appended to what the output held; on an error nothing is
// appended.
void TestWordRows::appendRecordFromStore()
{
    QFETCH(Rows, rows);
    QFETCH(EncodeError, error);
    QFETCH(QByteArray, record);

    CellStore store;
    // Four spare rows: row 0 is unused, rows 1 and 2 hold a word before, and the last row holds
    // word 9 right after the rows under test.
    store.setRowCount(int(rows.size()) + 4);
    store.setRow(1, headRow(1, "0x01", "0x01", "0x00", "a"));
    store.setRow(2, row("0x01", "0x00", "b"));
    const int head = 3;
    for (int i = 0; i < rows.size(); ++i)
        store.setRow(head + i, rows[i]);
    store.setRow(head + int(rows.size()), headRow(9, "0x01", "0x01", "0x00", "z"));

    // The output already holds bytes, so the record must be appended to them, and on an error they
    // must stay unchanged.
    const QByteArray held = hex("AABB");
    QByteArray out = held;
    // The end index is word 9's head row and is not encoded. A record that took in the letters of
    // word 9 or of the word before would not match.
    QCOMPARE(WordRows::appendRecord(store, head, head + int(rows.size()), &out), error);
    if (error == EncodeError::None)
        QCOMPARE(out.toHex(' '), (held + record).toHex(' '));
    else
        QCOMPARE(out, held);
}

void TestWordRows::messages_data()
{
    QTest::addColumn<EncodeError>("error");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("mismatch") << EncodeError::FullMismatch << 4
                              << "Error word nro 4 full length mismatch to attribute.";
    QTest::newRow("hex") << EncodeError::BadHex << 12 << "Error word nro 12 incorrect \\x hex value.";
    QTest::newRow("single byte") << EncodeError::NoSingleByte << 3
                                 << "Error word nro 3 has a letter without a single-byte code.";
    QTest::newRow("too long") << EncodeError::TooLong << 100000
                              << "Error word nro 100000 is too long.";
    // No error gives an empty message, not a text.
    QTest::newRow("none") << EncodeError::None << 1 << QString();
}

void TestWordRows::messages()
{
    QFETCH(EncodeError, error);
    QFETCH(int, number);
    QFETCH(QString, expected);
    QCOMPARE(WordRows::message(error, number), expected);
    if (error == EncodeError::BadHex)
        QVERIFY(expected.contains(QLatin1String("\\x")));
}

void TestWordRows::loadSaveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");

    // A fixed seed gives the same tables on every run. The one generator is shared, so each table
    // continues the sequence of the one before.
    std::mt19937 random(20240611u);
    // 0 words checks an empty table, and 100000 words gives a large file whose load and save time
    // is logged.
    for (quint32 count : { 0u, 1u, 3u, 1000u, 100000u })
        QTest::newRow(qPrintable(QStringLiteral("%1 random words").arg(count)))
            << randomTable(count, random);
    QTest::newRow("every font, every byte") << everyFontEveryByte();
}

void TestWordRows::loadSaveRoundTrip()
{
    QFETCH(QByteArray, data);

    QElapsedTimer timer;
    timer.start();
    QString fault;
    const QByteArray saved = loadAndSave(data, &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Sizes are compared first. With equal sizes and different contents a differing byte must
    // exist, so the scan below stops inside both arrays.
    QCOMPARE(saved.size(), data.size());
    if (saved != data) {
        qsizetype at = 0;
        while (saved.at(at) == data.at(at))
            ++at;
        QFAIL(qPrintable(QStringLiteral("first difference at byte %1").arg(at)));
    }
    // The time is only printed and never checked.
    qDebug("%lld bytes in %lld ms", qlonglong(data.size()), qlonglong(timer.elapsed()));
}

QTEST_GUILESS_MAIN(TestWordRows)
#include "test_wordrows.moc"

/*
 * Tests the language-file reader, writer and record encoder against hand-built byte strings. A
 * file starts with a 32-bit little-endian word count N, then N 32-bit offsets counted from the end
 * of that table, then the records. Each record is a letter total F followed by parts, each part
 * being a length, a font and that many letters. Every reader here is built over an ExactBytes
 * block, so any read past the data falls outside the allocation. Data-driven slots pair a *_data
 * method that fills rows with a same-named method that fetches them, and describe() turns words
 * into text so that comparisons print readably.
 */
#include "LangFile.h"
#include "LetterBytes.h"

#include <QtEndian>
#include <QtTest>

#include <memory>

using Error = LangFileReader::Error;

// Both types must be registered with the meta-type system before they can serve as QTest data
// columns read back through QFETCH.
Q_DECLARE_METATYPE(LangFileReader::Error)
Q_DECLARE_METATYPE(LangWord)

using LetterBytes::hex;
using LetterBytes::part;

namespace {

// A copy of the bytes in a heap block of exactly their size: unlike a
// QByteArray, which keeps a terminating zero behind its data, any read
// past the end lands outside the block, where AddressSanitizer sees it.
class ExactBytes
{
public:
    // qMax keeps the allocation at least one byte, so an empty input still gets a real block while
    // m_size stays 0 and view() stays empty.
    explicit ExactBytes(const QByteArray &bytes)
        : m_size(bytes.size()), m_data(new char[size_t(qMax<qsizetype>(1, bytes.size()))])
    {
        memcpy(m_data.get(), bytes.constData(), size_t(bytes.size()));
    }
    QByteArrayView view() const { return QByteArrayView(m_data.get(), m_size); }

private:
    qsizetype m_size;
    std::unique_ptr<char[]> m_data;
};

// Four bytes holding value little-endian, matching the file's count and offset fields; le32(200)
// gives C8 00 00 00.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

LangWord word(quint8 full, const QVector<LangPart> &parts)
{
    LangWord w;
    w.full = full;
    w.parts = parts;
    return w;
}

// Words are compared through this text, so a failing QCOMPARE shows F and every part's length,
// font and letters in lowercase hex; word(4, goParts()) reads F=4 [L=2 font=0 47 6f] [L=2 font=1
// a1 b2].
QString describe(const LangWord &w)
{
    QString text = QStringLiteral("F=%1").arg(w.full);
    for (const LangPart &p : w.parts) {
        text += QStringLiteral(" [L=%1 font=%2 %3]")
                    .arg(p.length)
                    .arg(p.font)
                    .arg(QString::fromLatin1(p.letters.toHex(' ')));
    }
    return text;
}

// Word 1 of the worked example: "Go" in font 0, then A1 B2 in font 1.
QVector<LangPart> goParts()
{
    return { part(0, "Go"), part(1, "\xA1\xB2") };
}

// N=2, offsets 0 and 9 after the 12-byte header, then word 1's nine-byte record and word 2's
// one-byte empty record: 22 bytes, with word 1 at 12 and word 2 at 21.
const char *const TwoWordFile = "02000000" "00000000" "09000000" "040200476F0201A1B2" "00";
// Same records with N=3 and a third empty record; the header grows to 16 bytes, so the offsets 0,
// 9 and 10 put the words at 16, 25 and 26.
const char *const ThreeWordFile =
    "03000000" "00000000" "09000000" "0A000000" "040200476F0201A1B2" "00" "00";

} // namespace

// QtTest runs each private slot as a test function; a slot ending in _data fills rows that the
// same-named slot then runs once per row.
class TestLangFile : public QObject
{
    Q_OBJECT

private slots:
    void writerGivesWorkedExampleBytes();
    void firstByteTwoLoadsWhenConsistent();
    void threeWordPositionsAndByteCounts();
    void wordCountZeroLoadsNoWord();
    void tablesOfTwoMod256WordsLoad();

    void fileRefusals_data();
    void fileRefusals();

    void wordRefusals_data();
    void wordRefusals();

    void decoding_data();
    void decoding();

    void wrappedByteCounts();
    void readWordOutsideTheTable();
    void messages_data();
    void messages();
    void encodeRecordLayout();
};

// Given N up front and the records in order, the writer must reproduce the worked file byte for
// byte: 12 header bytes plus records of 9 and 1.
void TestLangFile::writerGivesWorkedExampleBytes()
{
    LangFileWriter writer(2);
    writer.appendRecord(encodeRecord(goParts()));
    writer.appendRecord(encodeRecord({}));
    QCOMPARE(writer.data(), hex(TwoWordFile));
    QCOMPARE(writer.data().size(), 22);
}

// A file whose first byte is 2 loads normally when it is consistent; fileRefusals shows it refused
// as firmware when it is not.
void TestLangFile::firstByteTwoLoadsWhenConsistent()
{
    const ExactBytes bytes(hex(TwoWordFile));
    const LangFileReader reader(bytes.view());
    QCOMPARE(reader.checkFile(), Error::None);
    QCOMPARE(reader.wordCount(), 2u);
    // Positions are header length plus offset: 12+0 and 12+9.
    QCOMPARE(reader.recordPosition(1), 12u);
    QCOMPARE(reader.recordPosition(2), 21u);
    // A count runs to the next word's position, and the last one runs to the file end: 21-12=9 and
    // 22-21=1.
    QCOMPARE(reader.recordByteCount(1), 9u);
    QCOMPARE(reader.recordByteCount(2), 1u);

    LangWord w;
    QCOMPARE(reader.readWord(1, &w), Error::None);
    QCOMPARE(describe(w), describe(word(4, goParts())));
    QCOMPARE(reader.readWord(2, &w), Error::None);
    QCOMPARE(describe(w), describe(word(0, {})));
}

void TestLangFile::threeWordPositionsAndByteCounts()
{
    const ExactBytes bytes(hex(ThreeWordFile));
    const LangFileReader reader(bytes.view());
    QCOMPARE(reader.checkFile(), Error::None);
    QCOMPARE(reader.wordCount(), 3u);
    // Header is 4+3*4=16, so the positions are 16+0, 16+9 and 16+10, and the last count is
    // 27-26=1.
    const quint32 positions[] = { 16, 25, 26 };
    const quint32 counts[] = { 9, 1, 1 };
    for (quint32 k = 1; k <= 3; ++k) {
        QCOMPARE(reader.recordPosition(k), positions[k - 1]);
        QCOMPARE(reader.recordByteCount(k), counts[k - 1]);
    }
    LangWord w;
    QCOMPARE(reader.readWord(1, &w), Error::None);
    QCOMPARE(describe(w), describe(word(4, goParts())));
    for (quint32 k = 2; k <= 3; ++k) {
        QCOMPARE(reader.readWord(k, &w), Error::None);
        QVERIFY(w.parts.isEmpty());
        QCOMPARE(w.full, quint8(0));
    }

    // Writing the same three records must give the identical file, so reader and writer agree on
    // the layout.
    LangFileWriter writer(3);
    writer.appendRecord(encodeRecord(goParts()));
    writer.appendRecord(encodeRecord({}));
    writer.appendRecord(encodeRecord({}));
    QCOMPARE(writer.data(), hex(ThreeWordFile));
}

// With N=0 the file is only the count: there is no word 1 to read, and the writer emits just four
// zero bytes.
void TestLangFile::wordCountZeroLoadsNoWord()
{
    const ExactBytes bytes(QByteArray(4, '\0'));
    const LangFileReader reader(bytes.view());
    QCOMPARE(reader.checkFile(), Error::None);
    QCOMPARE(reader.wordCount(), 0u);
    LangWord w;
    QCOMPARE(reader.readWord(1, &w), Error::IncorrectAttribute);

    QCOMPARE(LangFileWriter(0).data(), QByteArray(4, '\0'));
}

// Counts 2, 258 and 514 all have low byte 2, so each file starts with 02 like the refused
// inconsistent cases, yet all must load and decode. k % 3 mixes Go words with empty ones.
void TestLangFile::tablesOfTwoMod256WordsLoad()
{
    for (quint32 count : { 2u, 258u, 514u }) {
        LangFileWriter writer(count);
        for (quint32 k = 1; k <= count; ++k)
            writer.appendRecord(encodeRecord(k % 3 ? goParts() : QVector<LangPart>{}));
        const QByteArray data = writer.data();
        QCOMPARE(quint8(data.at(0)), quint8(2));

        const ExactBytes bytes(data);
        const LangFileReader reader(bytes.view());
        QCOMPARE(reader.checkFile(), Error::None);
        QCOMPARE(reader.wordCount(), count);
        for (quint32 k = 1; k <= count; ++k) {
            LangWord w;
            QCOMPARE(reader.readWord(k, &w), Error::None);
            QCOMPARE(describe(w), describe(k % 3 ? word(4, goParts()) : word(0, {})));
        }
    }
}

void TestLangFile::fileRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Error>("expected");

    const QByteArray two = hex(TwoWordFile);

    QTest::newRow("VEKOSD") << QByteArray("VEKOSD\x02\0\0\0", 10) << Error::FirmwareImage;
    QTest::newRow("VEKOSD alone") << QByteArray("VEKOSD") << Error::FirmwareImage;
    // Five bytes cannot hold the six-letter prefix, so the first four bytes act as a huge word
    // count whose table does not fit.
    QTest::newRow("five bytes of VEKOS") << QByteArray("VEKOS") << Error::TooShort;

    // Offset 200 sends word 2 to 212 in a 22-byte file; with first byte 2 the file is reported as
    // firmware, not as a bad word.
    QTest::newRow("first byte 2, word 2 past the end")
        << two.left(8) + le32(200) + two.mid(12) << Error::FirmwareImage;
    // Ten bytes cut the offset table, which needs 12, yet with first byte 2 the answer is
    // FirmwareImage rather than TooShort.
    QTest::newRow("first byte 2, table past the end") << two.left(10) << Error::FirmwareImage;
    QTest::newRow("first byte 2 alone") << hex("02") << Error::FirmwareImage;
    QTest::newRow("first byte 2, part past the end") << two.left(19) << Error::FirmwareImage;
    // Offset 0x10 places word 1 at 28 in a 16-byte file.
    QTest::newRow("firmware-like header")
        << hex("02000000" "10000000" "00000000" "FFFFFFFF") << Error::FirmwareImage;

    QTest::newRow("empty file") << QByteArray() << Error::TooShort;
    QTest::newRow("one byte") << hex("00") << Error::TooShort;
    QTest::newRow("three bytes") << hex("010000") << Error::TooShort;
    // The same kind of shortfall with first byte 3 is plain TooShort: N=3 needs 16 bytes and 12
    // are given.
    QTest::newRow("offset table past the end") << hex("03000000" "00000000" "09000000")
                                                << Error::TooShort;
    QTest::newRow("table one byte short") << hex("01000000" "000000") << Error::TooShort;
    QTest::newRow("N of 0xFFFFFFFF") << hex("FFFFFFFF" "00000000" "00") << Error::TooShort;
    // Although 4*0x40000000 wraps to 0 in 32-bit arithmetic, the row expects the table to count as
    // far past the 8 bytes given.
    QTest::newRow("N of 0x40000000") << hex("00000040" "00000000") << Error::TooShort;

    // checkFile demands only that the table fit: N=1 with no record bytes passes here, and
    // readWord refuses it in wordRefusals.
    QTest::newRow("header alone fits") << hex("01000000" "00000000") << Error::None;
    QTest::newRow("consistent first byte 2") << two << Error::None;
    // Consistency is about the bytes only: a word that breaks the F limits
    // is refused by itself, with its own message.
    QTest::newRow("first byte 2, a word over 150 letters")
        << hex("02000000" "00000000" "01000000" "00" "97") << Error::None;
}

// Each row checks only the whole-file verdict, over bytes with nothing behind them.
void TestLangFile::fileRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Error, expected);
    const ExactBytes exact(bytes);
    QCOMPARE(LangFileReader(exact.view()).checkFile(), expected);
}

void TestLangFile::wordRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("refused");
    QTest::addColumn<Error>("expected");

    const QByteArray three = hex(ThreeWordFile);

    // Offset 100 sends word 3 to 116 in a 27-byte file; checkFile still passes because the first
    // byte is 3, and only readWord refuses.
    QTest::newRow("offset past the end") << three.left(12) + le32(100) + three.mid(16)
                                         << 3u << Error::IncorrectAttribute;
    // Offset 11 puts word 3 at 27, exactly the file size, so there is no F byte to read.
    QTest::newRow("record begins at the end") << three.left(12) + le32(11) + three.mid(16)
                                              << 3u << Error::IncorrectAttribute;
    QTest::newRow("no record bytes at all") << hex("01000000" "00000000")
                                            << 1u << Error::IncorrectAttribute;
    // F=5 and a part of 5 letters, with only 3 letters present.
    QTest::newRow("letters run past the end") << hex("01000000" "00000000" "05050048656C")
                                              << 1u << Error::IncorrectAttribute;
    QTest::newRow("last letter missing") << hex("01000000" "00000000" "0303004142")
                                         << 1u << Error::IncorrectAttribute;
    QTest::newRow("font byte missing") << hex("01000000" "00000000" "0101")
                                       << 1u << Error::IncorrectAttribute;
    QTest::newRow("second part missing") << hex("01000000" "00000000" "04020041420203")
                                         << 1u << Error::IncorrectAttribute;
    // F above 150 gives WordTooLong even with 200 bytes behind it.
    QTest::newRow("F of 151") << hex("01000000" "00000000" "97") + QByteArray(200, '\x01')
                              << 1u << Error::WordTooLong;
    // A one-byte record with F=255 still gives WordTooLong, so the 150 limit is checked before F
    // meets the byte count.
    QTest::newRow("F of 255") << hex("01000000" "00000000" "FF")
                              << 1u << Error::WordTooLong;
    // F above the record byte count: word 2's record is one byte long.
    QTest::newRow("F above the byte count")
        << three.left(25) + hex("02") + three.mid(26) << 2u << Error::IncorrectAttribute;
    // Word 1 runs from offset 0 to offset 2, two bytes, so F=3 is refused even though further part
    // bytes follow in word 2's record.
    QTest::newRow("F above the byte count, data behind")
        << hex("02000000" "00000000" "02000000" "0301004102010042" "00")
        << 1u << Error::IncorrectAttribute;
    // The record is 1+148=149 bytes, one short of F=150.
    QTest::newRow("F of 150 over 149 bytes")
        << hex("01000000" "00000000" "96") + QByteArray(148, '\0') << 1u
        << Error::IncorrectAttribute;
}

// Words before the refused one must read cleanly; the refused call must then leave its output
// exactly as it was, checked against a distinctive sentinel word.
void TestLangFile::wordRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, refused);
    QFETCH(Error, expected);

    const ExactBytes exact(bytes);
    const LangFileReader reader(exact.view());
    QCOMPARE(reader.checkFile(), Error::None);
    LangWord w;
    for (quint32 k = 1; k < refused; ++k)
        QCOMPARE(reader.readWord(k, &w), Error::None);

    LangWord untouched = word(7, { part(9, "keep") });
    QCOMPARE(reader.readWord(refused, &untouched), expected);
    QCOMPARE(describe(untouched), describe(word(7, { part(9, "keep") })));
}

void TestLangFile::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("number");
    QTest::addColumn<LangWord>("expected");

    QTest::newRow("empty word") << hex("01000000" "00000000" "00") << 1u << word(0, {});
    QTest::newRow("empty word ignores what follows")
        << hex("01000000" "00000000" "0003004142") << 1u << word(0, {});
    // A part of length 0 stops decoding although F=3 is not reached, and the bytes after it are
    // ignored.
    QTest::newRow("part of length 0 ends the word")
        << hex("01000000" "00000000" "03" "0005" "0300787978") << 1u
        << word(3, { part(5, QByteArray(), 0) });
    QTest::newRow("part of length 0 after a part")
        << hex("01000000" "00000000" "05" "020041420007" "0301434445") << 1u
        << word(5, { part(0, "AB"), part(7, QByteArray(), 0) });
    // F=3, but the one part declares 5 letters: all five are read, so parts are taken whole and F
    // only decides when to stop.
    QTest::newRow("part read whole past F")
        << hex("01000000" "00000000" "03" "05006162636465") << 1u
        << word(3, { part(0, "abcde") });
    // After 2 letters F=2 is reached, so the following part bytes are never decoded.
    QTest::newRow("trailing bytes ignored")
        << hex("01000000" "00000000" "02" "0201A1B2" "0501FFFFFF") << 1u
        << word(2, { part(1, "\xA1\xB2") });
    // Three extra bytes make word 2's count 4, yet its F=0 record still decodes empty.
    QTest::newRow("trailing bytes of the last word")
        << hex(TwoWordFile) + hex("010203") << 2u << word(0, {});
    // Word 1's record lies after word 2's: its byte count wraps around to
    // 0xFFFFFFFF, so F passes the comparison.
    QTest::newRow("out of order, wrapped count")
        << hex("02000000" "01000000" "00000000" "00" "040200476F0201A1B2") << 1u
        << word(4, goParts());
    QTest::newRow("out of order, word 2")
        << hex("02000000" "01000000" "00000000" "00" "040200476F0201A1B2") << 2u
        << word(0, {});
    // F=150, the largest accepted, fits in one part with length byte 0x96 and font 0x80.
    QTest::newRow("150 letters in one part")
        << hex("01000000" "00000000" "96" "9680") + QByteArray(150, '\x7C') << 1u
        << word(150, { part(0x80, QByteArray(150, '\x7C')) });
    // The second part ends on the file's last byte; nothing beyond it is needed to finish the
    // word.
    QTest::newRow("F reached exactly at the end of the file")
        << hex("01000000" "00000000" "02" "0100" "41" "01FF" "FF") << 1u
        << word(2, { part(0, "A"), part(0xFF, "\xFF") });
    // Both offsets are 0, so both words start at 12; word 2's count is the 4 bytes to the end, and
    // its F=1 part reads Z.
    QTest::newRow("records sharing bytes")
        << hex("02000000" "00000000" "00000000" "0101005A") << 2u
        << word(1, { part(0, "Z") });
}

// Each row must pass checkFile and decode the named word to the expected text form.
void TestLangFile::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, number);
    QFETCH(LangWord, expected);

    const ExactBytes exact(bytes);
    const LangFileReader reader(exact.view());
    QCOMPARE(reader.checkFile(), Error::None);
    LangWord w;
    QCOMPARE(reader.readWord(number, &w), Error::None);
    QCOMPARE(describe(w), describe(expected));
}

void TestLangFile::wrappedByteCounts()
{
    // Offsets 1 then 0: word 1's count wraps to 0xFFFFFFFF. The last word's
    // offset lies past the end: its count wraps too, and it is refused for
    // beginning past the end, not read.
    const QByteArray data = hex("03000000" "01000000" "00000000" "40000000" "00" "0101005A");
    const ExactBytes exact(data);
    const LangFileReader reader(exact.view());
    QCOMPARE(reader.checkFile(), Error::None);
    // Positions are 17, 16 and 80 in a 21-byte file: 16-17 wraps to 0xFFFFFFFF, 80-16=0x40, and
    // 21-80 wraps to 0xFFFFFFC5.
    QCOMPARE(reader.recordByteCount(1), 0xFFFFFFFFu);
    QCOMPARE(reader.recordByteCount(2), 0x40u);
    QCOMPARE(reader.recordByteCount(3), quint32(data.size() - 16 - 0x40));
    QCOMPARE(reader.recordPosition(3), 16u + 0x40u);

    LangWord w;
    QCOMPARE(reader.readWord(1, &w), Error::None);
    QCOMPARE(describe(w), describe(word(1, { part(0, "Z") })));
    QCOMPARE(reader.readWord(2, &w), Error::None);
    QCOMPARE(describe(w), describe(word(0, {})));
    QCOMPARE(reader.readWord(3, &w), Error::IncorrectAttribute);

    // An offset near 4 GiB: the position is past the end of the file,
    // however it is computed.
    const ExactBytes far(hex("01000000" "FFFFFFFF" "00"));
    const LangFileReader farReader(far.view());
    QCOMPARE(farReader.checkFile(), Error::None);
    // 8+0xFFFFFFFF would wrap to 7 in 32 bits; the position is reported as 0xFFFFFFFF instead,
    // well past the end.
    QCOMPARE(farReader.recordPosition(1), 0xFFFFFFFFu);
    QCOMPARE(farReader.readWord(1, &w), Error::IncorrectAttribute);
}

// Word numbers are 1-based, so 0 and N+1=4 are both refused.
void TestLangFile::readWordOutsideTheTable()
{
    const ExactBytes bytes(hex(ThreeWordFile));
    const LangFileReader reader(bytes.view());
    LangWord w;
    QCOMPARE(reader.readWord(0, &w), Error::IncorrectAttribute);
    QCOMPARE(reader.readWord(4, &w), Error::IncorrectAttribute);

    // Without a whole table readWord refuses rather than reading the
    // missing offsets.
    const ExactBytes shortBytes(hex("05000000" "00000000"));
    const LangFileReader shortReader(shortBytes.view());
    QCOMPARE(shortReader.checkFile(), Error::TooShort);
    QCOMPARE(shortReader.readWord(2, &w), Error::IncorrectAttribute);
}

// message() puts the word number into the text, and None gives a null QString.
void TestLangFile::messages_data()
{
    QTest::addColumn<Error>("error");
    QTest::addColumn<quint32>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("firmware") << Error::FirmwareImage << 0u
                              << "Don't edit VEK or OSD .bin file. Use splitted Lang files.";
    QTest::newRow("too short") << Error::TooShort << 0u
                               << "File is too short for its word table.";
    QTest::newRow("too long") << Error::WordTooLong << 12u << "Readed word 12 is too long !";
    QTest::newRow("attribute") << Error::IncorrectAttribute << 3u
                               << "Readed word 3 incorrect attribute !";
    // Numbers above the signed 32-bit range print in full as unsigned.
    QTest::newRow("large number") << Error::IncorrectAttribute << 4000000000u
                                  << "Readed word 4000000000 incorrect attribute !";
    QTest::newRow("none") << Error::None << 1u << QString();
}

void TestLangFile::messages()
{
    QFETCH(Error, error);
    QFETCH(quint32, number);
    QFETCH(QString, expected);
    QCOMPARE(LangFileReader::message(error, number), expected);
}

void TestLangFile::encodeRecordLayout()
{
    // An empty word is only its F byte, 0.
    QCOMPARE(encodeRecord({}), hex("00"));
    QCOMPARE(encodeRecord(goParts()), hex("040200476F0201A1B2"));
    // F keeps the low 8 bits of the sum.
    const QVector<LangPart> big = { part(1, QByteArray(200, 'a')), part(2, QByteArray(100, 'b')) };
    const QByteArray record = encodeRecord(big);
    // Each part adds its length and font bytes: 1 + (2+200) + (2+100) = 305.
    QCOMPARE(record.size(), 1 + 202 + 102);
    // 300 & 0xFF = 44.
    QCOMPARE(quint8(record.at(0)), quint8(300 & 0xFF));
    QCOMPARE(quint8(record.at(1)), quint8(200));
    // Index 203 = 1+202 begins the second part: its length 100, then its font 2.
    QCOMPARE(quint8(record.at(203)), quint8(100));
    QCOMPARE(quint8(record.at(204)), quint8(2));
}

// Provides main() without a GUI application; the moc include supplies the Q_OBJECT code for a
// class defined in this .cpp.
QTEST_GUILESS_MAIN(TestLangFile)
#include "test_langfile.moc"

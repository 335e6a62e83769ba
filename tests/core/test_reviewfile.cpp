// The side file of review marks: what a save writes, read back as it was,
// and every kind of damage named instead of read.
#include "ReviewFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

using Mark = ReviewMarks::Mark;

// Four marked words, three reviewed and one needing review, with notes on word 3, which is marked,
// and word 7, which is not; the digests in each entry are left 0, since encode takes them from the
// Digests it is given.
ReviewMarks sample()
{
    ReviewMarks marks;
    marks.append({0, Mark::Reviewed, false, 0, 0});
    marks.append({3, Mark::NeedsReview, false, 0, 0});
    marks.append({4, Mark::Reviewed, false, 0, 0});
    marks.append({9, Mark::Reviewed, false, 0, 0});
    // The quote, the newline and, in the next note, the non-ASCII letters and signs must all
    // survive the JSON text unchanged.
    marks.appendNote(3, QStringLiteral("Too long for the \"Menu\" key\nsee the device"));
    marks.appendNote(7, QStringLiteral("Größe – ≤ 12 Zeichen"));
    return marks;
}

// Digests made up for the test: each word's own, and its reference's but
// for word 9, which has none.
ReviewFile::Digests sampleDigests()
{
    ReviewFile::Digests digests;
    // Word 0 gets 0x10000001, word 4 gets 5 × 0x10000001 = 0x50000005 and word 9 gets 0xA000000A,
    // so every digest is nonzero and distinct.
    digests.translation = [](int word) { return quint32(0x10000001u * quint32(word + 1)); };
    digests.reference = [](const ReviewMarks::Entry &entry) {
        return entry.word == 9 ? 0u : quint32(0xA0000000u + quint32(entry.word));
    };
    return digests;
}

// Builds a whole, valid file from the sample and then spoils just one key, so that each damaged
// row differs from a good file in one place only.
QByteArray withKey(const QString &key, const QJsonValue &value)
{
    QJsonObject root = QJsonDocument::fromJson(ReviewFile::encode(sample(), 12, sampleDigests())).object();
    // Only an undefined value removes the key; QJsonValue() is null, not undefined, so passing it
    // writes the key with a null value.
    if (value.isUndefined())
        root.remove(key);
    else
        root[key] = value;
    return QJsonDocument(root).toJson();
}

} // namespace

class TestReviewFile : public QObject
{
    Q_OBJECT
private slots:
    void readsBackWhatItWrote();
    void layoutIsPlainJson();
    void damagedFilesAreNamedNotRead_data();
    void damagedFilesAreNamedNotRead();
    void sideFileLiesBesideTheLanguage();
};

void TestReviewFile::readsBackWhatItWrote()
{
    const ReviewMarks marks = sample();
    const ReviewFile::Digests digests = sampleDigests();
    // A full round trip: encode with 12 words and the test digests, then decode the bytes straight
    // back.
    const ReviewFile::Decoded read = ReviewFile::decode(ReviewFile::encode(marks, 12, digests));
    QCOMPARE(read.problem, QString());
    QCOMPARE(read.marks.entries().size(), marks.entries().size());
    for (size_t i = 0; i < marks.entries().size(); ++i) {
        const ReviewMarks::Entry &entry = read.marks.entries()[i];
        QCOMPARE(entry.word, marks.entries()[i].word);
        QCOMPARE(entry.mark, marks.entries()[i].mark);
        // Only reviewed words carry digests; a word in need of review reads back with a
        // translation digest of 0 and nothing pending.
        if (entry.mark == Mark::Reviewed) {
            QCOMPARE(entry.translationDigest, digests.translation(entry.word));
            QCOMPARE(entry.referenceDigest, digests.reference(entry));
            // A reference digest waits for a reference to be held against.
            QCOMPARE(entry.referencePending, entry.word != 9);
        } else {
            QCOMPARE(entry.translationDigest, 0u);
            QVERIFY(!entry.referencePending);
        }
    }
    // Both notes come back, including the one on word 7, which has no mark.
    QCOMPARE(read.marks.notes().size(), size_t(2));
    QCOMPARE(read.marks.note(3), marks.note(3));
    QCOMPARE(read.marks.note(7), marks.note(7));

    // No marks at all read back as none.
    const ReviewFile::Decoded empty = ReviewFile::decode(ReviewFile::encode(ReviewMarks(), 5, digests));
    QCOMPARE(empty.problem, QString());
    QVERIFY(empty.marks.isEmpty());
}

void TestReviewFile::layoutIsPlainJson()
{
    // 12 is the word count written into the file, independent of how many words are marked.
    const QJsonObject root = QJsonDocument::fromJson(ReviewFile::encode(sample(), 12, sampleDigests())).object();
    QCOMPARE(root.value("format").toString(), QStringLiteral("Lexigrid review marks"));
    QCOMPARE(root.value("version").toInt(), 1);
    QCOMPARE(root.value("words").toInt(), 12);
    // Word numbers from 1, as the grid shows them.
    QCOMPARE(root.value("reviewed").toArray(), QJsonArray({1, 5, 10}));
    QCOMPARE(root.value("needsReview").toArray(), QJsonArray({4}));
    // Each reviewed word's digest, then its reference word's, 32 bits
    // little-endian, in Base64.
    QCOMPARE(QByteArray::fromBase64(root.value("digests").toString().toLatin1()),
             QByteArray::fromHex("01000010" "000000a0" "05000050" "040000a0" "0a0000a0" "00000000"));
    // The notes of words 3 and 7, again counted from 1.
    QCOMPARE(root.value("noteWords").toArray(), QJsonArray({4, 8}));
    QCOMPARE(root.value("notes").toArray().at(1).toString(), QStringLiteral("Größe – ≤ 12 Zeichen"));
}

void TestReviewFile::damagedFilesAreNamedNotRead_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("problem");
    // The first 60 bytes of a good file end inside a string, so the JSON parser fails and its own
    // error text is part of the problem.
    QTest::newRow("cut short") << ReviewFile::encode(sample(), 12, sampleDigests()).left(60)
                               << "it is not JSON (unterminated string at byte 61)";
    QTest::newRow("empty") << QByteArray() << "it is not JSON (illegal value at byte 0)";
    QTest::newRow("a list") << QByteArray("[1, 2]") << "it is not a file of review marks";
    // A JSON object whose format key is any other text is refused as a whole.
    QTest::newRow("another format") << withKey("format", "Lexigrid") << "it is not a file of review marks";
    QTest::newRow("a later version") << withKey("version", 2) << "it was written by a later version (2)";
    QTest::newRow("no version") << withKey("version", QJsonValue()) << "it has no valid version";
    // One message covers every fault in the three word lists: wrong order, a duplicate, a number
    // below 1, a fraction, a text and a value that is not a list.
    const QString numbers = "its word numbers are not ascending numbers from 1";
    QTest::newRow("out of order") << withKey("reviewed", QJsonArray({5, 1, 10})) << numbers;
    QTest::newRow("twice") << withKey("needsReview", QJsonArray({4, 4})) << numbers;
    QTest::newRow("word 0") << withKey("noteWords", QJsonArray({0, 8})) << numbers;
    QTest::newRow("a fraction") << withKey("reviewed", QJsonArray({1, 5.5, 10})) << numbers;
    QTest::newRow("a text") << withKey("reviewed", QJsonArray({1, "5", 10})) << numbers;
    QTest::newRow("not a list") << withKey("needsReview", 4) << numbers;
    // Sixteen bytes decode as valid Base64 but hold only four 32-bit values, while the three
    // reviewed words need six.
    QTest::newRow("digests short") << withKey("digests", QString::fromLatin1(QByteArray(16, 'x').toBase64()))
                                   << "its digests do not match its reviewed words";
    // The '!' is outside the Base64 alphabet, so decoding fails before any length is checked.
    QTest::newRow("digests not Base64") << withKey("digests", QStringLiteral("AAAA!AAA").repeated(4))
                                        << "its digests are not Base64";
    // Word 5 is already in the reviewed list, so listing it as in need of review too makes it
    // carry both marks.
    QTest::newRow("both marks") << withKey("needsReview", QJsonArray({5})) << "a word is both reviewed and in need of review";
    // There are two note words, so one note is too few, and a number in place of a text is refused
    // the same way.
    QTest::newRow("a note too few") << withKey("notes", QJsonArray({"one"})) << "its notes do not match their words";
    QTest::newRow("a note that is no text") << withKey("notes", QJsonArray({"one", 2}))
                                            << "its notes do not match their words";
}

void TestReviewFile::damagedFilesAreNamedNotRead()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    // Each row must come back with its own message and with no marks at all.
    const ReviewFile::Decoded read = ReviewFile::decode(json);
    QCOMPARE(read.problem, problem);
    // Nothing half read is kept.
    QVERIFY(read.marks.isEmpty());
}

void TestReviewFile::sideFileLiesBesideTheLanguage()
{
    // The side file name is the language file's whole name, directory and extension kept, with
    // ".lexigrid.json" added.
    QCOMPARE(ReviewFile::pathFor(QStringLiteral("/work/deu.vkl")), QStringLiteral("/work/deu.vkl.lexigrid.json"));
    QCOMPARE(ReviewFile::pathFor(QStringLiteral("lang.bin")), QStringLiteral("lang.bin.lexigrid.json"));
}

QTEST_GUILESS_MAIN(TestReviewFile)
#include "test_reviewfile.moc"

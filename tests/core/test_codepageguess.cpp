// The guess of a file's code page from its letters of font 0: the sample a
// table gives, the code page menu texts in several languages are guessed
// in, and the hint a file read in another code page gives.
#include "CodePage.h"
#include "CodePageGuess.h"
#include "LangFile.h"
#include "LetterBytes.h"
#include "LetterSample.h"
#include "MenuTexts.h"
#include "TextWords.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cctype>
#include <QSet>
#include <QtTest>

using LetterBytes::page;
using LetterBytes::part;

namespace {

// The sample of a table of these words, as an open takes it.
QByteArray sampleOf(const QByteArray &file)
{
    // A file that fails the reader's check stops the whole test run through qFatal, so a table
    // built wrongly by a helper fails at once and never goes on as an empty sample.
    const LangFileReader reader(file);
    if (reader.checkFile() != LangFileReader::Error::None)
        qFatal("not a language file");
    return LetterSample::take(reader);
}

// Encodes the texts in the code page, makes a table of them and samples it as an open would. An
// empty result from MenuTexts::encoded counts as texts the code page cannot hold, and the run
// stops.
QByteArray sampleOf(const QStringList &texts, const CodePage &codePage)
{
    const QList<QByteArray> words = MenuTexts::encoded(texts, codePage);
    if (words.isEmpty())
        qFatal("the texts are not all in %s", qPrintable(codePage.name()));
    return sampleOf(textWordsFile(words));
}

// The numbers of the words a sample of "\xC0" + number parts came from.
QList<int> sampledNumbers(const QByteArray &sample)
{
    // Each space-separated piece that starts with 0xC0 yields the decimal number after that byte.
    // For the piece "\xC0" "42aa", digits runs 1, 2, 3 and stops at 'a', so mid(1, 2) gives "42"
    // and 42 is appended.
    QList<int> numbers;
    for (const QByteArray &piece : sample.split(' ')) {
        if (piece.size() < 2 || uchar(piece.at(0)) != 0xC0)
            continue;
        qsizetype digits = 1;
        while (digits < piece.size() && std::isdigit(uchar(piece.at(digits))))
            ++digits;
        numbers.append(piece.mid(1, digits - 1).toInt());
    }
    return numbers;
}

// Word k is the byte 0xC0, then k in decimal, then extra letters 'a'. For example, numberedFile(2,
// 1) holds "\xC0" "1a" and "\xC0" "2a". The leading high byte lets the sampler keep each word, and
// the number lets sampledNumbers tell which word a piece came from.
QByteArray numberedFile(int words, int extra = 0)
{
    QList<QByteArray> letters;
    for (int k = 1; k <= words; ++k)
        letters.append('\xC0' + QByteArray::number(k) + QByteArray(extra, 'a'));
    return textWordsFile(letters);
}

} // namespace

class TestCodePageGuess : public QObject
{
    Q_OBJECT
private slots:
    void sampleHoldsFontZeroPartsWithHighBytes();
    void sampleOfALargeTableSpansIt_data();
    void sampleOfALargeTableSpansIt();
    void guessReadsTheTextsBack_data();
    void guessReadsTheTextsBack();
    void hintNamesTheCodePageTheLettersLookLike_data();
    void hintNamesTheCodePageTheLettersLookLike();
    void fewOrAsciiLettersGiveNoGuess_data();
    void fewOrAsciiLettersGiveNoGuess();
};

void TestCodePageGuess::sampleHoldsFontZeroPartsWithHighBytes()
{
    LangFileWriter writer(5);
    // The sample keeps only font 0 parts with a byte of 0x80 or above, each one whole and followed
    // by one space. "Play", "cd" and "Stop" are pure ASCII. The high bytes in fonts 1, 2 and 0x80
    // are left out. The empty record adds nothing.
    writer.appendRecord(encodeRecord({ part(0, "Play"), part(1, LetterBytes::hex("01C0")) }));
    writer.appendRecord(encodeRecord({ part(0, LetterBytes::hex("C8E3")), part(0, "ab\xFF"),
                                       part(2, LetterBytes::hex("C0C1")), part(0, "cd") }));
    writer.appendRecord(encodeRecord({}));
    writer.appendRecord(encodeRecord({ part(0x80, LetterBytes::hex("E0")), part(0, LetterBytes::hex("80")) }));
    writer.appendRecord(encodeRecord({ part(0, "Stop") }));
    QCOMPARE(sampleOf(writer.data()), QByteArray("\xC8\xE3 ab\xFF \x80 "));
}

void TestCodePageGuess::sampleOfALargeTableSpansIt_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("extra");
    // In the first branch, 100 words at 8 bytes each is 800 bytes, so this row expects every word.
    // The other rows are built to overrun the word bound or the byte budget.
    QTest::newRow("a few words, all taken") << 100 << 0;
    QTest::newRow("long texts, cut at the budget") << 3000 << 60;
    QTest::newRow("200,000 words") << 200000 << 0;
    QTest::newRow("1,000,000 words of long texts") << 1000000 << 30;
}

// However large the table, the sample is bounded and its words come from
// all over it, also when the budget of letters cuts it short.
void TestCodePageGuess::sampleOfALargeTableSpansIt()
{
    QFETCH(int, words);
    QFETCH(int, extra);
    const QByteArray file = numberedFile(words, extra);
    QElapsedTimer timer;
    timer.start();
    const QByteArray sample = sampleOf(file);
    const qint64 sampled = timer.elapsed();
    QVERIFY(sample.size() <= LetterSample::MaxBytes);
    const QList<int> numbers = sampledNumbers(sample);
    const QSet<int> distinct(numbers.cbegin(), numbers.cend());
    // No word may be sampled twice: the set of numbers is as large as the list.
    QCOMPARE(distinct.size(), numbers.size());
    // The sample never takes more than two to the power MaxWordBits words.
    const int all = (1 << LetterSample::MaxWordBits);
    // All words are expected only when both bounds hold. The 8 allows for the 0xC0 byte, the
    // digits of a number up to six long and the space between pieces, with the extra letters on
    // top.
    if (words <= all && qsizetype(words) * (8 + extra) < LetterSample::MaxBytes) {
        QCOMPARE(numbers.size(), words);
    } else {
        QVERIFY(numbers.size() <= all);
        // A sixteenth of the table's length is the widest gap left.
        QList<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        // Word 1 always comes in, so the gap before the first sampled word is zero.
        QCOMPARE(sorted.first(), 1);
        // The widest gap starts as the tail after the last sampled word. For 3000 words with the
        // last one sampled at 2900, the tail is 100, within the bound 3000 / 16 = 187.
        int widest = words - sorted.last();
        for (qsizetype i = 1; i < sorted.size(); ++i)
            widest = qMax(widest, sorted.at(i) - sorted.at(i - 1));
        QVERIFY2(widest <= words / 16, qPrintable(QString::number(widest)));
    }
    // The time taken is only reported, never checked.
    qInfo("%d words: %d sampled, %lld bytes, %lld ms", words, int(numbers.size()), qlonglong(sample.size()),
          qlonglong(sampled));
}

void TestCodePageGuess::guessReadsTheTextsBack_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("codePage");
    // Each language comes with each code page its letters can be written in, so the same texts are
    // guessed once per code page.
    const struct
    {
        const char *language;
        QStringList texts;
        const char *codePage;
    } rows[] = {
        { "Russian", MenuTexts::russian(), "Windows-1251" },
        { "Russian", MenuTexts::russian(), "KOI8-R" },
        { "Russian", MenuTexts::russian(), "ISO-8859-5" },
        { "Ukrainian", MenuTexts::ukrainian(), "Windows-1251" },
        { "Ukrainian", MenuTexts::ukrainian(), "KOI8-U" },
        { "Greek", MenuTexts::greek(), "Windows-1253" },
        { "Greek", MenuTexts::greek(), "ISO-8859-7" },
        { "Czech", MenuTexts::czech(), "Windows-1250" },
        { "Czech", MenuTexts::czech(), "ISO-8859-2" },
        { "Polish", MenuTexts::polish(), "Windows-1250" },
        { "German", MenuTexts::german(), "Latin-1" },
        { "French", MenuTexts::french(), "Latin-1" },
        { "Hebrew", MenuTexts::hebrew(), "Windows-1255" },
    };
    for (const auto &row : rows)
        QTest::addRow("%s in %s", row.language, row.codePage) << row.texts << QString::fromLatin1(row.codePage);
}

void TestCodePageGuess::guessReadsTheTextsBack()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, codePage);
    // The guess must name the very code page the texts were written in, not a near one.
    const QByteArray sample = sampleOf(texts, page(codePage));
    const CodePage *guessed = CodePageGuess::guess(sample);
    QVERIFY(guessed);
    QCOMPARE(guessed->name(), codePage);
    // Read in the guess, every text is the one written.
    for (const QString &text : texts) {
        QString read;
        // Each text is encoded again and decoded byte by byte through the guessed page's toChar.
        // The check therefore covers every byte the texts use, not just the name.
        for (char c : MenuTexts::encoded(text, page(codePage)))
            read += QChar(char16_t(guessed->toChar(quint8(c))));
        QCOMPARE(read, text);
    }
}

void TestCodePageGuess::hintNamesTheCodePageTheLettersLookLike_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("writtenIn");
    QTest::addColumn<QString>("readIn");
    QTest::addColumn<QString>("hint");
    // A hint is expected only where the code page read in shows the letters differently from the
    // one written in. Each other row expects an empty hint.
    const struct
    {
        const char *language;
        QStringList texts;
        const char *writtenIn;
        const char *readIn;
        const char *hint;
    } rows[] = {
        { "Russian", MenuTexts::russian(), "Windows-1251", "Latin-1", "Windows-1251" },
        { "Russian", MenuTexts::russian(), "Windows-1251", "KOI8-R", "Windows-1251" },
        { "Russian", MenuTexts::russian(), "KOI8-R", "Windows-1251", "KOI8-R" },
        { "Russian", MenuTexts::russian(), "KOI8-R", "Latin-1", "KOI8-R" },
        { "Ukrainian", MenuTexts::ukrainian(), "KOI8-U", "Windows-1251", "KOI8-U" },
        { "Greek", MenuTexts::greek(), "Windows-1253", "Latin-1", "Windows-1253" },
        { "Greek", MenuTexts::greek(), "Windows-1253", "ISO-8859-7", "Windows-1253" },
        { "Czech", MenuTexts::czech(), "Windows-1250", "Latin-1", "Windows-1250" },
        { "Polish", MenuTexts::polish(), "Windows-1250", "Windows-1252", "Windows-1250" },
        { "German", MenuTexts::german(), "Latin-1", "Windows-1251", "Latin-1" },
        { "French", MenuTexts::french(), "Latin-1", "Windows-1253", "Latin-1" },
        { "Hebrew", MenuTexts::hebrew(), "Windows-1255", "Latin-1", "Windows-1255" },
        // Read right, or in a code page that reads these letters alike.
        { "Russian", MenuTexts::russian(), "Windows-1251", "Windows-1251", "" },
        { "Russian", MenuTexts::russian(), "KOI8-R", "KOI8-R", "" },
        { "Russian", MenuTexts::russian(), "KOI8-R", "KOI8-U", "" },
        { "Ukrainian", MenuTexts::ukrainian(), "KOI8-U", "KOI8-U", "" },
        { "Greek", MenuTexts::greek(), "Windows-1253", "Windows-1253", "" },
        { "Czech", MenuTexts::czech(), "Windows-1250", "Windows-1250", "" },
        { "Polish", MenuTexts::polish(), "ISO-8859-2", "ISO-8859-2", "" },
        { "German", MenuTexts::german(), "Latin-1", "Latin-1", "" },
        { "German", MenuTexts::german(), "Latin-1", "Windows-1252", "" },
        { "French", MenuTexts::french(), "Latin-1", "ISO-8859-15", "" },
        { "Hebrew", MenuTexts::hebrew(), "Windows-1255", "Windows-1255", "" },
        // Code pages the detector has no model of, read right: its answer
        // for them is no reason to say otherwise.
        { "Russian", MenuTexts::russian(), "IBM866", "IBM866", "" },
        { "Lithuanian", MenuTexts::lithuanian(), "Windows-1257", "Windows-1257", "" },
        { "German", MenuTexts::german(), "IBM850", "IBM850", "" },
    };
    for (const auto &row : rows)
        QTest::addRow("%s in %s, read in %s", row.language, row.writtenIn, row.readIn)
                << row.texts << QString::fromLatin1(row.writtenIn) << QString::fromLatin1(row.readIn)
                << QString::fromLatin1(row.hint);
}

void TestCodePageGuess::hintNamesTheCodePageTheLettersLookLike()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, writtenIn);
    QFETCH(QString, readIn);
    QFETCH(QString, hint);
    // hint takes the sample and the code page the file is read in. A null result is compared as an
    // empty QString, so the rows with an empty hint expect null.
    const CodePage *hinted = CodePageGuess::hint(sampleOf(texts, page(writtenIn)), page(readIn));
    QCOMPARE(hinted ? hinted->name() : QString(), hint);
}

void TestCodePageGuess::fewOrAsciiLettersGiveNoGuess_data()
{
    QTest::addColumn<QByteArray>("sample");
    // Each row gives a sample that should yield no guess. The "all of them" row feeds the raw
    // ASCII join straight in, with no sampling. The Russian and Greek rows have too few letters.
    // The last row holds forty copies of one high byte, named signs by the row, and forty spaces.
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("English texts") << sampleOf(MenuTexts::english(), CodePage::latin1());
    QTest::newRow("English texts, all of them") << MenuTexts::english().join(QLatin1Char(' ')).toLatin1();
    QTest::newRow("a short English text") << sampleOf({ "OK" }, CodePage::latin1());
    QTest::newRow("three Russian words") << sampleOf(MenuTexts::russian().mid(0, 3), page("Windows-1251"));
    QTest::newRow("one Greek word") << sampleOf({ "Ρυθμίσεις" }, page("Windows-1253"));
    QTest::newRow("signs, no letters") << QByteArray(40, '\xB0') + QByteArray(40, ' ');
}

void TestCodePageGuess::fewOrAsciiLettersGiveNoGuess()
{
    QFETCH(QByteArray, sample);
    QVERIFY(!CodePageGuess::guess(sample));
    // The hint must be null for every offered code page as well, so no reading of such a sample
    // yields one.
    for (const CodePage *codePage : CodePage::offered())
        QVERIFY2(!CodePageGuess::hint(sample, *codePage), qPrintable(codePage->name()));
}

QTEST_GUILESS_MAIN(TestCodePageGuess)
#include "test_codepageguess.moc"

/*
 * Drives the stats command of ToolRunner in memory and checks what it prints and the exit status
 * it returns. The output covers word, part and per-font letter counts, states against a reference
 * table, and warnings and errors. Tables are written to a temporary directory with writeLanguage,
 * and stats() runs the command with buffers for standard input, output and error. Review marks
 * stored beside a translation by ReviewFile::encode change the states, and any mark whose digest
 * no longer matches its word is dropped. Text and --json output are both checked, as are refused
 * files and argument errors.
 */
#include "ReviewFile.h"
#include "TableFixtures.h"
#include "ToolRunner.h"
#include "WordFacts.h"
#include "WriteLanguage.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace TableFixtures;

namespace {

// Outcome of one command run: the exit status, which stays -1 until a run sets it, and the decoded
// standard output and error.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs "stats" with the given arguments on in-memory streams; standard input stays empty, and both
// output buffers are decoded as UTF-8 after the run.
Run stats(const QStringList &arguments)
{
    QBuffer in, out, err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ToolRunner runner(&in, &out, &err);
    Run run;
    run.status = runner.run(QStringList{"stats"} + arguments);
    run.out = QString::fromUtf8(out.data());
    run.err = QString::fromUtf8(err.data());
    return run;
}

// Builds a one-part word holding the letters in the given font, font 0 by default.
Word text(const QByteArray &letters, quint8 font = 0)
{
    return Word{Part{font, letters}};
}

// The short digest the editor records of a word, from the record it saves.
quint32 digestOf(const Word &word)
{
    // The digest is taken over the word's record bytes and then shortened with
    // ReviewMarks::shortDigest.
    const QByteArray bytes = record(word);
    return ReviewMarks::shortDigest(WordFacts::ofRecord(bytes.constData(), bytes.size()).digest);
}

} // namespace

class TestTableStats : public QObject
{
    Q_OBJECT

private slots:
    // Every test writes its tables into m_dir, so the directory must have been created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void tableAlone();
    void againstReference();
    void json();
    void reviewMarksBesideTheFile();
    void damagedReviewMarksAreToldAndLeftOut();
    void errorsGiveOne();
    void codePage();
    void refusedFiles_data();
    void refusedFiles();
    void usage_data();
    void usage();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

// Returns the path in m_dir that the bytes were written to.
QString TestTableStats::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    writeLanguage(path, bytes);
    return path;
}

void TestTableStats::tableAlone()
{
    // Three words with 3 parts in all, as the empty word has none; font 0 holds Go and ab, 4
    // letters, and font 1 holds three.
    const QString path = write(QStringLiteral("alone.vkl"),
                               tableOfWords({text("Go"), Word{Part{0, "ab"}, Part{1, "\xA1\xB2\xC3"}}, Word{}}));
    const Run run = stats({path});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("%1: 3 words, 3 parts\n"
                                     "letters per font: 0x00 4, 0x01 3\n"
                                     "0 errors, 0 warnings\n")
                              .arg(path));
}

void TestTableStats::againstReference()
{
    // Reference word 3 has a second part in font 1, which the translation's word 3 lacks.
    const QString reference = write(QStringLiteral("eng.vkl"),
                                    tableOfWords({text("Pause"), text("Video"), Word{Part{0, "Menu"}, Part{1, "\x05"}},
                                                  text("Play"), text("Stop")}));
    const QString translation = write(QStringLiteral("fin.vkl"),
                                      tableOfWords({text("Tauko"), text("Video"), text("Valikko"), Word{}}));
    // Tauko and Valikko differ from their reference words and count as translated; Video is the
    // same and counts as untranslated. Word 4 is empty, and reference word 5 has no counterpart,
    // so it is missing. Letters are 5 + 5 + 7 = 17, and the word-count warning is tied to word 4,
    // the table's last word.
    const Run run = stats({translation, QStringLiteral("--reference"), reference});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("%1: 4 words, 3 parts\n"
                                     "letters per font: 0x00 17\n"
                                     "reference %2: 5 words\n"
                                     "translated 2, untranslated 1, empty 1, new 0, missing 1\n"
                                     "0 errors, 2 warnings\n"
                                     "word 3: warning: fonts differ in order: Word nro 3: the parts' fonts 0x00 "
                                     "differ from the reference word's 0x00 0x01.\n"
                                     "word 4: warning: word count differs: The table has 4 words, the reference 5 words.\n")
                              .arg(translation, reference));
}

void TestTableStats::json()
{
    const QString reference = write(QStringLiteral("ref.vkl"), tableOfWords({text("Pause"), text("Menu")}));
    const QString translation = write(QStringLiteral("tr.vkl"),
                                      tableOfWords({text(" Pause"), text("Menu"), text("Extra")}));
    // The --reference=FILE form is accepted, and --json may come before the file.
    const Run run = stats({QStringLiteral("--json"), translation, QStringLiteral("--reference=") + reference});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root.value("file").toString(), translation);
    QCOMPARE(root.value("words").toInt(), 3);
    QCOMPARE(root.value("parts").toInt(), 3);
    QCOMPARE(root.value("letters").toObject().value("0x00").toInt(), 15);
    QCOMPARE(root.value("reference").toObject().value("words").toInt(), 2);
    // " Pause" with its leading blank differs from Pause and counts as translated, Menu is
    // untranslated, and Extra has no reference word, so it is new; letters are 6 + 4 + 5 = 15.
    const QJsonObject states = root.value("states").toObject();
    QCOMPARE(states.value("translated").toInt(), 1);
    QCOMPARE(states.value("untranslated").toInt(), 1);
    QCOMPARE(states.value("new").toInt(), 1);
    QCOMPARE(states.value("missing").toInt(), 0);
    QCOMPARE(root.value("errors").toInt(), 0);
    QCOMPARE(root.value("warnings").toInt(), 2);
    // Problems come in order: the blanks warning on word 1, then the word-count warning.
    const QJsonArray problems = root.value("problems").toArray();
    QCOMPARE(problems.size(), 2);
    const QJsonObject first = problems.at(0).toObject();
    QCOMPARE(first.value("word").toInt(), 1);
    QCOMPARE(first.value("severity").toString(), QStringLiteral("warning"));
    QCOMPARE(first.value("kind").toString(), QStringLiteral("blanks"));
    QCOMPARE(first.value("message").toString(),
             QStringLiteral("Word nro 1 has 1 leading and 0 trailing blanks, the reference word 0 and 0."));
    QCOMPARE(problems.at(1).toObject().value("kind").toString(), QStringLiteral("word-count"));

    // Without a reference: no states.
    const Run alone = stats({QStringLiteral("--json"), translation});
    const QJsonObject aloneRoot = QJsonDocument::fromJson(alone.out.toUtf8()).object();
    // Both warnings need a reference, so none are left without one.
    QVERIFY(aloneRoot.value("reference").isNull());
    QVERIFY(!aloneRoot.contains("states"));
    QCOMPARE(aloneRoot.value("problems").toArray().size(), 0);
}

void TestTableStats::reviewMarksBesideTheFile()
{
    // Words 1 and 2 equal their reference words; words 3 and 4 differ.
    const QVector<Word> referenceWords{text("Pause"), text("Video"), text("Menu"), text("Play")};
    const QVector<Word> words{text("Pause"), text("Video"), text("Valikko"), text("Soita")};
    const QString reference = write(QStringLiteral("eng.vkl"), tableOfWords(referenceWords));
    const QString translation = write(QStringLiteral("fin.vkl"), tableOfWords(words));
    // Words 1 and 2 reviewed, but word 2 was "Videot" when the marks were
    // saved; word 4 needs review and has a note.
    ReviewMarks marks;
    // Entries hold 0-based word indexes, so 0, 1 and 3 mark words 1, 2 and 4.
    marks.append({0, ReviewMarks::Mark::Reviewed, false, 0, 0});
    marks.append({1, ReviewMarks::Mark::Reviewed, false, 0, 0});
    marks.append({3, ReviewMarks::Mark::NeedsReview, false, 0, 0});
    marks.appendNote(3, QStringLiteral("Soita or Toista?"));
    ReviewFile::Digests digests;
    // The stored digest for index 1 is taken from "Videot" rather than Video, so that reviewed
    // mark no longer matches and is dropped; the other digests come from the words themselves.
    digests.translation = [&](int word) { return word == 1 ? digestOf(text("Videot")) : digestOf(words[word]); };
    digests.reference = [&](const ReviewMarks::Entry &entry) { return digestOf(referenceWords[entry.word]); };
    // stats finds the marks in the side file at this path beside the translation.
    const QString side = ReviewFile::pathFor(translation);
    // encode takes the marks, the table's word count of 4 and the two digest callbacks.
    QVERIFY(writeLanguage(side, ReviewFile::encode(marks, 4, digests)));

    const Run run = stats({QStringLiteral("--json"), translation, QStringLiteral("--reference"), reference});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject states = root.value("states").toObject();
    // The kept reviewed mark makes word 1, equal to its reference, count as translated. Word 2
    // stays untranslated once its mark is dropped. The needs-review mark moves word 4 out of
    // translated into needs-review.
    QCOMPARE(states.value("translated").toInt(), 2);
    QCOMPARE(states.value("untranslated").toInt(), 1);
    QCOMPARE(states.value("needs-review").toInt(), 1);
    // wordStates lists every word with its 1-based number and its state, plus "reviewed" or "note"
    // only where a mark supplies one.
    const QJsonArray wordStates = root.value("wordStates").toArray();
    QCOMPARE(wordStates.size(), 4);
    QCOMPARE(wordStates.at(0).toObject(),
             (QJsonObject{{"word", 1}, {"state", "translated"}, {"reviewed", true}}));
    QCOMPARE(wordStates.at(1).toObject(), (QJsonObject{{"word", 2}, {"state", "untranslated"}}));
    QCOMPARE(wordStates.at(2).toObject(), (QJsonObject{{"word", 3}, {"state", "translated"}}));
    QCOMPARE(wordStates.at(3).toObject(),
             (QJsonObject{{"word", 4}, {"state", "needs-review"}, {"note", "Soita or Toista?"}}));
    // The review summary counts the kept marks, the notes and the one dropped mark.
    QCOMPARE(root.value("review").toObject(),
             (QJsonObject{{"file", side}, {"reviewed", 1}, {"needsReview", 1}, {"notes", 1}, {"dropped", 1}}));

    // Text output adds the needs-review count to the states line, a review-marks line and the
    // dropped-mark line; letters are 5 + 5 + 7 + 5 = 22.
    const Run plain = stats({translation, QStringLiteral("--reference"), reference});
    QCOMPARE(plain.status, 0);
    QCOMPARE(plain.out, QStringLiteral("%1: 4 words, 4 parts\n"
                                       "letters per font: 0x00 22\n"
                                       "reference %2: 4 words\n"
                                       "translated 2, untranslated 1, empty 0, new 0, missing 0, needs review 1\n"
                                       "review marks %3: 1 reviewed, 1 need review, 1 notes\n"
                                       "1 reviewed mark dropped: the word changed since.\n"
                                       "0 errors, 0 warnings\n")
                                .arg(translation, reference, side));

    // Without a side file, or from standard input, there are no marks.
    QVERIFY(QFile::remove(side));
    const QJsonObject none = QJsonDocument::fromJson(
            stats({QStringLiteral("--json"), translation, QStringLiteral("--reference"), reference}).out.toUtf8()).object();
    QVERIFY(none.value("review").isNull());
    // Without marks word 1 is untranslated again, and nothing needs review.
    QCOMPARE(none.value("states").toObject().value("needs-review").toInt(), 0);
    QCOMPARE(none.value("wordStates").toArray().at(0).toObject(), (QJsonObject{{"word", 1}, {"state", "untranslated"}}));
}

void TestTableStats::damagedReviewMarksAreToldAndLeftOut()
{
    const QString reference = write(QStringLiteral("ref.vkl"), tableOfWords({text("Pause"), text("Menu")}));
    const QString translation = write(QStringLiteral("tr.vkl"), tableOfWords({text("Pause"), text("Valikko")}));
    const QString side = ReviewFile::pathFor(translation);
    // Valid JSON, but not a file of review marks.
    QVERIFY(writeLanguage(side, QByteArray("{\"reviewed\": [1]}")));
    // A damaged side file is reported on standard error without changing the exit status, and the
    // states are counted as if there were no marks.
    const Run run = stats({translation, QStringLiteral("--reference"), reference});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QStringLiteral("lexigrid-tool: %1: review marks not read: it is not a file of review marks\n").arg(side));
    QVERIFY2(run.out.contains(QStringLiteral("translated 1, untranslated 1, empty 0, new 0, missing 0\n")), qPrintable(run.out));
    QVERIFY(!run.out.contains(QStringLiteral("review marks")));
}

void TestTableStats::errorsGiveOne()
{
    // F = 150, but the one part reads 200 letters: the loader takes the
    // part whole, the saver refuses the word.
    const QByteArray record = QByteArray::fromHex("96C800") + QByteArray(200, 'a');
    // Words 2 and 3 are empty one-byte records; the table loads, and the saver's refusal of word 1
    // shows as an error with status 1.
    const QString path = write(QStringLiteral("long.vkl"), table({record, QByteArray(1, '\0'), QByteArray(1, '\0')}));
    const Run run = stats({path});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.out.endsWith(QStringLiteral("1 error, 0 warnings\n"
                                             "word 1: error: too long: Error word nro 1 is too long.\n")),
             qPrintable(run.out));
}

void TestTableStats::codePage()
{
    // The letters of font 0 are counted as the bytes they are, whatever the
    // code page; the reference is read in the same one.
    const QString path = write(QStringLiteral("ru.vkl"), tableOfWords({text("\xC8\xE3"), text("ab")}));
    // The table is its own reference, so both words match and count as untranslated.
    const Run run = stats({path, QStringLiteral("--codepage=Windows-1251"), QStringLiteral("--reference"), path});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("translated 0, untranslated 2")), qPrintable(run.out));
}

void TestTableStats::refusedFiles_data()
{
    // inReference says whether the bad bytes are given as the reference or as the table itself.
    QTest::addColumn<bool>("inReference");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("firmware image") << false << QByteArray("VEKOSD and more")
                                    << "Don't edit VEK or OSD .bin file. Use splitted Lang files.";
    // A single record of F = 0x97 = 151 is refused by the loader.
    QTest::newRow("word too long") << true << table({QByteArray::fromHex("97")})
                                   << "Readed word 1 is too long !";
}

void TestTableStats::refusedFiles()
{
    QFETCH(bool, inReference);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString good = write(QStringLiteral("good.vkl"), tableOfWords({text("Go")}));
    const QString bad = write(QStringLiteral("bad.vkl"), bytes);
    // A refused file gives status 2, nothing on standard output, and its path followed by the
    // loader's message on standard error.
    const Run run = inReference ? stats({good, QStringLiteral("--reference"), bad}) : stats({bad});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("lexigrid-tool: %1: %2\n").arg(bad, message));
}

void TestTableStats::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    // Argument faults give status 64 with a message after the command name; a file that cannot be
    // opened gives 66, and its message is not checked.
    QTest::newRow("no file") << QStringList{} << 64 << "stats: missing FILE";
    QTest::newRow("two files") << QStringList{"a", "b"} << 64 << "stats: unexpected argument 'b'";
    QTest::newRow("unknown option") << QStringList{"a", "--quiet"} << 64 << "stats: unknown option '--quiet'";
    QTest::newRow("reference without file") << QStringList{"a", "--reference"} << 64
                                            << "stats: option '--reference' needs a file name";
    QTest::newRow("missing file") << QStringList{"/nonexistent/x.vkl"} << 66 << "";
    QTest::newRow("unknown code page") << QStringList{"a", "--codepage", "Klingon"} << 64
                                       << "stats: unknown code page 'Klingon'";
}

void TestTableStats::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, error);
    const Run run = stats(arguments);
    QCOMPARE(run.status, status);
    QVERIFY(run.out.isEmpty());
    // The error text is only checked when the case gives one.
    if (!error.isEmpty())
        QVERIFY2(run.err.startsWith(QStringLiteral("lexigrid-tool: ") + error), qPrintable(run.err));
    // Help names the command's options.
    const Run help = ::stats({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains(QStringLiteral("--reference REF")));
}

QTEST_GUILESS_MAIN(TestTableStats)
#include "test_tablestats.moc"

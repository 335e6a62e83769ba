/*
 * Tests PO export and import of language tables. It covers PoText's conversion between a word's
 * parts and its msgid text, and whole-table round trips through PoFile in every offered code page,
 * with and without a template. It also checks the line numbers and messages of refusals, and the
 * po-export and po-import commands run in-process through ToolRun. Expected tables are built with
 * TableFixtures, so they do not come from the writer under test. A fixed time makes the dates
 * written into PO files comparable.
 */
#include "CodePage.h"
#include "LangFile.h"
#include "LetterBytes.h"
#include "PoFile.h"
#include "PoText.h"
#include "ReadBack.h"
#include "TableFixtures.h"
#include "ToolRun.h"
#include "WriteLanguage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace TableFixtures;
using LetterBytes::bytes;
using LetterBytes::page;
using LetterBytes::part;

namespace {

// A fixed UTC time, so toolExportAndImport can match the revision date in the written PO file
// exactly.
const QDateTime Now(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC);

PoFile::Language language(const QByteArray &file, const CodePage &codePage, const QString &name)
{
    PoFile::Language l;
    l.file = file;
    // Only a pointer to the page is kept, so the page passed in must outlive the Language.
    l.codePage = &codePage;
    l.name = name;
    return l;
}

// A PO file of the given entries (msgctxt, msgid, msgstr, fuzzy) after a
// header: each entry takes five lines, entry n's msgctxt, msgid and msgstr
// being on lines 5n + 2, 5n + 3 and 5n + 4.
QByteArray poText(const QList<QStringList> &entries,
                  const QString &charset = QStringLiteral("UTF-8"))
{
    QString text = QStringLiteral("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=%1\\n\"\n"
                                  "\"Content-Transfer-Encoding: 8bit\\n\"\n\n")
                           .arg(charset);
    for (const QStringList &entry : entries) {
        // Every entry gets a flag line, either "#, fuzzy" or a bare "#", so each entry takes five
        // lines whatever its flag.
        text += entry.value(3) == QLatin1String("fuzzy") ? QStringLiteral("#, fuzzy\n") : QStringLiteral("#\n");
        // The texts go in without PO escaping. The multi-argument arg fills all three places in
        // one pass, so a "%1" inside an entry text is not replaced again.
        text += QStringLiteral("msgctxt \"%1\"\nmsgid \"%2\"\nmsgstr \"%3\"\n\n")
                        .arg(entry.at(0), entry.at(1), entry.at(2));
    }
    return text.toUtf8();
}

using Run = ToolRun::Result;

Run runTool(const QStringList &arguments)
{
    // Every tool run gets empty standard input and the fixed time.
    return ToolRun::run(arguments, QByteArray(), Now);
}

} // namespace

class TestPo : public QObject
{
    Q_OBJECT

private slots:
    void wordTexts_data();
    void wordTexts();
    void malformedTexts_data();
    void malformedTexts();

    void roundTripEveryFontEveryByte_data();
    void roundTripEveryFontEveryByte();
    void roundTripRandomTablesWithTemplate_data();
    void roundTripRandomTablesWithTemplate();
    void roundTripTheSample();

    void untranslatedAndFuzzyKeepTheTemplate();
    void refusalsNameTheLine_data();
    void refusalsNameTheLine();
    void exportRefusals();

    void toolExportAndImport();
    void toolRefusalWritesNothing();
    void toolHelp_data();
    void toolHelp();
};

void TestPo::wordTexts_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QVector<LangPart>>("parts");
    QTest::addColumn<QString>("text");

    // An empty word and a word whose parts have no letters both become "{}".
    QTest::newRow("empty word") << "Latin-1" << QVector<LangPart>{} << "{}";
    QTest::newRow("parts without letters") << "Latin-1" << QVector<LangPart>{ part(1, {}) } << "{}";
    QTest::newRow("font 0 and font 1")
        << "Latin-1" << QVector<LangPart>{ part(0, "Go"), part(1, bytes({0xA1, 0xB2})) } << "Go{f01:A1B2}";
    QTest::newRow("two font-0 parts")
        << "Latin-1" << QVector<LangPart>{ part(0, "Go"), part(0, " on") } << "Go{|} on";
    QTest::newRow("font-0 part after font 5")
        << "Latin-1" << QVector<LangPart>{ part(5, "\xFF"), part(0, "a") } << "{f05:FF}a";
    QTest::newRow("FF, control, brace, pipe, backslash")
        << "Latin-1" << QVector<LangPart>{ part(0, bytes({0xFF, 0x0A, '{', '|', '\\', 'x', '}'})) }
        << "{FF}{0A}{{|\\x}";
    QTest::newRow("C1 control and soft hyphen")
        << "Latin-1" << QVector<LangPart>{ part(0, bytes({0x85, 0xAD, 0xE9})) } << "{85}{AD}é";
    QTest::newRow("Cyrillic")
        << "Windows-1251" << QVector<LangPart>{ part(0, bytes({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2})) } << "Привет";
    QTest::newRow("byte without a character")
        << "Windows-1253" << QVector<LangPart>{ part(0, bytes({0xE1, 0xD2})) } << "α{D2}";
    QTest::newRow("font 0x80")
        << "Windows-1251" << QVector<LangPart>{ part(0x80, "A") } << "{f80:41}";
}

void TestPo::wordTexts()
{
    QFETCH(QString, codePage);
    QFETCH(QVector<LangPart>, parts);
    QFETCH(QString, text);
    // First direction: parts to text in the row's code page. The lines below check the way back.
    QCOMPARE(PoText::fromParts(parts, page(codePage)), text);

    QVector<LangPart> back;
    QString error;
    QVERIFY2(PoText::toParts(text, page(codePage), &back, &error), qPrintable(error));
    // Parts without letters leave nothing in the text, so the way back is compared only with the
    // parts that have letters. For example, the row with one empty font-1 part expects no parts
    // back.
    QVector<LangPart> withLetters;
    for (const LangPart &p : std::as_const(parts)) {
        if (!p.letters.isEmpty())
            withLetters.append(p);
    }
    QCOMPARE(back.size(), withLetters.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
        QCOMPARE(back.at(i).font, withLetters.at(i).font);
        QCOMPARE(back.at(i).letters, withLetters.at(i).letters);
        // toParts must also set each length byte to its letter count.
        QCOMPARE(int(back.at(i).length), int(withLetters.at(i).letters.size()));
    }
}

void TestPo::malformedTexts_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown placeholder") << "Latin-1" << "ab{zz}" << "unknown placeholder {zz}";
    QTest::newRow("brace not closed") << "Latin-1" << "ab{41" << "\"{\" without \"}\"; a \"{\" letter is written \"{{\"";
    QTest::newRow("break first") << "Latin-1" << "{|}ab" << "{|} must follow letters of font 0";
    QTest::newRow("break after font 1") << "Latin-1" << "{f01:41}{|}a" << "{|} must follow letters of font 0";
    // Malformed font forms such as {f01:} are reported as unknown placeholders, not under a
    // message of their own.
    QTest::newRow("font without letters") << "Latin-1" << "{f01:}" << "unknown placeholder {f01:}";
    QTest::newRow("odd letter digits") << "Latin-1" << "{f01:4}" << "unknown placeholder {f01:4}";
    QTest::newRow("font above FF") << "Latin-1" << "{f100:41}" << "unknown placeholder {f100:41}";
    // "{}" stands for the empty word only as the whole text; inside a longer text it is unknown.
    QTest::newRow("empty word inside a text") << "Latin-1" << "a{}" << "unknown placeholder {}";
    QTest::newRow("letter not in the code page") << "Latin-1" << "Привет" << "\"П\" is not a letter of code page Latin-1";
    // A character above 16 bits is refused like any other letter the page lacks.
    QTest::newRow("letter beyond 16 bits") << "Windows-1251" << "a😀" << "\"😀\" is not a letter of code page Windows-1251";
    QTest::newRow("Latin letter 1251 lacks") << "Windows-1251" << "é" << "\"é\" is not a letter of code page Windows-1251";
}

void TestPo::malformedTexts()
{
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QString, error);
    // 'parts' starts non-empty, so the isEmpty check below shows that a refusal clears it rather
    // than leaving it as it was.
    QVector<LangPart> parts{ part(0, "x") };
    QString reason;
    QVERIFY(!PoText::toParts(text, page(codePage), &parts, &reason));
    QCOMPARE(reason, error);
    QVERIFY(parts.isEmpty());
}

// A table of every letter byte in every font goes through a template and
// back to the very same file, in every code page, with and without the
// template at import.
void TestPo::roundTripEveryFontEveryByte_data()
{
    QTest::addColumn<QString>("codePage");
    // One row per offered code page, named after the page.
    for (const CodePage *codePage : CodePage::offered())
        QTest::newRow(qPrintable(codePage->name())) << codePage->name();
}

void TestPo::roundTripEveryFontEveryByte()
{
    QFETCH(QString, codePage);
    const CodePage &cp = page(codePage);
    // 256 fonts with two words each give 512 words, together holding every byte in every font.
    const QByteArray file = tableOfWords(everyByteEveryFont());

    const PoFile::ExportResult pot = PoFile::exportPo(language(file, cp, "all.vkl"), nullptr, Now);
    QVERIFY2(pot.error.isEmpty(), qPrintable(pot.error));
    // The msgids were written in cp, so cp is passed as the page they are read in, while the
    // msgstr page is Latin-1 and every msgstr is empty.
    const PoFile::ImportResult plain = PoFile::importPo(pot.text, CodePage::latin1(), nullptr, cp);
    QVERIFY2(plain.error.isEmpty(), qPrintable(QStringLiteral("line %1: %2").arg(plain.line).arg(plain.error)));
    QCOMPARE(plain.file, file);

    // As a translation of itself: every msgstr filled in.
    const PoFile::Language self = language(file, cp, "all.vkl");
    // Exporting the table against itself fills each msgstr with the same text as its msgid.
    const PoFile::ExportResult po = PoFile::exportPo(self, &self, Now);
    QVERIFY2(po.error.isEmpty(), qPrintable(po.error));
    const PoFile::ImportResult translated = PoFile::importPo(po.text, cp, &self, cp);
    QVERIFY2(translated.error.isEmpty(), qPrintable(translated.error));
    QCOMPARE(translated.file, file);
}

void TestPo::roundTripRandomTablesWithTemplate_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("templateCodePage");
    const QList<const CodePage *> pages = CodePage::offered();
    for (int seed = 1; seed <= 12; ++seed) {
        // The seed picks the pair of pages: with n pages, seed s uses page s mod n and page 7s mod
        // n. With 5 pages, seed 2 pairs page 2 with page 4.
        const QString cp = pages.at(seed % pages.size())->name();
        const QString tcp = pages.at((seed * 7) % pages.size())->name();
        QTest::newRow(qPrintable(QStringLiteral("seed %1 %2 over %3").arg(seed).arg(cp, tcp)))
            << seed << cp << tcp;
    }
}

void TestPo::roundTripRandomTablesWithTemplate()
{
    QFETCH(int, seed);
    QFETCH(QString, codePage);
    QFETCH(QString, templateCodePage);
    QRandomGenerator random{ quint32(seed) };
    // 40 to 79 words. Both lists are drawn from one generator, so the template is a different
    // random table with the same count.
    const int count = 40 + int(random.bounded(40));
    QVector<Word> translation = randomWords(&random, count);
    const QVector<Word> reference = randomWords(&random, count);
    // Some words empty, and fewer words than the template.
    translation[3].clear();
    translation.resize(count - 5);
    const QByteArray translationFile = tableOfWords(translation);
    const QByteArray templateFile = tableOfWords(reference);

    const PoFile::Language templ = language(templateFile, page(templateCodePage), "ref.bin");
    const PoFile::ExportResult po =
        PoFile::exportPo(language(translationFile, page(codePage), "tr.vkl"), &templ, Now);
    QVERIFY2(po.error.isEmpty(), qPrintable(po.error));
    // The msgstr texts are read in the translation's page and the msgids in the template's page.
    const PoFile::ImportResult imported = PoFile::importPo(po.text, page(codePage), &templ, page(templateCodePage));
    QVERIFY2(imported.error.isEmpty(), qPrintable(QStringLiteral("line %1: %2").arg(imported.line).arg(imported.error)));

    // The words not in the translation come from the template.
    QVector<Word> expected = translation;
    // The five words missing from the translation come back as the template's words, so 'expected'
    // is the translation followed by the reference's last five.
    for (int k = int(translation.size()); k < count; ++k)
        expected.append(reference.at(k));
    QCOMPARE(imported.file, tableOfWords(expected));
}

void TestPo::roundTripTheSample()
{
    // The path comes from LEXIGRID_SOURCE_DIR. The header of even a one-word table takes 8 bytes,
    // so the size check asks for at least one record's bytes.
    const QByteArray sample = readBack(qEnvironmentVariable("LEXIGRID_SOURCE_DIR")
                                       + QStringLiteral("/samples/sample.vkl"));
    QVERIFY(sample.size() > 8);
    const PoFile::ExportResult pot =
        PoFile::exportPo(language(sample, CodePage::latin1(), "sample.vkl"), nullptr, Now);
    QVERIFY(pot.error.isEmpty());
    // Word 1 of the sample is "Play" followed by a font-1 byte 01; exported without a template,
    // its msgstr is empty.
    QVERIFY(pot.text.contains("msgctxt \"1\"\nmsgid \"Play{f01:01}\"\nmsgstr \"\"\n"));
    const PoFile::ImportResult back = PoFile::importPo(pot.text, CodePage::latin1(), nullptr);
    QVERIFY2(back.error.isEmpty(), qPrintable(back.error));
    QCOMPARE(back.file, sample);
}

void TestPo::untranslatedAndFuzzyKeepTheTemplate()
{
    const QByteArray reference = tableOfWords({ { Part{ 0, "One" } }, { Part{ 0, "Two" } },
                                                { Part{ 0, "Three" }, Part{ 2, "\x01" } } });
    const PoFile::Language templ = language(reference, CodePage::latin1(), "eng.bin");
    // Word 1 is translated, word 2 is marked fuzzy and word 3 is left untranslated.
    const QByteArray po = poText({ { "1", "One", "Один" },
                                   { "2", "Two", "Два", "fuzzy" },
                                   { "3", "Three{f02:01}", "" } });
    const PoFile::ImportResult result = PoFile::importPo(po, page("Windows-1251"), &templ);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // Only word 1 changes, to "Один" as the Windows-1251 bytes CE E4 E8 ED. The fuzzy "Два" is
    // ignored, and the empty msgstr keeps word 3 whole, its font-2 part included.
    QCOMPARE(result.file, tableOfWords({ { Part{ 0, bytes({0xCE, 0xE4, 0xE8, 0xED}) } }, { Part{ 0, "Two" } },
                                         { Part{ 0, "Three" }, Part{ 2, "\x01" } } }));
}

void TestPo::refusalsNameTheLine_data()
{
    QTest::addColumn<QByteArray>("po");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("error");

    const QByteArray good = poText({ { "1", "One", "Uno" }, { "2", "Two", "" } });
    // The line msgfmt names too: the string runs into line 10.
    QTest::newRow("syntax error") << QByteArray(good).replace("msgstr \"Uno\"", "msgstr \"Uno")
                                  << false << 10 << "end-of-line within string";
    QTest::newRow("misnumbered") << poText({ { "1", "One", "" }, { "3", "Two", "" } })
                                 << false << 12 << "entry numbered \"3\", expected 2";
    QTest::newRow("number with a sign") << poText({ { "+1", "One", "" } })
                                        << false << 7 << "entry numbered \"+1\", expected 1";
    QTest::newRow("msgstr letter") << poText({ { "1", "One", "Один" } })
                                   << false << 9 << "word 1: \"О\" is not a letter of code page Latin-1";
    // A msgid error points at entry 2's msgid line, 13.
    QTest::newRow("msgid placeholder") << poText({ { "1", "One", "" }, { "2", "T{w}o", "" } })
                                       << false << 13 << "word 2: unknown placeholder {w}";
    QTest::newRow("too long") << poText({ { "1", "One", QString(151, QLatin1Char('a')) } })
                              << false << 9 << "Error word nro 1 is too long.";
    QTest::newRow("other charset") << poText({ { "1", "One", "" } }, "ISO-8859-1")
                                   << false << 2 << "charset ISO-8859-1; the PO file must be UTF-8 (msgconv --to-code=UTF-8)";
    // A lone 0xF3 byte is not valid UTF-8; it sits on entry 1's msgstr line, 9.
    QTest::newRow("not UTF-8") << QByteArray(good).replace("Uno", "Un\xF3")
                               << false << 9 << "invalid multibyte sequence";
    QTest::newRow("template msgid differs") << poText({ { "1", "One", "" }, { "2", "Zwei", "" } })
                                            << true << 13
                                            << "msgid of word 2 is not that of template eng.bin (\"Two\"); merge the PO file with a template exported from it (msgmerge)";
    QTest::newRow("fewer words than the template") << poText({ { "1", "One", "" } })
                                                   << true << 7
                                                   << "1 words, template eng.bin has 2; merge the PO file with a template exported from it (msgmerge)";
    QTest::newRow("more words than the template")
        << poText({ { "1", "One", "" }, { "2", "Two", "" }, { "3", "Three", "" } })
        << true << 17 << "word 3 is not in template eng.bin, which has 2 words";
    // The plural forms replace entry 1's msgid and msgstr, and the refusal names its msgctxt line,
    // 7.
    QTest::newRow("plural") << QByteArray(good).replace("msgid \"One\"\nmsgstr \"Uno\"",
                                                       "msgid \"One\"\nmsgid_plural \"Ones\"\nmsgstr[0] \"Uno\"")
                            << false << 7 << "entry with plural forms; a word has one text";
    // Line -1 marks a row that must import: the "#~" entries are skipped and word 1 becomes "Uno".
    QTest::newRow("obsolete entries are no words")
        << good + "#~ msgctxt \"3\"\n#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n"
        << true << -1 << "";
}

void TestPo::refusalsNameTheLine()
{
    QFETCH(QByteArray, po);
    QFETCH(bool, withTemplate);
    QFETCH(int, line);
    QFETCH(QString, error);
    const QByteArray reference = tableOfWords({ { Part{ 0, "One" } }, { Part{ 0, "Two" } } });
    const PoFile::Language templ = language(reference, CodePage::latin1(), "eng.bin");
    const PoFile::ImportResult result =
        PoFile::importPo(po, CodePage::latin1(), withTemplate ? &templ : nullptr);
    // A negative line means the row must succeed, so the result is checked against the imported
    // table instead.
    if (line < 0) {
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.file, tableOfWords({ { Part{ 0, "Uno" } }, { Part{ 0, "Two" } } }));
        return;
    }
    QCOMPARE(result.error, error);
    QCOMPARE(result.line, line);
    // A refusal returns no file bytes.
    QVERIFY(result.file.isEmpty());
}

void TestPo::exportRefusals()
{
    // Three words, the last without parts, set against a template of one word; the message counts
    // all three.
    const QByteArray two = tableOfWords({ { Part{ 0, "a" } }, { Part{ 0, "b" } }, {} });
    const QByteArray one = tableOfWords({ { Part{ 0, "a" } } });
    const PoFile::Language small = language(one, CodePage::latin1(), "small.bin");
    const PoFile::ExportResult tooMany =
        PoFile::exportPo(language(two, CodePage::latin1(), "big.vkl"), &small, Now);
    QCOMPARE(tooMany.error, QStringLiteral("big.vkl: 3 words, more than the 1 of template small.bin"));
    QVERIFY(tooMany.text.isEmpty());

    // Bytes that start like this are treated as an image, not a language table, and export refuses
    // them, naming the file.
    const QByteArray firmware("VEKOSD and the rest of an image");
    const PoFile::ExportResult refused =
        PoFile::exportPo(language(firmware, CodePage::latin1(), "fw.bin"), nullptr, Now);
    QCOMPARE(refused.error, QStringLiteral("fw.bin: Don't edit VEK or OSD .bin file. Use splitted Lang files."));
}

void TestPo::toolExportAndImport()
{
    QTemporaryDir dir;
    const QString eng = dir.filePath("eng.bin");
    const QString rus = dir.filePath("rus.vkl");
    // eng has two words and rus holds only a translation of the first.
    QVERIFY(writeLanguage(eng, tableOfWords({ { Part{ 0, "Play" }, Part{ 1, "\x01" } }, { Part{ 0, "Stop" } } })));
    QVERIFY(writeLanguage(rus, tableOfWords({ { Part{ 0, bytes({0xC8, 0xE3, 0xF0, 0xE0}) }, Part{ 1, "\x01" } } })));

    // "cp1251" is accepted as a name for Windows-1251, which the PO header then spells out in
    // full.
    const Run exported = runTool({ "po-export", rus, "--template", eng, "--codepage", "cp1251", "-o",
                                   dir.filePath("ru.po") });
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.err, QByteArray());
    const QByteArray po = readBack(dir.filePath("ru.po"));
    QVERIFY(po.contains("\"PO-Revision-Date: 2026-01-02 03:04+0000\\n\"\n"));
    QVERIFY(po.contains("\"X-Lexigrid-Code-Page: Windows-1251\\n\"\n"));
    // Word 1 is in both files, with its msgid from eng and its msgstr from rus. Word 2 is only in
    // the template and gets an empty msgstr.
    QVERIFY(po.contains("msgctxt \"1\"\nmsgid \"Play{f01:01}\"\nmsgstr \"Игра{f01:01}\"\n"));
    QVERIFY(po.contains("msgctxt \"2\"\nmsgid \"Stop\"\nmsgstr \"\"\n"));

    const Run imported = runTool({ "po-import", dir.filePath("ru.po"), "--template", eng, "--codepage",
                                   "Windows-1251", "-o", dir.filePath("rus2.vkl") });
    QCOMPARE(imported.status, 0);
    // Importing with the template restores word 2 from eng, so the output holds both words.
    QCOMPARE(readBack(dir.filePath("rus2.vkl")),
             tableOfWords({ { Part{ 0, bytes({0xC8, 0xE3, 0xF0, 0xE0}) }, Part{ 1, "\x01" } }, { Part{ 0, "Stop" } } }));

    // The template to standard output.
    const Run pot = runTool({ "po-export", eng });
    QCOMPARE(pot.status, 0);
    // Without -o the template goes to standard output, and its header entry is marked fuzzy.
    QVERIFY(pot.out.contains("#, fuzzy\nmsgid \"\"\n"));
    QVERIFY(pot.out.contains("msgctxt \"2\"\nmsgid \"Stop\"\nmsgstr \"\"\n"));
}

void TestPo::toolRefusalWritesNothing()
{
    QTemporaryDir dir;
    // The name holds a space and "%" sequences, so the error message must copy it literally.
    const QString po = dir.filePath("100%1 %2.po");
    // "Д" cannot be written in Latin-1, the page used when none is given; it sits on entry 2's
    // msgstr line, 14.
    QVERIFY(writeLanguage(po, poText({ { "1", "One", "" }, { "2", "Two", "Д" } })));
    const QString out = dir.filePath("out.vkl");
    // 'out' already holds "old", so the test can see that a refused import leaves it untouched.
    QVERIFY(writeLanguage(out, "old"));
    const Run run = runTool({ "po-import", po, "-o", out });
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("lexigrid-tool: ") + po + QStringLiteral(":14: word 2: \"Д\" is not a letter of code page Latin-1\n"));
    QCOMPARE(readBack(out), QByteArray("old"));
    // Only the PO file and out.vkl remain: the refused import leaves no other file, hidden ones
    // included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    const Run missing = runTool({ "po-import", po, "--template", dir.filePath("none.bin"), "-o", out });
    // A missing template gives 66, a usage error 64 and a refused text 2; 64 and 66 are the
    // sysexits values for usage and missing input.
    QCOMPARE(missing.status, 66);
    QCOMPARE(readBack(out), QByteArray("old"));

    const Run usage = runTool({ "po-import", po });
    QCOMPARE(usage.status, 64);
    QCOMPARE(QString::fromUtf8(usage.err),
             QStringLiteral("lexigrid-tool: po-import: missing -o FILE; try 'lexigrid-tool --help'\n"));
}

void TestPo::toolHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("po-export") << "po-export";
    QTest::newRow("po-import") << "po-import";
}

void TestPo::toolHelp()
{
    QFETCH(QString, command);
    const Run run = runTool({ command, "--help" });
    QCOMPARE(run.status, 0);
    // Each command's help starts with its usage line and lists --template, and the general help
    // lists each command indented by two spaces.
    QVERIFY(run.out.startsWith("Usage: lexigrid-tool " + command.toUtf8() + " "));
    QVERIFY(run.out.contains("--template REF"));
    QVERIFY(runTool({ "--help" }).out.contains("  " + command.toUtf8() + " "));
}

QTEST_GUILESS_MAIN(TestPo)
#include "test_po.moc"

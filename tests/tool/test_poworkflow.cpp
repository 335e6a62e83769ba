/*
 * Runs lexigrid-tool and the gettext programs msgfmt, msginit and msgmerge as child processes in
 * one temporary directory, to check that PO export and import fit into a translation workflow.
 * Tables are built from fixture words and written to disk, exported to PO or POT, passed through
 * the gettext tools and imported again. The result is then compared byte for byte with tables
 * built from the words that are expected. initTestCase must run first, since it finds the programs
 * and skips every test when one is missing. All processes go through run(), which uses the
 * temporary directory as their working directory so that bare file names resolve there.
 */
#include "ReadBack.h"
#include "TableFixtures.h"
#include "WriteLanguage.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace TableFixtures;

// A firmware update done with the real gettext tools around lexigrid-tool:
// the old translation as a PO file, a template of the new default language,
// msgmerge, a translator's change, msgfmt --check, and the new language file.
class TestPoWorkflow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firmwareUpdate();
    void newLanguageFromMsginit();

private:
    // Returns the exit code, or -1 if the program did not start, did not finish or crashed.
    int run(const QString &program, const QStringList &arguments, QByteArray *err = nullptr);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Shared by both tests, so a file name used by both, such as eng2.bin, is simply written
    // again; the directory is removed with the test object.
    QTemporaryDir m_dir;
    // Each holds a full path from findExecutable, which is empty when the program is not on the
    // search path.
    QString m_msgfmt;
    QString m_msginit;
    QString m_msgmerge;
};

namespace {

QByteArray cp1251(const QString &text)
{
    // The few letters used here, by their Windows-1251 codes.
    QByteArray out;
    for (QChar c : text) {
        // For example, U+0418 lies 8 past U+0410 and becomes 0xC8. Anything outside the range
        // keeps only its low byte, which leaves ASCII as it is.
        const char16_t u = c.unicode();
        if (u >= 0x0410 && u <= 0x044F)
            out.append(char(0xC0 + (u - 0x0410)));
        else
            out.append(char(u));
    }
    return out;
}

// English2 changes only word 3 and adds word 5, so msgmerge keeps the translations of words 1, 2
// and 4.
const QVector<Word> English1 = { { Part{ 0, "Play" }, Part{ 1, "\x01" } }, { Part{ 0, "Pause" } },
                                 { Part{ 0, "Stop" } }, { Part{ 0, "Volume" } } };
const QVector<Word> English2 = { { Part{ 0, "Play" }, Part{ 1, "\x01" } }, { Part{ 0, "Pause" } },
                                 { Part{ 0, "Stop all" } }, { Part{ 0, "Volume" } }, { Part{ 0, "Repeat" } } };

} // namespace

void TestPoWorkflow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
    m_msginit = QStandardPaths::findExecutable(QStringLiteral("msginit"));
    m_msgmerge = QStandardPaths::findExecutable(QStringLiteral("msgmerge"));
    if (m_msgfmt.isEmpty() || m_msginit.isEmpty() || m_msgmerge.isEmpty())
        QSKIP("msgfmt, msginit or msgmerge is not installed (Debian package gettext, which "
              "scripts/setup.sh installs)");
}

// The limits are 10 s to start and 60 s to finish. A crash also counts as -1, so it can never be
// mistaken for a real exit code.
int TestPoWorkflow::run(const QString &program, const QStringList &arguments, QByteArray *err)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(program, arguments);
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)
        || process.exitStatus() != QProcess::NormalExit)
        return -1;
    const QByteArray errors = process.readAllStandardError();
    if (err)
        *err = errors;
    // A non-zero exit is logged only when the caller did not ask for stderr, so a failing QCOMPARE
    // shows the tool's own complaint.
    if (process.exitCode() != 0 && !err)
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(' ')), errors.constData());
    return process.exitCode();
}

void TestPoWorkflow::firmwareUpdate()
{
    const QString tool = QStringLiteral(LEXIGRID_TOOL_PATH);
    const QVector<Word> russian1 = { { Part{ 0, cp1251("Играть") }, Part{ 1, "\x01" } },
                                     { Part{ 0, cp1251("Пауза") } }, { Part{ 0, cp1251("Стоп") } },
                                     { Part{ 0, cp1251("Громкость") } } };
    QVERIFY(writeLanguage(path("eng1.bin"), tableOfWords(English1)));
    QVERIFY(writeLanguage(path("rus1.bin"), tableOfWords(russian1)));
    QVERIFY(writeLanguage(path("eng2.bin"), tableOfWords(English2)));

    // The old translation, and the template of the new firmware.
    QCOMPARE(run(tool, { "po-export", "rus1.bin", "--template", "eng1.bin", "--codepage", "Windows-1251",
                         "-o", "ru.po" }), 0);
    // The check writes to /dev/null, so the file is validated without keeping a compiled catalog.
    QCOMPARE(run(m_msgfmt, { "--check", "-o", "/dev/null", "ru.po" }), 0);
    QCOMPARE(run(tool, { "po-export", "eng2.bin", "-o", "lexigrid.pot" }), 0);
    QCOMPARE(run(m_msgfmt, { "--check", "-o", "/dev/null", "lexigrid.pot" }), 0);

    // msgmerge brings the translation to the new words: the changed word 3
    // loses its translation (fuzzy), word 5 is new and untranslated.
    QCOMPARE(run(m_msgmerge, { "--quiet", "--previous", "-o", "ru2.po", "ru.po", "lexigrid.pot" }), 0);
    QCOMPARE(run(m_msgfmt, { "--check", "-o", "/dev/null", "ru2.po" }), 0);
    // The import spells the code page "cp1251" where the export used "Windows-1251", so both
    // spellings must be accepted.
    QCOMPARE(run(tool, { "po-import", "ru2.po", "--template", "eng2.bin", "--codepage", "cp1251",
                         "-o", "rus2.vkl" }), 0);
    // The fuzzy word 3 and the untranslated word 5 both fall back to the template's English text,
    // while the other words keep their Russian.
    QVector<Word> expected = russian1;
    expected[2] = English2[2];
    expected.append(English2[4]);
    QCOMPARE(readBack(path("rus2.vkl")), tableOfWords(expected));

    // The translator fills in word 5.
    QByteArray po = readBack(path("ru2.po"));
    const QByteArray untranslated = "msgctxt \"5\"\nmsgid \"Repeat\"\nmsgstr \"\"";
    // The exact text comes from msgmerge's output, and the whole PO file is printed if that layout
    // ever differs.
    QVERIFY2(po.contains(untranslated), po.constData());
    po.replace(untranslated, "msgctxt \"5\"\nmsgid \"Repeat\"\nmsgstr \"Повтор\"");
    QVERIFY(writeLanguage(path("ru3.po"), po));
    QCOMPARE(run(m_msgfmt, { "--check", "-o", "/dev/null", "ru3.po" }), 0);
    QCOMPARE(run(tool, { "po-import", "ru3.po", "--template", "eng2.bin", "--codepage", "cp1251",
                         "-o", "rus3.vkl" }), 0);
    // The UTF-8 translation from the PO file must arrive converted to its cp1251 bytes.
    expected[4] = { Part{ 0, cp1251("Повтор") } };
    QCOMPARE(readBack(path("rus3.vkl")), tableOfWords(expected));

    // The old PO file does not fit the new firmware: refused, nothing written.
    QByteArray err;
    // Passing err captures stderr and suppresses the warning, because this failure is expected.
    // The tool must exit with 2, name itself and the file, and leave no output file.
    QCOMPARE(run(tool, { "po-import", "ru.po", "--template", "eng2.bin", "--codepage", "cp1251",
                         "-o", "stale.vkl" }, &err), 2);
    QVERIFY2(err.startsWith("lexigrid-tool: ru.po:"), err.constData());
    QVERIFY(!QFile::exists(path("stale.vkl")));
}

void TestPoWorkflow::newLanguageFromMsginit()
{
    const QString tool = QStringLiteral(LEXIGRID_TOOL_PATH);
    QVERIFY(writeLanguage(path("eng2.bin"), tableOfWords(English2)));
    QCOMPARE(run(tool, { "po-export", "eng2.bin", "-o", "new.pot" }), 0);
    // --no-translator stops msginit from asking for translator details, which a test cannot
    // answer.
    QCOMPARE(run(m_msginit, { "--no-translator", "--locale=de_DE.UTF-8", "-i", "new.pot", "-o", "de.po" }), 0);
    QCOMPARE(run(m_msgfmt, { "--check", "-o", "/dev/null", "de.po" }), 0);
    // Nothing translated yet: the language is the default one, byte for byte.
    QCOMPARE(run(tool, { "po-import", "de.po", "-o", "de.vkl" }), 0);
    QCOMPARE(readBack(path("de.vkl")), readBack(path("eng2.bin")));
    // With the template, an all-untranslated PO file gives the same bytes as without it.
    QCOMPARE(run(tool, { "po-import", "de.po", "--template", "eng2.bin", "-o", "de2.vkl" }), 0);
    QCOMPARE(readBack(path("de2.vkl")), readBack(path("eng2.bin")));
}

QTEST_GUILESS_MAIN(TestPoWorkflow)
#include "test_poworkflow.moc"

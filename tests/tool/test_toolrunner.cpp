/*
 * Tests the tool's command handling in process through ToolRun::run, which takes the arguments,
 * stdin bytes, a time and an input size limit, and returns the exit status with stdout and stderr.
 * init gives each test function and data row a fresh temporary folder. dirEntries can then require
 * the exact set of files a run leaves, proving that refusals and failed writes create nothing and
 * leave older outputs as they were. ThreeWords and ThreeWordText are the same table in packed and
 * dumped form and serve as input and expected output both ways. The tests cover usage errors, help
 * and version, unopenable and oversized inputs, the spellings of -o, refusals, unwritable outputs,
 * writes failing under a file-size limit, a round trip and check's reports.
 */
#include "FileSizeLimit.h"
#include "TableDump.h"
#include "ReadBack.h"
#include "TableFixtures.h"
#include "ToolHelp.h"
#include "ToolRun.h"
#include "WriteLanguage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace TableFixtures;

namespace {

using Run = ToolRun::Result;

// Passes a null QDateTime for the time; inputLimit defaults to WholeFile::MaxSize, which
// standardInputOverTheLimit lowers.
Run runTool(const QStringList &arguments, const QByteArray &input = QByteArray(),
            qint64 inputLimit = WholeFile::MaxSize)
{
    return ToolRun::run(arguments, input, QDateTime(), inputLimit);
}

// The packed table that dumps to ThreeWordText, and that packing ThreeWordText must reproduce byte
// for byte.
const QByteArray ThreeWords = QByteArray::fromHex(
    "03000000" "00000000" "09000000" "0A000000" "04 02 00 47 6F 02 01 A1 B2" "00" "00");
// Word 1 "Go" has a two-byte part in font 1, and words 2 and 3 are empty: five lines counting the
// header.
const QByteArray ThreeWordText("Nro\tItem\tFull\tWord\tFont\tWord String\n"
                               "1\t0000\t0x04\t0x02\t0x00\tGo\n"
                               "\t\t\t0x02\t0x01\t\\xA1\\xB2\n"
                               "2\t0001\t0x00\t\t\t\n"
                               "3\t0002\t0x00\t\t\t\n");

} // namespace

class TestToolRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void usageErrors_data();
    void usageErrors();
    void help_data();
    void help();
    void version();
    void missingInput_data();
    void missingInput();
    void inputRefusedUnread_data();
    void inputRefusedUnread();
    void standardInputOverTheLimit_data();
    void standardInputOverTheLimit();

    void dumpWritesTheGridRows_data();
    void dumpWritesTheGridRows();
    void dumpRefusalWritesNothing();
    void packWritesTheFile_data();
    void packWritesTheFile();
    void packRefusalLeavesOutputAlone_data();
    void packRefusalLeavesOutputAlone();
    void unwritableOutput_data();
    void unwritableOutput();
    void failedWriteLeavesOutputAlone_data();
    void failedWriteLeavesOutputAlone();
    void dumpThenPackThroughFiles();

    void checkReports_data();
    void checkReports();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList dirEntries() const
    {
        // Lists files, folders and hidden entries, without . and .., so any stray file the tool
        // left would show.
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // Held by pointer so init can replace it before each test. The reset deletes the previous
    // QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestToolRunner::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestToolRunner::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing") << QStringList() << "missing command";
    QTest::newRow("unknown command") << QStringList{"frob", "x"} << "unknown command 'frob'";
    QTest::newRow("unknown tool option") << QStringList{"--frob"} << "unknown option '--frob'";
    QTest::newRow("dump without file") << QStringList{"dump"} << "dump: missing FILE";
    QTest::newRow("dump with two files") << QStringList{"dump", "a", "b"} << "dump: unexpected argument 'b'";
    QTest::newRow("dump unknown option") << QStringList{"dump", "a", "-x"} << "dump: unknown option '-x'";
    // -o as the last argument has no name to take.
    QTest::newRow("dump -o without name") << QStringList{"dump", "a", "-o"} << "dump: option '-o' needs a file name";
    // --output= with nothing after '=' has its own message, apart from a missing name.
    QTest::newRow("dump --output= empty") << QStringList{"dump", "a", "--output="} << "dump: empty output file name";
    QTest::newRow("pack without -o") << QStringList{"pack", "a.tsv"} << "pack: missing -o FILE";
    QTest::newRow("pack without TSV") << QStringList{"pack", "-o", "x"} << "pack: missing TSV";
    // -o and --output count as the same option, so giving both means two outputs.
    QTest::newRow("pack two outputs")
        << QStringList{"pack", "a", "-o", "x", "--output", "y"} << "pack: more than one output";
    // check writes no file, so -o is unknown to it, as --quiet is to dump.
    QTest::newRow("check -o") << QStringList{"check", "a", "-o", "x"} << "check: unknown option '-o'";
    QTest::newRow("dump --quiet") << QStringList{"dump", "a", "--quiet"} << "dump: unknown option '--quiet'";
}

void TestToolRunner::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runTool(arguments);
    // Usage errors end with status 64, write nothing to stdout and create no file.
    QCOMPARE(run.status, 64);
    QCOMPARE(QString::fromUtf8(run.err),
             "lexigrid-tool: " + message + "; try 'lexigrid-tool --help'\n");
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(dirEntries(), QStringList());
}

void TestToolRunner::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");

    QTest::newRow("--help") << QStringList{"--help"} << ToolHelp::toolUsage();
    QTest::newRow("-h") << QStringList{"-h"} << ToolHelp::toolUsage();
    QTest::newRow("dump --help") << QStringList{"dump", "--help"} << ToolHelp::commandUsage("dump");
    // Help wins over the other arguments.
    QTest::newRow("pack x -h -z") << QStringList{"pack", "x", "-h", "-z"} << ToolHelp::commandUsage("pack");
    QTest::newRow("check --help") << QStringList{"check", "--help"} << ToolHelp::commandUsage("check");
}

void TestToolRunner::help()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    // Keeps an empty or wrong help text from making the comparison pass trivially.
    QVERIFY(text.startsWith("Usage: lexigrid-tool"));
    const Run run = runTool(arguments);
    QCOMPARE(run.status, 0);
    // Help goes to stdout in full, with status 0 and nothing on stderr.
    QCOMPARE(QString::fromUtf8(run.out), text);
    QCOMPARE(run.err, QByteArray());
}

void TestToolRunner::version()
{
    const Run run = runTool({"--version"});
    QCOMPARE(run.status, 0);
    // The version line is the tool name and three dot-separated numbers, ending in one newline.
    QVERIFY2(QRegularExpression("^lexigrid-tool \\d+\\.\\d+\\.\\d+\\n$").match(QString::fromUtf8(run.out)).hasMatch(),
             run.out.constData());
}

void TestToolRunner::missingInput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("more");
    QTest::newRow("dump") << "dump" << QStringList();
    QTest::newRow("dump -o") << "dump" << QStringList{"-o", "out.tsv"};
    QTest::newRow("pack") << "pack" << QStringList{"-o", "out.vkl"};
    QTest::newRow("check") << "check" << QStringList();
    // A file name after "--" is taken as it is.
    QTest::newRow("check -- --help") << "check" << QStringList{"--"};
}

void TestToolRunner::missingInput()
{
    QFETCH(QString, command);
    QFETCH(QStringList, more);
    // After "--", the name "--help" is a file name rather than the help option, and it must not
    // exist in the current folder.
    const QString missing = more.contains("--") ? QStringLiteral("--help") : path("missing.vkl");
    QStringList arguments{command};
    // Output names starting with "out." are placed in the temporary folder.
    for (QString argument : more)
        arguments << (argument.startsWith("out.") ? path(argument) : argument);
    arguments << missing;
    const Run run = runTool(arguments);
    QCOMPARE(run.status, 66);
    QCOMPARE(QString::fromUtf8(run.err),
             "lexigrid-tool: Can't open file " + missing + ". (No such file or directory)\n");
    QCOMPARE(run.out, QByteArray());
    // Even dump -o and pack create no output when the input is missing.
    QCOMPARE(dirEntries(), QStringList());

    if (command == "check") {
        // arguments.mid(1) drops the command, so --quiet comes right after check; it silences the
        // failure but keeps status 66.
        const Run quiet = runTool(QStringList{"check", "--quiet"} + arguments.mid(1));
        QCOMPARE(quiet.status, 66);
        QCOMPARE(quiet.err + quiet.out, QByteArray());
    }
}

// Only regular files are read, and none larger than a language file can
// be: a FIFO without a writer, a device or a folder is refused before a
// byte is read, so the tool neither hangs nor runs out of memory.
void TestToolRunner::inputRefusedUnread_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("why");

    const QString fifo = QStringLiteral("a FIFO, not a regular file");
    const QString device = QStringLiteral("a device, not a regular file");
    const QString folder = QStringLiteral("a folder, not a regular file");
    const QString tooLarge = QStringLiteral("larger than 1024 MiB, too large for a language file");
    QTest::newRow("dump a FIFO") << "dump" << "@fifo" << fifo;
    QTest::newRow("pack a FIFO") << "pack" << "@fifo" << fifo;
    QTest::newRow("check a FIFO") << "check" << "@fifo" << fifo;
    QTest::newRow("dump /dev/zero") << "dump" << "/dev/zero" << device;
    QTest::newRow("pack /dev/zero") << "pack" << "/dev/zero" << device;
    QTest::newRow("check /dev/urandom") << "check" << "/dev/urandom" << device;
    QTest::newRow("dump a folder") << "dump" << "@folder" << folder;
    QTest::newRow("pack a folder") << "pack" << "@folder" << folder;
    QTest::newRow("dump a file over 1 GiB") << "dump" << "@huge" << tooLarge;
    QTest::newRow("pack a file over 1 GiB") << "pack" << "@huge" << tooLarge;
    QTest::newRow("check a file over 1 GiB") << "check" << "@huge" << tooLarge;
}

void TestToolRunner::inputRefusedUnread()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QString, why);
    if (input.startsWith('/') && !QFileInfo::exists(input))
        QSKIP("the device is missing here");
    // The FIFO, folder and sparse file are made fresh for each row, in the folder init created.
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    // Sparse: one byte past the limit takes no room on the disk.
    QFile huge(path("huge"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(WholeFile::MaxSize + 1));
    huge.close();
    if (input.startsWith('@'))
        input = path(input.mid(1));
    // The fixtures themselves are the only entries allowed after the run.
    const QStringList before = dirEntries();

    QStringList arguments{command, input};
    // check takes no -o; the other commands get an output that must not appear.
    if (command != "check")
        arguments << "-o" << path("out");
    const Run run = runTool(arguments);
    QCOMPARE(run.status, 66);
    QCOMPARE(QString::fromUtf8(run.err),
             "lexigrid-tool: Can't open file " + input + ". (" + why + ")\n");
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(dirEntries(), before);

    // --quiet silences the refusal without changing its status.
    if (command == "check") {
        const Run quiet = runTool({"check", "--quiet", input});
        QCOMPARE(quiet.status, 66);
        QCOMPARE(quiet.out + quiet.err, QByteArray());
    }
}

// Standard input is read up to the limit and refused past it; the limit is
// lowered here, so that going one byte over it takes no gigabyte.
void TestToolRunner::standardInputOverTheLimit_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");  // exit status within the limit

    QTest::newRow("dump") << QStringList{"dump", "-"} << ThreeWords << 0;
    QTest::newRow("dump -o") << QStringList{"dump", "-", "-o", "@out"} << ThreeWords << 0;
    QTest::newRow("pack") << QStringList{"pack", "-", "-o", "@out"} << ThreeWordText << 0;
    QTest::newRow("check") << QStringList{"check", "-"} << ThreeWords << 0;
    // A table refused as content gives 2 within the limit. Past the limit it gets 74 like the
    // others, before its content matters.
    QTest::newRow("check, refused table") << QStringList{"check", "-"} << "VEKOSD, not a table"_qba << 2;
}

void TestToolRunner::standardInputOverTheLimit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    arguments.replaceInStrings("@out", path("out"));

    // The limit equals the input size, so the input is read in full.
    const Run within = runTool(arguments, input, input.size());
    QCOMPARE(within.status, status);
    // The output of the run within the limit is removed, so dirEntries below shows that the run
    // past the limit created none.
    QFile::remove(path("out"));

    // One byte more than the limit gives status 74. The message states the limit in whole MiB, so
    // a limit under one MiB reads 0 MiB.
    const Run over = runTool(arguments, input + "\n", input.size());
    QCOMPARE(over.status, 74);
    QCOMPARE(QString::fromUtf8(over.err),
             "lexigrid-tool: Error on reading standard input. (larger than 0 MiB, too large for a "
             "language file)\n");
    QCOMPARE(over.out, QByteArray());
    QCOMPARE(dirEntries(), QStringList());
}

void TestToolRunner::dumpWritesTheGridRows_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("standard output") << QStringList();
    QTest::newRow("-o - is standard output") << QStringList{"-o", "-"};
    // '@' is replaced below by the path of eng.tsv.
    QTest::newRow("-o") << QStringList{"-o", "@"};
    QTest::newRow("-oFILE") << QStringList{"-o@"};
    QTest::newRow("--output FILE") << QStringList{"--output", "@"};
    QTest::newRow("--output=FILE") << QStringList{"--output=@"};
    // "first" puts the output option ahead of the input file name.
    QTest::newRow("-o before FILE") << QStringList{"-o", "@", "first"};
}

void TestToolRunner::dumpWritesTheGridRows()
{
    QFETCH(QStringList, options);
    QVERIFY(writeLanguage(path("eng.vkl"), ThreeWords));
    // An existing eng.tsv shows both cases: overwritten when dump writes to it, kept when dump
    // writes to stdout.
    QVERIFY(writeLanguage(path("eng.tsv"), "old text"));
    QStringList arguments{"dump"};
    // Any option holding '@' sends the dump to eng.tsv; "-o -" and no option both use stdout.
    const bool toFile = options.join(' ').contains('@');
    if (!options.contains("first"))
        arguments << path("eng.vkl");
    for (const QString &option : options) {
        if (option != "first")
            arguments << QString(option).replace('@', path("eng.tsv"));
    }
    if (options.contains("first"))
        arguments << path("eng.vkl");

    const Run run = runTool(arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, toFile ? QByteArray() : ThreeWordText);
    QCOMPARE(readBack(path("eng.tsv")), toFile ? ThreeWordText : QByteArray("old text"));
    // Writing the file leaves no other entry beside it.
    QCOMPARE(dirEntries(), QStringList({"eng.tsv", "eng.vkl"}));

    // "-" reads standard input.
    const Run piped = runTool({"dump", "-"}, ThreeWords);
    QCOMPARE(piped.status, 0);
    QCOMPARE(piped.out, ThreeWordText);
}

void TestToolRunner::dumpRefusalWritesNothing()
{
    // The first record is a normal word; the second is built so that it is refused as too long,
    // with the error naming word 2.
    const QByteArray refused = table({record({{0, "ok"}}), QByteArray(1, char(151)) + QByteArray(160, 'a'), "\0"_qba});
    QVERIFY(writeLanguage(path("bad.vkl"), refused));

    Run run = runTool({"dump", path("bad.vkl")});
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err), "lexigrid-tool: " + path("bad.vkl") + ": Readed word 2 is too long !\n");
    QCOMPARE(run.out, QByteArray());

    // A refused dump to a new file creates nothing.
    run = runTool({"dump", path("bad.vkl"), "-o", path("new.tsv")});
    QCOMPARE(run.status, 2);
    QCOMPARE(dirEntries(), QStringList{"bad.vkl"});

    QVERIFY(writeLanguage(path("old.tsv"), "kept"));
    // A refused dump onto an existing file keeps that file's contents.
    run = runTool({"dump", path("bad.vkl"), "-o", path("old.tsv")});
    QCOMPARE(run.status, 2);
    QCOMPARE(readBack(path("old.tsv")), QByteArray("kept"));
    QCOMPARE(dirEntries(), QStringList({"bad.vkl", "old.tsv"}));

    // A "VEKOSD" start is refused as content, and the message names the input "(standard input)".
    run = runTool({"dump", "-"}, "VEKOSD and more");
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QByteArray("lexigrid-tool: (standard input): Don't edit VEK or OSD .bin file. "
                                 "Use splitted Lang files.\n"));
}

void TestToolRunner::packWritesTheFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("three words") << ThreeWordText << ThreeWords;
    // The header line alone packs to four zero bytes.
    QTest::newRow("header only") << ThreeWordText.left(ThreeWordText.indexOf('\n') + 1)
                                 << QByteArray::fromHex("00000000");
}

void TestToolRunner::packWritesTheFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, file);
    QVERIFY(writeLanguage(path("eng.tsv"), text));
    // pack must replace an older output completely.
    QVERIFY(writeLanguage(path("eng.vkl"), "an older file, to be replaced"));
    const Run run = runTool({"pack", path("eng.tsv"), "-o", path("eng.vkl")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(readBack(path("eng.vkl")), file);
    QCOMPARE(dirEntries(), QStringList({"eng.tsv", "eng.vkl"}));

    // Reading the same rows from "-" gives the same file.
    const Run piped = runTool({"pack", "-", "-o", path("piped.vkl")}, text);
    QCOMPARE(piped.status, 0);
    QCOMPARE(readBack(path("piped.vkl")), file);
}

void TestToolRunner::packRefusalLeavesOutputAlone_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("malformed line") << ThreeWordText + "4\t0003\n" << ":6: 2 fields, expected 6 separated by tabs";
    QTest::newRow("bad numbering") << ThreeWordText + "5\t0004\t0x00\t\t\t\n" << ":6: head row numbered \"5\", expected 4";
    QTest::newRow("saver refusal")
        << ThreeWordText + "4\t0003\t0x01\t0x01\t0x00\tA\n\t\t\t0x01\t0x00\t\\xZZ\n"
        << ":6: Error word nro 4 incorrect \\x hex value.";
}

void TestToolRunner::packRefusalLeavesOutputAlone()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QVERIFY(writeLanguage(path("eng.tsv"), text));

    Run run = runTool({"pack", path("eng.tsv"), "-o", path("new.vkl")});
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err), "lexigrid-tool: " + path("eng.tsv") + message + "\n");
    // A refused pack to a new name creates nothing.
    QCOMPARE(dirEntries(), QStringList{"eng.tsv"});

    QVERIFY(writeLanguage(path("old.vkl"), ThreeWords));
    // A refused pack onto an existing file leaves its old bytes.
    run = runTool({"pack", path("eng.tsv"), "-o", path("old.vkl")});
    QCOMPARE(run.status, 2);
    QCOMPARE(readBack(path("old.vkl")), ThreeWords);
    QCOMPARE(dirEntries(), QStringList({"eng.tsv", "old.vkl"}));

    run = runTool({"pack", "-", "-o", path("old.vkl")}, text);
    QCOMPARE(run.status, 2);
    // From stdin the message names "(standard input)" where a file run names the path.
    QCOMPARE(QString::fromUtf8(run.err), "lexigrid-tool: (standard input)" + message + "\n");
}

void TestToolRunner::unwritableOutput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("output");
    QTest::newRow("dump into a missing folder") << "dump" << "no/such/folder/eng.tsv";
    QTest::newRow("pack into a missing folder") << "pack" << "no/such/folder/eng.vkl";
    QTest::newRow("pack onto a folder") << "pack" << "folder";
}

void TestToolRunner::unwritableOutput()
{
    QFETCH(QString, command);
    QFETCH(QString, output);
    QVERIFY(writeLanguage(path("eng.vkl"), ThreeWords));
    QVERIFY(writeLanguage(path("eng.tsv"), ThreeWordText));
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    // dump reads the packed file and pack reads the rows, each given an output it can't create.
    const QString input = path(command == "dump" ? "eng.vkl" : "eng.tsv");
    const Run run = runTool({command, input, "-o", path(output)});
    // Outputs that can't be created give status 73. The reason in parentheses comes from the
    // system, so only the frame of the message is fixed.
    QCOMPARE(run.status, 73);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith("lexigrid-tool: Can't open file " + path(output) + ". ("), qPrintable(err));
    QCOMPARE(err.count('\n'), 1);
    QVERIFY(err.endsWith(")\n"));
    QCOMPARE(dirEntries(), QStringList({"eng.tsv", "eng.vkl", "folder"}));
    // The folder named as an output stays empty.
    QCOMPARE(QDir(path("folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A write that fails midway, here past a file-size limit as it would on a
// full disk, is reported with the system's reason and leaves the old file
// as it was. Small outputs used to be replaced by their first bytes.
void TestToolRunner::failedWriteLeavesOutputAlone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("words");   // 0: the three-word table
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("fits");

    // Limit 0 lets no byte be written, while 16 and 64 let that many bytes through before the
    // write fails.
    QTest::newRow("pack, small, nothing written") << "pack" << 0 << qint64(0) << false;
    QTest::newRow("pack, small, 16 bytes written") << "pack" << 0 << qint64(16) << false;
    QTest::newRow("pack, small, fits") << "pack" << 0 << qint64(1024) << true;
    QTest::newRow("pack, large") << "pack" << 3000 << qint64(64 * 1024) << false;
    QTest::newRow("pack, large, fits") << "pack" << 3000 << qint64(1024 * 1024) << true;
    QTest::newRow("dump, small, nothing written") << "dump" << 0 << qint64(0) << false;
    QTest::newRow("dump, small, 64 bytes written") << "dump" << 0 << qint64(64) << false;
    QTest::newRow("dump, small, fits") << "dump" << 0 << qint64(1024) << true;
    QTest::newRow("dump, large") << "dump" << 3000 << qint64(64 * 1024) << false;
    QTest::newRow("dump, large, fits") << "dump" << 3000 << qint64(4 * 1024 * 1024) << true;
}

void TestToolRunner::failedWriteLeavesOutputAlone()
{
    QFETCH(QString, command);
    QFETCH(int, words);
    QFETCH(qint64, limit);
    QFETCH(bool, fits);

    // The seed is the word count; words 0 uses ThreeWords instead.
    QRandomGenerator random(words);
    const QByteArray table = words == 0 ? ThreeWords : randomTable(&random, words);
    // dumpTable gives the expected text in process, without the tool.
    const QByteArray text = dumpTable(table).text;
    QVERIFY(!text.isEmpty());
    const QByteArray input = command == "dump" ? table : text;
    const QByteArray output = command == "dump" ? text : table;
    // Unless fits is set, the output must outgrow the limit, so the write is sure to fail.
    QVERIFY(output.size() > limit || fits);
    QVERIFY(writeLanguage(path("in"), input));
    // 2600 bytes of older content, which a failed write must leave as it was.
    const QByteArray old = QByteArray("an older file, to be kept\n").repeated(100);
    QVERIFY(writeLanguage(path("out"), old));

    Run run;
    bool limited;
    {
        // The tool runs in this process, so the limit is set here; the braces keep the
        // FileSizeLimit object alive only for the run.
        const FileSizeLimit fileSizeLimit{rlim_t(limit)};
        limited = fileSizeLimit.isSet();
        run = runTool({command, path("in"), "-o", path("out")});
    }
    // A limit that could not be set fails the row, so it can't pass without one.
    QVERIFY(limited);

    QCOMPARE(run.out, QByteArray());
    if (fits) {
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QVERIFY(readBack(path("out")) == output);
    } else {
        // The reason must be the C library's text for EFBIG.
        QCOMPARE(QString::fromUtf8(run.err), "lexigrid-tool: Error on writing file " + path("out")
                                                 + ". (" + QString::fromLocal8Bit(strerror(EFBIG))
                                                 + ")\n");
        QCOMPARE(run.status, 74);
        QVERIFY(readBack(path("out")) == old);
    }
    // Whether the output fits or not, nothing else is left beside in and out.
    QCOMPARE(dirEntries(), QStringList({"in", "out"}));
}

void TestToolRunner::dumpThenPackThroughFiles()
{
    QRandomGenerator random(66);
    // 3000 random words from seed 66, round-tripped through files; check must also find the packed
    // result clean.
    const QByteArray original = randomTable(&random, 3000);
    QVERIFY(writeLanguage(path("a.vkl"), original));
    QCOMPARE(runTool({"dump", path("a.vkl"), "-o", path("a.tsv")}).status, 0);
    QCOMPARE(runTool({"pack", path("a.tsv"), "-o", path("b.vkl")}).status, 0);
    QVERIFY(readBack(path("b.vkl")) == original);
    QCOMPARE(runTool({"check", path("b.vkl")}).status, 0);
}

void TestToolRunner::checkReports_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("round-trips") << ThreeWords << 0
                                 << QStringList{"3 words, loads and saves back unchanged"};
    QTest::newRow("warnings")
        << rawTable({0, 4}, QByteArray::fromHex("03 00 05 EE 00")) + "zz" << 1
        << QStringList{"warning: word 1: part of length 0",
                       "warning: word 1: part lengths add up to 0, not to the full length 3",
                       "warning: word 2: record not back to back: 1 byte after the record of word 1",
                       "warning: 2 bytes after the last record"};
    // A refused table reports one error line with status 2.
    QTest::newRow("refused") << rawTable({0}, QByteArray::fromHex("05 01 00")) << 2
                             << QStringList{"error: Readed word 1 incorrect attribute !"};
}

void TestToolRunner::checkReports()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    QVERIFY(writeLanguage(path("eng.vkl"), file));

    Run run = runTool({"check", path("eng.vkl")});
    QCOMPARE(run.status, status);
    // check reports go to stdout, even for errors, with each line prefixed by the file path.
    QCOMPARE(run.err, QByteArray());
    QString expected;
    for (const QString &line : lines)
        expected += path("eng.vkl") + ": " + line + "\n";
    QCOMPARE(QString::fromUtf8(run.out), expected);

    // Both spellings of quiet keep the status and print nothing.
    for (const QString &quiet : {QStringLiteral("--quiet"), QStringLiteral("-q")}) {
        run = runTool({"check", quiet, path("eng.vkl")});
        QCOMPARE(run.status, status);
        QCOMPARE(run.out + run.err, QByteArray());
    }

    // From stdin the report lines name "(standard input)".
    run = runTool({"check", "-"}, file);
    QCOMPARE(run.status, status);
    QVERIFY(run.out.startsWith("(standard input): "));
}

QTEST_GUILESS_MAIN(TestToolRunner)
#include "test_toolrunner.moc"

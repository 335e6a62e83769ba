/*
 * Runs the built lexigrid-tool executable through QProcess and checks what only a real process
 * shows. That covers exit statuses and which of stdout and stderr get text, write failures on
 * /dev/full and under a file-size limit set in the child, and refusal of FIFOs, devices and
 * folders without hanging. It also covers byte-exact round trips through pipes and files, and
 * checks that the binary needs no GUI library. initTestCase writes shared fixtures into one
 * temporary folder kept for the whole run, and test data names them with a leading '@' that each
 * test turns into a path there. The statuses checked are 0 for success, 1 for warnings, 2 for
 * refused content, 64 for usage errors, 66 for unopenable input, 73 for uncreatable output and 74
 * for failed reads or writes.
 */
#include "TableFixtures.h"
#include "WriteLanguage.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace TableFixtures;

// The built lexigrid-tool, run as a script would run it.
class TestToolProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitStatuses_data();
    void exitStatuses();
    void failedWriteToStandardOutput_data();
    void failedWriteToStandardOutput();
    void inputRefusedAtOnce_data();
    void inputRefusedAtOnce();
    void failedWriteUnderFileSizeLimit_data();
    void failedWriteUnderFileSizeLimit();
    void dumpPipedIntoPack();
    void editorSavedSampleComesBack();
    void linksNoWidgets();

private:
    struct Result
    {
        int status = -1;  // -1 when the tool did not end normally within a minute
        QByteArray out;
        QByteArray err;
    };
    // 'inChild' runs in the tool's process before it starts.
    Result run(const QStringList &arguments, const QByteArray &input = QByteArray(),
               const QString &outputFile = QString(),
               const std::function<void()> &inChild = std::function<void()>());
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // One folder for the whole run, so the fixtures from initTestCase and the FIFO made once stay
    // for later tests.
    QTemporaryDir m_dir;
};

// Starts the tool, writes all of input to its stdin and closes it, so a tool reading "-" sees the
// end. Status stays -1 if starting takes over 10 s, the run takes over 60 s, or the tool ends by a
// signal.
TestToolProcess::Result TestToolProcess::run(const QStringList &arguments, const QByteArray &input,
                                             const QString &outputFile,
                                             const std::function<void()> &inChild)
{
    QProcess process;
    // With outputFile set, stdout goes to that file and result.out stays empty.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(LEXIGRID_TOOL_PATH), arguments);
    Result result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void TestToolProcess::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFileInfo(QStringLiteral(LEXIGRID_TOOL_PATH)).isExecutable());
    // Three words: "Play", then "Stop" with a two-byte part in font 3, then an empty word.
    QVERIFY(writeLanguage(path("good.vkl"), tableOfWords({{{0, "Play"}}, {{0, "Stop"}, {3, "\x01\x02"}}, {}})));
    // Bytes after the last record make check warn with status 1.
    QVERIFY(writeLanguage(path("warn.vkl"), tableOfWords({{{0, "Play"}}}) + "tail"));
    // A "VEKOSD" start is refused as content, with status 2.
    QVERIFY(writeLanguage(path("bad.vkl"), QByteArray("VEKOSD") + QByteArray(64, '\0')));
    QVERIFY(writeLanguage(path("good.tsv"), "1\t0000\t0x01\t0x01\t0x00\tA\n"));
    // Numbering jumps from 1 to 3, so pack refuses it.
    QVERIFY(writeLanguage(path("bad.tsv"), "1\t0000\t0x01\t0x01\t0x00\tA\n3\t0002\t0x00\t\t\t\n"));
}

void TestToolProcess::exitStatuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("stdoutUsed");
    QTest::addColumn<bool>("stderrUsed");

    QTest::newRow("--help") << QStringList{"--help"} << 0 << true << false;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << true << false;
    QTest::newRow("dump --help") << QStringList{"dump", "--help"} << 0 << true << false;
    QTest::newRow("dump") << QStringList{"dump", "@good.vkl"} << 0 << true << false;
    QTest::newRow("check clean") << QStringList{"check", "@good.vkl"} << 0 << true << false;
    QTest::newRow("check warnings") << QStringList{"check", "@warn.vkl"} << 1 << true << false;
    QTest::newRow("check refused") << QStringList{"check", "@bad.vkl"} << 2 << true << false;
    // check writes its refusal report to stdout, so --quiet leaves both streams empty while
    // keeping status 2.
    QTest::newRow("check --quiet refused") << QStringList{"check", "--quiet", "@bad.vkl"} << 2 << false << false;
    // dump and pack refusals go to stderr instead.
    QTest::newRow("dump refused") << QStringList{"dump", "@bad.vkl"} << 2 << false << true;
    QTest::newRow("pack bad numbering") << QStringList{"pack", "@bad.tsv", "-o", "@out.vkl"} << 2 << false << true;
    QTest::newRow("no command") << QStringList() << 64 << false << true;
    QTest::newRow("unknown option") << QStringList{"dump", "--frob", "@good.vkl"} << 64 << false << true;
    QTest::newRow("missing file") << QStringList{"check", "@none.vkl"} << 66 << false << true;
    QTest::newRow("output folder missing")
        << QStringList{"pack", "@good.tsv", "-o", "@none/out.vkl"} << 73 << false << true;
}

void TestToolProcess::exitStatuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(bool, stdoutUsed);
    QFETCH(bool, stderrUsed);
    // Each "@name" becomes a file in the shared folder.
    for (QString &argument : arguments) {
        if (argument.startsWith('@'))
            argument = path(argument.mid(1));
    }
    const Result result = run(arguments);
    QCOMPARE(result.status, status);
    QCOMPARE(!result.out.isEmpty(), stdoutUsed);
    QCOMPARE(!result.err.isEmpty(), stderrUsed);
    // A message is one line.
    if (stderrUsed) {
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.startsWith("lexigrid-tool: "));
    }
    // No row may leave an out.vkl behind, not even the refused pack that names it.
    QVERIFY(!QFile::exists(path("out.vkl")));
}

void TestToolProcess::failedWriteToStandardOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("dump") << QStringList{"dump", "good.vkl"};
    QTest::newRow("check") << QStringList{"check", "good.vkl"};
    QTest::newRow("--help") << QStringList{"--help"};
}

void TestToolProcess::failedWriteToStandardOutput()
{
    // Every write to /dev/full fails, so each command that prints must notice it and end with
    // status 74.
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("needs /dev/full");
    QFETCH(QStringList, arguments);
    // Only dump and check take a file; --help has no second argument to map.
    if (arguments.size() > 1)
        arguments[1] = path(arguments[1]);
    const Result result = run(arguments, QByteArray(), "/dev/full");
    QCOMPARE(result.status, 74);
    QVERIFY2(result.err.startsWith("lexigrid-tool: Error on writing standard output."), result.err.constData());
}

// A FIFO without a writer would block a plain open, and /dev/zero never
// ends: both are refused at once, unread.
void TestToolProcess::inputRefusedAtOnce_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("why");
    QTest::newRow("FIFO") << "@fifo" << "a FIFO, not a regular file";
    QTest::newRow("/dev/zero") << "/dev/zero" << "a device, not a regular file";
    QTest::newRow("folder") << "@folder" << "a folder, not a regular file";
}

void TestToolProcess::inputRefusedAtOnce()
{
    QFETCH(QString, input);
    QFETCH(QString, why);
    // A path starting with '/' is a device that may be absent on this system.
    if (input.startsWith('/') && !QFileInfo::exists(input))
        QSKIP("the device is missing here");
    // The FIFO persists in the shared folder, so only the first row that needs it creates it;
    // mkpath also accepts a folder that already exists.
    if (!QFileInfo::exists(path("fifo")))
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    QVERIFY(QDir(m_dir.path()).mkpath("folder"));
    if (input.startsWith('@'))
        input = path(input.mid(1));

    // Each input is tried with both dump and pack, each given -o.
    for (const QString &command : {QStringLiteral("dump"), QStringLiteral("pack")}) {
        QElapsedTimer timer;
        timer.start();
        const Result result = run({command, input, "-o", path("out.vkl")});
        // A tool that opened the FIFO and waited for a writer would run past this 10 s bound.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(command));
        QCOMPARE(result.status, 66);
        QCOMPARE(QString::fromUtf8(result.err),
                 "lexigrid-tool: Can't open file " + input + ". (" + why + ")\n");
        QVERIFY(!QFile::exists(path("out.vkl")));
    }
}

// Under a file-size limit (ulimit -f) a write fails as on a full disk. The
// limit is set in the tool's process only, with SIGXFSZ at its default,
// which would end the tool were it not ignored there.
void TestToolProcess::failedWriteUnderFileSizeLimit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("limit");
    QTest::newRow("pack, small") << "pack" << 3 << 16;
    QTest::newRow("pack, large") << "pack" << 4000 << 64 * 1024;
    QTest::newRow("dump, small") << "dump" << 3 << 64;
    QTest::newRow("dump, large") << "dump" << 4000 << 64 * 1024;
}

void TestToolProcess::failedWriteUnderFileSizeLimit()
{
    QFETCH(QString, command);
    QFETCH(int, words);
    QFETCH(int, limit);
    // The seed is the word count, so each row gets the same table on every run.
    QRandomGenerator random{quint32(words)};
    const QByteArray table = randomTable(&random, words);
    // The tool's own dump gives the text, which is pack's input and dump's expected output.
    const Result dumped = run({"dump", "-"}, table);
    QCOMPARE(dumped.status, 0);
    const QByteArray input = command == "dump" ? table : dumped.out;
    const QByteArray output = command == "dump" ? dumped.out : table;
    // The output must exceed the limit, or the limited write would succeed.
    QVERIFY(output.size() > limit);
    const QString in = path("limit.in");
    const QString out = path("limit.out");
    QVERIFY(writeLanguage(in, input));
    // 26 bytes repeated 50 times, 1300 bytes that a failed write must leave untouched.
    const QByteArray old = QByteArray("an older file, to be kept\n").repeated(50);
    QVERIFY(writeLanguage(out, old));

    // Runs in the child only, so the test process keeps its own limit and signal handling.
    const auto limited = [limit] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit fileSize;
        ::getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = rlim_t(limit);
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
    };
    // The input comes from a file, not stdin, and stdout is not redirected.
    const Result result = run({command, in, "-o", out}, QByteArray(), QString(), limited);
    QCOMPARE(result.status, 74);
    QCOMPARE(QString::fromUtf8(result.err), "lexigrid-tool: Error on writing file " + out + ". ("
                                                + QString::fromLocal8Bit(strerror(EFBIG)) + ")\n");
    QFile kept(out);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.readAll() == old);
    // Only the input and the kept output may match limit.*; nothing else may be left beside them.
    const QStringList left = QDir(m_dir.path()).entryList({"limit.*"}, QDir::AllEntries | QDir::Hidden);
    QCOMPARE(left, QStringList({"limit.in", "limit.out"}));

    // The same call without the limit writes the file.
    QCOMPARE(run({command, in, "-o", out}).status, 0);
    // Without the limit the same command must write exactly the expected output over the old file.
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll() == output);
}

void TestToolProcess::dumpPipedIntoPack()
{
    // 500 random words from seed 3.
    QRandomGenerator random(3);
    const QByteArray original = randomTable(&random, 500);
    const Result dumped = run({"dump", "-"}, original);
    QCOMPARE(dumped.status, 0);
    QCOMPARE(dumped.err, QByteArray());
    // dump's stdout, unchanged, becomes pack's stdin in a second process, and the packed file must
    // equal the original bytes.
    const Result packed = run({"pack", "-", "-o", path("piped.vkl")}, dumped.out);
    QCOMPARE(packed.status, 0);
    QFile file(path("piped.vkl"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == original);
}

// The sample language was written by the editor's Save Edit.
void TestToolProcess::editorSavedSampleComesBack()
{
    const QString sample = QStringLiteral(LEXIGRID_SAMPLES_DIR "/sample.vkl");
    QFile file(sample);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    // Rules out an empty sample, which would round-trip trivially.
    QVERIFY(original.size() > 4);

    // check must find the sample clean, and dump then pack through files must give back its bytes
    // unchanged.
    const Result checked = run({"check", sample});
    QCOMPARE(checked.status, 0);
    QCOMPARE(run({"dump", sample, "-o", path("sample.tsv")}).status, 0);
    QCOMPARE(run({"pack", path("sample.tsv"), "-o", path("sample.vkl")}).status, 0);
    QFile packed(path("sample.vkl"));
    QVERIFY(packed.open(QIODevice::ReadOnly));
    QVERIFY(packed.readAll() == original);
}

// The tool must run where no GUI libraries are installed.
void TestToolProcess::linksNoWidgets()
{
    QFile binary(QStringLiteral(LEXIGRID_TOOL_PATH));
    QVERIFY(binary.open(QIODevice::ReadOnly));
    // A dynamically linked binary carries the names of the shared libraries it needs as strings.
    // Searching its bytes therefore shows whether Qt Widgets or Qt Gui would be loaded.
    const QByteArray bytes = binary.readAll();
    QVERIFY(bytes.contains("libQt6Core.so"));
    QVERIFY(!bytes.contains("libQt6Widgets.so"));
    QVERIFY(!bytes.contains("libQt6Gui.so"));
}

QTEST_GUILESS_MAIN(TestToolProcess)
#include "test_toolprocess.moc"

#include "TableFixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
    void dumpPipedIntoPack();
    void editorSavedSampleComesBack();
    void linksNoWidgets();

private:
    struct Result
    {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    Result run(const QStringList &arguments, const QByteArray &input = QByteArray(),
               const QString &outputFile = QString());
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TestToolProcess::Result TestToolProcess::run(const QStringList &arguments, const QByteArray &input,
                                             const QString &outputFile)
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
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
    auto write = [this](const QString &name, const QByteArray &data) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    write("good.vkl", tableOfWords({{{0, "Play"}}, {{0, "Stop"}, {3, "\x01\x02"}}, {}}));
    write("warn.vkl", tableOfWords({{{0, "Play"}}}) + "tail");
    write("bad.vkl", QByteArray("VEKOSD") + QByteArray(64, '\0'));
    write("good.tsv", "1\t0000\t0x01\t0x01\t0x00\tA\n");
    write("bad.tsv", "1\t0000\t0x01\t0x01\t0x00\tA\n3\t0002\t0x00\t\t\t\n");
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
    QTest::newRow("check --quiet refused") << QStringList{"check", "--quiet", "@bad.vkl"} << 2 << false << false;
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
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("needs /dev/full");
    QFETCH(QStringList, arguments);
    if (arguments.size() > 1)
        arguments[1] = path(arguments[1]);
    const Result result = run(arguments, QByteArray(), "/dev/full");
    QCOMPARE(result.status, 74);
    QVERIFY2(result.err.startsWith("lexigrid-tool: Error on writing standard output."), result.err.constData());
}

void TestToolProcess::dumpPipedIntoPack()
{
    QRandomGenerator random(3);
    const QByteArray original = randomTable(&random, 500);
    const Result dumped = run({"dump", "-"}, original);
    QCOMPARE(dumped.status, 0);
    QCOMPARE(dumped.err, QByteArray());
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
    QVERIFY(original.size() > 4);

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
    const QByteArray bytes = binary.readAll();
    QVERIFY(bytes.contains("libQt6Core.so"));
    QVERIFY(!bytes.contains("libQt6Widgets.so"));
    QVERIFY(!bytes.contains("libQt6Gui.so"));
}

QTEST_GUILESS_MAIN(TestToolProcess)
#include "test_toolprocess.moc"

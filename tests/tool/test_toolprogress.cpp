// Long commands show a progress line on a terminal, and nothing anywhere
// else; the line never changes what the command writes.
#include "TableFixtures.h"
#include "ToolRunner.h"
#include "WriteLanguage.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exit status and the bytes written to stdout and stderr by one in-process run.
struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs ToolRunner on in-memory buffers with an empty stdin; terminal decides whether the runner
// draws the progress line.
Run runTool(const QStringList &arguments, bool terminal)
{
    QBuffer in, out, err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ToolRunner runner(&in, &out, &err);
    runner.setShowProgress(terminal);
    // The PO header's dates stay the same between runs.
    runner.setNow(QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
    Run run;
    run.status = runner.run(arguments);
    run.out = out.data();
    run.err = err.data();
    return run;
}

} // namespace

class TestToolProgress : public QObject
{
    Q_OBJECT
private slots:
    void progressLineOnATerminalOnly_data();
    void progressLineOnATerminalOnly();
};

void TestToolProgress::progressLineOnATerminalOnly_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("dump") << "dump";
    QTest::newRow("check") << "check";
    QTest::newRow("pack") << "pack";
    QTest::newRow("po-export") << "po-export";
    QTest::newRow("po-import") << "po-import";
}

void TestToolProgress::progressLineOnATerminalOnly()
{
    QFETCH(QString, command);
    QTemporaryDir dir;
    // 20000 random words from seed 5, the same table for every row.
    QRandomGenerator random(5);
    const QString path = dir.filePath(QStringLiteral("t.vkl"));
    QVERIFY(writeLanguage(path, TableFixtures::randomTable(&random, 20000)));

    QStringList arguments{command, path};
    // pack and po-import need their own input, made first without progress by dump and po-export.
    if (command == QLatin1String("pack")) {
        // pack reads what dump writes.
        const QString text = dir.filePath(QStringLiteral("t.tsv"));
        QCOMPARE(runTool({QStringLiteral("dump"), path, QStringLiteral("-o"), text}, false).status, 0);
        arguments = QStringList{command, text, QStringLiteral("-o"), dir.filePath(QStringLiteral("packed.vkl"))};
    } else if (command == QLatin1String("po-import")) {
        const QString po = dir.filePath(QStringLiteral("t.po"));
        QCOMPARE(runTool({QStringLiteral("po-export"), path, QStringLiteral("-o"), po}, false).status, 0);
        arguments = QStringList{command, po, QStringLiteral("-o"), dir.filePath(QStringLiteral("imported.vkl"))};
    }
    const Run plain = runTool(arguments, false);
    // The same arguments run once as if off a terminal and once as if on one.
    const Run shown = runTool(arguments, true);
    QCOMPARE(plain.status, 0);
    QCOMPARE(shown.status, 0);
    // The progress line must not change stdout, and off a terminal stderr stays empty.
    QCOMPARE(shown.out, plain.out);
    QVERIFY2(plain.err.isEmpty(), plain.err.constData());
    // The line starts at 0%, is rewritten in place and cleared at the end.
    QVERIFY2(shown.err.startsWith(("\r" + command + ": 0%").toUtf8()), shown.err.constData());
    // "\x1b[K" is the terminal sequence that erases from the cursor to the end of the line, so
    // after "\r" the whole line is blanked.
    QVERIFY(shown.err.endsWith("\r\x1b[K"));
    QVERIFY(!shown.err.contains('\n'));
}

QTEST_MAIN(TestToolProgress)
#include "test_toolprogress.moc"

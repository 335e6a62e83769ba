/*
 * Checks HeapHugePages::restartTunables, which returns the tunables to restart with, or an empty
 * array when no restart is called for. It works from the current GLIBC_TUNABLES value, the
 * transparent huge page mode text and the C library version. The table-driven test pins its rules
 * case by case. The second test starts a probe with a chosen GLIBC_TUNABLES and checks that its
 * first output line is what restartTunables predicts for this machine, and that its arguments
 * arrive unchanged.
 */
#include "HeapHugePages.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

class TestHeapHugePages : public QObject
{
    Q_OBJECT

private slots:
    void restartTunables_data();
    void restartTunables();
    void restartsOnceWithTheArguments_data();
    void restartsOnceWithTheArguments();
};

void TestHeapHugePages::restartTunables_data()
{
    QTest::addColumn<QByteArray>("tunables");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("expected");

    // This is the mode file's form: the bracketed word is the mode in force, here madvise.
    const QByteArray madvise = "always [madvise] never\n";
    const QByteArray on = "glibc.malloc.hugetlb=1";
    QTest::newRow("unset") << QByteArray() << madvise << QByteArray("2.36") << on;
    // Tunables that are already set are kept, and the huge-page tunable is appended after a colon.
    QTest::newRow("others kept") << QByteArray("glibc.malloc.check=0") << madvise
                                 << QByteArray("2.35") << QByteArray("glibc.malloc.check=0:") + on;
    // Any glibc.malloc.hugetlb entry already present means no restart, whatever its value or its
    // place in the list.
    QTest::newRow("set already") << on << madvise << QByteArray("2.36") << QByteArray();
    QTest::newRow("user's own value") << QByteArray("glibc.malloc.hugetlb=0") << madvise
                                      << QByteArray("2.36") << QByteArray();
    QTest::newRow("among others") << QByteArray("a=1:glibc.malloc.hugetlb=2") << madvise
                                  << QByteArray("2.39") << QByteArray();
    // The name is matched whole: hugetlbx is a different tunable, so a restart still adds
    // hugetlb=1.
    QTest::newRow("a longer name") << QByteArray("glibc.malloc.hugetlbx=1") << madvise
                                   << QByteArray("2.36")
                                   << QByteArray("glibc.malloc.hugetlbx=1:") + on;
    // Only the madvise mode calls for a restart; always, never or an unread mode file give none.
    QTest::newRow("always") << QByteArray() << QByteArray("[always] madvise never\n")
                            << QByteArray("2.36") << QByteArray();
    QTest::newRow("never") << QByteArray() << QByteArray("always madvise [never]\n")
                           << QByteArray("2.36") << QByteArray();
    QTest::newRow("no huge pages") << QByteArray() << QByteArray() << QByteArray("2.36")
                                   << QByteArray();
    // 2.35 restarts and 2.34 does not, and an empty version string gives no restart either.
    QTest::newRow("older glibc") << QByteArray() << madvise << QByteArray("2.34") << QByteArray();
    QTest::newRow("version unread") << QByteArray() << madvise << QByteArray("") << QByteArray();
}

void TestHeapHugePages::restartTunables()
{
    QFETCH(QByteArray, tunables);
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, expected);
    QCOMPARE(HeapHugePages::restartTunables(tunables, mode, version), expected);
}

void TestHeapHugePages::restartsOnceWithTheArguments_data()
{
    QTest::addColumn<QByteArray>("tunables");
    QTest::newRow("unset") << QByteArray();
    QTest::newRow("others") << QByteArray("glibc.malloc.check=0");
    QTest::newRow("user's own value") << QByteArray("glibc.malloc.hugetlb=0");
}

// The probe starts as the editor does: it runs with the tunables this
// system calls for, once (it would not end if it restarted again), and
// with its arguments as given.
void TestHeapHugePages::restartsOnceWithTheArguments()
{
    QFETCH(QByteArray, tunables);
    QByteArray mode;
    // Without the file, mode stays empty, which the no huge pages row shows to mean no restart.
    QFile modeFile(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (modeFile.open(QIODevice::ReadOnly))
        mode = modeFile.readAll();
    QByteArray version;
#if defined(__GLIBC__)
    version = gnu_get_libc_version();
#endif
    const QByteArray restart = HeapHugePages::restartTunables(tunables, mode, version);
    // The probe prints the GLIBC_TUNABLES it runs with on its first line. That is the restart
    // value when one is called for; otherwise it is the value it was given, or (unset) when there
    // is none.
    const QByteArray expected = !restart.isEmpty() ? restart
            : tunables.isEmpty()                   ? QByteArray("(unset)")
                                                   : tunables;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The inherited value is dropped so only the row's tunables reach the probe, and the unset row
    // really runs without any.
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (!tunables.isEmpty())
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(tunables));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // A space, an empty string and a leading dash must each come through a restart as one argument
    // of their own.
    const QStringList arguments = {QStringLiteral("two words"), QString(), QStringLiteral("--x")};
    probe.start(QStringLiteral(LEXIGRID_HEAP_PROBE), arguments);
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
    // Four newline-ended lines split into five pieces, the last one empty.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], expected);
    QCOMPARE(lines[1], QByteArray("two words"));
    QCOMPARE(lines[2], QByteArray());
    QCOMPARE(lines[3], QByteArray("--x"));
}

QTEST_GUILESS_MAIN(TestHeapHugePages)
#include "test_heaphugepages.moc"

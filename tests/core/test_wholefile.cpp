/*
 * Tests how WholeFile reads and replaces whole files. read accepts only regular files within a
 * size limit, including regular files reached through a symbolic link, and refuses folders,
 * devices and FIFOs; readStream applies the same limit to sequential devices and passes on a
 * device's read error. replace puts new bytes where a file was, keeps its mode, writes through a
 * symbolic link and into a FIFO that has a reader, and fails with EFBIG under a file size limit
 * while keeping the old file. init gives every test function a fresh temporary folder, and
 * entries() shows that replace leaves nothing else in it. Each read is checked twice, once into a
 * QByteArray and once into a FileBytes block, and a failed read must leave its output empty.
 */
#include "FileSizeLimit.h"
#include "FileBytes.h"
#include "WholeFile.h"
#include "WriteLanguage.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using ReadStatus = WholeFile::ReadStatus;
using WriteStatus = WholeFile::WriteStatus;

// Registers ReadStatus so that it can be a QTest data column.
Q_DECLARE_METATYPE(WholeFile::ReadStatus)

namespace {

// A stream that never ends, as `yes` or /dev/zero on standard input.
class EndlessDevice : public QIODevice
{
public:
    // Opens itself read-only so that it can be passed straight to readStream.
    EndlessDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 given() const { return m_given; }

protected:
    // Fills every byte asked for and never returns 0 or -1, so only a size limit can stop a read.
    // m_given counts the bytes handed out.
    qint64 readData(char *data, qint64 maxSize) override
    {
        memset(data, 'y', size_t(maxSize));
        m_given += maxSize;
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_given = 0;
};

// A stream whose reading fails after a few bytes, as a broken pipe would.
class FailingDevice : public QIODevice
{
public:
    FailingDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    // The first call gives up to 3 bytes of "abc" and every later call fails with -1. The error
    // string set here is the reason readStream is expected to report.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_done) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        m_done = true;
        const qint64 count = qMin<qint64>(maxSize, 3);
        memcpy(data, "abc", size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool m_done = false;
};

// Each byte depends on its position, in steps of 7 plus one more every 251 bytes, so a shifted or
// cut copy does not compare equal. For example, pattern(3, 'a') is "aho".
QByteArray pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

// Gives a marker instead of empty bytes when the file can't be opened, so an unreadable file never
// matches an expected empty file.
QByteArray readBack(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Gives the permission bits, including setuid, setgid and sticky, or mode_t(-1) when stat fails,
// which matches none of the modes tested.
mode_t modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return mode_t(-1);
    return info.st_mode & 07777;
}

// The system's own text for an errno value, which is the reason expected from failed opens and
// writes.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void read_data();
    void read();
    void fifoWithoutWriterIsRefusedAtOnce();
    void fileGrowingPastItsSize_data();
    void fileGrowingPastItsSize();

    void readStream_data();
    void readStream();
    void endlessStreamIsCutOff();
    void failingStream();

    void replace_data();
    void replace();
    void replaceUnderFileSizeLimit_data();
    void replaceUnderFileSizeLimit();
    void replaceKeepsMode_data();
    void replaceKeepsMode();
    void replaceWhereNoFileCanBe_data();
    void replaceWhereNoFileCanBe();
    void replaceThroughASymbolicLink();
    void replaceWritesIntoAFifo();
    void replaceRefusesAFifoNobodyReads();

    void describe_data();
    void describe();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Lists hidden and system entries too, so a leftover dot file from replace would show.
    QStringList entries() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                             | QDir::System);
    }
    // init makes this anew before each test function, so each test starts in an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWholeFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The fixtures named by kind are made in read() for every row; rows beginning with '/' read a
// device of the system instead.
void TestWholeFile::read_data()
{
    QTest::addColumn<QString>("kind");     // what to read, made in the test folder
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<ReadStatus>("status");
    QTest::addColumn<QString>("reason");   // empty: the read succeeds, no reason given
    QTest::addColumn<QByteArray>("data");

    const QByteArray bytes = pattern(5000, 'a');
    const qint64 max = WholeFile::MaxSize;
    QTest::newRow("regular file") << "file" << max << ReadStatus::Ok << QString() << bytes;
    QTest::newRow("empty file") << "empty" << max << ReadStatus::Ok << QString() << QByteArray();
    // Past the size that takes a mapped block of huge pages.
    QTest::newRow("3 MB file") << "large" << max << ReadStatus::Ok << QString()
                               << pattern(3 << 20, 'k');
    QTest::newRow("link to a file") << "link to file" << max << ReadStatus::Ok << QString() << bytes;
    QTest::newRow("exactly the limit") << "file" << qint64(5000) << ReadStatus::Ok << QString() << bytes;
    // The reason gives the limit in whole MiB, so a limit of 4999 bytes shows as 0 MiB.
    QTest::newRow("one byte over the limit")
        << "file" << qint64(4999) << ReadStatus::TooLarge
        << "larger than 0 MiB, too large for a language file" << QByteArray();
    QTest::newRow("missing") << "missing" << max << ReadStatus::CantOpen
                             << systemReason(ENOENT) << QByteArray();
    QTest::newRow("folder") << "folder" << max << ReadStatus::NotRegular
                            << "a folder, not a regular file" << QByteArray();
    QTest::newRow("/dev/zero") << "/dev/zero" << max << ReadStatus::NotRegular
                               << "a device, not a regular file" << QByteArray();
    QTest::newRow("/dev/null") << "/dev/null" << max << ReadStatus::NotRegular
                               << "a device, not a regular file" << QByteArray();
    QTest::newRow("link to a FIFO") << "link to fifo" << max << ReadStatus::NotRegular
                                    << "a FIFO, not a regular file" << QByteArray();
}

void TestWholeFile::read()
{
    QFETCH(QString, kind);
    QFETCH(qint64, maxSize);
    QFETCH(ReadStatus, status);
    QFETCH(QString, reason);
    QFETCH(QByteArray, data);

    QVERIFY(writeLanguage(path("file"), pattern(5000, 'a')));
    QVERIFY(writeLanguage(path("empty"), QByteArray()));
    // The 3 MB file is written only for its own row, to spare the other rows.
    if (kind == "large")
        QVERIFY(writeLanguage(path("large"), data));
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    QVERIFY(QFile::link(path("file"), path("link to file")));
    QVERIFY(QFile::link(path("fifo"), path("link to fifo")));
    if (kind.startsWith('/') && !QFileInfo::exists(kind))
        QSKIP("the device is missing here");
    const QString name = kind.startsWith('/') ? kind : path(kind);

    // The outputs start non-empty, so the comparisons show that a failed read clears data and that
    // an Ok read replaces it.
    QByteArray read("left over");
    QString why("left over");
    QCOMPARE(WholeFile::read(name, &read, &why, maxSize), status);
    QCOMPARE(read, data);
    if (status != ReadStatus::Ok)
        QCOMPARE(why, reason);

    // The same into the block the editor reads a table into.
    FileBytes block;
    // Nine stale bytes in the block must not survive a read of any outcome.
    std::fill_n(block.resize(9), 9, 'x');
    QString blockWhy("left over");
    QCOMPARE(WholeFile::read(name, &block, &blockWhy, maxSize), status);
    QCOMPARE(block.view().toByteArray(), data);
    if (status != ReadStatus::Ok)
        QCOMPARE(blockWhy, reason);
}

// Opening a FIFO for reading waits for a writer unless it is opened without
// blocking. Should the read block after all, a writer is let in so that
// the test fails instead of hanging.
void TestWholeFile::fifoWithoutWriterIsRefusedAtOnce()
{
    const QByteArray fifo = QFile::encodeName(path("fifo"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);

    std::atomic<bool> done{false};
    ReadStatus status = ReadStatus::Ok;
    QString reason;
    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    // The read runs on its own thread so that this thread can time it and let it go if it blocks.
    std::thread reader([&] {
        status = WholeFile::read(path("fifo"), &data, &reason);
        done = true;
    });
    // Polls every 5 ms for up to 5 seconds.
    while (!done && timer.elapsed() < 5000)
        QThread::msleep(5);
    const bool returnedAtOnce = done;
    int writer = -1;
    if (!returnedAtOnce) {
        writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // The join comes before any check: a failing QVERIFY2 returns at once, and destroying a
    // std::thread that is still joinable ends the program.
    reader.join();

    QVERIFY2(returnedAtOnce, "reading a FIFO without a writer blocked");
    QCOMPARE(status, ReadStatus::NotRegular);
    QCOMPARE(reason, QStringLiteral("a FIFO, not a regular file"));
    QCOMPARE(data, QByteArray());
}

// The size a file reports is only where reading begins: files under /proc
// report 0 and still have text, and a file may grow while it is read.
void TestWholeFile::fileGrowingPastItsSize_data()
{
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<ReadStatus>("status");
    QTest::newRow("under the limit") << WholeFile::MaxSize << ReadStatus::Ok;
    QTest::newRow("past the limit") << qint64(16) << ReadStatus::TooLarge;
}

// The /proc file reports a size of 0. With the 16-byte limit the read is TooLarge and returns
// empty. Under the limit it returns more than 16 bytes, which shows that reading went on past the
// size reported.
void TestWholeFile::fileGrowingPastItsSize()
{
    QFETCH(qint64, maxSize);
    QFETCH(ReadStatus, status);
    const QString proc = QStringLiteral("/proc/self/status");
    if (!QFileInfo::exists(proc) || QFileInfo(proc).size() != 0)
        QSKIP("needs a /proc that reports a size of 0");
    QByteArray data;
    // A null reason pointer is accepted.
    QCOMPARE(WholeFile::read(proc, &data, nullptr, maxSize), status);
    FileBytes block;
    QCOMPARE(WholeFile::read(proc, &block, nullptr, maxSize), status);
    const QByteArray blockData = block.view().toByteArray();
    if (status == ReadStatus::Ok) {
        QVERIFY(data.size() > 16);
        QVERIFY(data.startsWith("Name:"));
        QVERIFY(blockData.startsWith("Name:"));
    } else {
        QCOMPARE(data, QByteArray());
        QCOMPARE(blockData, QByteArray());
    }
}

void TestWholeFile::readStream_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<ReadStatus>("status");

    QTest::newRow("nothing") << qsizetype(0) << qint64(100) << ReadStatus::Ok;
    QTest::newRow("under the limit") << qsizetype(99) << qint64(100) << ReadStatus::Ok;
    QTest::newRow("exactly the limit") << qsizetype(100) << qint64(100) << ReadStatus::Ok;
    QTest::newRow("one byte over") << qsizetype(101) << qint64(100) << ReadStatus::TooLarge;
    QTest::newRow("far over") << qsizetype(300000) << qint64(100) << ReadStatus::TooLarge;
    // More than one read's worth on either side of the limit.
    QTest::newRow("large, exactly the limit") << qsizetype(200001) << qint64(200001) << ReadStatus::Ok;
    QTest::newRow("large, one byte over") << qsizetype(200002) << qint64(200001) << ReadStatus::TooLarge;
}

// The whole stream is read from a QBuffer opened read-only; when the limit is passed, the data is
// emptied and the reason starts with "larger than ".
void TestWholeFile::readStream()
{
    QFETCH(qsizetype, size);
    QFETCH(qint64, maxSize);
    QFETCH(ReadStatus, status);
    const QByteArray bytes = pattern(size, 'k');
    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));

    QByteArray data("left over");
    QString reason;
    QCOMPARE(WholeFile::readStream(&buffer, &data, &reason, maxSize), status);
    if (status == ReadStatus::Ok) {
        QCOMPARE(data, bytes);
    } else {
        QCOMPARE(data, QByteArray());
        QVERIFY2(reason.startsWith("larger than "), qPrintable(reason));
    }
}

void TestWholeFile::endlessStreamIsCutOff()
{
    EndlessDevice endless;
    QByteArray data;
    QString reason;
    // A limit of 3 * 1024 * 1024 bytes is reported as 3 MiB.
    const qint64 maxSize = 3 * 1024 * 1024;
    QCOMPARE(WholeFile::readStream(&endless, &data, &reason, maxSize), ReadStatus::TooLarge);
    QCOMPARE(reason, QStringLiteral("larger than 3 MiB, too large for a language file"));
    QCOMPARE(data, QByteArray());
    // It stopped right after the limit, not a read later.
    QVERIFY(endless.given() > maxSize);
    QVERIFY(endless.given() <= maxSize + 64 * 1024);
}

void TestWholeFile::failingStream()
{
    FailingDevice failing;
    QByteArray data;
    QString reason;
    // This uses readStream's default limit. The reason is the device's errorString, and the "abc"
    // already read is not kept.
    QCOMPARE(WholeFile::readStream(&failing, &data, &reason), ReadStatus::ReadError);
    QCOMPARE(reason, QStringLiteral("Input/output error"));
    QCOMPARE(data, QByteArray());
}

// "over a longer file" shows that none of the old 90000 bytes remain past the new 3000. "nothing
// over a file" writes an empty file over a 10-byte one.
void TestWholeFile::replace_data()
{
    QTest::addColumn<QByteArray>("old");  // null: no file there before
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("new file") << QByteArray() << pattern(3000, 'n');
    QTest::newRow("over a longer file") << pattern(90000, 'o') << pattern(3000, 'n');
    QTest::newRow("over a shorter file") << pattern(10, 'o') << pattern(300000, 'n');
    QTest::newRow("nothing over a file") << pattern(10, 'o') << QByteArray("");
}

void TestWholeFile::replace()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, data);
    // A null old means no file is there before replace; the empty data of the last row is not
    // null, but only old is checked this way.
    if (!old.isNull())
        QVERIFY(writeLanguage(path("out.vkl"), old));
    QString reason;
    // On success the reason is left empty.
    QCOMPARE(WholeFile::replace(path("out.vkl"), data, &reason), WriteStatus::Ok);
    QCOMPARE(reason, QString());
    QCOMPARE(readBack(path("out.vkl")), data);
    QCOMPARE(entries(), QStringList{"out.vkl"});
}

// Under 16 KB, a buffered QSaveFile wrote nothing before commit(), whose
// flush failed unseen: the file was replaced by its first bytes.
void TestWholeFile::replaceUnderFileSizeLimit_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("fits");

    QTest::newRow("small, nothing may be written") << qsizetype(4000) << qint64(0) << false;
    QTest::newRow("small, 1 KB may be written") << qsizetype(4000) << qint64(1024) << false;
    QTest::newRow("small, one byte short") << qsizetype(4000) << qint64(3999) << false;
    QTest::newRow("small, fits exactly") << qsizetype(4000) << qint64(4000) << true;
    QTest::newRow("large, 64 KB may be written") << qsizetype(300000) << qint64(65536) << false;
    QTest::newRow("large, one byte short") << qsizetype(300000) << qint64(299999) << false;
    QTest::newRow("large, fits exactly") << qsizetype(300000) << qint64(300000) << true;
}

// The old file is 2500 bytes and the new data is larger, so every limit below the data's size
// makes the write fail. A limit equal to the size lets it through.
void TestWholeFile::replaceUnderFileSizeLimit()
{
    QFETCH(qsizetype, size);
    QFETCH(qint64, limit);
    QFETCH(bool, fits);
    const QByteArray old = pattern(2500, 'o');
    const QByteArray data = pattern(size, 'n');
    QVERIFY(writeLanguage(path("out.vkl"), old));

    WriteStatus status;
    QString reason;
    bool limited;
    {
        const FileSizeLimit fileSizeLimit{rlim_t(limit)};
        limited = fileSizeLimit.isSet();
        status = WholeFile::replace(path("out.vkl"), data, &reason);
    }
    QVERIFY(limited);

    if (fits) {
        QCOMPARE(status, WriteStatus::Ok);
        QCOMPARE(readBack(path("out.vkl")), data);
    } else {
        QCOMPARE(status, WriteStatus::WriteError);
        // The failure is reported with the system's text for EFBIG, and the 2500 old bytes are
        // still there in full.
        QCOMPARE(reason, systemReason(EFBIG));
        QVERIFY(readBack(path("out.vkl")) == old);
    }
    QCOMPARE(entries(), QStringList{"out.vkl"});
}

void TestWholeFile::replaceKeepsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onlyAsRoot");
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0600") << 0600 << false;
    QTest::newRow("0755") << 0755 << false;
    // 0604 lets others read but not the group; 02750 adds setgid.
    QTest::newRow("0604") << 0604 << false;
    QTest::newRow("02750") << 02750 << false;
    // Only root may replace a file it cannot write.
    QTest::newRow("0444") << 0444 << true;
    QTest::newRow("0040") << 0040 << true;
}

void TestWholeFile::replaceKeepsMode()
{
    QFETCH(int, mode);
    QFETCH(bool, onlyAsRoot);
    if (onlyAsRoot && ::geteuid() != 0)
        QSKIP("needs root");
    QVERIFY(writeLanguage(path("out.vkl"), "old"));
    QCOMPARE(::chmod(QFile::encodeName(path("out.vkl")).constData(), mode_t(mode)), 0);
    // Some file systems do not keep every mode bit, so the test is skipped where the mode does not
    // read back as set.
    if (modeOf(path("out.vkl")) != mode_t(mode))
        QSKIP("the file system does not keep this mode");

    QCOMPARE(WholeFile::replace(path("out.vkl"), "new"), WriteStatus::Ok);
    QCOMPARE(readBack(path("out.vkl")), QByteArray("new"));
    // The modes are compared as octal text so that a mismatch prints readable modes.
    QCOMPARE(QString::number(modeOf(path("out.vkl")), 8), QString::number(mode, 8));
}

void TestWholeFile::replaceWhereNoFileCanBe_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "no/such/folder/out.vkl";
    QTest::newRow("a folder") << "folder";
}

// A path under a folder that does not exist and a path that names a folder both give CantCreate
// with a reason. Nothing is made beside the folder or inside it.
void TestWholeFile::replaceWhereNoFileCanBe()
{
    QFETCH(QString, name);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QString reason;
    QCOMPARE(WholeFile::replace(path(name), "data", &reason), WriteStatus::CantCreate);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(entries(), QStringList{"folder"});
    QCOMPARE(QDir(path("folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestWholeFile::replaceThroughASymbolicLink()
{
    QCOMPARE(WholeFile::replace(path("target.vkl"), "old"), WriteStatus::Ok);
    QVERIFY(QFile::link(path("target.vkl"), path("link.vkl")));
    // Replacing through the link writes the bytes into the target; the link stays a symbolic link
    // and no third entry appears.
    QCOMPARE(WholeFile::replace(path("link.vkl"), "new"), WriteStatus::Ok);
    QVERIFY(QFileInfo(path("link.vkl")).isSymLink());
    QCOMPARE(readBack(path("target.vkl")), QByteArray("new"));
    QCOMPARE(entries(), QStringList({"link.vkl", "target.vkl"}));
}

// A FIFO (as a device such as /dev/null) is written into: replacing it by
// a file would take it away from every other program.
void TestWholeFile::replaceWritesIntoAFifo()
{
    const QByteArray fifo = QFile::encodeName(path("fifo"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // The reader is opened without blocking before replace, so the FIFO has a reader when replace
    // writes into it.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QCOMPARE(WholeFile::replace(path("fifo"), "through"), WriteStatus::Ok);
    char buffer[16] = {};
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // got is -1 if nothing could be read, so it is clamped to 0 before the bytes are compared.
    QCOMPARE(QByteArray(buffer, int(qMax<ssize_t>(got, 0))), QByteArray("through"));
    struct stat after;
    QCOMPARE(::stat(fifo.constData(), &after), 0);
    QVERIFY(S_ISFIFO(after.st_mode));
    // The FIFO is still a FIFO and no file was made beside it.
    QCOMPARE(entries(), QStringList{"fifo"});
}

void TestWholeFile::replaceRefusesAFifoNobodyReads()
{
    const QByteArray fifo = QFile::encodeName(path("fifo"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QString reason;
    // With no reader, replace gives CantCreate and a reason, and the FIFO is left as it was.
    QCOMPARE(WholeFile::replace(path("fifo"), "data", &reason), WriteStatus::CantCreate);
    QVERIFY(!reason.isEmpty());
    struct stat after;
    QCOMPARE(::stat(fifo.constData(), &after), 0);
    QVERIFY(S_ISFIFO(after.st_mode));
}

// The three statuses for refused opens share the "Can't open" text, ReadError gives the reading
// text, and Ok gives an empty string. Each message is "<text> <name>. (<reason>)".
void TestWholeFile::describe_data()
{
    QTest::addColumn<ReadStatus>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("can't open") << ReadStatus::CantOpen << "Can't open file eng.vkl. (why)";
    QTest::newRow("not regular") << ReadStatus::NotRegular << "Can't open file eng.vkl. (why)";
    QTest::newRow("too large") << ReadStatus::TooLarge << "Can't open file eng.vkl. (why)";
    QTest::newRow("read error") << ReadStatus::ReadError << "Error on reading file eng.vkl. (why)";
    QTest::newRow("ok") << ReadStatus::Ok << QString();
}

void TestWholeFile::describe()
{
    QFETCH(ReadStatus, status);
    QFETCH(QString, message);
    QCOMPARE(WholeFile::describe(status, "eng.vkl", "why"), message);
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_wholefile.moc"

// Room made in the heap ahead of a large table: the blocks that follow are
// written without page faults of their own. Measured by a small program
// whose heap holds nothing else, as a freshly started editor's holds no
// table yet.
#include <QProcess>
#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#define LEXIGRID_OWN_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEXIGRID_OWN_MALLOC 1
#endif
#endif

namespace {

struct Faults
{
    long taken = -1;
    long pages = 0;
};

Faults probe(bool roomFirst)
{
    QProcess child;
    child.start(QStringLiteral(HEAPROOM_PROBE),
                roomFirst ? QStringList{QStringLiteral("--after-room")} : QStringList{});
    Faults faults;
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return faults;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 2) {
        faults.taken = figures[0].toLong();
        faults.pages = figures[1].toLong();
    }
    return faults;
}

} // namespace

class TestHeapRoom : public QObject
{
    Q_OBJECT
private slots:
    void blocksAfterTheRoomTakeNoFreshPages();
};

void TestHeapRoom::blocksAfterTheRoomTakeNoFreshPages()
{
#if !defined(__GLIBC__) || defined(LEXIGRID_OWN_MALLOC)
    QSKIP("the room is made in the GNU C library's heap");
#else
    const Faults plain = probe(false);
    const Faults afterRoom = probe(true);
    QVERIFY(plain.taken >= 0);
    QVERIFY(afterRoom.taken >= 0);
    if (plain.taken < plain.pages / 2)
        QSKIP("this system gives fresh blocks without a fault every page");
    QVERIFY2(afterRoom.taken < afterRoom.pages / 8,
             qPrintable(QStringLiteral("%1 faults for %2 pages, %3 without the room")
                                .arg(afterRoom.taken)
                                .arg(afterRoom.pages)
                                .arg(plain.taken)));
#endif
}

QTEST_GUILESS_MAIN(TestHeapRoom)
#include "test_heaproom.moc"

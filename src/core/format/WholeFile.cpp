#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a file");
}

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

QString tooLargeReason(qint64 maxSize)
{
    return QStringLiteral("larger than %1 MiB, too large for a language file")
        .arg(maxSize / (1024 * 1024));
}

// A QByteArray as the room of a read: the bytes are read into an array of
// their own and handed over whole, so that a failed read leaves it empty.
class ArrayRoom final : public ByteRoom
{
public:
    char *resize(qsizetype size) override
    {
        m_bytes.resize(size);
        return m_bytes.data();
    }
    QByteArray m_bytes;
};

ReadStatus readInto(const QString &path, ByteRoom *room, QString *reason, qint64 maxSize)
{
    room->resize(0);
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const Descriptor fd(::open(QFile::encodeName(path).constData(),
                               O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        setReason(reason, systemReason(errno));
        return ReadStatus::CantOpen;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        setReason(reason, systemReason(errno));
        return ReadStatus::CantOpen;
    }
    if (!S_ISREG(info.st_mode)) {
        setReason(reason, kindOf(info.st_mode) + QStringLiteral(", not a regular file"));
        return ReadStatus::NotRegular;
    }
    if (qint64(info.st_size) > maxSize) {
        setReason(reason, tooLargeReason(maxSize));
        return ReadStatus::TooLarge;
    }

    // The size is a first guess: a file that grows while it is read is read
    // on, up to the limit.
    qint64 size = qint64(info.st_size) + 1;
    char *bytes = room->resize(qsizetype(size));
    qint64 filled = 0;
    // Whatever went wrong, the room is left empty.
    auto fail = [&](ReadStatus status, const QString &why) {
        setReason(reason, why);
        room->resize(0);
        return status;
    };
    for (;;) {
        if (filled == size) {
            if (filled > maxSize)
                return fail(ReadStatus::TooLarge, tooLargeReason(maxSize));
            size = qMin<qint64>(maxSize + 1, 2 * filled + 4096);
            bytes = room->resize(qsizetype(size));
        }
        const ssize_t got = ::read(fd.get(), bytes + filled, size_t(size - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(ReadStatus::ReadError, systemReason(errno));
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxSize)
        return fail(ReadStatus::TooLarge, tooLargeReason(maxSize));
    room->resize(qsizetype(filled));
    return ReadStatus::Ok;
}

} // namespace

ReadStatus read(const QString &path, QByteArray *data, QString *reason, qint64 maxSize)
{
    ArrayRoom room;
    const ReadStatus status = readInto(path, &room, reason, maxSize);
    *data = std::move(room.m_bytes);
    return status;
}

ReadStatus read(const QString &path, ByteRoom *room, QString *reason, qint64 maxSize)
{
    return readInto(path, room, reason, maxSize);
}

ReadStatus readStream(QIODevice *device, QByteArray *data, QString *reason, qint64 maxSize)
{
    data->clear();
    QByteArray bytes;
    constexpr qint64 Chunk = 64 * 1024;
    for (;;) {
        const qint64 room = qMin(Chunk, maxSize + 1 - bytes.size());
        const qsizetype filled = bytes.size();
        bytes.resize(filled + qsizetype(room));
        const qint64 got = device->read(bytes.data() + filled, room);
        if (got < 0) {
            setReason(reason, device->errorString());
            return ReadStatus::ReadError;
        }
        bytes.truncate(filled + qsizetype(got));
        if (bytes.size() > maxSize) {
            setReason(reason, tooLargeReason(maxSize));
            return ReadStatus::TooLarge;
        }
        // Standard input blocks until there is more; 0 is its end.
        if (got == 0)
            break;
    }
    *data = std::move(bytes);
    return ReadStatus::Ok;
}

// Writes 'data' into a device or a FIFO that exists already: these are
// written to, never replaced by a file (as root, a file renamed over
// /dev/null would take its place for every program).
WriteStatus writeInto(const QString &path, const char *data, qint64 size, QString *reason)
{
    // Without blocking, a FIFO nobody reads is refused at once instead of
    // holding the caller; once open, writes wait for the reader as usual.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setReason(reason, systemReason(errno));
        return WriteStatus::CantCreate;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    qint64 written = 0;
    while (written < size) {
        const ssize_t step = ::write(fd, data + written, size_t(size - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            setReason(reason, systemReason(step < 0 ? errno : ENOSPC));
            ::close(fd);
            return WriteStatus::WriteError;
        }
        written += step;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        setReason(reason, systemReason(errno));
        return WriteStatus::WriteError;
    }
    return WriteStatus::Ok;
}

// Syncs the folder that holds the file 'path' names (the file a symbolic
// link points to, which is the one replaced).
static WriteStatus syncFolderOf(const QString &path, QString *reason)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    const Descriptor fd(::open(QFile::encodeName(folder).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        setReason(reason, systemReason(errno));
        return WriteStatus::WriteError;
    }
    // Some file systems cannot sync a folder; they say so with EINVAL.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        setReason(reason, systemReason(errno));
        return WriteStatus::WriteError;
    }
    return WriteStatus::Ok;
}

WriteStatus replace(const QString &path, const char *data, qint64 size, QString *reason)
{
    // QSaveFile gives the new file the permissions Qt reports for the
    // current user, not the old file's mode: a 0444 file saved by root came
    // back 0644 and a setgid bit was dropped. The mode itself is copied.
    // stat() follows a symbolic link, as QSaveFile does: the file the link
    // points to is replaced, and the link stays.
    struct stat old;
    const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    const bool replacing = exists && S_ISREG(old.st_mode);
    if (exists && !replacing && !S_ISDIR(old.st_mode))
        return writeInto(path, data, size, reason);
    QSaveFile file(path);
    // Unbuffered: a write that fails (a full disk, a file-size limit) fails
    // here and is seen, instead of inside a flush whose failure commit()
    // does not always report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setReason(reason, file.errorString());
        return WriteStatus::CantCreate;
    }
    // Best effort: a file system without Unix modes refuses it, and the
    // save goes on.
    if (replacing)
        (void)::fchmod(file.handle(), old.st_mode & 07777);
    qint64 written = 0;
    while (written < size) {
        const qint64 step = file.write(data + written, size - written);
        if (step <= 0)
            break;
        written += step;
    }
    if (written != size || file.error() != QFileDevice::NoError) {
        setReason(reason, file.errorString());
        file.cancelWriting();
        return WriteStatus::WriteError;
    }
    // commit() syncs but ignores a failed sync, and a network or quota-bound
    // file system may report a lost write only there.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        setReason(reason, systemReason(errno));
        file.cancelWriting();
        return WriteStatus::WriteError;
    }
    if (!file.commit()) {
        setReason(reason, file.errorString());
        return WriteStatus::WriteError;
    }
    // The rename that put the new file in place is on disk only once its
    // folder is: without this a crash just after the save could bring back
    // the old file, or none.
    return syncFolderOf(path, reason);
}

WriteStatus replace(const QString &path, const QByteArray &data, QString *reason)
{
    return replace(path, data.constData(), data.size(), reason);
}

QString describe(ReadStatus status, const QString &name, const QString &reason)
{
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::CantOpen:
    case ReadStatus::NotRegular:
    case ReadStatus::TooLarge:
        return QStringLiteral("Can't open file ") + name + QStringLiteral(". (") + reason
            + QLatin1Char(')');
    case ReadStatus::ReadError:
        return QStringLiteral("Error on reading file ") + name + QStringLiteral(". (") + reason
            + QLatin1Char(')');
    }
    return QString();
}

} // namespace WholeFile

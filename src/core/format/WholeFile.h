#pragma once

#include <QByteArray>
#include <QString>


class QIODevice;

// Reading and replacing a language file as a whole, the way the editor and
// the tool both do it. Only regular files are read, never more than
// MaxSize bytes, and a replaced file is either all on disk or unchanged.
namespace WholeFile {

// Far above the largest table anyone edits (a 10-million-word table is
// about 200 MB), low enough that a device or an endless stream is refused
// long before it can take the machine's memory.
constexpr qint64 MaxSize = qint64(1) << 30;

enum class ReadStatus {
    Ok,
    CantOpen,   // missing, no permission, ...
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,   // more than MaxSize bytes
    ReadError,  // opened, but reading failed midway
};

// Reads the regular file at 'path'. The file is opened without blocking and
// checked before a byte is read, so a FIFO without a writer cannot hang the
// caller. On failure *reason gets the system's words for it.
ReadStatus read(const QString &path, QByteArray *data, QString *reason = nullptr,
                qint64 maxSize = MaxSize);

// Where a read puts a file's bytes, for a caller that keeps them in memory
// of its own choosing.
class ByteRoom
{
public:
    virtual ~ByteRoom() = default;
    // Room for 'size' bytes, the first ones kept; a read asks for a first
    // guess, more if the file grows meanwhile, the exact size at the end,
    // and 0 when it fails.
    virtual char *resize(qsizetype size) = 0;
};
ReadStatus read(const QString &path, ByteRoom *room, QString *reason = nullptr,
                qint64 maxSize = MaxSize);

// Reads 'device' to its end, refusing it once it has given more than
// 'maxSize' bytes.
ReadStatus readStream(QIODevice *device, QByteArray *data, QString *reason = nullptr,
                      qint64 maxSize = MaxSize);

enum class WriteStatus {
    Ok,
    CantCreate, // the file could not be created or opened for writing
    WriteError, // writing, flushing or committing failed: the old file stays
};

// Replaces the file at 'path' with 'data'. Every byte reaches the disk, or
// the call fails and an existing file is left as it was; the new file keeps
// the permissions of the one it replaces. A symbolic link stays and the file
// it points to is replaced. A device or a FIFO is written into, not
// replaced; a FIFO that nobody reads is refused as CantCreate.
WriteStatus replace(const QString &path, const QByteArray &data, QString *reason = nullptr);
WriteStatus replace(const QString &path, const char *data, qint64 size,
                    QString *reason = nullptr);

// A one-line message for a refused read, naming the file.
QString describe(ReadStatus status, const QString &name, const QString &reason);

} // namespace WholeFile

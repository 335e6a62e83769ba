#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The byte layout of a language file: a 32-bit little-endian word count N,
// an offset table of N 32-bit offsets counted from the end of the table,
// then one record per word. A record is the full length F and part records;
// a part record is its length L, its font and L letter bytes.

struct LangPart
{
    quint8 length = 0;
    quint8 font = 0;
    QByteArray letters;  // the L letter bytes as read (empty when L is 0)
};

struct LangWord
{
    quint8 full = 0;
    QVector<LangPart> parts;  // empty for the empty word (F = 0)
};

// Reads a language file held in memory. Never reads past the bytes given.
class LangFileReader
{
public:
    enum class Error {
        None,
        FirmwareImage,       // "VEKOSD", or first byte 2 and no consistent word table
        TooShort,            // fewer than 4 bytes, or the offset table runs past the end
        WordTooLong,         // F above 150
        IncorrectAttribute,  // F above the record byte count, or the record runs past the end
    };

    explicit LangFileReader(QByteArrayView data);

    // Checks the file as a whole; on success wordCount() is valid. A file
    // whose first byte is 2 passes only when every byte the reader will take
    // lies inside it (each record's F and, for words not refused for their
    // F, all their parts); otherwise it is taken for a firmware image.
    Error checkFile() const;
    quint32 wordCount() const;

    // Word k (1..N): where its record begins and its record byte count
    // (32-bit unsigned arithmetic, wrap-around included).
    // File position, may lie past the end; positions beyond 32 bits read
    // as 0xFFFFFFFF, still past the end of any file held.
    quint32 recordPosition(quint32 k) const;
    quint32 recordByteCount(quint32 k) const;

    // Decodes word k by the reading rules; on refusal returns the error and
    // leaves *word untouched.
    Error readWord(quint32 k, LangWord *word) const;
    // The same for the record at file position 'position' with the given
    // record byte count, as the editor's loader locates it.
    Error readWordAt(quint64 position, quint32 byteCount, LangWord *word) const;

    // Word k's parts by the reading rules, their letters where they lie:
    // part(length, font, letters) for each part in order, 'letters'
    // pointing at 'length' bytes. The error that refuses the word, the
    // parts before the fault told already. For a loader that writes the
    // letters straight where they go.
    template<typename Part>
    Error forEachPart(quint32 k, Part &&part) const
    {
        return forEachPartAt(recordStart(k), recordByteCount(k), part);
    }
    template<typename Part>
    Error forEachPartAt(quint64 position, quint32 byteCount, Part &&part) const
    {
        const Error error = checkRecord(position, byteCount);
        if (error != Error::None)
            return error;
        return walk(position, part) ? Error::None : Error::IncorrectAttribute;
    }

    // The message the editor shows for an error of word k (k unused for
    // file-level errors).
    static QString message(Error error, quint32 k = 0);

    // The loader refuses longer words; the saver refuses to write them.
    static constexpr quint8 MaxFullLength = 150;

private:
    quint32 offset(quint32 k) const;
    quint64 recordStart(quint32 k) const;
    // The record's F against the record at 'position' and its byte count.
    Error checkRecord(quint64 position, quint32 byteCount) const;
    // Follows the part records of the record at 'position' as the reader
    // does, telling 'part' of each; false when one runs past the end.
    template<typename Part>
    bool walk(quint64 position, Part &part) const
    {
        const auto *bytes = reinterpret_cast<const uchar *>(m_data.data());
        const quint64 size = quint64(m_data.size());
        const quint8 full = bytes[position];
        quint64 at = position + 1;
        unsigned read = 0;
        while (read < full) {
            if (at + 2 > size)
                return false;
            const quint8 length = bytes[at];
            const quint8 font = bytes[at + 1];
            at += 2;
            if (at + length > size)
                return false;
            part(length, font, bytes + at);
            if (length == 0)
                break;
            at += length;
            read += length;
        }
        return true;
    }
    bool tableFits() const;

    QByteArrayView m_data;
};

// Assembles a language file: the word count, the offset table and the
// records back to back in word order.
class LangFileWriter
{
public:
    explicit LangFileWriter(quint32 wordCount);
    // Appends the record of the next word and writes its offset.
    void appendRecord(const QByteArray &record);
    // For a record made in place: the next word's record is appended to
    // the array returned, then finishRecord writes its offset.
    QByteArray *recordRoom() { return &m_data; }
    void finishRecord();
    QByteArray data() const;
    // The file, moved out: the writer is done.
    QByteArray takeData() { return std::move(m_data); }

private:
    QByteArray m_data;
    quint32 m_wordCount;
    quint32 m_written = 0;
    quint32 m_offset = 0;
};

// The record of one word as the saver writes it: F (the sum of the part
// lengths, low 8 bits) then each part, or the single byte 00 for no parts.
QByteArray encodeRecord(const QVector<LangPart> &parts);

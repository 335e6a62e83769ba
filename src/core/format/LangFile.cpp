#include "LangFile.h"

#include <QtEndian>

namespace {

quint32 readLe32(QByteArrayView data, qsizetype position)
{
    return qFromLittleEndian<quint32>(data.data() + position);
}

void writeLe32(QByteArray *data, qsizetype position, quint32 value)
{
    qToLittleEndian<quint32>(value, data->data() + position);
}

// Header size 4 * (N + 1) for any N: 64 bits, since N may be 0xFFFFFFFF.
quint64 headerSize(quint32 wordCount)
{
    return 4 * (quint64(wordCount) + 1);
}

} // namespace

LangFileReader::LangFileReader(QByteArrayView data)
    : m_data(data)
{
}

LangFileReader::Error LangFileReader::checkFile() const
{
    if (m_data.size() >= 6 && m_data.first(6) == QByteArrayView("VEKOSD"))
        return Error::FirmwareImage;
    // A firmware image begins with 2, and so does the word count of a table
    // of 2, 258, 514, ... words: only a table that holds together is taken
    // for a language file.
    if (!m_data.isEmpty() && quint8(m_data.at(0)) == 2 && !tableFits())
        return Error::FirmwareImage;
    if (m_data.size() < 4 || headerSize(wordCount()) > quint64(m_data.size()))
        return Error::TooShort;
    return Error::None;
}

quint32 LangFileReader::wordCount() const
{
    return m_data.size() >= 4 ? readLe32(m_data, 0) : 0;
}

quint32 LangFileReader::recordPosition(quint32 k) const
{
    // Past the 32-bit range the position is past the end of any file we
    // hold, and stays so when clamped.
    return quint32(qMin<quint64>(recordStart(k), 0xFFFFFFFFu));
}

quint32 LangFileReader::recordByteCount(quint32 k) const
{
    const quint32 n = wordCount();
    if (k < n)
        return offset(k + 1) - offset(k);
    // Deliberately 32-bit: a last offset past the end wraps around, as the
    // firmware tools have always computed it.
    return quint32(m_data.size()) - quint32(headerSize(n)) - offset(k);
}

LangFileReader::Error LangFileReader::readWord(quint32 k, LangWord *word) const
{
    if (k < 1 || k > wordCount() || headerSize(wordCount()) > quint64(m_data.size()))
        return Error::IncorrectAttribute;
    return readWordAt(recordStart(k), recordByteCount(k), word);
}

LangFileReader::Error LangFileReader::readWordAt(quint64 position, quint32 byteCount,
                                                 LangWord *word) const
{
    LangWord decoded;
    const Error error = forEachPartAt(position, byteCount, [&](quint8 length, quint8 font, const uchar *letters) {
        LangPart part;
        part.length = length;
        part.font = font;
        part.letters = QByteArray(reinterpret_cast<const char *>(letters), length);
        decoded.parts.append(part);
    });
    if (error != Error::None)
        return error;
    decoded.full = quint8(m_data.at(qsizetype(position)));
    *word = std::move(decoded);
    return Error::None;
}

QString LangFileReader::message(Error error, quint32 k)
{
    switch (error) {
    case Error::None:
        return QString();
    case Error::FirmwareImage:
        return QStringLiteral("Don't edit VEK or OSD .bin file. Use splitted Lang files.");
    case Error::TooShort:
        return QStringLiteral("File is too short for its word table.");
    case Error::WordTooLong:
        return QStringLiteral("Readed word %1 is too long !").arg(k);
    case Error::IncorrectAttribute:
        return QStringLiteral("Readed word %1 incorrect attribute !").arg(k);
    }
    return QString();
}

quint32 LangFileReader::offset(quint32 k) const
{
    const quint64 position = 4 * quint64(k);
    if (k < 1 || position + 4 > quint64(m_data.size()))
        return 0;
    return readLe32(m_data, qsizetype(position));
}

quint64 LangFileReader::recordStart(quint32 k) const
{
    return headerSize(wordCount()) + offset(k);
}

LangFileReader::Error LangFileReader::checkRecord(quint64 position, quint32 byteCount) const
{
    if (position >= quint64(m_data.size()))
        return Error::IncorrectAttribute;
    const quint8 full = quint8(m_data.at(qsizetype(position)));
    if (full > MaxFullLength)
        return Error::WordTooLong;
    if (full > byteCount)
        return Error::IncorrectAttribute;
    return Error::None;
}

bool LangFileReader::tableFits() const
{
    if (m_data.size() < 4)
        return false;
    const quint32 n = wordCount();
    const quint64 size = quint64(m_data.size());
    if (headerSize(n) > size)
        return false;
    // Every byte the reader will take must lie inside the file: each record's
    // first byte and, for a word it goes on to decode, all its parts. A word
    // the reader refuses for its F is still part of a consistent table; it
    // is reported by itself with its own message.
    for (quint32 k = 1; k <= n; ++k) {
        const quint64 start = recordStart(k);
        if (start >= size)
            return false;
        if (checkRecord(start, recordByteCount(k)) != Error::None)
            continue;
        auto nothing = [](quint8, quint8, const uchar *) {};
        if (!walk(start, nothing))
            return false;
    }
    return true;
}

LangFileWriter::LangFileWriter(quint32 wordCount)
    : m_wordCount(wordCount)
{
    const qsizetype header = qsizetype(headerSize(wordCount));
    // A record averages a few dozen bytes; growing past that is amortised.
    m_data.reserve(header + qsizetype(qMin<quint32>(wordCount, 1u << 20)) * 32);
    m_data.resize(header, '\0');
    writeLe32(&m_data, 0, wordCount);
}

void LangFileWriter::appendRecord(const QByteArray &record)
{
    Q_ASSERT(m_written < m_wordCount);
    if (m_written >= m_wordCount)
        return;
    ++m_written;
    writeLe32(&m_data, 4 * qsizetype(m_written), m_offset);
    m_data.append(record);
    m_offset += quint32(record.size());
}

void LangFileWriter::finishRecord()
{
    Q_ASSERT(m_written < m_wordCount);
    if (m_written >= m_wordCount)
        return;
    ++m_written;
    writeLe32(&m_data, 4 * qsizetype(m_written), m_offset);
    m_offset = quint32(m_data.size() - qsizetype(headerSize(m_wordCount)));
}

QByteArray LangFileWriter::data() const
{
    return m_data;
}

QByteArray encodeRecord(const QVector<LangPart> &parts)
{
    if (parts.isEmpty())
        return QByteArray(1, '\0');
    QByteArray record;
    qsizetype size = 1;
    unsigned full = 0;
    for (const LangPart &part : parts) {
        size += 2 + part.letters.size();
        full += part.length;
    }
    record.reserve(size);
    record.append(char(full & 0xFF));
    for (const LangPart &part : parts) {
        record.append(char(part.length));
        record.append(char(part.font));
        record.append(part.letters);
    }
    return record;
}

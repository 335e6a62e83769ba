#include "LetterSample.h"

#include "LangFile.h"

#include <algorithm>

namespace {

bool hasHighByte(const uchar *letters, quint8 length)
{
    return std::any_of(letters, letters + length, [](uchar b) { return b >= 0x80; });
}

// 'value''s lowest 'bits' bits in reverse order.
quint64 reversed(quint64 value, int bits)
{
    quint64 result = 0;
    for (int i = 0; i < bits; ++i, value >>= 1)
        result = (result << 1) | (value & 1);
    return result;
}

} // namespace

QByteArray LetterSample::take(const LangFileReader &reader)
{
    const quint64 words = reader.wordCount();
    int bits = 0;
    while (bits < MaxWordBits && (quint64(1) << bits) < words)
        ++bits;
    const quint64 positions = quint64(1) << bits;
    // Parts all ASCII read the same in every code page; left in, the
    // English names a translation keeps would outweigh its own letters.
    QByteArray sample;
    // Coarse to fine (the first word, the middle one, the quarters ...), so
    // that a sample the budget cuts short still spans the whole table.
    for (quint64 step = 0; step < positions && sample.size() < MaxBytes; ++step) {
        const quint64 at = reversed(step, bits);
        if (words <= positions && at >= words)
            continue;
        const quint32 k = quint32(words <= positions ? at + 1 : 1 + at * words / positions);
        QByteArray parts;
        const LangFileReader::Error error
                = reader.forEachPart(k, [&parts](quint8 length, quint8 font, const uchar *letters) {
                      if (font != 0 || length == 0 || !hasHighByte(letters, length))
                          return;
                      parts.append(reinterpret_cast<const char *>(letters), length);
                      // The detector reads a space as the end of a word.
                      parts.append(' ');
                  });
        if (error == LangFileReader::Error::None)
            sample += parts;
    }
    if (sample.size() > MaxBytes)
        sample.truncate(MaxBytes);
    return sample;
}

/*
 * Summarises a word's rows into a WordFacts by encoding them with WordRows::appendRecord into a
 * reused buffer and reading that record back. The summary holds a digest of the record's bytes,
 * the runs of fonts across its parts, the letter count and the blanks at either end. When the
 * encoder refuses the word, the summary is taken from the cell texts instead, so two refused words
 * with different texts still differ. ofRecord reads a record alone, and fontList walks the same
 * parts to list fonts without packing or hashing.
 */
#include "WordFacts.h"

#include "CellText.h"
#include "WordRows.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr quint64 RecordSeed = 0xcbf29ce484222325ull;
// Texts of a refused word are digested apart from any record.
constexpr quint64 TextSeed = 0x84222325cbf29ce4ull;

inline quint64 mix(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// Eight bytes at a time, each word of them mixed in, so that close
// records spread.
quint64 digestBytes(const char *bytes, qsizetype n, quint64 h)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 chunk;
        std::memcpy(&chunk, bytes + i, 8);
        h = (h ^ mix(chunk)) * 0x9e3779b97f4a7c15ull;
    }
    quint64 tail = 0;
    // The last 0 to 7 bytes, zero-padded, with the length xored into the top byte so records that
    // differ only in trailing zero bytes digest apart; for n = 11 the loop takes bytes 0..7 and
    // the tail holds bytes 8..10 with 11 << 56.
    std::memcpy(&tail, bytes + i, size_t(n - i));
    h = (h ^ mix(tail ^ (quint64(n) << 56))) * 0x9e3779b97f4a7c15ull;
    return mix(h);
}

quint64 digestText(QStringView text, quint64 h)
{
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 0x100000001b3ull;
    }
    // A separator, so that texts split otherwise digest otherwise.
    h ^= 0x1F;
    return h * 0x100000001b3ull;
}

// A part of a saved record: its font and letters.
struct SavedPart
{
    quint8 font;
    const quint8 *letters;
    int length;
};

// Skips the first byte and then steps part by part; a single trailing byte makes no part. Example:
// bytes {3, 2, 0, 'a', 'b', 1, 1, 'c'} give (font 0, "ab") from pos 1 and then (font 1, "c") from
// pos 5, stopping at pos 8.
template<typename Visit>
void forEachPart(const char *record, qsizetype n, Visit visit)
{
    const auto *bytes = reinterpret_cast<const quint8 *>(record);
    qsizetype pos = 1;
    while (pos + 2 <= n) {
        const int length = bytes[pos];
        visit(SavedPart{bytes[pos + 1], bytes + pos + 2, length});
        pos += 2 + length;
    }
}

} // namespace

WordFacts WordFacts::of(const CellStore &store, int headRow, int endRow, QByteArray *scratch,
                        const CodePage &codePage)
{
    WordFacts facts;
    // Emptied, not freed: the room serves the next word.
    scratch->truncate(0);
    const auto error = WordRows::appendRecord(store, headRow, endRow, scratch, codePage);
    facts.error = quint8(error);

    if (error == WordRows::EncodeError::None) {
        // Font cells the saver reads as 0 though they say something else:
        // those of the rows that give letters. (A word the saver refuses
        // has its error instead.)
        for (int row = headRow; row < endRow; ++row) {
            if (!store.cellView(ColString, row).isEmpty() && !CellText::readNumber(store.cellView(ColFont, row), nullptr))
                facts.flags |= FontNotNumber;
        }
    } else {
        // Each row's Full, Font and String texts are digested in order, each closed by the
        // separator, so moving text between cells or rows changes the digest; fonts, leading and
        // trailing stay 0.
        quint64 h = TextSeed;
        int letters = 0;
        for (int row = headRow; row < endRow; ++row) {
            for (int column : {int(ColFull), int(ColFont), int(ColString)})
                h = digestText(store.cellView(column, row), h);
            const QStringView text = store.cellView(ColString, row);
            letters += CellText::partLength(text);
            if (!text.isEmpty())
                facts.flags |= HasLetters;
        }
        facts.digest = mix(h);
        facts.letters = quint8(std::min(letters, 255));
        return facts;
    }

    // ofRecord returns fresh facts, so the FontNotNumber flag found above is kept aside and merged
    // back.
    const quint8 flags = facts.flags;
    facts = ofRecord(scratch->constData(), scratch->size());
    facts.flags |= flags;
    return facts;
}

WordFacts WordFacts::ofRecord(const char *record, qsizetype size)
{
    WordFacts facts;
    facts.digest = digestBytes(record, size, RecordSeed);
    int total = 0;
    int parts = 0;
    int fontRuns = 0;
    quint64 fontHash = RecordSeed;
    quint64 packed = 0;
    SavedPart firstPart{0, nullptr, 0};
    SavedPart lastPart{0, nullptr, 0};
    forEachPart(record, size, [&](const SavedPart &part) {
        // A new run starts at the first part or when the font differs from the previous part's;
        // the first seven run fonts fill bytes 0..6, and every run feeds fontHash.
        if (parts == 0 || part.font != lastPart.font) {
            if (fontRuns < InlineFonts)
                packed |= quint64(part.font) << (8 * fontRuns);
            fontHash = (fontHash ^ part.font) * 0x100000001b3ull;
            ++fontRuns;
        }
        if (parts == 0)
            firstPart = part;
        lastPart = part;
        total += part.length;
        ++parts;
    });
    // Example: runs in fonts 0, 3, 0 give 0x0300000000000300; eight runs give a top byte of 0xFF
    // and the mixed hash in the low 56 bits, which fontsInline tells apart by the count byte
    // exceeding 7.
    facts.fonts = fontRuns <= InlineFonts ? (quint64(fontRuns) << 56) | packed
                                       : (quint64(0xFF) << 56) | (mix(fontHash) >> 8);
    facts.letters = quint8(std::min(total, 255));
    if (total > 0)
        facts.flags |= HasLetters;
    // Only a font-0 part at either end is scanned: letters "  ab" give leading 2, and a word whose
    // last part is in font 1 keeps trailing 0.
    if (parts > 0 && firstPart.font == 0) {
        int blanks = 0;
        while (blanks < firstPart.length && firstPart.letters[blanks] == 0x20)
            ++blanks;
        facts.leading = quint8(std::min(blanks, 255));
    }
    if (parts > 0 && lastPart.font == 0) {
        int blanks = 0;
        while (blanks < lastPart.length && lastPart.letters[lastPart.length - 1 - blanks] == 0x20)
            ++blanks;
        facts.trailing = quint8(std::min(blanks, 255));
    }
    return facts;
}

std::vector<quint8> WordFacts::fontList(const CellStore &store, int headRow, int endRow,
                                        const CodePage &codePage)
{
    std::vector<quint8> fonts;
    QByteArray record;
    if (WordRows::appendRecord(store, headRow, endRow, &record, codePage) != WordRows::EncodeError::None)
        return fonts;
    forEachPart(record.constData(), record.size(), [&](const SavedPart &part) {
        if (fonts.empty() || fonts.back() != part.font)
            fonts.push_back(part.font);
    });
    return fonts;
}

/*
 * Decodes one text as a review side file and checks what comes out. When the decode reports a
 * problem, it must yield no marks and no notes. A clean decode must give entries and notes in
 * strictly increasing word order, with no None mark and no empty note. The marks are then encoded
 * again, using digest callbacks that return the digests just read, decoded a second time and
 * compared with sameEntries.
 */
#include "ReviewFuzzEntry.h"

#include "ReviewFile.h"
#include "ReviewMarks.h"

#include <QByteArrayView>

#include <algorithm>

namespace {

bool sameEntries(const ReviewMarks &a, const ReviewMarks &b)
{
    // Entries match on word and mark, and on the translation digest only for Reviewed marks. Notes
    // match on word and text, and reference digests are not compared.
    return std::equal(a.entries().cbegin(), a.entries().cend(), b.entries().cbegin(), b.entries().cend(),
                      [](const ReviewMarks::Entry &x, const ReviewMarks::Entry &y) {
                          return x.word == y.word && x.mark == y.mark
                                  && (x.mark != ReviewMarks::Mark::Reviewed
                                      || x.translationDigest == y.translationDigest);
                      })
            && std::equal(a.notes().cbegin(), a.notes().cend(), b.notes().cbegin(), b.notes().cend(),
                          [](const ReviewMarks::Note &x, const ReviewMarks::Note &y) {
                              return x.word == y.word && x.text == y.text;
                          });
}

} // namespace

const char *checkReviewInput(const uint8_t *data, size_t size)
{
    const QByteArrayView json(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReviewFile::Decoded decoded = ReviewFile::decode(json);
    if (!decoded.problem.isEmpty()) {
        if (!decoded.marks.entries().empty() || !decoded.marks.notes().empty())
            return "a damaged side file still gave marks";
        return nullptr;
    }
    const ReviewMarks &marks = decoded.marks;
    int words = 0;
    for (size_t i = 0; i < marks.entries().size(); ++i) {
        const ReviewMarks::Entry &entry = marks.entries()[i];
        // Word order must be strictly increasing, so a word appears at most once. words ends one
        // past the highest word seen: entries for words 2 and 7 give 8.
        if (entry.word < 0 || (i > 0 && marks.entries()[i - 1].word >= entry.word))
            return "the marks read are not in word order";
        if (entry.mark == ReviewMarks::Mark::None)
            return "a mark read is none";
        words = std::max(words, entry.word + 1);
    }
    for (size_t i = 0; i < marks.notes().size(); ++i) {
        const ReviewMarks::Note &note = marks.notes()[i];
        if (note.word < 0 || (i > 0 && marks.notes()[i - 1].word >= note.word))
            return "the notes read are not in word order";
        if (note.text.isEmpty())
            return "an empty note was read";
        words = std::max(words, note.word + 1);
    }
    // Written as a save writes them, with the digests read, and read back.
    ReviewFile::Digests digests;
    // The binary search relies on the word order checked above; a word with no entry gets 0.
    digests.translation = [&marks](int word) {
        const auto &entries = marks.entries();
        const auto at = std::lower_bound(entries.cbegin(), entries.cend(), word,
                                         [](const ReviewMarks::Entry &entry, int w) { return entry.word < w; });
        return at != entries.cend() && at->word == word ? at->translationDigest : quint32(0);
    };
    digests.reference = [](const ReviewMarks::Entry &entry) { return entry.referenceDigest; };
    const QByteArray written = ReviewFile::encode(marks, words, digests);
    // An empty encoding is allowed only when there was nothing to write.
    if (written.isEmpty())
        return marks.entries().empty() && marks.notes().empty() ? nullptr
                                                                : "marks were written as no file";
    const ReviewFile::Decoded again = ReviewFile::decode(written);
    if (!again.problem.isEmpty())
        return "a side file the writer wrote is refused";
    if (!sameEntries(marks, again.marks))
        return "the marks written read back otherwise";
    return nullptr;
}

/*
 * Turns a table's review marks and notes into the side file's JSON and back. encode splits the
 * marks into a reviewed list, with eight digest bytes each in the same order, and a needs-review
 * list. It writes notes as a list of word numbers beside a list of texts, and writes every word
 * number from 1. decode first checks the format name, the version, each number list and the digest
 * and note counts, and only then merges the two mark lists in word order through
 * ReviewMarks::append, whose ordering rule catches a word that is in both. On any problem the
 * returned marks are empty and problem says why.
 */
#include "ReviewFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace {

const QString kFormat = QStringLiteral("Lexigrid review marks");
// Only this version is read: decode reports a larger one as written by a later version, and 0, a
// missing one or any smaller one as invalid.
constexpr int kVersion = 1;
// Two short digests a reviewed word, 32 bits each, little-endian.
constexpr int kDigestBytes = 8;

// Writes the four bytes low byte first, so 0x11223344 becomes 44 33 22 11.
void putDigest(char *at, quint32 value)
{
    for (int i = 0; i < 4; ++i, value >>= 8)
        at[i] = char(value & 0xFF);
}

// Reads back what putDigest wrote, starting from the high byte at at[3] so that each shift moves
// the bytes read earlier up by eight bits.
quint32 digestAt(const char *at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(at[i]);
    return value;
}

// Word numbers (from 1) as indices, ascending; false when the list is
// anything else.
bool readWords(const QJsonValue &value, std::vector<int> *words)
{
    // A missing list reads as empty, so a file may leave out a column that has no words.
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    words->reserve(size_t(array.size()));
    for (const QJsonValue &number : array) {
        const qint64 word = number.toInteger(0);
        // Refuses a non-number, anything below 1 or past int, a fraction (2.5 reads as 2 but
        // differs from its double) and any number not greater than the one before, which also
        // rules out duplicates.
        if (!number.isDouble() || word < 1 || word > std::numeric_limits<int>::max()
            || double(word) != number.toDouble()
            || (!words->empty() && word - 1 <= words->back()))
            return false;
        words->push_back(int(word - 1));
    }
    return true;
}

// Turns the 0-based indices back into the 1-based numbers the file holds.
QJsonArray numbersOf(const std::vector<int> &words)
{
    QJsonArray array;
    for (int word : words)
        array.append(word + 1);
    return array;
}

} // namespace

namespace ReviewFile {

// The singular text is used only for exactly one; any other count, 0 included, takes the plural.
QString droppedMessage(int count)
{
    if (count == 1)
        return QStringLiteral("1 reviewed mark dropped: the word changed since.");
    return QStringLiteral("%1 reviewed marks dropped: the words changed since.").arg(count);
}

QString pathFor(const QString &languageFile)
{
    return languageFile + QStringLiteral(".lexigrid.json");
}

QByteArray encode(const ReviewMarks &marks, int words, const Digests &digests)
{
    std::vector<int> reviewed;
    std::vector<int> needsReview;
    QByteArray digestBytes;
    // Reserves for the case where every entry is reviewed; needs-review entries add no bytes.
    digestBytes.reserve(qsizetype(marks.entries().size()) * kDigestBytes);
    for (const ReviewMarks::Entry &entry : marks.entries()) {
        if (entry.mark == ReviewMarks::Mark::NeedsReview) {
            needsReview.push_back(entry.word);
            continue;
        }
        reviewed.push_back(entry.word);
        // Each reviewed word's eight bytes are appended in the order of the reviewed list, so
        // decode can find them from the word's position in that list alone.
        const qsizetype at = digestBytes.size();
        digestBytes.resize(at + kDigestBytes);
        putDigest(digestBytes.data() + at, digests.translation(entry.word));
        putDigest(digestBytes.data() + at + 4, digests.reference(entry));
    }
    std::vector<int> noteWords;
    QJsonArray notes;
    noteWords.reserve(marks.notes().size());
    for (const ReviewMarks::Note &note : marks.notes()) {
        noteWords.push_back(note.word);
        notes.append(note.text);
    }

    QJsonObject root;
    root[QStringLiteral("format")] = kFormat;
    root[QStringLiteral("version")] = kVersion;
    root[QStringLiteral("words")] = words;
    root[QStringLiteral("reviewed")] = numbersOf(reviewed);
    root[QStringLiteral("digests")] = QString::fromLatin1(digestBytes.toBase64());
    root[QStringLiteral("needsReview")] = numbersOf(needsReview);
    root[QStringLiteral("noteWords")] = numbersOf(noteWords);
    root[QStringLiteral("notes")] = notes;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Decoded decode(QByteArrayView json)
{
    Decoded decoded;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        decoded.problem = QStringLiteral("it is not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
        return decoded;
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kFormat) {
        decoded.problem = QStringLiteral("it is not a file of review marks");
        return decoded;
    }
    const int version = root.value(QStringLiteral("version")).toInt(0);
    if (version != kVersion) {
        decoded.problem = version > kVersion
                ? QStringLiteral("it was written by a later version (%1)").arg(version)
                : QStringLiteral("it has no valid version");
        return decoded;
    }
    std::vector<int> reviewed, needsReview, noteWords;
    if (!readWords(root.value(QStringLiteral("reviewed")), &reviewed)
        || !readWords(root.value(QStringLiteral("needsReview")), &needsReview)
        || !readWords(root.value(QStringLiteral("noteWords")), &noteWords)) {
        decoded.problem = QStringLiteral("its word numbers are not ascending numbers from 1");
        return decoded;
    }
    const QByteArray::FromBase64Result digestBytes = QByteArray::fromBase64Encoding(
            root.value(QStringLiteral("digests")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!digestBytes) {
        decoded.problem = QStringLiteral("its digests are not Base64");
        return decoded;
    }
    const QByteArray &digests = *digestBytes;
    // Exactly eight bytes for each reviewed word; with any other length the digests could not be
    // paired with their words.
    if (digests.size() != qsizetype(reviewed.size()) * kDigestBytes) {
        decoded.problem = QStringLiteral("its digests do not match its reviewed words");
        return decoded;
    }
    const QJsonValue notesValue = root.value(QStringLiteral("notes"));
    const QJsonArray notes = notesValue.toArray();
    // A missing notes list counts as empty and so matches only an empty noteWords list.
    if ((!notesValue.isUndefined() && !notesValue.isArray()) || notes.size() != qsizetype(noteWords.size())) {
        decoded.problem = QStringLiteral("its notes do not match their words");
        return decoded;
    }

    // The two lists of marks merged in word order; a word in both is a
    // contradiction.
    ReviewMarks &marks = decoded.marks;
    size_t r = 0;
    size_t n = 0;
    while (r < reviewed.size() || n < needsReview.size()) {
        // On equal words the needs-review entry is taken first, so the reviewed one then fails
        // append's ordering check: reviewed [4] with needsReview [4] appends needs-review 4 and
        // refuses reviewed 4.
        const bool takeReviewed = n == needsReview.size() || (r < reviewed.size() && reviewed[r] < needsReview[n]);
        ReviewMarks::Entry entry;
        if (takeReviewed) {
            entry.word = reviewed[r];
            entry.mark = ReviewMarks::Mark::Reviewed;
            const char *wordDigests = digests.constData() + qsizetype(r) * kDigestBytes;
            entry.translationDigest = digestAt(wordDigests);
            entry.referenceDigest = digestAt(wordDigests + 4);
            // Only a recorded reference digest is pending; 0 means none was measured, so
            // dropChangedReferences has nothing to check that word against.
            entry.referencePending = entry.referenceDigest != 0;
            ++r;
        } else {
            entry.word = needsReview[n++];
            entry.mark = ReviewMarks::Mark::NeedsReview;
        }
        if (!marks.append(entry)) {
            // Marks appended so far are dropped, so the caller gets either the whole file or
            // nothing.
            decoded.marks.clear();
            decoded.problem = QStringLiteral("a word is both reviewed and in need of review");
            return decoded;
        }
    }
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const QJsonValue text = notes.at(i);
        // An empty note is none.
        if (text.isString() && text.toString().isEmpty())
            continue;
        // readWords has already made noteWords ascending and empty texts were skipped, so a
        // failure here comes from a note that is not a string.
        if (!text.isString() || !marks.appendNote(noteWords[size_t(i)], text.toString())) {
            decoded.marks.clear();
            decoded.problem = QStringLiteral("its notes do not match their words");
            return decoded;
        }
    }
    return decoded;
}

} // namespace ReviewFile

#include "ReviewFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace {

const QString kFormat = QStringLiteral("Lexigrid review marks");
constexpr int kVersion = 1;
constexpr int kDigestDigits = 16;

const char kHexDigits[] = "0123456789abcdef";

void appendHex(char *at, quint32 value)
{
    for (int i = 7; i >= 0; --i, value >>= 4)
        at[i] = kHexDigits[value & 0xF];
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool readHex(QStringView digits, quint32 *value)
{
    quint32 v = 0;
    for (const QChar c : digits) {
        const int digit = hexValue(c.unicode());
        if (digit < 0)
            return false;
        v = (v << 4) | quint32(digit);
    }
    *value = v;
    return true;
}

// Word numbers (from 1) as indices, ascending; false when the list is
// anything else.
bool readWords(const QJsonValue &value, std::vector<int> *words)
{
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    words->reserve(size_t(array.size()));
    for (const QJsonValue &number : array) {
        const qint64 word = number.toInteger(0);
        if (!number.isDouble() || word < 1 || word > std::numeric_limits<int>::max()
            || double(word) != number.toDouble()
            || (!words->empty() && word - 1 <= words->back()))
            return false;
        words->push_back(int(word - 1));
    }
    return true;
}

QJsonArray numbersOf(const std::vector<int> &words)
{
    QJsonArray array;
    for (int word : words)
        array.append(word + 1);
    return array;
}

} // namespace

namespace ReviewFile {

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
    QByteArray digits;
    for (const ReviewMarks::Entry &entry : marks.entries()) {
        if (entry.mark == ReviewMarks::Mark::NeedsReview) {
            needsReview.push_back(entry.word);
            continue;
        }
        reviewed.push_back(entry.word);
        const qsizetype at = digits.size();
        digits.resize(at + kDigestDigits);
        appendHex(digits.data() + at, digests.translation(entry.word));
        appendHex(digits.data() + at + 8, digests.reference(entry));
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
    root[QStringLiteral("digests")] = QString::fromLatin1(digits);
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
    const QString digits = root.value(QStringLiteral("digests")).toString();
    if (digits.size() != qsizetype(reviewed.size()) * kDigestDigits) {
        decoded.problem = QStringLiteral("its digests do not match its reviewed words");
        return decoded;
    }
    const QJsonValue notesValue = root.value(QStringLiteral("notes"));
    const QJsonArray notes = notesValue.toArray();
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
        const bool takeReviewed = n == needsReview.size() || (r < reviewed.size() && reviewed[r] < needsReview[n]);
        ReviewMarks::Entry entry;
        if (takeReviewed) {
            entry.word = reviewed[r];
            entry.mark = ReviewMarks::Mark::Reviewed;
            const QStringView wordDigits = QStringView(digits).mid(qsizetype(r) * kDigestDigits, kDigestDigits);
            if (!readHex(wordDigits.left(8), &entry.translationDigest)
                || !readHex(wordDigits.mid(8), &entry.referenceDigest)) {
                decoded.marks.clear();
                decoded.problem = QStringLiteral("its digests are not hexadecimal");
                return decoded;
            }
            entry.referencePending = entry.referenceDigest != 0;
            ++r;
        } else {
            entry.word = needsReview[n++];
            entry.mark = ReviewMarks::Mark::NeedsReview;
        }
        if (!marks.append(entry)) {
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
        if (!text.isString() || !marks.appendNote(noteWords[size_t(i)], text.toString())) {
            decoded.marks.clear();
            decoded.problem = QStringLiteral("its notes do not match their words");
            return decoded;
        }
    }
    return decoded;
}

} // namespace ReviewFile

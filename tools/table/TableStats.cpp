/*
 * Builds the statistics report for a language file, optionally against a reference file and a side
 * file of review marks. load fills a CellStore as Open Edit fills the grid while counting parts
 * and letters per font. tableStats loads the file and any reference, hands both stores to
 * TranslationStatus, then decodes the review marks, drops those whose word or reference changed,
 * and attaches the rest. jsonReport and textReport render the same counts, states and problems in
 * two forms, and the error count is returned with the text.
 */
#include "TableStats.h"

#include "CellText.h"
#include "CodePage.h"
#include "LangFile.h"
#include "ReviewFile.h"
#include "TranslationStatus.h"
#include "WordRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>

namespace {

struct Table
{
    CellStore store;
    int words = 0;
    // Every part of every word, summed over the whole file.
    int parts = 0;
    // A std::map, so both reports list the fonts in ascending order.
    std::map<int, qint64> lettersPerFont;
};

// A null code page falls back to Latin-1, the same rule the other table tools use.
const CodePage &codePageOf(const StatsInput &input)
{
    return input.codePage ? *input.codePage : CodePage::latin1();
}

// The table as Open Edit fills the grid; false, with the loader's message,
// when the file is refused.
bool load(const StatsInput &input, Table *table, QString *error)
{
    const LangFileReader reader(input.file);
    LangFileReader::Error fault = reader.checkFile();
    if (fault != LangFileReader::Error::None) {
        *error = input.name + QStringLiteral(": ") + LangFileReader::message(fault);
        return false;
    }
    const quint32 count = reader.wordCount();
    // Row 0 holds the column titles; word rows follow from row 1.
    table->store.setRow(0, CellStore::Row{"Nro", "Item", "Full", "Word", "Font", "Word String"});
    int row = 0;
    for (quint32 k = 1; k <= count; ++k) {
        LangWord word;
        fault = reader.readWord(k, &word);
        if (fault != LangFileReader::Error::None) {
            *error = input.name + QStringLiteral(": ") + LangFileReader::message(fault, k);
            return false;
        }
        for (const LangPart &part : word.parts) {
            ++table->parts;
            // Letters are counted by the letters each part holds, not by its stated length.
            table->lettersPerFont[part.font] += part.letters.size();
        }
        // Rows past the end are kept and shown once the count reaches them.
        for (const CellStore::Row &texts : WordRows::toRows(int(k), word, codePageOf(input)))
            table->store.setRow(++row, texts);
    }
    // The count takes in the title row, so a file of zero words leaves one row.
    table->store.setRowCount(row + 1);
    table->words = int(count);
    return true;
}

QString severity(Problems::Kind kind)
{
    return Problems::isError(kind) ? QStringLiteral("error") : QStringLiteral("warning");
}

// The four states both reports list in this order; NeedsReview is added apart from them.
const TranslationStatus::State States[] = {
    TranslationStatus::State::Translated, TranslationStatus::State::Untranslated,
    TranslationStatus::State::Empty, TranslationStatus::State::New};

// A state as a JSON key or value: "needs-review".
QString stateKey(TranslationStatus::State state)
{
    return TranslationStatus::stateName(state).replace(QLatin1Char(' '), QLatin1Char('-'));
}

// What was read of the side file.
struct Review
{
    // True only when a side file was named and decoded without a problem.
    bool read = false;
    ReviewMarks marks;
    // Marks removed because their word or its reference changed since they were set.
    int dropped = 0;
};

int countMarks(const ReviewMarks &marks, ReviewMarks::Mark mark)
{
    // A linear pass over the entries, once per mark kind asked for.
    return int(std::count_if(marks.entries().begin(), marks.entries().end(),
                             [mark](const ReviewMarks::Entry &entry) { return entry.mark == mark; }));
}

QJsonObject reviewObject(const StatsInput &input, const Review &review)
{
    QJsonObject object;
    object[QStringLiteral("file")] = input.reviewName;
    object[QStringLiteral("reviewed")] = countMarks(review.marks, ReviewMarks::Mark::Reviewed);
    object[QStringLiteral("needsReview")] = countMarks(review.marks, ReviewMarks::Mark::NeedsReview);
    object[QStringLiteral("notes")] = int(review.marks.notes().size());
    object[QStringLiteral("dropped")] = review.dropped;
    return object;
}

// Every word's state, its mark and its note.
QJsonArray wordStates(const TranslationStatus &status)
{
    QJsonArray words;
    for (int k = 0; k < status.wordCount(); ++k) {
        QJsonObject word;
        // Status indices start at 0, the report numbers words from 1; "reviewed" and "note" appear
        // only when set.
        word[QStringLiteral("word")] = k + 1;
        word[QStringLiteral("state")] = stateKey(status.state(k));
        if (status.isReviewed(k))
            word[QStringLiteral("reviewed")] = true;
        const QString note = status.note(k);
        if (!note.isEmpty())
            word[QStringLiteral("note")] = note;
        words.append(word);
    }
    return words;
}

QByteArray jsonReport(const StatsInput &input, const Table &table, const StatsInput *reference,
                      const Table &referenceTable, const TranslationStatus &status, const Review &review)
{
    QJsonObject root;
    root[QStringLiteral("file")] = input.name;
    root[QStringLiteral("words")] = table.words;
    root[QStringLiteral("parts")] = table.parts;
    QJsonObject letters;
    for (const auto &[font, count] : table.lettersPerFont)
        letters[CellText::hexForm(quint32(font))] = double(count);
    root[QStringLiteral("letters")] = letters;
    // The states and per-word states need a reference; without one the key is still written, as
    // null.
    if (reference) {
        QJsonObject ref;
        ref[QStringLiteral("file")] = reference->name;
        ref[QStringLiteral("words")] = referenceTable.words;
        root[QStringLiteral("reference")] = ref;
        QJsonObject states;
        for (TranslationStatus::State state : States)
            states[TranslationStatus::stateName(state)] = status.counts().of(state);
        states[stateKey(TranslationStatus::State::NeedsReview)] = status.counts().of(TranslationStatus::State::NeedsReview);
        states[QStringLiteral("missing")] = status.counts().missing;
        root[QStringLiteral("states")] = states;
        root[QStringLiteral("wordStates")] = wordStates(status);
    } else {
        root[QStringLiteral("reference")] = QJsonValue::Null;
    }
    // Null unless the side file was read, so the key is always present.
    root[QStringLiteral("review")] = review.read ? QJsonValue(reviewObject(input, review)) : QJsonValue(QJsonValue::Null);
    root[QStringLiteral("errors")] = status.counts().errors;
    root[QStringLiteral("warnings")] = status.counts().warnings;
    QJsonArray problems;
    for (const Problem &problem : status.problemList()) {
        QJsonObject entry;
        entry[QStringLiteral("word")] = problem.word;
        entry[QStringLiteral("severity")] = severity(problem.kind);
        entry[QStringLiteral("kind")] = Problems::key(problem.kind);
        entry[QStringLiteral("message")] = status.message(problem);
        problems.append(entry);
    }
    root[QStringLiteral("problems")] = problems;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray textReport(const StatsInput &input, const Table &table, const StatsInput *reference,
                      const Table &referenceTable, const TranslationStatus &status, const Review &review)
{
    QString text = QStringLiteral("%1: %2 words, %3 parts\n").arg(input.name).arg(table.words).arg(table.parts);
    QStringList letters;
    for (const auto &[font, count] : table.lettersPerFont)
        letters << QStringLiteral("%1 %2").arg(CellText::hexForm(quint32(font))).arg(count);
    // Reads "none" when the file has no parts at all.
    text += QStringLiteral("letters per font: ")
            + (letters.isEmpty() ? QStringLiteral("none") : letters.join(QStringLiteral(", "))) + QLatin1Char('\n');
    if (reference) {
        text += QStringLiteral("reference %1: %2 words\n").arg(reference->name).arg(referenceTable.words);
        QStringList states;
        for (TranslationStatus::State state : States)
            states << QStringLiteral("%1 %2").arg(TranslationStatus::stateName(state)).arg(status.counts().of(state));
        states << QStringLiteral("missing %1").arg(status.counts().missing);
        // Named only when there are some, so that a table without marks
        // reads as it always did.
        if (const int needs = status.counts().of(TranslationStatus::State::NeedsReview))
            states << QStringLiteral("%1 %2").arg(TranslationStatus::stateName(TranslationStatus::State::NeedsReview)).arg(needs);
        text += states.join(QStringLiteral(", ")) + QLatin1Char('\n');
    }
    if (review.read) {
        text += QStringLiteral("review marks %1: %2 reviewed, %3 need review, %4 notes\n")
                        .arg(input.reviewName)
                        .arg(countMarks(review.marks, ReviewMarks::Mark::Reviewed))
                        .arg(countMarks(review.marks, ReviewMarks::Mark::NeedsReview))
                        .arg(review.marks.notes().size());
        // The dropped line appears only when some mark was dropped.
        if (review.dropped > 0)
            text += ReviewFile::droppedMessage(review.dropped) + QLatin1Char('\n');
    }
    text += TranslationStatus::problemCounts(status.counts().errors, status.counts().warnings) + QLatin1Char('\n');
    for (const Problem &problem : status.problemList()) {
        text += QStringLiteral("word %1: %2: %3: %4\n")
                        .arg(problem.word)
                        .arg(severity(problem.kind), Problems::title(problem.kind), status.message(problem));
    }
    return text.toUtf8();
}

} // namespace

StatsResult tableStats(const StatsInput &input, const StatsInput *reference, bool json)
{
    StatsResult result;
    Table table;
    Table referenceTable;
    // The input is loaded first, so its error is reported before the reference's; load puts the
    // file's name in front of the loader's message.
    if (!load(input, &table, &result.error))
        return result;
    if (reference && !load(*reference, &referenceTable, &result.error))
        return result;
    TranslationStatus status;
    status.setEditCodePage(codePageOf(input));
    if (reference)
        status.setReferenceCodePage(codePageOf(*reference));
    status.setReference(reference ? &referenceTable.store : nullptr,
                        reference ? TranslationStatus::Reference::Own : TranslationStatus::Reference::None);
    status.setEdit(&table.store);
    // The marks are held against the words as the editor holds them on
    // open: a reviewed word changed since loses its mark.
    Review review;
    // Marks are read only when a side-file name was given; a decode problem becomes a warning, and
    // the report is still made without marks.
    if (!input.reviewName.isEmpty()) {
        ReviewFile::Decoded decoded = ReviewFile::decode(input.review);
        if (decoded.problem.isEmpty()) {
            review.read = true;
            review.marks = std::move(decoded.marks);
            const WordFactsTable &edit = status.edit();
            // Each edited word's current digest is shortened the way marks store it, so a reviewed
            // word whose text changed loses its mark.
            review.dropped = review.marks.dropChangedTranslations(edit.wordCount(), [&](int word) {
                return ReviewMarks::shortDigest(edit.facts(word).digest);
            });
            if (reference) {
                const WordFactsTable &theirs = status.reference();
                review.dropped += review.marks.dropChangedReferences([&](int word) {
                    // Words past the reference's count get 0, which a stored reference digest is
                    // then compared against.
                    return word < theirs.wordCount() ? ReviewMarks::shortDigest(theirs.facts(word).digest) : 0;
                });
            }
            // Attached only after the drops, so the counts and states see just the marks that
            // still hold.
            status.setReviewMarks(&review.marks);
        } else {
            result.warning = QStringLiteral("%1: review marks not read: %2").arg(input.reviewName, decoded.problem);
        }
    }
    // Taken from the same status the reports print, so it matches their error count.
    result.errors = status.counts().errors;
    result.text = json ? jsonReport(input, table, reference, referenceTable, status, review)
                       : textReport(input, table, reference, referenceTable, status, review);
    return result;
}

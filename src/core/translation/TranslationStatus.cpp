/*
 * Keeps, for each word of the edit table, a state and a bit set of problems, worked out against
 * the word of the same number in the reference table, together with running counts of states,
 * errors and warnings. Changes to either table come in through their change handlers and reach
 * update. Update compares again the listed words before the first word that took another number,
 * and every word from that one on, moving the counts by what each word counted before and after.
 * The table-wide word-count warning is kept apart in m_tableProblems and listed with one word. The
 * problem texts, summaries and searches all read these states and counts.
 */
#include "TranslationStatus.h"

#include "CellText.h"
#include "Figures.h"
#include "WordRows.h"

#include <QtAlgorithms>
#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

// Figures as an English text writes them: 1,000.
QString figure(int value)
{
    return groupedFigure(value);
}

int percentOf(int part, int whole)
{
    // Widened to 64 bits so that part * 100 cannot overflow for large tables; the result is
    // truncated, so 2 of 3 gives 66, and an empty whole gives 0.
    return whole > 0 ? int(qint64(part) * 100 / whole) : 0;
}

QString counted(int value, const char *one, const char *many)
{
    // Only exactly 1 takes the singular: 0 and 2 take the plural, as in "0 errors".
    return figure(value) + QLatin1Char(' ') + QLatin1String(value == 1 ? one : many);
}

QString fontsText(const std::vector<quint8> &fonts)
{
    QStringList texts;
    for (quint8 font : fonts)
        texts << CellText::hexForm(font);
    return texts.join(QLatin1Char(' '));
}

quint16 errorKind(quint8 error)
{
    // Maps the saver's encode error to its problem bit; None, and any value outside the listed
    // cases, gives no problem.
    switch (WordRows::EncodeError(error)) {
    case WordRows::EncodeError::None:
        break;
    case WordRows::EncodeError::TooLong:
        return Problems::TooLong;
    case WordRows::EncodeError::NoSingleByte:
        return Problems::NoSingleByte;
    case WordRows::EncodeError::BadHex:
        return Problems::BadHex;
    case WordRows::EncodeError::FullMismatch:
        return Problems::FullMismatch;
    }
    return 0;
}

} // namespace

TranslationStatus::TranslationStatus(QObject *parent)
    : QObject(parent)
{
    // Both handlers capture this, so each change of either table calls back into this object.
    m_edit.setChangeHandler([this](const WordFactsTable::Changes &c) { editChanged(c); });
    m_reference.setChangeHandler([this](const WordFactsTable::Changes &c) { referenceChanged(c); });
}

TranslationStatus::~TranslationStatus()
{
    // Cleared before the members are destroyed, so that neither table calls into an object that is
    // going away.
    m_edit.setChangeHandler({});
    m_reference.setChangeHandler({});
}

void TranslationStatus::setEdit(CellStore *store)
{
    m_edit.attach(store);
}

void TranslationStatus::setReference(CellStore *store, Reference kind)
{
    // Without a store there is nothing to compare with, whatever kind is asked for.
    m_kind = store ? kind : Reference::None;
    m_reference.attach(store);
}

void TranslationStatus::setReferenceKind(Reference kind)
{
    // The same rule as in setReference. An unchanged kind does nothing; any other compares all
    // words again from 0, since the kind decides whether words pair with the reference at all.
    if (!m_reference.store())
        kind = Reference::None;
    if (kind == m_kind)
        return;
    m_kind = kind;
    update(0, {});
}

void TranslationStatus::setReviewMarks(const ReviewMarks *marks)
{
    // Marks override the computed states, so every word is compared again.
    m_marks = marks;
    update(0, {});
}

// update clamps INT_MAX to the smaller of the old and new word counts, so when the sizes agree no
// run is compared and only the listed words are.
void TranslationStatus::reviewMarksChanged(const std::vector<int> &words)
{
    // The words stay where they are: only those listed are compared again.
    update(INT_MAX, words);
}

ReviewMarks::Mark TranslationStatus::markOf(int word) const
{
    // Without marks every word is unmarked.
    return m_marks ? m_marks->mark(word) : ReviewMarks::Mark::None;
}

bool TranslationStatus::isReviewed(int word) const
{
    return markOf(word) == ReviewMarks::Mark::Reviewed;
}

QString TranslationStatus::note(int word) const
{
    return m_marks ? m_marks->note(word) : QString();
}

bool TranslationStatus::hasReference() const
{
    // Only a reference of kind Own with a store pairs words; every other kind counts as none.
    return m_kind == Reference::Own && m_reference.store();
}

void TranslationStatus::editChanged(const WordFactsTable::Changes &changes)
{
    // A change of all words starts the run at 0; otherwise it starts where words began to take
    // other numbers, and the listed words before that are compared one by one.
    update(changes.all ? 0 : changes.shiftedFrom, changes.words);
}

// While no reference is in use the states do not depend on it, so its changes are ignored.
void TranslationStatus::referenceChanged(const WordFactsTable::Changes &changes)
{
    // Only words the reference measures are compared again.
    if (!hasReference())
        return;
    update(changes.all ? 0 : changes.shiftedFrom, changes.words);
}

// Adds (sign +1) or takes away (sign -1) one word's current state and problems in the running
// counts; update calls it before and after a compare so the counts follow the word. A word counts
// one error however many error bits it has, and one warning per warning bit, each turn of the loop
// clearing the lowest bit.
inline void TranslationStatus::count(int word, int sign)
{
    m_counts.states[m_states[size_t(word)]] += sign;
    const quint16 problems = m_problems[size_t(word)];
    if (problems & Problems::ErrorKinds)
        m_counts.errors += sign;
    // Most words have no warning: the loop is mostly not entered.
    for (quint32 warnings = problems & Problems::WarningKinds; warnings; warnings &= warnings - 1)
        m_counts.warnings += sign;
}

namespace {

// What a run of words counts, in locals while the run is compared: counted
// through the counts in memory, each word waits for the one before.
struct RunCounts
{
    static_assert(TranslationStatus::StateCount == 5, "each state is counted below");
    int words = 0;
    int translated = 0;
    int empty = 0;
    int fresh = 0;
    int needsReview = 0;
    int errors = 0;
    int warnings = 0;

    // Counts one word by the same rule as count: one error per word, one warning per warning bit.
    void add(quint8 state, quint16 problems)
    {
        ++words;
        translated += int(state == quint8(TranslationStatus::State::Translated));
        empty += int(state == quint8(TranslationStatus::State::Empty));
        fresh += int(state == quint8(TranslationStatus::State::New));
        needsReview += int(state == quint8(TranslationStatus::State::NeedsReview));
        errors += int((problems & Problems::ErrorKinds) != 0);
        if (problems & Problems::WarningKinds)
            warnings += qPopulationCount(quint32(problems & Problems::WarningKinds));
    }
    // Applies the run to the shared counts, with sign -1 for what went and +1 for what came.
    void addTo(TranslationStatus::Counts *counts, int sign) const
    {
        using State = TranslationStatus::State;
        // Untranslated is whatever no other state took: 10 words with 6 translated, 1 empty, 2 new
        // and none needing review leave 1.
        counts->states[size_t(State::Untranslated)] += sign * (words - translated - empty - fresh - needsReview);
        counts->states[size_t(State::Translated)] += sign * translated;
        counts->states[size_t(State::Empty)] += sign * empty;
        counts->states[size_t(State::New)] += sign * fresh;
        counts->states[size_t(State::NeedsReview)] += sign * needsReview;
        counts->errors += sign * errors;
        counts->warnings += sign * warnings;
    }
};

} // namespace

// Compares again, one at a time, the listed words before 'from', then every word from 'from' to
// the new end, resizing the states and problems to the edit table's word count between the two
// steps. 'from' is clamped into 0..min(old, now).
void TranslationStatus::update(int from, const std::vector<int> &words)
{
    const int old = int(m_states.size());
    const int now = m_edit.wordCount();
    from = std::max(0, std::min({from, old, now}));
    const bool withReference = hasReference();
    const int referenceWords = m_reference.wordCount();
    // What the words from 'from' on counted goes, what they count now
    // comes: those gone off the end first.
    RunCounts gone;
    RunCounts came;
    // Words past the new end lose their counts here; words of the run that existed before lose
    // theirs in measure, as each is compared.
    for (int k = std::max(from, now); k < old; ++k)
        gone.add(m_states[size_t(k)], m_problems[size_t(k)]);
    // Words from 'from' on take other numbers or come and go: they are
    // altered whatever they show.
    m_wordsAltered = from < std::max(old, now);
    ++m_lastCompared.serial;
    m_lastCompared.from = from;
    m_lastCompared.words.clear();
    for (int k : words) {
        // Words at or after 'from' are compared in the run below, and words at or past the old
        // count have no old state to take back, so both are left to the run.
        if (k >= from || k >= old)
            continue;
        m_lastCompared.words.push_back(k);
        const quint8 state = m_states[size_t(k)];
        const quint16 problems = m_problems[size_t(k)];
        count(k, -1);
        compare(k, withReference, referenceWords);
        count(k, +1);
        // A listed word alters the table only if its state or its problems changed.
        if (state != m_states[size_t(k)] || problems != m_problems[size_t(k)])
            m_wordsAltered = true;
    }
    if (m_states.capacity() < size_t(now)) {
        // Room for words to come: a word added to a large table then moves
        // the states after it instead of copying them all.
        const size_t room = size_t(now) + size_t(now) / 16 + 256;
        m_states.reserve(room);
        m_problems.reserve(room);
    }
    m_states.resize(size_t(now));
    m_problems.resize(size_t(now));
    // The words that take other numbers or came, compared. Their facts are
    // walked a stretch at a time, as they lie in memory.
    const int kept = std::min(old, now);
    // The marks are met in word order, as the words are.
    const ReviewMarks noMarks;
    // The cursor starts at 'from' and is asked in rising word order; without marks, an empty set
    // of marks is walked instead.
    ReviewMarks::Cursor marks(m_marks ? *m_marks : noMarks, from);
    // Takes away the word's old counts, but only for a word that existed before, then compares it
    // with its own facts and the reference's (or none) and adds the new counts.
    const auto measure = [&](int k, const WordFacts &mine, const WordFacts *theirs, State unpaired) {
        if (k < kept)
            gone.add(m_states[size_t(k)], m_problems[size_t(k)]);
        compare(k, mine, theirs, unpaired, marks.at(k));
        came.add(m_states[size_t(k)], m_problems[size_t(k)]);
    };
    // Words below 'paired' have a reference word of the same number. E.g. from 10, 100 edit words
    // and 80 reference words give 80: words 10-79 pair and words 80-99 do not. Without a reference
    // no word of the run pairs.
    const int paired = withReference ? std::max(from, std::min(now, referenceWords)) : from;
    for (int k = from; k < paired;) {
        int mineCount = 0;
        int theirCount = 0;
        // Each call gives a stretch of facts lying one after another from k, with its length; the
        // inner loop walks to the end of the shorter stretch, then both are fetched again from
        // there.
        const WordFacts *mine = m_edit.factsFrom(k, &mineCount);
        const WordFacts *theirs = m_reference.factsFrom(k, &theirCount);
        const int end = std::min({paired, k + mineCount, k + theirCount});
        for (; k < end; ++k, ++mine, ++theirs)
            measure(k, *mine, theirs, State::New);
    }
    // Edit words beyond the reference's count are New while a reference is in use, Untranslated
    // otherwise.
    for (int k = paired; k < now; ++k)
        measure(k, m_edit.facts(k), nullptr, withReference ? State::New : State::Untranslated);
    // The run's counts go in only now, after every word of it is compared.
    gone.addTo(&m_counts, -1);
    came.addTo(&m_counts, +1);
    m_counts.words = now;
    // The word-count warning depends on both tables' counts, so it is worked out again after every
    // update.
    updateTableProblems();
    emit changed();
}

void TranslationStatus::updateTableProblems()
{
    // The previous word-count warning is taken back first, so that it is never counted twice.
    if (m_tableProblems & Problems::WordCount)
        --m_counts.warnings;
    m_tableProblems = 0;
    m_counts.missing = 0;
    if (!hasReference())
        return;
    const int references = m_reference.wordCount();
    // Reference words the edit table lacks: 120 against 100 edit words gives 20 missing and a
    // WordCount warning, while 120 edit words against 100 give 0 missing and still the warning.
    m_counts.missing = std::max(0, references - m_edit.wordCount());
    if (references != m_edit.wordCount()) {
        m_tableProblems |= Problems::WordCount;
        ++m_counts.warnings;
    }
}

int TranslationStatus::tableProblemWord() const
{
    // The first word one of the two lacks, or the last there is.
    const int words = m_edit.wordCount();
    // With 120 edit words and 100 reference words, min(120, 101) - 1 = 100, the first word the
    // reference lacks; with 100 against 120 it is 99, the last edit word. No words gives 0.
    return std::max(0, std::min(words, m_reference.wordCount() + 1) - 1);
}

bool TranslationStatus::fontMissingFromReference(int word) const
{
    // Inline fonts lie packed one per byte in the 64-bit fonts fact.
    const quint64 mine = m_edit.facts(word).fonts;
    const quint64 theirs = m_reference.facts(word).fonts;
    if (WordFacts::fontsInline(mine) && WordFacts::fontsInline(theirs)) {
        const int theirCount = WordFacts::inlineFontCount(theirs);
        for (int i = 0; i < WordFacts::inlineFontCount(mine); ++i) {
            const quint64 font = WordFacts::inlineFont(mine, i);
            // Is the byte anywhere among theirs? A byte of the difference is 0.
            quint64 diff = theirs ^ (font * 0x0101010101010101ull);
            // Bytes past their count are forced to FF, so they never read as 0 and never match:
            // with two fonts, bytes 2 to 7 are forced.
            diff |= ~quint64(0) << (8 * theirCount);
            // (x - 0x01..01) & ~x & 0x80..80 is nonzero exactly when some byte of x is 0, so a
            // zero result means this font of mine is not among theirs.
            if (!((diff - 0x0101010101010101ull) & ~diff & 0x8080808080808080ull))
                return true;
        }
        return false;
    }
    // Words of many parts are rare: their fonts are read again.
    const std::vector<quint8> fonts = WordFacts::fontList(*m_edit.store(), m_edit.headRow(word),
                                                          m_edit.endRow(word), m_edit.codePage());
    const std::vector<quint8> reference = WordFacts::fontList(*m_reference.store(), m_reference.headRow(word),
                                                              m_reference.endRow(word), m_reference.codePage());
    // True when some font of mine is absent from the reference's list.
    return std::any_of(fonts.begin(), fonts.end(), [&](quint8 font) {
        return std::find(reference.begin(), reference.end(), font) == reference.end();
    });
}

void TranslationStatus::compare(int word, bool withReference, int referenceWords)
{
    // Compares one word outside a run, with the same pairing and unpaired state that update uses,
    // reading its mark afresh.
    const bool paired = withReference && word < referenceWords;
    compare(word, m_edit.facts(word), paired ? &m_reference.facts(word) : nullptr,
            withReference ? State::New : State::Untranslated, markOf(word));
}

void TranslationStatus::compare(int word, const WordFacts &mine, const WordFacts *reference,
                                State unpaired, ReviewMarks::Mark mark)
{
    // Errors come from the word's own encoding, with or without a reference.
    quint16 problems = errorKind(mine.error);
    if (mine.flags & WordFacts::FontNotNumber)
        problems |= Problems::FontNotNumber;
    State state = unpaired;
    if (reference) {
        const WordFacts &theirs = *reference;
        // A paired word starts untranslated and stays so while its digest and error equal the
        // reference's. No letters where the reference has some make it Empty; any other difference
        // makes it Translated.
        state = State::Untranslated;
        if (!mine.hasLetters() && theirs.hasLetters())
            state = State::Empty;
        else if (mine.digest != theirs.digest || mine.error != theirs.error)
            state = State::Translated;
        // Font, blank and length checks run only when neither word has an encode error and both
        // have letters.
        const bool comparable = mine.error == 0 && theirs.error == 0 && mine.hasLetters()
                && theirs.hasLetters();
        // If every font of mine is in the reference, the fonts differ only in order or number; a
        // font of mine that the reference lacks gives the other warning.
        if (comparable && mine.fonts != theirs.fonts)
            problems |= fontMissingFromReference(word) ? Problems::FontNotInReference
                                                       : Problems::FontOrder;
        if (comparable && (mine.leading != theirs.leading || mine.trailing != theirs.trailing))
            problems |= Problems::Blanks;
        // Both conditions must hold: against 5 reference letters, 12 is not enough (12 < 5 + 8)
        // but 13 is.
        if (comparable && mine.letters > 2 * theirs.letters && mine.letters >= theirs.letters + 8)
            problems |= Problems::LongerThanReference;
    }
    // A review mark overrides the state worked out above, with or without a reference.
    if (mark == ReviewMarks::Mark::Reviewed)
        state = State::Translated;
    else if (mark == ReviewMarks::Mark::NeedsReview)
        state = State::NeedsReview;
    m_states[size_t(word)] = quint8(state);
    m_problems[size_t(word)] = problems;
}

int TranslationStatus::wordAt(int row) const
{
    // A view may ask while a change is being taken in: a word the states
    // do not hold yet is none.
    const int word = m_edit.wordAt(row);
    return word < std::min(wordCount(), m_edit.wordCount()) ? word : -1;
}

namespace {

void appendProblems(QList<Problem> *list, int word, quint16 problems)
{
    // Walks the bits from the lowest, so a word's problems come in Kind order; the word numbers
    // listed start at 1.
    for (int bit = 0; problems; ++bit, problems >>= 1) {
        if (problems & 1)
            list->append({word + 1, Problems::kindAt(bit)});
    }
}

} // namespace

QList<Problem> TranslationStatus::problemList() const
{
    QList<Problem> list;
    const int words = wordCount();
    // The table's word-count warning is listed with the word that tableProblemWord names, after
    // that word's own problems.
    const int tableWord = m_tableProblems ? tableProblemWord() : -1;
    for (int k = 0; k < words; ++k) {
        if (m_problems[size_t(k)] || k == tableWord)
            appendProblems(&list, k, m_problems[size_t(k)] | (k == tableWord ? m_tableProblems : 0));
    }
    // With no words there is none to list it with, so it goes in as word 0.
    if (m_tableProblems && words == 0)
        list.append({0, Problems::WordCount});
    return list;
}

QList<Problem> TranslationStatus::problemList(int word) const
{
    QList<Problem> list;
    // A word out of range gives an empty list.
    if (word < 0 || word >= wordCount())
        return list;
    const bool table = m_tableProblems && word == tableProblemWord();
    appendProblems(&list, word, m_problems[size_t(word)] | (table ? m_tableProblems : 0));
    return list;
}

QString TranslationStatus::message(const Problem &problem) const
{
    // Problem words start at 1; word 0 becomes -1, and only a WordCount problem gives a text for
    // it.
    const int k = problem.word - 1;
    if (problem.kind == Problems::WordCount) {
        return QStringLiteral("The table has %1, the reference %2.")
                .arg(counted(m_edit.wordCount(), "word", "words"),
                     counted(m_reference.wordCount(), "word", "words"));
    }
    if (k < 0 || k >= m_edit.wordCount())
        return QString();
    const CellStore &store = *m_edit.store();
    const int head = m_edit.headRow(k);
    const int end = m_edit.endRow(k);
    const QString word = QStringLiteral("Word nro %1").arg(problem.word);
    // Errors are diagnosed again from the rows, which gives the saver's own message instead of the
    // bare title.
    if (Problems::isError(problem.kind))
        return WordRows::message(WordRows::diagnose(store, head, end, m_edit.codePage()), problem.word);
    switch (problem.kind) {
    case Problems::FontNotNumber:
        // Names the first part with text whose Font cell does not read as a number; parts with an
        // empty String cell are passed over. If none is found, the plain title below is used.
        for (int row = head; row < end; ++row) {
            const QStringView font = store.cellView(ColFont, row);
            qint32 value = 0;
            if (!store.cellView(ColString, row).isEmpty() && !CellText::readNumber(font, &value)) {
                return QStringLiteral("%1: Font '%2' of part %3 is not a number; it is saved as 0x00.")
                        .arg(word, font.toString(), QString::number(row - head + 1));
            }
        }
        break;
    case Problems::FontNotInReference:
    case Problems::FontOrder: {
        // Both font lists are read again from the stores, so words of many parts are shown with
        // all their fonts.
        const std::vector<quint8> mine = WordFacts::fontList(store, head, end, m_edit.codePage());
        const std::vector<quint8> theirs = WordFacts::fontList(
                *m_reference.store(), m_reference.headRow(k), m_reference.endRow(k), m_reference.codePage());
        if (problem.kind == Problems::FontOrder) {
            return QStringLiteral("%1: the parts' fonts %2 differ from the reference word's %3.")
                    .arg(word, fontsText(mine), fontsText(theirs));
        }
        // Names the first font of mine the reference lacks; if none is found, the plain title
        // below is used.
        for (quint8 font : mine) {
            if (std::find(theirs.begin(), theirs.end(), font) == theirs.end()) {
                return QStringLiteral("%1: font %2 is not used by the reference word (fonts %3).")
                        .arg(word, CellText::hexForm(font), fontsText(theirs));
            }
        }
        break;
    }
    case Problems::Blanks: {
        const WordFacts &mine = m_edit.facts(k);
        const WordFacts &theirs = m_reference.facts(k);
        return QStringLiteral("%1 has %2 leading and %3 trailing blanks, the reference word %4 and %5.")
                .arg(word)
                .arg(mine.leading)
                .arg(mine.trailing)
                .arg(theirs.leading)
                .arg(theirs.trailing);
    }
    case Problems::LongerThanReference:
        return QStringLiteral("%1 has %2 letters, more than twice the reference word's %3.")
                .arg(word)
                .arg(m_edit.facts(k).letters)
                .arg(m_reference.facts(k).letters);
    default:
        break;
    }
    // The plain form for kinds without their own text, e.g. "Word nro 3: font not in the
    // reference."
    return word + QStringLiteral(": ") + Problems::title(problem.kind) + QLatin1Char('.');
}

QString TranslationStatus::summary() const
{
    const int words = m_counts.words;
    const int translated = translatedCount();
    // 500 of 2,000 words give "Translated 500 of 2,000 (25%", closed after the note about the
    // reference.
    QString text = QStringLiteral("Translated %1 of %2 (%3%").arg(figure(translated), figure(words)).arg(percentOf(translated, words));
    if (!hasReference())
        text += QStringLiteral(", no reference language");
    // Then the review note and the problem counts, e.g. "... (25%), 3 need review - 0 errors, 2
    // warnings".
    return text + QLatin1Char(')') + needsReviewText() + QStringLiteral(" - ")
            + problemCounts(m_counts.errors, m_counts.warnings);
}

QString TranslationStatus::needsReviewText() const
{
    const int count = m_counts.of(State::NeedsReview);
    if (count == 0)
        return QString();
    return QStringLiteral(", ") + figure(count) + (count == 1 ? QStringLiteral(" needs review") : QStringLiteral(" need review"));
}

QStringList TranslationStatus::summaryForms() const
{
    const int translated = translatedCount();
    const int percent = percentOf(translated, m_counts.words);
    const QString ofWords = QStringLiteral("%1 of %2 (%3%)").arg(figure(translated), figure(m_counts.words)).arg(percent);
    // The forms run from the full summary down to the bare percentage, each one shorter than the
    // one before.
    QStringList forms{summary()};
    // Words that need review are named as long as there is room for them.
    if (m_counts.of(State::NeedsReview) > 0)
        forms << QStringLiteral("Translated ") + ofWords + needsReviewText();
    return forms << QStringLiteral("Translated ") + ofWords << ofWords << QStringLiteral("%1%").arg(percent);
}

int TranslationStatus::translatedCount() const
{
    // Without a reference nothing counts as translated, not even words a review mark made
    // Translated.
    return hasReference() ? m_counts.of(State::Translated) : 0;
}

QString TranslationStatus::problemCounts(int errors, int warnings)
{
    return counted(errors, "error", "errors") + QStringLiteral(", ") + counted(warnings, "warning", "warnings");
}

QString TranslationStatus::stateName(State state)
{
    switch (state) {
    case State::Untranslated:
        return QStringLiteral("untranslated");
    case State::Translated:
        return QStringLiteral("translated");
    case State::Empty:
        return QStringLiteral("empty");
    case State::New:
        return QStringLiteral("new");
    case State::NeedsReview:
        return QStringLiteral("needs review");
    }
    return QString();
}

bool TranslationStatus::wanted(int word, Find find) const
{
    // A problem search finds words with problems of their own and the word the table warning is
    // listed with.
    if (find == Find::Problem) {
        return m_problems[size_t(word)] != 0
                || (m_tableProblems && word == tableProblemWord());
    }
    const State state = State(m_states[size_t(word)]);
    if (find == Find::NeedsReview)
        return state == State::NeedsReview;
    // Any other search finds words still to translate, Untranslated or Empty.
    return state == State::Untranslated || state == State::Empty;
}

int TranslationStatus::find(int from, bool forward, Find find, bool *wrapped) const
{
    *wrapped = false;
    const int words = wordCount();
    if (words == 0)
        return -1;
    // From outside the words the search starts at the first (or last).
    if (from < 0 || from >= words)
        from = forward ? -1 : words;
    const int step = forward ? 1 : -1;
    int word = from;
    // Each word is visited once, 'from' itself last: with 5 words, forward from 3 visits 4, then
    // wraps to 0, 1, 2, 3.
    for (int n = 0; n < words; ++n) {
        word += step;
        if (word >= words || word < 0) {
            word = forward ? 0 : words - 1;
            *wrapped = true;
        }
        if (wanted(word, find))
            return word;
    }
    *wrapped = false;
    return -1;
}

TranslationStatus::Snapshot TranslationStatus::snapshot() const
{
    Snapshot s;
    s.editHeads = m_edit.headRows();
    s.editFacts = m_edit.allFacts();
    s.referenceHeads = m_reference.headRows();
    s.referenceFacts = m_reference.allFacts();
    // The states, problems and counts are copied by value, so later changes of this object leave
    // the snapshot as it was.
    s.states = m_states;
    s.problems = m_problems;
    s.tableProblems = m_tableProblems;
    s.counts = m_counts;
    return s;
}

TranslationStatus::Snapshot TranslationStatus::computeAfresh(CellStore *edit, CellStore *reference,
                                                             Reference kind, const ReviewMarks *marks)
{
    // Built without a parent from the stores alone; the marks are set on the member instead of
    // through setReviewMarks, which would compare at once, and the reference is attached before
    // the edit table.
    TranslationStatus fresh;
    fresh.m_marks = marks;
    fresh.setReference(reference, kind);
    fresh.setEdit(edit);
    return fresh.snapshot();
}

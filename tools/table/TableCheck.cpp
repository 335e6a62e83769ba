/*
 * Checks a language file against both the loader and the saver in one pass over the words. Each
 * word is read by the loader's rules, its record's place and its part lengths are checked, and the
 * rows the load would fill are encoded again into a writer that lays records out as the saver
 * does. Checker carries the running positions from word to word, namely the previous record's
 * start and end, the furthest end so far and the first word at each start, so that checkPlace can
 * judge each record against the one before it. A read failure refuses the file; otherwise the
 * findings become warnings, and only when there are none are the rebuilt bytes compared with the
 * file.
 */
#include "TableCheck.h"

#include "LangFile.h"
#include "Progress.h"
#include "WordRows.h"

#include <QHash>

namespace {

// Bytes the loader reads of a record: F, then each part record read, the
// length-0 part that ends a word included.
quint64 bytesRead(const LangWord &word)
{
    // Each part counts 2 bytes plus its letters, so parts of 3 and 2 letters give 1 + 5 + 4 = 10.
    quint64 size = 1;
    for (const LangPart &part : word.parts)
        size += 2 + quint64(part.letters.size());
    return size;
}

QString bytesText(quint64 count)
{
    // Singular only for exactly one: 1 gives "1 byte", 5 gives "5 bytes".
    return count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(count);
}

class Checker
{
public:
    Checker(QByteArrayView file, const CodePage &codePage, Progress *progress)
        : m_file(file), m_reader(file), m_codePage(codePage), m_progress(progress) {}
    CheckResult run();

private:
    void checkParts(quint32 k, const LangWord &word);
    void checkPlace(quint32 k, quint64 start);
    void warn(const QString &text) { m_result.warnings.append(text); }

    QByteArrayView m_file;
    LangFileReader m_reader;
    // A reference, so the code page handed to the constructor must outlive the Checker.
    const CodePage &m_codePage;
    Progress *m_progress;
    CheckResult m_result;
    // The offset table holds count + 1 entries of 4 bytes, so with 3 words the first record
    // belongs at byte 16.
    quint64 m_headerSize = 0;
    quint64 m_previousStart = 0;
    quint64 m_previousEnd = 0;
    // Starts at the header size, so with no words every byte past the offset table counts as
    // trailing.
    quint64 m_furthestEnd = 0;
    QHash<quint64, quint32> m_wordAt;  // record start -> first word there
};

CheckResult Checker::run()
{
    // A file rejected as a whole is refused before any word is read.
    const LangFileReader::Error fileError = m_reader.checkFile();
    if (fileError != LangFileReader::Error::None) {
        m_result.verdict = CheckResult::Verdict::Refused;
        m_result.error = LangFileReader::message(fileError);
        return m_result;
    }
    const quint32 count = m_reader.wordCount();
    m_result.wordCount = count;
    m_headerSize = 4 * (quint64(count) + 1);
    m_furthestEnd = m_headerSize;
    m_wordAt.reserve(qsizetype(count));

    // What the saver would write for the rows the loader fills.
    LangFileWriter writer(count);
    ProgressTicker ticker(m_progress, count);
    for (quint32 k = 1; k <= count; ++k) {
        // Reports the words finished so far, hence k - 1.
        ticker.tick(k - 1);
        LangWord word;
        const LangFileReader::Error error = m_reader.readWord(k, &word);
        if (error != LangFileReader::Error::None) {
            // The reset drops the warnings found for earlier words, so a refused result carries
            // only the count and the loader's message naming word k.
            m_result = CheckResult();
            m_result.verdict = CheckResult::Verdict::Refused;
            m_result.wordCount = count;
            m_result.error = LangFileReader::message(error, k);
            return m_result;
        }
        const quint64 start = m_reader.recordPosition(k);
        // checkPlace runs before m_previousStart and m_previousEnd move on to this word, because
        // it measures against the word before.
        checkPlace(k, start);
        checkParts(k, word);
        m_previousStart = start;
        // The end comes from the bytes the loader read, not from the next offset, so gaps and
        // overlaps between records show up.
        m_previousEnd = start + bytesRead(word);
        m_furthestEnd = qMax(m_furthestEnd, m_previousEnd);

        QByteArray record;
        const WordRows::EncodeError saveError =
            WordRows::toRecord(WordRows::toRows(int(k), word, m_codePage), &record, m_codePage);
        if (saveError != WordRows::EncodeError::None) {
            warn(QStringLiteral("word %1: the save would stop: %2")
                     .arg(k)
                     .arg(WordRows::message(saveError, int(k))));
            // A single zero byte keeps one record per word in the writer; the byte comparison
            // below is skipped anyway, since a warning now exists.
            record = QByteArray(1, '\0');
        }
        writer.appendRecord(record);
    }

    const quint64 size = quint64(m_file.size());
    // A 100-byte file whose furthest record ends at 97 gets "3 bytes after the last record".
    if (size > m_furthestEnd) {
        warn(bytesText(size - m_furthestEnd) + QStringLiteral(" after the last record"));
    }

    // Whatever the findings above miss, the saved bytes themselves tell.
    if (m_result.warnings.isEmpty() && writer.data() != m_file)
        warn(QStringLiteral("the save would write other bytes"));
    if (!m_result.warnings.isEmpty())
        m_result.verdict = CheckResult::Verdict::Warnings;
    return m_result;
}

void Checker::checkParts(quint32 k, const LangWord &word)
{
    // A zero-length part is reported once per word, however many there are.
    unsigned sum = 0;
    bool emptyPart = false;
    for (const LangPart &part : word.parts) {
        sum += part.length;
        emptyPart = emptyPart || part.length == 0;
    }
    if (emptyPart)
        warn(QStringLiteral("word %1: part of length 0").arg(k));
    // Parts of 3 and 2 with a full length of 6 give "add up to 5, not to the full length 6".
    if (sum != word.full) {
        warn(QStringLiteral("word %1: part lengths add up to %2, not to the full length %3")
                 .arg(k)
                 .arg(sum)
                 .arg(word.full));
    }
}

// The saver puts each record right behind the one before, in word order.
void Checker::checkPlace(quint32 k, quint64 start)
{
    // A start already seen means two offsets point at one record; it is named after the first word
    // there, the map keeps that word, and the order checks are skipped.
    const auto shared = m_wordAt.constFind(start);
    if (shared != m_wordAt.constEnd()) {
        warn(QStringLiteral("word %1: record shared with word %2").arg(k).arg(shared.value()));
        return;
    }
    m_wordAt.insert(start, k);

    // Word 1 has no record before it and is measured against the end of the offset table.
    if (k == 1) {
        if (start != m_headerSize) {
            warn(QStringLiteral("word 1: record not back to back: %1 after the offset table")
                     .arg(bytesText(start - m_headerSize)));
        }
        return;
    }
    // The three cases are exclusive: before the previous start is out of order, inside the
    // previous record is an overlap, and past its end is a gap; with the previous record at 16 to
    // 28, a start of 30 gives "2 bytes after".
    if (start < m_previousStart) {
        warn(QStringLiteral("word %1: record out of word order: begins before the record of word %2")
                 .arg(k)
                 .arg(k - 1));
    } else if (start < m_previousEnd) {
        warn(QStringLiteral("word %1: record not back to back: begins inside the record of word %2")
                 .arg(k)
                 .arg(k - 1));
    } else if (start > m_previousEnd) {
        warn(QStringLiteral("word %1: record not back to back: %2 after the record of word %3")
                 .arg(k)
                 .arg(bytesText(start - m_previousEnd))
                 .arg(k - 1));
    }
}

} // namespace

CheckResult checkTable(QByteArrayView file, const CodePage *codePage, Progress *progress)
{
    // A null code page falls back to Latin-1.
    return Checker(file, codePage ? *codePage : CodePage::latin1(), progress).run();
}

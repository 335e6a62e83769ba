/*
 * Turns grid text back into a language file. packTable first decodes the whole input as UTF-8, and
 * only when that fails does it scan line by line to name the first bad line. Packer then walks the
 * lines in order: a numbered head row closes the word collected so far and opens the next one,
 * unnumbered rows join the open word, and finishWord encodes each word's rows into a record.
 * Records are kept until the end, when a LangFileWriter sized to their count lays them out; the
 * first failure ends the run with the line it names and an empty file.
 */
#include "TablePack.h"

#include "Progress.h"

#include "CellText.h"
#include "LangFile.h"
#include "TableText.h"
#include "WordRows.h"

#include <QStringDecoder>
#include <QVector>

namespace {

// The first line of the text that is no valid UTF-8.
int firstBadLine(QByteArrayView text)
{
    int line = 1;
    qsizetype start = 0;
    // The <= lets the piece after a final line break be checked too; a fresh stateless decoder per
    // line keeps an error from being carried into the next line.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = decoder(text.sliced(start, end - start));
        Q_UNUSED(decoded);
        if (decoder.hasError())
            return line;
        start = end + 1;
        ++line;
    }
    return line;
}

class Packer
{
public:
    Packer(const CodePage &codePage, Progress *progress)
        : m_codePage(codePage), m_progress(progress) {}
    PackResult run(const QString &text);

private:
    bool takeLine(QStringView line, int lineNumber);
    bool finishWord();
    PackResult fail(int line, const QString &message);

    const CodePage &m_codePage;
    Progress *m_progress;
    // One encoded record per finished word; its size plus one is the number the next head row must
    // carry.
    QVector<QByteArray> m_records;
    QVector<CellStore::Row> m_wordRows;
    // Zero until the first head row, which is how takeLine tells rows that belong to no word.
    int m_headLine = 0;
    PackResult m_result;
};

PackResult Packer::run(const QString &text)
{
    QStringView rest(text);
    // The line break after the last line is optional.
    if (rest.endsWith(QLatin1Char('\n')))
        rest.chop(1);
    int lineNumber = 0;
    qsizetype start = 0;
    // Measured in characters of the text, which lines take in order.
    ProgressTicker ticker(m_progress, rest.size());
    // An empty text, or a lone line break, takes no line and packs to a file of zero words.
    while (!rest.isEmpty() && start <= rest.size()) {
        ticker.tick(start);
        qsizetype end = rest.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = rest.size();
        ++lineNumber;
        if (!takeLine(rest.sliced(start, end - start), lineNumber))
            return m_result;
        start = end + 1;
    }
    // The last word has no following head row to close it.
    if (!finishWord())
        return m_result;

    LangFileWriter writer(quint32(m_records.size()));
    for (const QByteArray &record : std::as_const(m_records))
        writer.appendRecord(record);
    m_result.file = writer.data();
    return m_result;
}

bool Packer::takeLine(QStringView line, int lineNumber)
{
    CellStore::Row row;
    const int fields = TableText::readRow(line, &row);
    // The field count is checked first; a line with no tabs reads "1 field, expected …".
    if (fields != GridColumnCount) {
        fail(lineNumber, QStringLiteral("%1 %2, expected %3 separated by tabs")
                             .arg(fields)
                             .arg(fields == 1 ? QStringLiteral("field") : QStringLiteral("fields"))
                             .arg(GridColumnCount));
        return false;
    }
    // Only the first line may be the header; anywhere else the same line goes through the row
    // checks.
    if (lineNumber == 1 && TableText::isHeader(row))
        return true;

    if (row[ColNro].isEmpty()) {
        if (m_headLine == 0) {
            fail(lineNumber, QStringLiteral("row before the head row of word 1"));
            return false;
        }
        m_wordRows.append(row);
        return true;
    }

    // The previous word is encoded before this head is checked, so its encode error is reported at
    // its own head line.
    if (!finishWord())
        return false;
    // After 2 finished words the head must read 3; a gap, a repeat or an unreadable number
    // refuses.
    const int expected = int(m_records.size()) + 1;
    qint32 number = 0;
    if (!CellText::readNumber(row[ColNro], &number) || number != expected) {
        fail(lineNumber, QStringLiteral("head row numbered \"%1\", expected %2")
                             .arg(row[ColNro], QString::number(expected)));
        return false;
    }
    m_headLine = lineNumber;
    m_wordRows.append(row);
    return true;
}

// Encodes the word whose rows were collected, if any.
bool Packer::finishWord()
{
    if (m_wordRows.isEmpty())
        return true;
    // m_records does not yet hold this word, so the word's number is its size plus one.
    const int number = int(m_records.size()) + 1;
    QByteArray record;
    const WordRows::EncodeError error = WordRows::toRecord(m_wordRows, &record, m_codePage);
    if (error != WordRows::EncodeError::None) {
        fail(m_headLine, WordRows::message(error, number));
        return false;
    }
    m_records.append(record);
    m_wordRows.clear();
    return true;
}

PackResult Packer::fail(int line, const QString &message)
{
    // The result is rebuilt, so a refusal never carries a partly built file.
    m_result = PackResult();
    m_result.line = line;
    m_result.error = message;
    return m_result;
}

} // namespace

PackResult packTable(QByteArrayView text, const CodePage *codePage, Progress *progress)
{
    // Decoding the whole text at once keeps the line scan off the usual path.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(text);
    if (decoder.hasError()) {
        PackResult result;
        result.line = firstBadLine(text);
        result.error = QStringLiteral("not UTF-8 text");
        return result;
    }
    return Packer(codePage ? *codePage : CodePage::latin1(), progress).run(decoded);
}

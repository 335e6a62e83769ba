/*
 * Runs one file image through the language-file reader and checks what it accepts against the rest
 * of the load and save path. A refused file must carry a message. An accepted one is loaded
 * straight into a cell table and compared with a word-by-word reading, then sampled for a
 * code-page guess. Each word is then decoded, turned into grid rows and encoded back to a record.
 * When every word survives, the records are written as a new file and read back, and an input
 * already laid out as the writer lays it must come back byte for byte.
 */
#include "LoaderFuzzEntry.h"

#include "CodePageGuess.h"
#include "LangFile.h"
#include "LetterSample.h"
#include "TableLoad.h"
#include "WordFactsTable.h"
#include "WordRows.h"

#include <QByteArray>
#include <QByteArrayView>

namespace {

// What the saver makes of a loaded word: parts of length 0 vanish and F
// becomes the sum of the part lengths.
LangWord normalised(const LangWord &word)
{
    // Example: parts of lengths 3, 0 and 2 give two parts and F = 5. A sum of 260 keeps only its
    // low byte, 4.
    LangWord result;
    unsigned sum = 0;
    for (const LangPart &part : word.parts) {
        if (part.length == 0)
            continue;
        result.parts.append(part);
        sum += part.length;
    }
    result.full = quint8(sum & 0xFF);
    return result;
}

bool sameWord(const LangWord &a, const LangWord &b)
{
    // The comparison goes by position, so the same parts in another order do not match.
    if (a.full != b.full || a.parts.size() != b.parts.size())
        return false;
    for (qsizetype i = 0; i < a.parts.size(); ++i) {
        const LangPart &p = a.parts.at(i);
        const LangPart &q = b.parts.at(i);
        if (p.length != q.length || p.font != q.font || p.letters != q.letters)
            return false;
    }
    return true;
}

// The shape the reading rules guarantee for a word they accepted.
const char *checkDecodedShape(const LangWord &word)
{
    if (word.full > 150)
        return "accepted a word of more than 150 letters";
    if (word.full == 0)
        return word.parts.isEmpty() ? nullptr : "the empty word has parts";
    if (word.parts.isEmpty())
        return "a non-empty word has no parts";
    // read counts the letters taken so far. A part may start only while read is below F, and a
    // part of length 0 may only come last. Example: F = 5 with parts of 3 and 2 passes, but a
    // third part of 1 fails because read is already 5.
    unsigned read = 0;
    for (qsizetype i = 0; i < word.parts.size(); ++i) {
        const LangPart &part = word.parts.at(i);
        if (part.letters.size() != part.length)
            return "a part's letters differ from its length";
        if (read >= word.full)
            return "a part was read after F was reached";
        if (part.length == 0 && i + 1 != word.parts.size())
            return "a part followed a part of length 0";
        read += part.length;
    }
    // Stopping short of F is allowed only when the last part has length 0.
    if (read < word.full && word.parts.last().length != 0)
        return "the parts stopped short of F";
    return nullptr;
}

// The editor's direct load of a file the reader accepted: it refuses the
// first word the word-by-word reading refuses, else writes the rows that
// reading gives, and the facts it works out from the bytes are those a
// count from the rows finds.
const char *checkDirectLoad(const LangFileReader &reader, QByteArrayView bytes)
{
    // refused holds the number of the first word readWord rejects, or 0 while none has. The loop
    // stops there, so expected only holds rows for the words before it.
    quint32 refused = 0;
    QVector<CellStore::Row> expected;
    for (quint32 k = 1; k <= reader.wordCount() && refused == 0; ++k) {
        LangWord word;
        if (reader.readWord(k, &word) != LangFileReader::Error::None)
            refused = k;
        else
            expected += WordRows::toRows(int(k), word);
    }
    CellStore table;
    WordFactsList facts;
    const TableLoad::Result read = TableLoad::read(reader, bytes, table, CodePage::latin1(), nullptr, &facts);
    if (refused != 0) {
        if (read.error == LangFileReader::Error::None || read.word != refused)
            return "the direct load refused another word than the reader";
        // After a refusal the table must hold a single row, so nothing of the refused load is left
        // in it.
        return table.rowCount() == 1 ? nullptr : "a refused direct load changed the table";
    }
    if (read.error != LangFileReader::Error::None || read.rows != expected.size())
        return "the direct load read other rows than the reader";
    // The rows are compared from 1, so the table is sized to rows + 1 before they are read back.
    table.setRowCount(read.rows + 1);
    for (int row = 1; row <= read.rows; ++row) {
        if (table.row(row) != expected.at(row - 1))
            return "the direct load wrote other texts than the reader";
    }
    // This counter works out the facts again from the rows just written. It is detached before
    // table goes out of scope.
    WordFactsTable counted;
    counted.attach(&table);
    const bool same = counted.allFacts() == facts;
    counted.attach(nullptr);
    return same ? nullptr : "the direct load's word facts differ from a count of its rows";
}

} // namespace

const char *checkLoaderInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const LangFileReader reader(bytes);
    // A refusal is a valid outcome; only a refusal without a message counts as a fault.
    const LangFileReader::Error fileError = reader.checkFile();
    if (fileError != LangFileReader::Error::None) {
        if (LangFileReader::message(fileError).isEmpty())
            return "a file refusal has no message";
        return nullptr;
    }

    const quint32 count = reader.wordCount();
    // An accepted file must span 4 bytes for each of count + 1 entries, so 3 words need 16 bytes.
    // The quint64 keeps the product from overflowing when the count is near 2^32.
    if (size < 4 || 4 * (quint64(count) + 1) > size)
        return "accepted a file shorter than its word table";
    if (const char *fault = checkDirectLoad(reader, bytes))
        return fault;
    // An open also guesses the code page from a sample of the same bytes.
    const QByteArray sample = LetterSample::take(reader);
    if (sample.size() > LetterSample::MaxBytes)
        return "the letter sample is larger than its bound";
    CodePageGuess::hint(sample, CodePage::latin1());

    QVector<LangWord> normalWords;
    QVector<QByteArray> records;
    bool allSaved = true;
    bool canonical = true;
    // expectedPosition is where the next record would start if the writer had laid the file out:
    // right after the table, with each record following the one before.
    quint64 expectedPosition = 4 * (quint64(count) + 1);

    for (quint32 k = 1; k <= count; ++k) {
        LangWord word;
        const LangFileReader::Error error = reader.readWord(k, &word);
        // A refused word must have a message. It also means the file cannot be saved back whole,
        // so the round trip below is skipped.
        if (error != LangFileReader::Error::None) {
            if (LangFileReader::message(error, k).isEmpty())
                return "a word refusal has no message";
            allSaved = false;
            continue;
        }
        if (reader.recordPosition(k) >= size)
            return "accepted a word whose record begins past the end";
        if (word.full > reader.recordByteCount(k))
            return "accepted F above the record byte count";
        if (const char *fault = checkDecodedShape(word))
            return fault;

        const QVector<CellStore::Row> rows = WordRows::toRows(int(k), word);
        // An empty word still gives one row; any other word gives one row per part, a trailing
        // part of length 0 included.
        if (rows.size() != qMax<qsizetype>(1, word.parts.size()))
            return "one row per part expected";

        const LangWord normal = normalised(word);
        unsigned letters = 0;
        for (const LangPart &part : normal.parts)
            letters += part.length;

        QByteArray record;
        const WordRows::EncodeError encodeError = WordRows::toRecord(rows, &record);
        // Above 150 letters the saver must refuse with TooLong, and the save-back check is then
        // skipped.
        if (letters > 150) {
            if (encodeError != WordRows::EncodeError::TooLong)
                return "a word of more than 150 letters was not refused by the saver";
            allSaved = false;
            continue;
        }
        if (encodeError != WordRows::EncodeError::None)
            return "the saver refused the rows the loader wrote";
        // The rows must encode to the same bytes that encodeRecord gives for the normalised parts,
        // so the grid keeps everything the saver writes.
        if (record != encodeRecord(normal.parts))
            return "the rows did not encode to the letters they were made from";

        // The input stays canonical only if every word is already normalised and every record
        // starts where the writer would put it.
        const bool intact = sameWord(word, normal);
        if (!intact || reader.recordPosition(k) != expectedPosition)
            canonical = false;
        expectedPosition += quint64(record.size());
        normalWords.append(normal);
        records.append(record);
    }
    if (expectedPosition != size)
        canonical = false;
    if (!allSaved)
        return nullptr;

    // Saved again and read back, the table gives the words as saved.
    LangFileWriter writer(count);
    // The records are appended in word order, so the new file has the layout that expectedPosition
    // followed.
    for (const QByteArray &record : records)
        writer.appendRecord(record);
    const QByteArray saved = writer.data();
    const LangFileReader again(saved);
    if (again.checkFile() != LangFileReader::Error::None || again.wordCount() != count)
        return "a saved table was refused";
    for (quint32 k = 1; k <= count; ++k) {
        LangWord word;
        if (again.readWord(k, &word) != LangFileReader::Error::None)
            return "a saved word was refused";
        // Each word read back must equal its normalised form, not the word as first decoded.
        if (!sameWord(word, normalWords.at(qsizetype(k) - 1)))
            return "a saved word read back differently";
    }
    // Only a canonical input must save to identical bytes; any other input is compared word by
    // word only.
    if (canonical && saved != QByteArray::fromRawData(bytes.data(), bytes.size()))
        return "an unchanged table did not save to the same bytes";
    return nullptr;
}

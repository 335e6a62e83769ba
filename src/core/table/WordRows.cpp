/*
 * Converts one word between its language-file form and its grid rows. toRows lays a LangWord out
 * as rows, and toRecord and appendRecord both hand appendRows a function that reads a cell: one
 * reads a vector of rows, the other reads store rows headRow..endRow. The record is one
 * full-length byte, then for each row with letters a length byte, a font byte and the encoded
 * letters. diagnose repeats that encode into a scratch array, then walks the rows again to find
 * the part, form, character or letter total behind the error, and message turns either result into
 * text.
 */
#include "WordRows.h"

#include "CellText.h"

namespace WordRows {

// The first part's cells go on the head row itself, so a row is added only from the second part
// on: three parts give three rows, and the empty word gives one. Item holds number - 1.
QVector<CellStore::Row> toRows(int number, const LangWord &word, const CodePage &codePage)
{
    QVector<CellStore::Row> rows;
    // At least one slot, since the head row is appended even when the word has no parts.
    rows.reserve(qMax<qsizetype>(1, word.parts.size()));

    CellStore::Row head;
    head[ColNro] = CellText::decimalForm(number);
    head[ColItem] = CellText::itemForm(number - 1);
    head[ColFull] = CellText::hexForm(word.full);
    rows.append(head);

    for (qsizetype i = 0; i < word.parts.size(); ++i) {
        const LangPart &part = word.parts.at(i);
        if (i > 0)
            rows.append(CellStore::Row{});
        CellStore::Row &row = rows.last();
        row[ColWord] = CellText::hexForm(part.length);
        row[ColFont] = CellText::hexForm(part.font);
        row[ColString] = CellText::lettersToText(part.letters, part.font, codePage);
    }
    return rows;
}

namespace {

// None breaks out to the final return, which also covers any value outside the enum.
EncodeError fromLetterError(CellText::EncodeError error)
{
    switch (error) {
    case CellText::EncodeError::None:
        break;
    case CellText::EncodeError::BadHex:
        return EncodeError::BadHex;
    case CellText::EncodeError::NoSingleByte:
        return EncodeError::NoSingleByte;
    }
    return EncodeError::None;
}

// A Full, Word or Font number: nearly always a byte's "0x" form, read
// without the general number reader.
qint32 cellNumber(QStringView text)
{
    const int byte = CellText::byteOfForm(text);
    return byte >= 0 ? byte : CellText::numberOr(text, 0);
}

// Encodes 'count' rows, cell(column, i) giving the texts of row i, straight
// into *out: no copy of a row or of a part's letters is made.
template <typename Cell>
EncodeError appendRows(int count, const Cell &cell, QByteArray *out, const CodePage &codePage)
{
    // Every failure truncates back to 'start', which is why *out is unchanged on an error.
    const qsizetype start = out->size();
    // A Full of 0, or no rows at all, is the empty word: it is written as the single byte 00, and
    // only if no row has Word, Font or String text.
    if (count == 0 || cellNumber(cell(ColFull, 0)) == 0) {
        for (int i = 0; i < count; ++i) {
            if (!cell(ColWord, i).isEmpty() || !cell(ColFont, i).isEmpty()
                || !cell(ColString, i).isEmpty())
                return EncodeError::FullMismatch;
        }
        out->append('\0');
        return EncodeError::None;
    }

    out->append('\0');  // the full length, known at the end
    qsizetype total = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype part = out->size();
        // The two bytes are filled in once the letters are written, because the length is the
        // number of bytes appendLetters produced, not the Word cell.
        out->append(2, '\0');  // the part's length and font
        const EncodeError error = fromLetterError(CellText::appendLetters(cell(ColString, i), out, codePage));
        if (error != EncodeError::None) {
            out->truncate(start);
            return error;
        }
        // A row without letters, such as an empty row at the end of the
        // grid, writes no part at all.
        const qsizetype letters = out->size() - part - 2;
        if (letters == 0) {
            out->truncate(part);
            continue;
        }
        char *bytes = out->data();
        // Lengths and fonts are kept to their low byte: a Font text of "0x03" writes 3.
        bytes[part] = char(letters & 0xFF);
        bytes[part + 1] = char(cellNumber(cell(ColFont, i)) & 0xFF);
        total += letters;
    }
    // The total is checked only after every part is encoded, so an encoding error in any row is
    // reported before TooLong. Three parts of 60 letters give 180, which is TooLong.
    if (total > MaxLetters) {
        out->truncate(start);
        return EncodeError::TooLong;
    }
    // No part at all leaves the single byte 00, as for the empty word.
    out->data()[start] = char(total & 0xFF);
    return EncodeError::None;
}

} // namespace

// The encode goes to a local array, and *record is assigned only on success.
EncodeError toRecord(const QVector<CellStore::Row> &rows, QByteArray *record,
                     const CodePage &codePage)
{
    QByteArray out;
    const EncodeError error = appendRows(
            int(rows.size()),
            [&rows](int column, int i) -> QStringView { return rows.at(i)[column]; }, &out,
            codePage);
    if (error == EncodeError::None)
        *record = out;
    return error;
}

EncodeError appendRecord(const CellStore &store, int headRow, int endRow, QByteArray *out,
                         const CodePage &codePage)
{
    // When endRow <= headRow the count is 0, which takes the empty-word path and appends 00.
    return appendRows(
            qMax(0, endRow - headRow),
            [&store, headRow](int column, int i) {
                return store.cellView(column, headRow + i);
            },
            out, codePage);
}

// The word number is put into each text, and None gives an empty string.
QString message(EncodeError error, int number)
{
    switch (error) {
    case EncodeError::None:
        return QString();
    case EncodeError::FullMismatch:
        return QStringLiteral("Error word nro %1 full length mismatch to attribute.").arg(number);
    case EncodeError::BadHex:
        return QStringLiteral("Error word nro %1 incorrect \\x hex value.").arg(number);
    case EncodeError::NoSingleByte:
        return QStringLiteral("Error word nro %1 has a letter without a single-byte code.")
            .arg(number);
    case EncodeError::TooLong:
        return QStringLiteral("Error word nro %1 is too long.").arg(number);
    }
    return QString();
}

// 'scratch' only takes the encode that finds the error. The cases below read the rows again to
// find where the encode stopped.
EncodeFault diagnose(const CellStore &store, int headRow, int endRow, const CodePage &codePage)
{
    EncodeFault fault;
    QByteArray scratch;
    fault.error = appendRecord(store, headRow, endRow, &scratch, codePage);
    const int count = qMax(0, endRow - headRow);
    switch (fault.error) {
    case EncodeError::None:
        break;
    case EncodeError::FullMismatch:
        // This is the first row with any part data, as the check in appendRows finds it.
        for (int i = 0; i < count; ++i) {
            const int row = headRow + i;
            if (!store.cellView(ColWord, row).isEmpty() || !store.cellView(ColFont, row).isEmpty()
                || !store.cellView(ColString, row).isEmpty()) {
                fault.part = i;
                break;
            }
        }
        break;
    case EncodeError::BadHex:
    case EncodeError::NoSingleByte:
        // The saver encodes the rows in order and stops at the first fault.
        for (int i = 0; i < count; ++i) {
            const QStringView text = store.cellView(ColString, headRow + i);
            scratch.clear();
            qsizetype at = 0;
            // Each row is encoded alone, and 'at' returns the offset of the character that failed
            // in that row's text.
            if (CellText::appendLetters(text, &scratch, codePage, &at) == CellText::EncodeError::None)
                continue;
            fault.part = i;
            if (fault.error == EncodeError::BadHex) {
                // This takes up to four characters from 'at' on, fewer at the end of the text.
                fault.form = text.mid(at, 4).toString();
            } else {
                const QChar c = text.at(at);
                // A character outside the BMP takes two QChars, so the pair becomes one code point
                // and a two-character form. A lone surrogate is reported as itself.
                if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
                    fault.character = QChar::surrogateToUcs4(c, text.at(at + 1));
                    fault.form = text.mid(at, 2).toString();
                } else {
                    fault.character = c.unicode();
                    fault.form = QString(c);
                }
            }
            break;
        }
        break;
    case EncodeError::TooLong:
        // The encode got past every row, so each row encodes here and its byte count adds to the
        // total.
        for (int i = 0; i < count; ++i) {
            scratch.clear();
            CellText::appendLetters(store.cellView(ColString, headRow + i), &scratch, codePage);
            fault.letters += int(scratch.size());
        }
        break;
    }
    return fault;
}

QString message(const EncodeFault &fault, int number)
{
    const QString text = message(fault.error, number);
    // The part is shown counting from 1, so the head row reads as part 1.
    const int part = fault.part + 1;
    switch (fault.error) {
    case EncodeError::None:
    case EncodeError::FullMismatch:
    case EncodeError::TooLong:
        // No character to name: the message stays the saver's own.
        break;
    case EncodeError::BadHex:
        // One arg() call: a form such as "\x%1" is not filled in itself.
        return text + QStringLiteral(" '%1' in part %2.").arg(fault.form, QString::number(part));
    case EncodeError::NoSingleByte:
        // The code point is written in upper-case hex and padded to four digits: 0xE9 gives
        // "00E9", and longer code points keep all their digits.
        return text + QStringLiteral(" '%1' U+%2 in part %3.")
                              .arg(fault.form,
                                   QString::number(uint(fault.character), 16).toUpper().rightJustified(4, QLatin1Char('0')),
                                   QString::number(part));
    }
    return text;
}

} // namespace WordRows

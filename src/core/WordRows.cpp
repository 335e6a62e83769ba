#include "WordRows.h"

#include "CellText.h"

namespace WordRows {

namespace {

// Longer words would be refused when the file is read back.
constexpr int MaxLetters = 150;

} // namespace

QVector<CellStore::Row> toRows(int number, const LangWord &word, const CodePage &codePage)
{
    QVector<CellStore::Row> rows;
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
    const qsizetype start = out->size();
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
        bytes[part] = char(letters & 0xFF);
        bytes[part + 1] = char(cellNumber(cell(ColFont, i)) & 0xFF);
        total += letters;
    }
    if (total > MaxLetters) {
        out->truncate(start);
        return EncodeError::TooLong;
    }
    // No part at all leaves the single byte 00, as for the empty word.
    out->data()[start] = char(total & 0xFF);
    return EncodeError::None;
}

} // namespace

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
    return appendRows(
            qMax(0, endRow - headRow),
            [&store, headRow](int column, int i) {
                return store.cellView(column, headRow + i);
            },
            out, codePage);
}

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

} // namespace WordRows

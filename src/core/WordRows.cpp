#include "WordRows.h"

#include "CellText.h"

namespace WordRows {

namespace {

// Longer words would be refused when the file is read back.
constexpr int MaxLetters = 150;

bool holdsPartData(const CellStore::Row &row)
{
    return !row[ColWord].isEmpty() || !row[ColFont].isEmpty() || !row[ColString].isEmpty();
}

} // namespace

QVector<CellStore::Row> toRows(int number, const LangWord &word)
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
        row[ColString] = CellText::lettersToText(part.letters, part.font);
    }
    return rows;
}

EncodeError toRecord(const QVector<CellStore::Row> &rows, QByteArray *record)
{
    if (rows.isEmpty() || CellText::numberOr(rows.first()[ColFull], 0) == 0) {
        for (const CellStore::Row &row : rows) {
            if (holdsPartData(row))
                return EncodeError::FullMismatch;
        }
        *record = QByteArray(1, '\0');
        return EncodeError::None;
    }

    QVector<LangPart> parts;
    parts.reserve(rows.size());
    qsizetype total = 0;
    for (const CellStore::Row &row : rows) {
        LangPart part;
        switch (CellText::textToLetters(row[ColString], &part.letters)) {
        case CellText::EncodeError::None:
            break;
        case CellText::EncodeError::BadHex:
            return EncodeError::BadHex;
        case CellText::EncodeError::NoSingleByte:
            return EncodeError::NoSingleByte;
        }
        // A row without letters, such as an empty row at the end of the
        // grid, writes no part at all.
        if (part.letters.isEmpty())
            continue;
        part.length = quint8(part.letters.size() & 0xFF);
        part.font = quint8(CellText::numberOr(row[ColFont], 0) & 0xFF);
        total += part.letters.size();
        parts.append(std::move(part));
    }
    if (total > MaxLetters)
        return EncodeError::TooLong;
    *record = encodeRecord(parts);
    return EncodeError::None;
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

#pragma once

#include "CellStore.h"
#include "CodePage.h"
#include "LangFile.h"

#include <QVector>

// One word of a language file <-> the grid rows of that word. The editor's
// loader and saver and lexigrid-tool all go through these two functions.
namespace WordRows {

// The rows the loader writes for word 'number': the head row (Nro, Item,
// Full and the first part) and one part row per further part. The empty
// word gives its head row alone.
// Letters of font 0 show as characters of 'codePage'.
QVector<CellStore::Row> toRows(int number, const LangWord &word,
                               const CodePage &codePage = CodePage::latin1());

// The saver refuses a word with more letters in all: longer words would be
// refused when the file is read back.
constexpr int MaxLetters = 150;

enum class EncodeError {
    None,
    FullMismatch,   // Full reads 0 while a row still holds part data
    BadHex,         // a malformed "\x" code
    NoSingleByte,   // a letter the code page can't hold
    TooLong,        // more than 150 letters in all
};

// Encodes the rows of one word (head row first, then the rows up to the
// next head row) into its record, as the saver writes it.
EncodeError toRecord(const QVector<CellStore::Row> &rows, QByteArray *record,
                     const CodePage &codePage = CodePage::latin1());
// The same for the store rows from 'headRow' up to 'endRow' (exclusive),
// appending the record to *out; on an error nothing is appended.
EncodeError appendRecord(const CellStore &store, int headRow, int endRow, QByteArray *out,
                         const CodePage &codePage = CodePage::latin1());

// The saver's message for an encode error of word 'number'.
QString message(EncodeError error, int number);

// Where and why the saver refuses a word.
struct EncodeFault
{
    EncodeError error = EncodeError::None;
    int part = 0;            // the row of the word that stops it, 0 for the head row
    QString form;            // the refused character, or the malformed "\x" form
    char32_t character = 0;  // NoSingleByte: the refused character's code point
    int letters = 0;         // TooLong: the word's letters in all
};
// Encodes the store rows 'headRow' up to 'endRow' (exclusive) as
// appendRecord does and tells what stops them, if anything.
EncodeFault diagnose(const CellStore &store, int headRow, int endRow,
                     const CodePage &codePage = CodePage::latin1());
// message() of the fault's error, followed for a refused character or
// "\x" form by what names it and its part.
QString message(const EncodeFault &fault, int number);

} // namespace WordRows

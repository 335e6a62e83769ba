/*
 * Produces the edit grid's text for a language file: after the file-level check, each word is read
 * in turn and expanded into its grid rows, and TableText appends these after the header line.
 */
#include "TableDump.h"

#include "LangFile.h"
#include "Progress.h"
#include "TableText.h"
#include "WordRows.h"

DumpResult dumpTable(QByteArrayView file, const CodePage *codePage, Progress *progress)
{
    const CodePage &letters = codePage ? *codePage : CodePage::latin1();
    DumpResult result;
    const LangFileReader reader(file);
    const LangFileReader::Error fileError = reader.checkFile();
    if (fileError != LangFileReader::Error::None) {
        result.error = LangFileReader::message(fileError);
        return result;
    }

    QString text = TableText::headerLine() + QLatin1Char('\n');
    const quint32 count = reader.wordCount();
    ProgressTicker ticker(progress, count);
    for (quint32 k = 1; k <= count; ++k) {
        ticker.tick(k - 1);
        LangWord word;
        const LangFileReader::Error error = reader.readWord(k, &word);
        if (error != LangFileReader::Error::None) {
            // A failing word discards the text built so far; only the loader's message, naming
            // word k, is returned.
            result.error = LangFileReader::message(error, k);
            return result;
        }
        for (const CellStore::Row &row : WordRows::toRows(int(k), word, letters))
            TableText::appendRow(&text, row);
    }
    result.text = text.toUtf8();
    return result;
}

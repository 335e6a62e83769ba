/*
 * Packs one text into a language file and checks the result against the loader, the table check
 * and dump. A refused text must give no file and must name one of its own lines. An accepted text
 * must load, have room for its words and save back unchanged. Its dump must pack to the same
 * bytes, and those bytes must dump to the same text again.
 */
#include "PackFuzzEntry.h"

#include "LangFile.h"
#include "TableCheck.h"
#include "TableDump.h"
#include "TablePack.h"

#include <QByteArray>
#include <QByteArrayView>

const char *checkPackInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const PackResult packed = packTable(text);
    if (!packed.error.isEmpty()) {
        if (!packed.file.isEmpty())
            return "a refused text still gave a file";
        // The line named is one of the text's lines.
        if (packed.line < 1 || packed.line > text.count('\n') + 1)
            return "a refusal names a line the text does not have";
        return nullptr;
    }

    const LangFileReader reader(packed.file);
    if (packed.file.size() < 4 || reader.checkFile() != LangFileReader::Error::None)
        return "the loader refused a packed file";
    const quint32 count = reader.wordCount();
    // There must be room for the table plus at least one byte per word: 2 words need 14 bytes.
    if (packed.file.size() < 4 * (qint64(count) + 1) + qint64(count))
        return "a packed file is shorter than its words";

    // What pack writes is what Save Edit writes: it loads and saves back
    // unchanged.
    const CheckResult checked = checkTable(packed.file);
    if (checked.verdict != CheckResult::Verdict::RoundTrips)
        return "a packed file would not save back unchanged";
    if (checked.wordCount != count)
        return "check counted other words than the file holds";

    // Dumped, it is rows that pack to the same bytes.
    const DumpResult dumped = dumpTable(packed.file);
    if (!dumped.error.isEmpty())
        return "dump refused a packed file";
    const PackResult again = packTable(dumped.text);
    if (!again.error.isEmpty())
        return "pack refused the dump of a packed file";
    if (again.file != packed.file)
        return "the dump of a packed file packed to other bytes";
    if (dumpTable(again.file).text != dumped.text)
        return "a packed file dumped twice gave other rows";
    return nullptr;
}

/*
 * Imports one text as PO twice: once in Latin-1 with no template, and once in Windows-1251 over a
 * three-word template. A refused import must give no file and must name a line in range. A
 * successful import must load, keep the template's word count and save back unchanged. It must
 * also come back to the same bytes after a PO export and a second import.
 */
#include "PoFuzzEntry.h"

#include "CodePage.h"
#include "LangFile.h"
#include "PoFile.h"
#include "TableCheck.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

namespace {

// "One", "Two" and "Three" with a part in font 1.
QByteArray templateFile()
{
    // The third word has a second part in font 1, so an import over this template meets a word
    // with more than one part.
    LangFileWriter writer(3);
    writer.appendRecord(encodeRecord({ LangPart{ 3, 0, "One" } }));
    writer.appendRecord(encodeRecord({ LangPart{ 3, 0, "Two" } }));
    writer.appendRecord(encodeRecord({ LangPart{ 5, 0, "Three" }, LangPart{ 1, 1, "\x01" } }));
    return writer.data();
}

const char *checkImport(QByteArrayView po, const CodePage &codePage, const PoFile::Language *templ)
{
    const PoFile::ImportResult imported = PoFile::importPo(po, codePage, templ);
    if (!imported.error.isEmpty()) {
        if (!imported.file.isEmpty())
            return "a refused PO file still gave a language file";
        if (imported.line < 0 || imported.line > po.count('\n') + 2)
            return "a refusal names a line the PO file does not have";
        return nullptr;
    }
    const LangFileReader reader(imported.file);
    if (reader.checkFile() != LangFileReader::Error::None)
        return "the loader refused an imported file";
    if (templ && reader.wordCount() != LangFileReader(templ->file).wordCount())
        return "an import over a template has another word count";
    // Written as Save Edit writes: it loads and saves back unchanged.
    const CheckResult checked = checkTable(imported.file, &codePage);
    if (checked.verdict != CheckResult::Verdict::RoundTrips)
        return "an imported file would not save back unchanged";

    // Exported and imported again, it is the same file.
    PoFile::Language language;
    language.file = imported.file;
    language.codePage = &codePage;
    language.name = QStringLiteral("imported");
    // The file is exported with no template and a null QDateTime. It is then imported again as
    // Latin-1 text, with the file's code page as the last argument, and the letters must come back
    // as the same bytes.
    const PoFile::ExportResult exported = PoFile::exportPo(language, nullptr, QDateTime());
    if (!exported.error.isEmpty())
        return "the export refused an imported file";
    const PoFile::ImportResult again = PoFile::importPo(exported.text, CodePage::latin1(), nullptr, codePage);
    if (!again.error.isEmpty())
        return "the import refused an exported file";
    if (again.file != imported.file)
        return "an exported file imported to other bytes";
    return nullptr;
}

} // namespace

const char *checkPoInput(const uint8_t *data, size_t size)
{
    const QByteArrayView po(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const char *fault = checkImport(po, CodePage::latin1(), nullptr))
        return fault;
    // The template is built on the first call and reused for every later input.
    static const QByteArray reference = templateFile();
    PoFile::Language templ;
    templ.file = reference;
    templ.name = QStringLiteral("template");
    return checkImport(po, *CodePage::byName(QStringLiteral("Windows-1251")), &templ);
}

/*
 * Moves the workspace's languages to and from PO text. Exporting encodes the edit document, and
 * the reference too when the default side holds a language, then hands each one's bytes, code page
 * and file name to PoFile::exportPo. Importing encodes the reference as the template, has
 * PoFile::importPo rebuild a language file from the PO text, and opens those bytes on the edit
 * side through the workspace. Writing goes through WholeFile::replace, and each failing step
 * returns its message at once.
 */
#include "PoBridge.h"

#include "PoFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The file a document would save, or the saver's message.
bool encodeDocument(const LangDocument *document, QByteArray *file, QString *error)
{
    LangDocument::EncodeFailure failure;
    if (document->encode(file, &failure))
        return true;
    *error = failure.message;
    return false;
}

// The language keeps the address of the document's code page, so the result is only usable while
// that document lives.
PoFile::Language languageOf(const LangDocument *document, const QByteArray &file)
{
    PoFile::Language language;
    language.file = file;
    language.codePage = &document->codePage();
    language.name = QFileInfo(document->fileName()).fileName();
    return language;
}

} // namespace

PoBridge::Export PoBridge::exportPo(const QDateTime &now) const
{
    Export result;
    const LangDocument *edit = m_workspace.edit();
    const LangDocument *reference = m_workspace.reference();
    const bool withTemplate = m_workspace.holdsLanguage(Workspace::Side::Default);
    QByteArray editFile;
    QByteArray defaultFile;
    // The reference is encoded only when the default side holds a language; if either encoding
    // fails, the saver's message is returned and the text stays empty.
    if (!encodeDocument(edit, &editFile, &result.error)
        || (withTemplate && !encodeDocument(reference, &defaultFile, &result.error)))
        return result;
    const PoFile::Language editLanguage = languageOf(edit, editFile);
    // This is built even from an empty defaultFile, but it is passed on only when withTemplate is
    // set.
    const PoFile::Language templateLanguage = languageOf(reference, defaultFile);
    const PoFile::ExportResult exported =
            PoFile::exportPo(editLanguage, withTemplate ? &templateLanguage : nullptr, now);
    result.text = exported.text;
    result.error = exported.error;
    return result;
}

QString PoBridge::proposedName() const
{
    const QFileInfo edited(m_workspace.edit()->fileName());
    // The last extension is swapped, for example "dir/fi.vkl" becomes "dir/fi.po" and "a.b.vkl"
    // becomes "a.b.po".
    return edited.dir().filePath(edited.completeBaseName() + QStringLiteral(".po"));
}

PoBridge::Outcome PoBridge::write(const QString &fileName, const QByteArray &text) const
{
    Outcome outcome;
    // Only Ok sets done; each failure leaves done false and fills the message.
    switch (WholeFile::replace(fileName, text)) {
    case WholeFile::WriteStatus::Ok:
        outcome.done = true;
        break;
    case WholeFile::WriteStatus::CantCreate:
        outcome.message = Workspace::cantOpenMessage(fileName);
        break;
    case WholeFile::WriteStatus::WriteError:
        outcome.message = Workspace::writeErrorMessage();
        break;
    }
    return outcome;
}

PoBridge::Outcome PoBridge::importPo(const QString &fileName, const Workspace::ProgressFactory &progress)
{
    Outcome outcome;
    QByteArray po;
    if (WholeFile::read(fileName, &po) != WholeFile::ReadStatus::Ok) {
        outcome.message = Workspace::cantOpenMessage(fileName);
        return outcome;
    }
    LangDocument *edit = m_workspace.edit();
    LangDocument *reference = m_workspace.reference();
    const bool withTemplate = m_workspace.holdsLanguage(Workspace::Side::Default);
    QByteArray defaultFile;
    // The PO file's untranslated words come from the default language, so it must encode first; a
    // failure stops before the edit side is touched.
    if (withTemplate && !encodeDocument(reference, &defaultFile, &outcome.message))
        return outcome;
    const PoFile::Language templateLanguage = languageOf(reference, defaultFile);
    const PoFile::ImportResult imported = PoFile::importPo(
            po, edit->codePage(), withTemplate ? &templateLanguage : nullptr, reference->codePage());
    if (!imported.error.isEmpty()) {
        // A line number turns the message into, for example, "fi.po:12: " followed by the
        // importer's error.
        const QString where = imported.line > 0
                ? QFileInfo(fileName).fileName() + QLatin1Char(':') + QString::number(imported.line)
                        + QStringLiteral(": ")
                : QString();
        outcome.message = where + imported.error;
        return outcome;
    }

    // Read as a language file would be, under the name it will be saved by.
    const QFileInfo poInfo(fileName);
    const QString named = poInfo.dir().filePath(poInfo.completeBaseName() + QStringLiteral(".vkl"));
    outcome.opened =
            m_workspace.openBytes(Workspace::Side::Edit, imported.file, named, edit->codePage(), progress);
    if (outcome.opened.result != Workspace::OpenOutcome::Result::Opened) {
        outcome.message = outcome.opened.message;
        return outcome;
    }
    // The imported language exists on disk only once it is saved under the ".vkl" name, so it is
    // marked as changed.
    edit->markModified();
    outcome.done = true;
    return outcome;
}

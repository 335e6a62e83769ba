#include "MainForm.h"

#include "FileDialog.h"
#include "LangDocument.h"
#include "PoBridge.h"
#include "Prompter.h"
#include "RaisedError.h"

#include <QAction>
#include <QDateTime>

namespace {

const QString kPoFilter = QStringLiteral("PO File (.po,.pot)|*.po;*.pot|All Files|*");
const QString kFileError = QStringLiteral("File Error");

void showError(QWidget *parent, const QString &text)
{
    Prompter::current()->message(parent, text, kFileError, Prompter::Ok, Prompter::Icon::Error);
}

} // namespace

// The edit language as a PO file whose msgids are the default language's
// words (a template of the edit language when no default is loaded), the
// same file lexigrid-tool po-export writes.
void TFormMain::ActionExportPoExecute(QObject *)
{
    if (!holdsLanguage(StringGrid1)) {
        Prompter::current()->message(this, QStringLiteral("You must load some .bin/lang data first."),
                                     QStringLiteral("Can't save"), Prompter::Ok, Prompter::Icon::Warning);
        return;
    }
    const PoBridge bridge(*m_workspace);
    const PoBridge::Export exported = bridge.exportPo(QDateTime::currentDateTimeUtc());
    if (!exported.error.isEmpty()) {
        showError(this, exported.error);
        return;
    }
    FileDialog dialog(FileDialog::Kind::Save, QStringLiteral("Export PO File"), kPoFilter,
                      QStringLiteral("po"), true);
    dialog.setFileName(bridge.proposedName());
    if (!dialog.execute(this))
        return;
    const PoBridge::Outcome written = bridge.write(dialog.fileName(), exported.text);
    if (!written.done)
        showError(this, written.message);
}

// A translated PO file becomes the edit language, not yet saved: its
// untranslated words are the default language's, when one is loaded.
void TFormMain::ActionImportPoExecute(QObject *)
{
    if (!SaveEdited())
        return;
    FileDialog dialog(FileDialog::Kind::Open, QStringLiteral("Import PO File"), kPoFilter,
                      QStringLiteral("po"), false);
    if (!dialog.execute(this))
        return;
    PoBridge bridge(*m_workspace);
    const PoBridge::Outcome imported = bridge.importPo(dialog.fileName());
    if (!imported.done) {
        showError(this, imported.message);
        return;
    }
    // Named after the PO file, it exists on disk only once saved: no
    // recent file yet.
    showOpened(1, imported.opened);
    OpenDialog.setFileName(m_editDocument->fileName());
    followEditDocument();
}

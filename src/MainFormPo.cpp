#include "MainForm.h"

#include "FileDialog.h"
#include "LangDocument.h"
#include "PoFile.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "WholeFile.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kPoFilter = QStringLiteral("PO File (.po,.pot)|*.po;*.pot|All Files|*");
const QString kFileError = QStringLiteral("File Error");

void showError(QWidget *parent, const QString &text)
{
    Prompter::current()->message(parent, text, kFileError, Prompter::Ok, Prompter::Icon::Error);
}

// The file a document would save, or the saver's message.
bool encodeDocument(const LangDocument *document, QByteArray *file, QString *error)
{
    LangDocument::EncodeFailure failure;
    if (document->encode(file, &failure))
        return true;
    *error = failure.message;
    return false;
}

PoFile::Language languageOf(const LangDocument *document, const QByteArray &file)
{
    PoFile::Language language;
    language.file = file;
    language.codePage = &document->codePage();
    language.name = QFileInfo(document->fileName()).fileName();
    return language;
}

} // namespace

void TFormMain::createPoActions()
{
    const struct
    {
        QAction **action;
        const char *name;
        const char *caption;
        void (TFormMain::*handler)(QObject *);
    } specs[] = {
        { &ActionExportPo, "ActionExportPo", "Export &PO...", &TFormMain::ActionExportPoExecute },
        { &ActionImportPo, "ActionImportPo", "&Import PO...", &TFormMain::ActionImportPoExecute },
    };
    for (const auto &spec : specs) {
        auto *action = new QAction(QString::fromLatin1(spec.caption), this);
        action->setObjectName(QString::fromLatin1(spec.name));
        action->setProperty("category", QStringLiteral("File"));
        const auto handler = spec.handler;
        connect(action, &QAction::triggered, this, [this, handler, action] {
            runGuarded(this, [&] { (this->*handler)(action); });
        });
        *spec.action = action;
    }
}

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
    QByteArray editFile;
    QByteArray defaultFile;
    QString error;
    if (!encodeDocument(m_editDocument, &editFile, &error)
        || (holdsLanguage(StringGridEng) && !encodeDocument(m_defaultDocument, &defaultFile, &error))) {
        showError(this, error);
        return;
    }
    const PoFile::Language edit = languageOf(m_editDocument, editFile);
    const PoFile::Language reference = languageOf(m_defaultDocument, defaultFile);
    const PoFile::ExportResult result = PoFile::exportPo(
        edit, holdsLanguage(StringGridEng) ? &reference : nullptr, QDateTime::currentDateTimeUtc());
    if (!result.error.isEmpty()) {
        showError(this, result.error);
        return;
    }

    FileDialog dialog(FileDialog::Kind::Save, QStringLiteral("Export PO File"), kPoFilter,
                      QStringLiteral("po"), true);
    const QFileInfo edited(m_editDocument->fileName());
    dialog.setFileName(edited.dir().filePath(edited.completeBaseName() + QStringLiteral(".po")));
    if (!dialog.execute(this))
        return;
    switch (WholeFile::replace(dialog.fileName(), result.text)) {
    case WholeFile::WriteStatus::Ok:
        return;
    case WholeFile::WriteStatus::CantCreate:
        showError(this, QStringLiteral("Can't open file ") + dialog.fileName() + QStringLiteral("."));
        return;
    case WholeFile::WriteStatus::WriteError:
        showError(this, QStringLiteral("Error on writing file."));
        return;
    }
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
    const QString poName = dialog.fileName();
    QByteArray po;
    if (WholeFile::read(poName, &po) != WholeFile::ReadStatus::Ok) {
        showError(this, QStringLiteral("Can't open file ") + poName + QStringLiteral("."));
        return;
    }
    QByteArray defaultFile;
    QString error;
    const bool withTemplate = holdsLanguage(StringGridEng);
    if (withTemplate && !encodeDocument(m_defaultDocument, &defaultFile, &error)) {
        showError(this, error);
        return;
    }
    const PoFile::Language reference = languageOf(m_defaultDocument, defaultFile);
    const PoFile::ImportResult result =
        PoFile::importPo(po, m_editDocument->codePage(), withTemplate ? &reference : nullptr,
                         m_defaultDocument->codePage());
    if (!result.error.isEmpty()) {
        const QString where = result.line > 0
                ? QFileInfo(poName).fileName() + QLatin1Char(':') + QString::number(result.line)
                        + QStringLiteral(": ")
                : QString();
        showError(this, where + result.error);
        return;
    }

    // Loaded as a language file would be, then named after the PO file and
    // marked changed: it exists on disk only once saved.
    QTemporaryDir dir;
    const QFileInfo poInfo(poName);
    const QString named = poInfo.dir().filePath(poInfo.completeBaseName() + QStringLiteral(".vkl"));
    const QString staged = dir.filePath(QFileInfo(named).fileName());
    if (!dir.isValid() || WholeFile::replace(staged, result.file) != WholeFile::WriteStatus::Ok) {
        showError(this, QStringLiteral("Error on writing file."));
        return;
    }
    const CodePage &codePage = m_editDocument->codePage();
    if (!loadFile(1, staged))
        return;
    m_editDocument->setCodePage(codePage);
    m_editDocument->setFileName(named);
    if (m_defaultDocument->fileName() == staged)
        m_defaultDocument->setFileName(named);
    m_editDocument->markModified();
    OpenDialog.setFileName(named);
    Edited = true;
    updateTitle();
}

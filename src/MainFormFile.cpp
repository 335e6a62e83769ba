#include "MainForm.h"

#include "Figures.h"
#include "LangDocument.h"
#include "Progress.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "StatusPanels.h"
#include "Workspace.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kEditPanel = QStringLiteral("Edit Language : Words = ");
const QString kDefaultPanel = QStringLiteral("Default Language : Words = ");
const QString kFileError = QStringLiteral("File Error");
const QString kSaveError = QStringLiteral("Save Error");

void showError(QWidget *parent, const QString &text, const QString &caption)
{
    Prompter::current()->message(parent, text, caption, Prompter::Ok | Prompter::Cancel,
                                 Prompter::Icon::Error);
}

} // namespace

LangDocument *TFormMain::documentOf(const StringGrid *grid) const
{
    return grid == StringGrid1 ? m_editDocument : m_defaultDocument;
}

bool TFormMain::holdsLanguage(const StringGrid *grid)
{
    return Workspace::holdsLanguage(grid->store());
}

void TFormMain::ActionOpenDefExecute(QObject *)
{
    ReadFile(0);
}

void TFormMain::ActionOpenEditExecute(QObject *)
{
    ReadFile(1);
}

void TFormMain::ReadFile(int target)
{
    if (!SaveEdited())
        return;
    if (!OpenDialog.execute(this))
        return;
    saveDialogFolders();
    loadFile(target, OpenDialog.fileName());
}

void TFormMain::openEditFile(const QString &fileName)
{
    OpenDialog.setFileName(fileName);
    loadFile(1, fileName);
}

void TFormMain::openFromCommandLine(const QString &defaultFile, const QString &editFile)
{
    // The edit language first, so that the default grid does not mirror a
    // language that is about to be replaced.
    if (!editFile.isEmpty())
        openEditFile(editFile);
    if (!defaultFile.isEmpty()) {
        OpenDialog.setFileName(defaultFile);
        loadFile(0, defaultFile);
    }
}

bool TFormMain::loadFile(int target, const QString &fileName)
{
    const Workspace::Side side = target == 1 ? Workspace::Side::Edit : Workspace::Side::Default;
    m_loadCodePage = &loadCodePage(target, fileName);
    Workspace::OpenOutcome outcome;
    outcome = m_workspace->open(side, fileName, *m_loadCodePage, [this, &fileName] {
        return Prompter::current()->progress(
                this, QStringLiteral("Opening ") + QFileInfo(fileName).fileName() + QStringLiteral("..."));
    });
    if (outcome.result == Workspace::OpenOutcome::Result::Refused)
        showError(this, outcome.message, kFileError);
    if (outcome.result != Workspace::OpenOutcome::Result::Opened)
        return false;
    // A language file opened into the edit grid is a recent file.
    if (target == 1)
        rememberEditFile(fileName);
    showOpened(target, outcome);
    showReviewOutcome(outcome);
    return true;
}

void TFormMain::showOpened(int target, const Workspace::OpenOutcome &outcome)
{
    LoadRow = outcome.rows;

    const bool editTook = target == 1 || (outcome.copied && outcome.copiedTo == Workspace::Side::Edit);
    showWordCount(target, outcome.words);
    // A blank grid took a copy of the language just loaded.
    if (outcome.copied)
        showWordCount(outcome.copiedTo == Workspace::Side::Edit ? 1 : 0, outcome.words);
    if (editTook) {
        // A new edit language: unchanged, and Save asks for a name again.
        enableEditing();
        m_savedTo.clear();
        followEditDocument();
    } else {
        // The changed state is the edit language's own: a default language
        // loaded beside it leaves it alone.
        WordCount = m_editDocument->wordCount();
        updateTitle();
    }

    StringGrid1->setRow(1);
    StringGrid1->setCol(2);
    StringGridEng->setRow(1);
    StringGridEng->setCol(2);
    // Then the keyboard goes where the translating is done: the first
    // word's letters in the edit grid.
    StringGrid1->setCol(ColString);
    focusEditGrid();
    showCodePageHint(target, outcome);
}

void TFormMain::showWordCount(int target, int words)
{
    // The panel's own text, then shorter ones where it has less room: the
    // words go, never a digit.
    const QString figure = groupedFigure(words);
    StatusBar->setPanelForms(target == 1 ? 1 : 0,
                             {(target == 1 ? kEditPanel : kDefaultPanel) + figure,
                              QStringLiteral("Words = ") + figure, figure});
    (target == 1 ? StringGrid1 : StringGridEng)->fitNumberColumns(words);
}

void TFormMain::ReadToList(int number, int position, unsigned int byteCount, StringGrid *grid)
{
    // The position is a 32-bit file position handed over as an int.
    QString refusal;
    const int rows = documentOf(grid)->readWord(Buff, quint32(position), quint32(byteCount), number,
                                                LoadRow, &refusal);
    if (rows < 0)
        raiseText(refusal);
    LoadRow += rows;
}

void TFormMain::ActionSaveEditExecute(QObject *)
{
    saveEditLanguage();
}

void TFormMain::ActionSaveExecute(QObject *)
{
    saveEditLanguage(m_savedTo);
}

bool TFormMain::saveEditLanguage(const QString &fileName)
{
    if (!holdsLanguage(StringGrid1)) {
        Prompter::current()->message(this, QStringLiteral("You must load some .bin/lang data first."),
                                     QStringLiteral("Can't save"), Prompter::Ok,
                                     Prompter::Icon::Warning);
        return false;
    }

    QString target = fileName;
    if (target.isEmpty()) {
        // The name proposed is the edit language's own, whichever file was
        // opened into the other grid since.
        const QString own = m_editDocument->fileName();
        SaveDialog.setFileName(own.left(qMax(0, own.size() - 4)) + QStringLiteral("-Mod"));
        if (!SaveDialog.execute(this))
            return false;
        saveDialogFolders();
        target = SaveDialog.fileName();
    }

    const Workspace::SaveOutcome outcome = m_workspace->save(target, [this, &target] {
        return Prompter::current()->progress(
                this, QStringLiteral("Saving ") + QFileInfo(target).fileName() + QStringLiteral("..."));
    });
    switch (outcome.result) {
    case Workspace::SaveOutcome::Result::Saved:
        m_savedTo = target;
        rememberEditFile(target);
        rememberSavedCodePage(target);
        followEditDocument();
        return true;
    case Workspace::SaveOutcome::Result::Cancelled:
        return false;
    case Workspace::SaveOutcome::Result::Refused:
        // The word that stops the save is shown behind the message.
        if (outcome.row > 0)
            showRefusedSave(outcome.row);
        showError(this, outcome.message, kSaveError);
        return false;
    case Workspace::SaveOutcome::Result::CantCreate:
        WordCount = m_editDocument->wordCount();
        showError(this, outcome.message, kSaveError);
        return false;
    case Workspace::SaveOutcome::Result::WriteError:
        WordCount = m_editDocument->wordCount();
        showError(this, outcome.message, kFileError);
        return false;
    }
    return false;
}

int TFormMain::WriteToBuff(int position, int number)
{
    QByteArray record;
    QString refusal;
    if (!m_editDocument->encodeWord(number, &record, &refusal))
        raiseText(refusal);
    // The buffer grows as the record needs it.
    const qsizetype recordEnd = qsizetype(position) + record.size();
    if (Buff.size() < recordEnd)
        Buff.resize(recordEnd);
    std::copy(record.cbegin(), record.cend(), Buff.begin() + position);
    return int(record.size());
}

bool TFormMain::SaveEdited()
{
    // A table cut to no words holds no language any more, but its words
    // are changes all the same: they are not dropped without a question.
    const bool changed = (holdsLanguage(StringGrid1) && Edited) || m_editDocument->isModified();
    if (!changed)
        return true;
    // Cancel, Esc and the close box abandon the step that asked.
    const Prompter::Button answer = Prompter::current()->message(
        this, QStringLiteral("Would you like to save editedt\nwordlist before exit ?"),
        QStringLiteral("Save changes"), Prompter::Yes | Prompter::No | Prompter::Cancel,
        Prompter::Icon::Question);
    if (answer == Prompter::No)
        return true;
    if (answer != Prompter::Yes)
        return false;
    return saveEditLanguage();
}

#include "MainForm.h"

#include "LangDocument.h"
#include "RaisedError.h"
#include "StatusPanels.h"
#include "Workspace.h"

#include <QAction>
#include <QGroupBox>
#include <QFileInfo>
#include <QUndoStack>

void TFormMain::createDocuments()
{
    m_workspace = new Workspace(this);
    m_editDocument = m_workspace->edit();
    m_defaultDocument = m_workspace->reference();
    m_translation = m_workspace->status();
}

void TFormMain::bindHistoryActions()
{
    QUndoStack *history = m_editDocument->undoStack();
    // The texts name the step, as "Undo Delete Word 12".
    auto label = [](const QString &verb, const QString &step) {
        return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
    };
    for (const bool redo : {false, true}) {
        QAction *action = redo ? ActionRedo : ActionUndo;
        const QString verb = redo ? QStringLiteral("Redo") : QStringLiteral("Undo");
        action->setEnabled(redo ? history->canRedo() : history->canUndo());
        action->setText(label(verb, redo ? history->redoText() : history->undoText()));
        connect(history, redo ? &QUndoStack::canRedoChanged : &QUndoStack::canUndoChanged, action,
                &QAction::setEnabled);
        connect(history, redo ? &QUndoStack::redoTextChanged : &QUndoStack::undoTextChanged, action,
                [action, verb, label](const QString &step) { action->setText(label(verb, step)); });
    }
}

void TFormMain::ActionUndoExecute(QObject *)
{
    moveThroughHistory(false);
}

void TFormMain::ActionRedoExecute(QObject *)
{
    moveThroughHistory(true);
}

void TFormMain::moveThroughHistory(bool redo)
{
    // A step is undone with its editor closed, so that the grid does not
    // write the editor's text back over it.
    StringGrid1->setEditorMode(false);
    QUndoStack *history = m_editDocument->undoStack();
    if (!(redo ? history->canRedo() : history->canUndo()))
        return;
    if (redo)
        m_editDocument->redo();
    else
        m_editDocument->undo();
    showUndoneStep();
}

void TFormMain::bindEditDocument()
{
    StringGridEng->setStore(&m_defaultDocument->store());
    StringGrid1->setStore(&m_editDocument->store());

    // Everything typed into the edit grid goes through its document: one
    // step from the moment the editor opens to the moment it closes.
    StringGrid1->setCellWriter([this](int column, int row, const QString &text) {
        m_editDocument->setCell(row, column, text);
    });
    connect(StringGrid1, &StringGrid::editorOpened, this, [this](int column, int row) {
        m_editDocument->beginEdit(row, column);
    });
    connect(StringGrid1, &StringGrid::editorClosed, this, [this] {
        // An edit event is a change even when the texts ended as they
        // began: the table counts as changed until it is saved, or until
        // undo takes that step back.
        m_editDocument->endEdit(LangDocument::Unchanged::AsStep);
        followEditDocument();
    });
    connect(StringGrid1, &StringGrid::undoBeyondEditor, ActionUndo, &QAction::trigger);
    connect(StringGrid1, &StringGrid::redoBeyondEditor, ActionRedo, &QAction::trigger);
    // Edited and WordCount follow the document from here.
    connect(m_editDocument, &LangDocument::modifiedChanged, this, [this] { followEditDocument(); });
    connect(m_editDocument, &LangDocument::wordCountChanged, this, [this] { followEditDocument(); });
}

void TFormMain::followEditDocument()
{
    WordCount = m_editDocument->wordCount();
    Edited = m_editDocument->isModified();
    updateTitle();
}

void TFormMain::updateTitle()
{
    // The caption alone until an edit language has a file; then its name
    // with the modified marker before it.
    const QString fileName = m_editDocument->fileName();
    const QString title = fileName.isEmpty()
        ? QStringLiteral("Lexigrid 0.2")
        : QFileInfo(fileName).fileName() + QStringLiteral("[*] - Lexigrid 0.2");
    if (windowTitle() != title)
        setWindowTitle(title);
    setWindowModified(Edited && !fileName.isEmpty());

    // Each language's box names its file after its own caption.
    auto caption = [](const QString &base, const LangDocument *document) {
        const QString name = QFileInfo(document->fileName()).fileName();
        return name.isEmpty() ? base : base + QStringLiteral(" - ") + name;
    };
    GroupBoxDefault->setTitle(caption(QStringLiteral("Default Language"), m_defaultDocument));
    GroupBoxEdit->setTitle(caption(QStringLiteral("Edit Language"), m_editDocument));
}

void TFormMain::showUndoneStep()
{
    followEditDocument();
    StatusBar->setPanelText(1, QStringLiteral("Edit Language : Words = ") + QString::number(WordCount));
    const int row = m_editDocument->currentRow();
    if (row >= 1 && row < StringGrid1->rowCount()) {
        StringGrid1->setRow(row);
        StringGrid1->scrollTo(StringGrid1->model()->index(row - StringGrid::FixedRows,
                                                          qMax(StringGrid1->col(), int(StringGrid::FixedCols))));
        // The step may have left the row where it was with other texts:
        // what Esc puts back is the row as the step left it.
        rememberRowTexts();
    }
}

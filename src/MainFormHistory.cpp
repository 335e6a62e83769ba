#include "MainForm.h"

#include "LangDocument.h"
#include "RaisedError.h"
#include "StatusPanels.h"

#include <QAction>
#include <QFileInfo>
#include <QUndoStack>

void TFormMain::createDocuments()
{
    m_editDocument = new LangDocument(this);
    m_editDocument->setObjectName(QStringLiteral("EditDocument"));
    m_defaultDocument = new LangDocument(this);
    m_defaultDocument->setObjectName(QStringLiteral("DefaultDocument"));
}

void TFormMain::createHistoryActions()
{
    QUndoStack *history = m_editDocument->undoStack();
    // The texts name the step, as "Undo Delete Word 12".
    auto make = [this](const char *name, const QString &verb, QKeySequence::StandardKey key,
                       void (LangDocument::*move)(), bool enabled, const QString &stepText) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setProperty("category", QStringLiteral("Edit"));
        action->setEnabled(enabled);
        action->setText(stepText.isEmpty() ? verb : verb + QLatin1Char(' ') + stepText);
        connect(action, &QAction::triggered, this, [this, move] {
            runGuarded(this, [&] {
                // A step is undone with its editor closed, so that the
                // grid does not write the editor's text back over it.
                StringGrid1->setEditorMode(false);
                (m_editDocument->*move)();
                showUndoneStep();
            });
        });
        return action;
    };
    const QString undoVerb = QStringLiteral("Undo");
    const QString redoVerb = QStringLiteral("Redo");
    ActionUndo = make("ActionUndo", undoVerb, QKeySequence::Undo, &LangDocument::undo,
                      history->canUndo(), history->undoText());
    ActionRedo = make("ActionRedo", redoVerb, QKeySequence::Redo, &LangDocument::redo,
                      history->canRedo(), history->redoText());
    connect(history, &QUndoStack::canUndoChanged, ActionUndo, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, ActionRedo, &QAction::setEnabled);
    connect(history, &QUndoStack::undoTextChanged, ActionUndo, [this, undoVerb](const QString &text) {
        ActionUndo->setText(text.isEmpty() ? undoVerb : undoVerb + QLatin1Char(' ') + text);
    });
    connect(history, &QUndoStack::redoTextChanged, ActionRedo, [this, redoVerb](const QString &text) {
        ActionRedo->setText(text.isEmpty() ? redoVerb : redoVerb + QLatin1Char(' ') + text);
    });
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
        m_editDocument->endEdit();
        // Closing the editor is an edit event even when nothing changed:
        // the table counts as changed until it is saved.
        if (Edited && !m_editDocument->isModified())
            m_editDocument->markModified();
        followEditDocument();
    });
    connect(StringGrid1, &StringGrid::undoBeyondEditor, ActionUndo, &QAction::trigger);
    connect(StringGrid1, &StringGrid::redoBeyondEditor, ActionRedo, &QAction::trigger);
    connect(m_editDocument, &LangDocument::modifiedChanged, this, [this](bool modified) {
        Edited = modified;
        updateTitle();
    });
    connect(m_editDocument, &LangDocument::wordCountChanged, this, [this](int count) {
        WordCount = count;
    });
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
    }
}

void TFormMain::setEditCell(int column, int row, const QString &text)
{
    m_editDocument->setCell(row, column, text);
}

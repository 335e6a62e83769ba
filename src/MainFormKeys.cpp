#include "MainForm.h"

#include <QAction>

namespace {

// The platform's keys for 'standard' with 'key' first; 'key' alone where
// the platform has none.
QList<QKeySequence> keysFor(QKeySequence::StandardKey standard, const QKeySequence &key)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    keys.removeAll(key);
    keys.prepend(key);
    return keys;
}

// "Open Edit (Ctrl+O)": the caption without its mnemonic, then the key.
QString toolTipFor(const QAction *action)
{
    QString caption = action->text();
    caption.remove(QLatin1Char('&'));
    const QKeySequence key = action->shortcut();
    if (key.isEmpty())
        return caption;
    return caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText)
        + QLatin1Char(')');
}

} // namespace

void TFormMain::assignKeys()
{
    // The keys every desktop editor shares. None may be one of the edit
    // grid's own (Ctrl+Enter, Ctrl+Insert, Ctrl+Delete, Esc, F2 and the
    // moving keys), which reach the grid before any shortcut.
    ActionOpenEdit->setShortcuts(keysFor(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    ActionOpenDef->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    ActionSave->setShortcuts(keysFor(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    ActionSaveEdit->setShortcuts(
        keysFor(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    ActionFind->setShortcuts(keysFor(QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F)));
    // F3 only: the platform's other Find Next key, Ctrl+G, goes to a word.
    ActionFindNext->setShortcut(QKeySequence(Qt::Key_F3));
    ActionHelp->setShortcuts(keysFor(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    ActionExit->setShortcuts(keysFor(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));

    for (QAction *action : {ActionOpenEdit, ActionOpenDef, ActionSave, ActionSaveEdit, ActionFind,
                            ActionFindNext, ActionHelp, ActionExit, ActionUndo, ActionRedo})
        action->setToolTip(toolTipFor(action));
    // The undo actions' texts name the step; their tooltips follow.
    for (QAction *action : {ActionUndo, ActionRedo})
        connect(action, &QAction::changed, action, [action] {
            const QString tip = toolTipFor(action);
            if (action->toolTip() != tip)
                action->setToolTip(tip);
        });
}

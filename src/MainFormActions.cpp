#include "MainForm.h"

#include "ActionPictures.h"
#include "KeyHintMenu.h"
#include "RaisedError.h"

#include <QAction>

// Every action of the main window is made here, from one table: its name,
// caption, menu category, picture, keys and handler. The menus, the tool
// bar and the pop-up menus take the actions as they are; the concerns'
// sources hold the handlers.

namespace {

// Pictures of the actions, by their index in the image list: the icon
// theme's name for each and our own picture. The two Opens keep ours, so
// that they stay told apart; Word Count and Change Font have no name.
const ActionPictures::Source kPictures[] = {
    {nullptr, ":/icons/open-default.png"},        {nullptr, ":/icons/open-edit.png"},
    {"document-save", ":/icons/save.png"},        {"application-exit", ":/icons/exit.png"},
    {nullptr, ":/icons/word-count.png"},          {nullptr, ":/icons/change-font.png"},
    {"help-contents", ":/icons/help.png"},        {"edit-find", ":/icons/search.png"},
    {"list-add", ":/icons/add-word.png"},         {"list-remove", ":/icons/delete-word.png"},
};

// An action's keys: the platform's keys for 'standard' with 'key' first;
// 'key' alone where 'standard' is none; all of the platform's keys for
// 'standard' where 'key' is none (Redo is both Ctrl+Y and Ctrl+Shift+Z).
struct Keys
{
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeySequence key;
};

void assign(QAction *action, const Keys &keys)
{
    if (keys.standard == QKeySequence::UnknownKey) {
        if (!keys.key.isEmpty())
            action->setShortcut(keys.key);
        return;
    }
    if (keys.key.isEmpty()) {
        action->setShortcuts(keys.standard);
        return;
    }
    QList<QKeySequence> all = QKeySequence::keyBindings(keys.standard);
    all.removeAll(keys.key);
    all.prepend(keys.key);
    action->setShortcuts(all);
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

struct TFormMain::ActionSpec
{
    QAction **action;
    const char *name;
    const char *caption;
    const char *category;
    int picture;  // index into kPictures, or -1 for none
    Keys keys;
    // The tool tip names the key, as "Open Edit (Ctrl+O)".
    bool keyInToolTip;
    void (TFormMain::*handler)(QObject *);  // none for a checkable action
    // A key the edit grid handles, shown beside the caption in menus.
    const char *keyHint = nullptr;
};

void TFormMain::createActions()
{
    using Key = QKeySequence;
    // The keys are the ones every desktop editor shares. None may be one of
    // the edit grid's own (Ctrl+Enter, Ctrl+Insert, Ctrl+Delete, Esc, F2 and
    // the moving keys), which reach the grid before any shortcut. Find Next
    // is F3 only: the platform's other key for it, Ctrl+G, goes to a word.
    const ActionSpec specs[] = {
        // The window's ten.
        {&ActionOpenDef, "ActionOpenDef", "&Open Default", "File", 0, {Key::UnknownKey, Key(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, true, &TFormMain::ActionOpenDefExecute},
        {&ActionOpenEdit, "ActionOpenEdit", "Open &Edit", "File", 1, {Key::Open, Key(Qt::CTRL | Qt::Key_O)}, true, &TFormMain::ActionOpenEditExecute},
        {&ActionSaveEdit, "ActionSaveEdit", "&Save Edit", "File", 2, {Key::SaveAs, Key(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, true, &TFormMain::ActionSaveEditExecute},
        {&ActionSetCount, "ActionSetCount", "&Word Count", "Edit", 4, {}, false, &TFormMain::ActionSetCountExecute},
        {&ActionSetFont, "ActionSetFont", "Change &Font", "Edit", 5, {}, false, &TFormMain::ActionSetFontExecute},
        {&ActionExit, "ActionExit", "E&xit", "File", 3, {Key::Quit, Key(Qt::CTRL | Qt::Key_Q)}, true, &TFormMain::ActionExitExecute},
        {&ActionHelp, "ActionHelp", "Mini &Help", "Help", 6, {Key::HelpContents, Key(Qt::Key_F1)}, true, &TFormMain::ActionHelpExecute},
        {&ActionFind, "ActionFind", "Search", "Edit", 7, {Key::Find, Key(Qt::CTRL | Qt::Key_F)}, true, &TFormMain::ActionFindExecute},
        {&ActionAddWord, "ActionAddWord", "Add Word", "Edit", 8, {}, false, &TFormMain::ActionAddWordExecute, "Ctrl+Insert"},
        {&ActionDelWord, "ActionDelWord", "Delete Word", "Edit", 9, {}, false, &TFormMain::ActionDelWordExecute, "Ctrl+Delete"},
        // The history; their texts name the step (MainFormHistory.cpp).
        {&ActionUndo, "ActionUndo", "Undo", "Edit", -1, {Key::Undo, Key()}, true, &TFormMain::ActionUndoExecute},
        {&ActionRedo, "ActionRedo", "Redo", "Edit", -1, {Key::Redo, Key()}, true, &TFormMain::ActionRedoExecute},
        // The grid's quick keys for parts, as menu entries.
        {&ActionAddPart, "ActionAddPart", "Add Part", "Edit", -1, {}, false, &TFormMain::ActionAddPartExecute, "Ctrl+Enter"},
        {&ActionDelPart, "ActionDelPart", "Delete Part", "Edit", -1, {}, false, &TFormMain::ActionDelPartExecute, "Ctrl+Delete"},
        // The file workflow around them: Save without a dialog, searching on
        // without the Search window, the About boxes.
        {&ActionSave, "ActionSave", "S&ave", "File", 2, {Key::Save, Key(Qt::CTRL | Qt::Key_S)}, true, &TFormMain::ActionSaveExecute},
        {&ActionFindNext, "ActionFindNext", "Find &Next", "Edit", 7, {Key::UnknownKey, Key(Qt::Key_F3)}, true, &TFormMain::ActionFindNextExecute},
        {&ActionAbout, "ActionAbout", "&About Lexigrid", "Help", -1, {}, false, &TFormMain::ActionAboutExecute},
        {&ActionAboutQt, "ActionAboutQt", "About &Qt", "Help", -1, {}, false, &TFormMain::ActionAboutQtExecute},
        // The word states (MainFormProblems.cpp).
        {&ActionGoToWord, "ActionGoToWord", "&Go to Word...", "Edit", -1, {Key::UnknownKey, Key(Qt::CTRL | Qt::Key_G)}, false, &TFormMain::ActionGoToWordExecute},
        {&ActionNextUntranslated, "ActionNextUntranslated", "Next &Untranslated", "Edit", -1, {Key::UnknownKey, Key(Qt::CTRL | Qt::Key_J)}, false, &TFormMain::ActionNextUntranslatedExecute},
        {&ActionPrevUntranslated, "ActionPrevUntranslated", "Previous U&ntranslated", "Edit", -1, {Key::UnknownKey, Key(Qt::CTRL | Qt::SHIFT | Qt::Key_J)}, false, &TFormMain::ActionPrevUntranslatedExecute},
        {&ActionNextProblem, "ActionNextProblem", "Next &Problem", "Edit", -1, {Key::UnknownKey, Key(Qt::Key_F8)}, false, &TFormMain::ActionNextProblemExecute},
        {&ActionPrevProblem, "ActionPrevProblem", "Previous Pro&blem", "Edit", -1, {Key::UnknownKey, Key(Qt::SHIFT | Qt::Key_F8)}, false, &TFormMain::ActionPrevProblemExecute},
        {&ActionShowProblems, "ActionShowProblems", "Problems &Panel", "Edit", -1, {}, false, nullptr},
        // Review marks and notes (MainFormReview.cpp). Ctrl+E and Ctrl+U
        // would not reach them from the cell editor: Linux line edits take
        // them to move to the end and clear the line.
        {&ActionMarkReviewed, "ActionMarkReviewed", "Mark &Reviewed", "Edit", -1, {Key::UnknownKey, Key(Qt::CTRL | Qt::Key_M)}, false, &TFormMain::ActionMarkReviewedExecute},
        {&ActionNeedsReview, "ActionNeedsReview", "Needs Re&view", "Edit", -1, {Key::UnknownKey, Key(Qt::CTRL | Qt::SHIFT | Qt::Key_M)}, false, &TFormMain::ActionNeedsReviewExecute},
        {&ActionNextNeedsReview, "ActionNextNeedsReview", "Ne&xt Needs Review", "Edit", -1, {Key::UnknownKey, Key(Qt::Key_F7)}, false, &TFormMain::ActionNextNeedsReviewExecute},
        {&ActionPrevNeedsReview, "ActionPrevNeedsReview", "Prev&ious Needs Review", "Edit", -1, {Key::UnknownKey, Key(Qt::SHIFT | Qt::Key_F7)}, false, &TFormMain::ActionPrevNeedsReviewExecute},
        {&ActionEditNote, "ActionEditNote", "Edit N&ote...", "Edit", -1, {Key::UnknownKey, Key(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, false, &TFormMain::ActionEditNoteExecute},
        {&ActionShowWords, "ActionShowWords", "&Words Panel", "Edit", -1, {Key::UnknownKey, Key(Qt::CTRL | Qt::SHIFT | Qt::Key_W)}, false, nullptr},
        // The focus between the grids; its other keys are added below.
        {&ActionOtherGrid, "ActionOtherGrid", "Other &Grid", "Edit", -1, {Key::UnknownKey, Key(Qt::Key_F6)}, false, &TFormMain::ActionOtherGridExecute},
        // PO files (MainFormPo.cpp).
        {&ActionExportPo, "ActionExportPo", "Export &PO...", "File", -1, {}, false, &TFormMain::ActionExportPoExecute},
        {&ActionImportPo, "ActionImportPo", "&Import PO...", "File", -1, {}, false, &TFormMain::ActionImportPoExecute},
        // Find and Replace (MainFormReplace.cpp).
        {&ActionReplace, "ActionReplace", "Replace...", "Edit", 7, {Key::Replace, Key(Qt::CTRL | Qt::Key_H)}, true, &TFormMain::ActionReplaceExecute},
    };
    auto *pictures = new ActionPictures(this);
    for (const ActionSpec &spec : specs) {
        auto *action = new QAction(QString::fromLatin1(spec.caption), this);
        if (spec.picture >= 0) {
            pictures->add(action, kPictures[spec.picture]);
            action->setProperty("imageIndex", spec.picture);
            action->setIconVisibleInMenu(true);
        }
        action->setObjectName(QString::fromLatin1(spec.name));
        action->setProperty("category", QString::fromLatin1(spec.category));
        assign(action, spec.keys);
        if (spec.keyHint)
            KeyHintMenu::setKeyHint(action, QKeySequence(QString::fromLatin1(spec.keyHint)).toString(QKeySequence::NativeText));
        if (spec.keyInToolTip)
            action->setToolTip(toolTipFor(action));
        if (const auto handler = spec.handler) {
            connect(action, &QAction::triggered, this, [this, handler, action] {
                runGuarded(this, [&] { (this->*handler)(action); });
            });
        } else {
            action->setCheckable(true);
        }
        *spec.action = action;
    }
    // F6 goes to the other grid as in most desktop programs, Shift+F6 back,
    // which with two grids is the same; Ctrl+Tab too, Tab staying inside.
    ActionOtherGrid->setShortcuts({Key(Qt::Key_F6), Key(Qt::SHIFT | Qt::Key_F6), Key(Qt::CTRL | Qt::Key_Tab),
                                   Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    ActionOtherGrid->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionOtherGrid);
    ActionAbout->setMenuRole(QAction::AboutRole);
    ActionAboutQt->setMenuRole(QAction::AboutQtRole);
    for (QAction *action : {ActionGoToWord, ActionNextUntranslated, ActionPrevUntranslated,
                            ActionNextProblem, ActionPrevProblem})
        action->setEnabled(false);
    // The undo actions' texts name the step; their tooltips follow.
    for (QAction *action : {ActionUndo, ActionRedo})
        connect(action, &QAction::changed, action, [action] {
            const QString tip = toolTipFor(action);
            if (action->toolTip() != tip)
                action->setToolTip(tip);
        });
}

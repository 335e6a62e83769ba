/*
 * Draws each action's key hint after a tab, where a shortcut would stand, and widens the menu
 * before it shows so that hints wider than every shortcut still fit. initStyleOption adds the
 * text, and makeRoomForHints runs on each aboutToShow, so the width follows actions changed since
 * the last showing.
 */
#include "KeyHintMenu.h"

#include <QStyleOptionMenuItem>

namespace {

const char *const kKeyHint = "keyHint";

} // namespace

KeyHintMenu::KeyHintMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    connect(this, &QMenu::aboutToShow, this, &KeyHintMenu::makeRoomForHints);
}

void KeyHintMenu::setKeyHint(QAction *action, const QString &key)
{
    action->setProperty(kKeyHint, key);
}

QString KeyHintMenu::keyHint(const QAction *action)
{
    return action->property(kKeyHint).toString();
}

void KeyHintMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    const QString hint = keyHint(action);
    // An action with a real shortcut shows that instead, and a caption that already holds a tab
    // keeps its own second column, so no hint is added twice.
    if (hint.isEmpty() || !action->shortcut().isEmpty() || option->text.contains(QLatin1Char('\t')))
        return;
    option->text += QLatin1Char('\t') + hint;
    // The shortcut column widens to the hint when the hint is the widest thing in it.
    option->reservedShortcutWidth =
        std::max(option->reservedShortcutWidth, option->fontMetrics.horizontalAdvance(hint));
}

QString KeyHintMenu::entryText(const QAction *action) const
{
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option.text;
}

void KeyHintMenu::makeRoomForHints()
{
    int shortcuts = 0;
    int hints = 0;
    for (const QAction *action : actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        if (!action->shortcut().isEmpty())
            shortcuts = std::max(shortcuts,
                                 fontMetrics().horizontalAdvance(action->shortcut().toString(QKeySequence::NativeText)));
        else if (!keyHint(action).isEmpty())
            hints = std::max(hints, fontMetrics().horizontalAdvance(keyHint(action)));
    }
    // Reset first, so a menu whose hints have shrunk or gone loses the width an earlier showing
    // gave it.
    setMinimumWidth(0);
    if (hints > shortcuts) {
        // With no room kept for shortcuts, the gap a tab leaves too.
        const int gap = shortcuts == 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) * 4 : 0;
        // For example, hints 120 pixels wide against shortcuts 80 wide add 40 pixels to the menu's
        // natural width.
        setMinimumWidth(QMenu::sizeHint().width() + hints - shortcuts + gap);
    }
}

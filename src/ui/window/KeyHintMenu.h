#pragma once

#include <QMenu>

// A menu that shows an action's "keyHint" property where a shortcut would
// stand, for a key that belongs to a widget rather than to the action
// (Ctrl+Insert is the edit grid's, which decides by the row between a word
// and a part): the key is shown, and the action holds no shortcut.
class KeyHintMenu : public QMenu
{
    Q_OBJECT
public:
    explicit KeyHintMenu(const QString &title, QWidget *parent = nullptr);
    explicit KeyHintMenu(QWidget *parent = nullptr) : KeyHintMenu(QString(), parent) {}

    static void setKeyHint(QAction *action, const QString &key);
    static QString keyHint(const QAction *action);
    // The entry's text as the menu draws it: the caption, then after a tab
    // the shortcut or the hint.
    QString entryText(const QAction *action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;

private:
    // Room for the hints beside the texts: the menu lays its items out by
    // the shortcuts alone.
    void makeRoomForHints();
};

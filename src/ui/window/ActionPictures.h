#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QIcon;
class QImage;
class QPalette;
class QWidget;

// The actions' pictures: the icon theme's where it has one, else our own,
// drawn for the palette of the tool bar (or window) the action shows on:
// its dark grey strokes in the palette's text colour, and a coloured pixel
// of its outline that would sink into the bar's background moved towards
// that text colour. They are drawn again whenever the palette, the style or
// the icon theme changes.
class ActionPictures : public QObject
{
    Q_OBJECT
public:
    struct Source
    {
        const char *themeName;  // the freedesktop name, or null for none
        const char *file;       // our own picture
    };

    // Follows 'window''s palette and those of the tool bars its actions go
    // on; a child of 'window'.
    explicit ActionPictures(QWidget *window);

    void add(QAction *action, const Source &source);
    // Every action's picture drawn again.
    void refresh();

    static QIcon icon(const Source &source, const QPalette &palette);
    // 'picture' for a bar drawn in 'palette'.
    static QImage drawn(const QImage &picture, const QPalette &palette);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPointer<QAction> action;
        Source source;
    };
    // The palette 'action' is seen on.
    const QPalette &paletteFor(const QAction *action);

    QWidget *m_window;
    QList<Entry> m_entries;
    QList<QPointer<QWidget>> m_bars;
};

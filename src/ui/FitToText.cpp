#include "FitToText.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace {

// The room kept between a widened control and the one it pushes along.
constexpr int Spacing = 4;

bool fitsItsText(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget)
        || (qobject_cast<const QAbstractButton *>(widget)
            && !qobject_cast<const QPushButton *>(widget));
}

bool onSameLine(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

void fitToText(QWidget *window)
{
    QList<QWidget *> children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    std::sort(children.begin(), children.end(),
              [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    QHash<const QWidget *, QRect> before;
    for (const QWidget *widget : children)
        before.insert(widget, widget->geometry());

    for (QWidget *widget : children) {
        if (!fitsItsText(widget))
            continue;
        const QSize hint = widget->sizeHint();
        if (hint.width() > widget->width())
            widget->resize(hint.width(), std::max(widget->height(), hint.height()));
    }

    // Left to right: a control that a control starting left of it on the
    // same line now overlaps moves right, which may push the next one in turn.
    for (QWidget *widget : children) {
        for (const QWidget *left : children) {
            if (left == widget)
                break;
            const QRect was = before.value(left);
            if (before.value(widget).x() <= was.x() || !onSameLine(was, before.value(widget)))
                continue;
            const int leftmost = left->geometry().right() + 1 + Spacing;
            if (widget->x() < leftmost && left->geometry().right() >= widget->x())
                widget->move(leftmost, widget->y());
        }
    }

    // The window grows by as much as its controls now reach further.
    QRect used, usedBefore;
    for (const QWidget *widget : children) {
        used |= widget->geometry();
        usedBefore |= before.value(widget);
    }
    const QSize grow(std::max(0, used.right() - usedBefore.right()),
                     std::max(0, used.bottom() - usedBefore.bottom()));
    if (grow.isNull())
        return;
    const QSize size = window->size() + grow;
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
}

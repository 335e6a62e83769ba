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

    // Top to bottom likewise: a label grown taller moves what is below it.
    std::sort(children.begin(), children.end(),
              [&](const QWidget *a, const QWidget *b) { return before.value(a).y() < before.value(b).y(); });
    for (QWidget *widget : children) {
        for (const QWidget *above : children) {
            if (above == widget)
                break;
            if (before.value(widget).y() <= before.value(above).y())
                continue;
            const QRect now = above->geometry();
            const bool sideBySide = now.left() <= widget->geometry().right()
                && widget->geometry().left() <= now.right();
            if (sideBySide && now.bottom() >= widget->y())
                widget->move(widget->x(), now.bottom() + 1 + Spacing);
        }
    }

    // The window grows until it holds every control with the margin it had
    // on the right and at the bottom.
    QRect used, usedBefore;
    for (const QWidget *widget : children) {
        used |= widget->geometry();
        usedBefore |= before.value(widget);
    }
    const int marginRight = std::max(0, window->width() - 1 - usedBefore.right());
    const int marginBottom = std::max(0, window->height() - 1 - usedBefore.bottom());
    const QSize size = window->size().expandedTo(
        QSize(used.right() + 1 + marginRight, used.bottom() + 1 + marginBottom));
    if (size == window->size())
        return;
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
}

#include "ButtonFaceBase.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

ButtonFaceBase::ButtonFaceBase(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

void ButtonFaceBase::keep(QWidget *widget)
{
    apply(widget);
    new ButtonFaceBase(widget);
}

void ButtonFaceBase::apply(QWidget *widget)
{
    // Only the base is the widget's own: every other colour, the button
    // face among them, still comes from the palette it inherits.
    QPalette palette = widget->palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush face = palette.brush(group, QPalette::Button);
        if (palette.brush(group, QPalette::Base) != face) {
            palette.setBrush(group, QPalette::Base, face);
            changed = true;
        }
    }
    // The new palette's own change event finds the base right.
    if (changed)
        widget->setPalette(palette);
}

bool ButtonFaceBase::eventFilter(QObject *watched, QEvent *event)
{
    // An application palette or a style reaches the widget as a change of
    // its palette, once it has been worked out.
    if (event->type() == QEvent::PaletteChange)
        apply(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}

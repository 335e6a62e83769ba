#pragma once

#include <QObject>

class QWidget;

// Keeps a widget's base in its button-face colour, also after the palette
// or the style changed: the read-only default grid is drawn so. A base set
// once would keep the old palette's button face.
class ButtonFaceBase : public QObject
{
    Q_OBJECT
public:
    // From now on; the keeper is a child of 'widget'.
    static void keep(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ButtonFaceBase(QWidget *widget);
    static void apply(QWidget *widget);
};

#pragma once

// A string grid in a shown, active window of its own, with its cells named
// for their place, and the keys a user presses there.

#include "GridColumns.h"
#include "StringGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QVBoxLayout>
#include <QtTest>

namespace GridTest {

const QStringList Titles = {"Nro", "Item", "Full", "Word", "Font", "Word String"};

inline QString cellText(int row, int col)
{
    return QStringLiteral("r%1c%2").arg(row).arg(col);
}

// A grid in a shown, active window, beside a line edit that can take the
// focus away from it.
struct GridWindow
{
    QWidget window;
    StringGrid *grid;
    QLineEdit *other;

    explicit GridWindow(int rows = 11, QSize size = QSize(700, 400))
    {
        auto *layout = new QVBoxLayout(&window);
        grid = new StringGrid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        for (int c = 0; c < GridColumnCount; ++c)
            grid->setCells(c, 0, Titles[c]);
        grid->setRowCount(rows);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < GridColumnCount; ++c)
                grid->setCells(c, r, cellText(r, c));
        grid->setColumnWidths({32, 32, 32, 33, 31, 430});
        window.resize(size);
    }

    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->setFocus();
        return grid->hasFocus();
    }

    QPoint cellPos(int col, int row) const
    {
        return grid->visualRect(grid->model()->index(row - 1, col)).center();
    }

    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, {}, cellPos(col, row));
    }
};

// Keys go where a user's keys go: to the focus widget.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

inline void type(const QString &text)
{
    for (QChar ch : text) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, ch.toLatin1());
    }
}

// keyDown reports the modifier keys' own presses too; these are the others.
inline QList<QList<QVariant>> mainKeys(const QSignalSpy &spy)
{
    QList<QList<QVariant>> keys;
    for (const QList<QVariant> &args : spy) {
        const int key = args[0].toInt();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt
            && key != Qt::Key_Meta)
            keys << args;
    }
    return keys;
}

} // namespace GridTest

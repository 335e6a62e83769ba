#pragma once

#include "Forms.h"
#include "MainForm.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

// Sends a drag of 'urls' and its drop to the main window at 'at' (window
// coordinates), then lets the queued open run.
inline void dropOnMainWindow(const QList<QUrl> &urls, const QPoint &at)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FormMain, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FormMain, &dropped);
    QVERIFY(dropped.isAccepted());
    // The file opens once the drop has ended.
    QCoreApplication::processEvents();
}

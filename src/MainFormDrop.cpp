/*
 * Opens a language file dragged onto the window. Enter and move accept any drag that carries URLs.
 * The drop picks the default grid when it lands in that grid's group box and the edit grid
 * anywhere else. It then narrows the URLs to one local file that is not a folder. Finally it
 * queues the opening, so that the save question and the load run after the drag has ended.
 */
#include "MainForm.h"

#include "Prompter.h"
#include "RaisedError.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMimeData>
#include <QUrl>

namespace {

const QString kDropCaption = QStringLiteral("Open");

// Null mime data counts as carrying no files.
bool carriesFiles(const QMimeData *data)
{
    return data && data->hasUrls();
}

} // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TFormMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent *event)
{
    if (!carriesFiles(event->mimeData()))
        return;
    // The drop is accepted before the checks, so a refused drop still ends as taken, and
    // droppedFile shows the reason with a warning.
    event->acceptProposedAction();
    // The upper grid's box takes the default language, everything else the
    // edit language.
    const QWidget *target = childAt(event->position().toPoint());
    const bool onDefaultGrid =
        target && (target == GroupBoxDefault || GroupBoxDefault->isAncestorOf(target));
    const QString fileName = droppedFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    // Opened once the drop has ended: the save question must not hold the
    // program that dragged the file.
    QMetaObject::invokeMethod(
        this, [this, fileName, onDefaultGrid] { openDropped(fileName, onDefaultGrid); },
        Qt::QueuedConnection);
}

QString TFormMain::droppedFile(const QMimeData *data)
{
    auto refuse = [this](const QString &text) {
        Prompter::current()->message(this, text, kDropCaption, Prompter::Ok,
                                     Prompter::Icon::Warning);
        return QString();
    };
    const QList<QUrl> urls = data->urls();
    // No URLs and several URLs get the same refusal.
    if (urls.size() != 1)
        return refuse(QStringLiteral("Drop one language file at a time."));
    const QUrl &url = urls.first();
    if (!url.isLocalFile())
        return refuse(url.toDisplayString() + QStringLiteral(" is not a file on this computer."));
    const QString fileName = url.toLocalFile();
    if (QFileInfo(fileName).isDir())
        return refuse(fileName + QStringLiteral(" is a folder, not a language file."));
    return fileName;
}

void TFormMain::openDropped(const QString &fileName, bool onDefaultGrid)
{
    runGuarded(this, [&] {
        // Unsaved edits that are neither saved nor let go stop the open here.
        if (!SaveEdited())
            return;
        OpenDialog.setFileName(fileName);
        // Target 0 is the default grid and 1 the edit grid.
        loadFile(onDefaultGrid ? 0 : 1, fileName);
    });
}

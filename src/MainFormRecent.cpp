/*
 * Keeps the window's settings and the recent-files list: restoreSettings reads the dialog folders,
 * recent files, split ratio and geometry from EditorSettings at start, and the save methods write
 * them back. Each change to the recent list is written to the settings at once and followed by a
 * rebuild of the Open Recent menu, whose actions open their file through openRecentFile.
 */
#include "MainForm.h"

#include "EditorSettings.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

// These are the keys under which each dialog's folder is stored, so reading and saving must use
// the same one.
const QString kOpenDialog = QStringLiteral("open");
const QString kSaveDialog = QStringLiteral("save");

// The window's designed size: the least it opens at on its first run.
constexpr QSize DesignedSize(622, 468);

} // namespace

void TFormMain::restoreSettings()
{
    const EditorSettings settings;
    OpenDialog.setInitialDir(settings.dialogFolder(kOpenDialog));
    SaveDialog.setInitialDir(settings.dialogFolder(kSaveDialog));
    m_recentFiles = RecentFiles(settings.recentFiles());
    rebuildRecentMenu();

    m_splitRatio = settings.splitRatio();
    QRect wanted = settings.windowGeometry();
    // An invalid rectangle is taken as no saved geometry.
    if (!wanted.isValid()) {
        // The first time, a good part of the primary screen, in its middle.
        wanted = QRect(QPoint(), DesignedSize);
        // With no primary screen, the window keeps the designed size at the origin.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            wanted = WindowPlacement::firstGeometry(screen->availableGeometry(), DesignedSize);
    }
    WindowPlacement::place(this, wanted);
}

void TFormMain::saveWindowSettings()
{
    EditorSettings settings;
    // A maximized or full-screen window stores its normal geometry, so the next start places the
    // unmaximized frame.
    settings.setWindowGeometry(isMaximized() || isFullScreen() ? normalGeometry() : geometry());
    settings.setSplitRatio(m_splitRatio);
}

void TFormMain::saveDialogFolders()
{
    EditorSettings settings;
    settings.setDialogFolder(kOpenDialog, OpenDialog.initialDir());
    settings.setDialogFolder(kSaveDialog, SaveDialog.initialDir());
}

void TFormMain::rememberEditFile(const QString &fileName)
{
    m_recentFiles.add(fileName);
    EditorSettings().setRecentFiles(m_recentFiles.files());
    rebuildRecentMenu();
}

void TFormMain::rebuildRecentMenu()
{
    MenuOpenRecent->clear();
    const QStringList &files = m_recentFiles.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString &file = files.at(i);
        // "&1 eng.vkl": the number picks it from the keyboard; the whole
        // path is in the tooltip and the status tip.
        QString name = QFileInfo(file).fileName();
        // A single ampersand in a file name would become a mnemonic, so doubling it shows the name
        // as typed.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = MenuOpenRecent->addAction(QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + name);
        action->setToolTip(file);
        action->setStatusTip(file);
        action->setData(file);
        // The path is captured by value, so each action keeps its own file after the loop ends.
        connect(action, &QAction::triggered, this, [this, file] {
            runGuarded(this, [&] { openRecentFile(file); });
        });
    }
    MenuOpenRecent->setEnabled(!files.isEmpty());
}

void TFormMain::openRecentFile(const QString &fileName)
{
    // A file gone from disk is dropped from the list and the settings before the user is told, and
    // no save is asked for.
    if (!QFileInfo::exists(fileName)) {
        m_recentFiles.remove(fileName);
        EditorSettings().setRecentFiles(m_recentFiles.files());
        rebuildRecentMenu();
        Prompter::current()->message(
            this, QStringLiteral("The file ") + fileName
                      + QStringLiteral(" is no longer there. It was taken off the recent files."),
            QStringLiteral("Open Recent"), Prompter::Ok, Prompter::Icon::Warning);
        return;
    }
    // When SaveEdited returns false, the file is not opened.
    if (!SaveEdited())
        return;
    openEditFile(fileName);
}

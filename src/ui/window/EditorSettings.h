#pragma once

#include <QRect>
#include <QSettings>
#include <QStringList>

// What the editor remembers between runs, in the user's settings for
// "Lexigrid" (on Linux ~/.config/Lexigrid/Lexigrid.conf).
class EditorSettings
{
public:
    EditorSettings();

    // The main window's normal geometry; an empty rect when none was kept.
    QRect windowGeometry() const;
    void setWindowGeometry(const QRect &geometry);

    // The share of the grids' height the upper grid has, 0.5 when none
    // was kept.
    double splitRatio() const;
    void setSplitRatio(double ratio);

    // The last folder of a file dialog, by the dialog's name.
    QString dialogFolder(const QString &dialog) const;
    void setDialogFolder(const QString &dialog, const QString &folder);

    QString searchText() const;
    bool searchDefaultGrid() const;
    void setSearch(const QString &text, bool defaultGrid);

    QStringList recentFiles() const;
    void setRecentFiles(const QStringList &files);

    // The name of the code page chosen for the file 'fileName' (by its
    // absolute path); empty when none was.
    QString codePageName(const QString &fileName) const;
    void setCodePageName(const QString &fileName, const QString &name);

    // Whether the editor said once that the letters of 'fileName' look
    // like another code page.
    bool codePageHintShown(const QString &fileName) const;
    void setCodePageHintShown(const QString &fileName);

private:
    QSettings m_settings;
};

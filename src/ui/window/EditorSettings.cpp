/*
 * Reads and writes the editor's remembered state through one QSettings object, each value under a
 * fixed key or under one built from a dialog name or a file's absolute path. Getters fall back to
 * a default when nothing was stored, and only the split ratio is also checked for range.
 */
#include "EditorSettings.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString kGeometry = QStringLiteral("MainWindow/geometry");
const QString kSplitRatio = QStringLiteral("MainWindow/splitRatio");
const QString kSearchText = QStringLiteral("Search/text");
const QString kSearchDefault = QStringLiteral("Search/defaultGrid");
const QString kRecentFiles = QStringLiteral("RecentFiles/files");

// Each dialog name gets its own key in the Dialogs group, so every dialog keeps a folder of its
// own.
QString folderKey(const QString &dialog)
{
    return QStringLiteral("Dialogs/") + dialog;
}

// Settings keys may not hold "/" or "\": the file's absolute path,
// percent-encoded.
QString fileKey(const QString &group, const QString &fileName)
{
    // A relative name is made absolute first, so the same file reached from different working
    // folders shares one key; the encoding turns each slash into %2F.
    return group + QLatin1Char('/')
            + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(fileName).absoluteFilePath()));
}

QString codePageKey(const QString &fileName)
{
    return fileKey(QStringLiteral("CodePages"), fileName);
}

QString codePageHintKey(const QString &fileName)
{
    return fileKey(QStringLiteral("CodePageHints"), fileName);
}

} // namespace

// Named explicitly, not after the running application, so that the editor
// and its tests read the same place.
EditorSettings::EditorSettings()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lexigrid"),
                 QStringLiteral("Lexigrid"))
{
}

QRect EditorSettings::windowGeometry() const
{
    return m_settings.value(kGeometry).toRect();
}

void EditorSettings::setWindowGeometry(const QRect &geometry)
{
    m_settings.setValue(kGeometry, geometry);
}

double EditorSettings::splitRatio() const
{
    bool ok = false;
    // A stored text that is no number leaves ok false and falls back to 0.5, as does 0.97, which
    // lies outside 0.05 to 0.95.
    const double ratio = m_settings.value(kSplitRatio, 0.5).toDouble(&ok);
    // A hand-edited value must still leave both grids some room.
    return ok && ratio >= 0.05 && ratio <= 0.95 ? ratio : 0.5;
}

void EditorSettings::setSplitRatio(double ratio)
{
    m_settings.setValue(kSplitRatio, ratio);
}

QString EditorSettings::dialogFolder(const QString &dialog) const
{
    return m_settings.value(folderKey(dialog)).toString();
}

void EditorSettings::setDialogFolder(const QString &dialog, const QString &folder)
{
    m_settings.setValue(folderKey(dialog), folder);
}

QString EditorSettings::searchText() const
{
    return m_settings.value(kSearchText).toString();
}

bool EditorSettings::searchDefaultGrid() const
{
    return m_settings.value(kSearchDefault, false).toBool();
}

// The text and the grid choice are only written together, so the two stored values belong to the
// same search.
void EditorSettings::setSearch(const QString &text, bool defaultGrid)
{
    m_settings.setValue(kSearchText, text);
    m_settings.setValue(kSearchDefault, defaultGrid);
}

QStringList EditorSettings::recentFiles() const
{
    return m_settings.value(kRecentFiles).toStringList();
}

void EditorSettings::setRecentFiles(const QStringList &files)
{
    m_settings.setValue(kRecentFiles, files);
}

QString EditorSettings::codePageName(const QString &fileName) const
{
    return m_settings.value(codePageKey(fileName)).toString();
}

void EditorSettings::setCodePageName(const QString &fileName, const QString &name)
{
    m_settings.setValue(codePageKey(fileName), name);
}

bool EditorSettings::codePageHintShown(const QString &fileName) const
{
    // Defaults to false, so a file never seen before counts as one the hint was not yet shown for.
    return m_settings.value(codePageHintKey(fileName), false).toBool();
}

void EditorSettings::setCodePageHintShown(const QString &fileName)
{
    // Only ever set to true; nothing here clears a file's flag again.
    m_settings.setValue(codePageHintKey(fileName), true);
}

/*
 * Shows the Help menu's two About boxes through the current prompter: the program's own, built
 * from its version and Qt strings, and Qt's own.
 */
#include "MainForm.h"

#include "Prompter.h"

#include <QCoreApplication>

void TFormMain::ActionAboutExecute(QObject *)
{
    // QT_VERSION_STR is the Qt built against; qVersion() is the one loaded now.
    const QString text = QStringLiteral("Lexigrid ") + QStringLiteral(PROJECT_VERSION_STRING)
        + QStringLiteral("\n\nAn editor for the word tables that VEK media-player firmware uses "
                         "for its on-screen text.\n\nBuilt with Qt ")
        + QStringLiteral(QT_VERSION_STR) + QStringLiteral(", running on Qt ")
        + QString::fromLatin1(qVersion()) + QLatin1Char('.');
    Prompter::current()->about(this, QStringLiteral("About Lexigrid"), text);
}

void TFormMain::ActionAboutQtExecute(QObject *)
{
    Prompter::current()->aboutQt(this);
}

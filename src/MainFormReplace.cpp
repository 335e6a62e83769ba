/*
 * Shows the replace window and, after replacing, refreshes the counts and the Esc texts.
 */
#include "MainForm.h"

#include "Forms.h"
#include "ReplaceForm.h"

void TFormMain::ActionReplaceExecute(QObject *)
{
    FormReplace->show();
    FormReplace->raise();
    FormReplace->activateWindow();
}

void TFormMain::showReplaced()
{
    followEditDocument();
    rememberRowTexts();
}

#include "Forms.h"

#include "Convert.h"
#include "Help.h"
#include "MainForm.h"
#include "ReplaceForm.h"
#include "Search.h"
#include "SetItemsForm.h"

TFormMain *FormMain = nullptr;
TFormSetItems *FormSetItems = nullptr;
TFormChange *FormChange = nullptr;
TFormHelp *FormHelp = nullptr;
TFormSearch *FormSearch = nullptr;
TFormReplace *FormReplace = nullptr;

void createForms()
{
    // The secondary windows belong to the main window, so they close and
    // go away with it and centre on it.
    FormMain = new TFormMain;
    FormSetItems = new TFormSetItems(FormMain);
    FormChange = new TFormChange(FormMain);
    FormHelp = new TFormHelp(FormMain);
    FormSearch = new TFormSearch(FormMain);
    FormReplace = new TFormReplace(FormMain);
}

void destroyForms()
{
    delete FormMain;  // takes the secondary windows with it
    FormMain = nullptr;
    FormSetItems = nullptr;
    FormChange = nullptr;
    FormHelp = nullptr;
    FormSearch = nullptr;
    FormReplace = nullptr;
}

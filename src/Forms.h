#pragma once

class TFormMain;
class TFormSetItems;
class TFormChange;
class TFormHelp;
class TFormSearch;
class TFormReplace;

// The program's windows, one instance each, alive for the whole run.
extern TFormMain *FormMain;
extern TFormSetItems *FormSetItems;
extern TFormChange *FormChange;
extern TFormHelp *FormHelp;
extern TFormSearch *FormSearch;
extern TFormReplace *FormReplace;

// Creates the windows in order: FormMain, FormSetItems, FormChange,
// FormHelp, FormSearch, FormReplace. Only FormMain is meant to be shown.
void createForms();
void destroyForms();

#pragma once

class TFormMain;
class TFormSetItems;
class TFormChange;
class TFormHelp;
class TFormSearch;

// The program's windows, one instance each, alive for the whole run.
extern TFormMain *FormMain;
extern TFormSetItems *FormSetItems;
extern TFormChange *FormChange;
extern TFormHelp *FormHelp;
extern TFormSearch *FormSearch;

// Creates the five windows in order: FormMain, FormSetItems, FormChange,
// FormHelp, FormSearch. Only FormMain is meant to be shown.
void createForms();
void destroyForms();

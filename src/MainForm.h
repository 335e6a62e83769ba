#pragma once

#include "FileDialog.h"
#include "RecentFiles.h"
#include "StringGrid.h"
#include "TranslationStatus.h"
#include "TranslationTint.h"
#include "WordNavigation.h"
#include "Workspace.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDockWidget;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QMimeData;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class CodePage;
class ElidingPanel;
class LangDocument;
class ProblemsPanel;
class StatusPanels;
class WordsPanel;

// The main window: both word grids, all editor state, the ten actions.
// Its methods are split over several sources by concern:
//   MainForm.cpp          window, menus, start state, resize, exit
//   MainFormFile.cpp      loading and saving language files
//   MainFormNavigation.cpp finding a word's rows
//   MainFormRows.cpp      inserting and deleting words and parts
//   MainFormGrid.cpp      edit grid events, quick keys, synchronisation
//   MainFormHistory.cpp   the edit language's document, undo and redo
//   MainFormProblems.cpp  word states, the Problems panel, Go to Word and
//                         the Next Untranslated and Next Problem moves
//   MainFormActions.cpp   every action: caption, picture, keys, handler
//   MainFormRecent.cpp    the recent files and the settings kept between runs
//   MainFormDrop.cpp      files dropped on the window, the command line
//   MainFormAbout.cpp     the About boxes
//   MainFormCodePage.cpp  the code page of each language, File > Code Page,
//                         its status bar item and hint
//   MainFormPo.cpp        File > Export PO and Import PO
//   MainFormReplace.cpp   Edit > Replace
//   MainFormReview.cpp    review marks and notes of the edit language's words
//   MainFormWords.cpp     the Words panel and Search's Find All
//
// The languages themselves live in two documents, the grids being their
// views; the state fields below follow the edit language's document.
class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // ---- state ----
    int LoadRow = 0;
    int WordCount = 0;
    QByteArray Buff;  // the file being read or written, for one operation
    bool Edited = false;
    QString OldWordLen;
    QString OldFont;
    QString OldString;

    // ---- components ----
    QToolBar *ToolBar = nullptr;
    // Holds the two group boxes.
    QSplitter *Splitter = nullptr;
    QGroupBox *GroupBoxDefault = nullptr;
    QGroupBox *GroupBoxEdit = nullptr;
    StringGrid *StringGridEng = nullptr;
    StringGrid *StringGrid1 = nullptr;
    StatusPanels *StatusBar = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenuEng = nullptr;
    FileDialog OpenDialog;
    FileDialog SaveDialog;

    QAction *ActionOpenDef = nullptr;
    QAction *ActionOpenEdit = nullptr;
    QAction *ActionSaveEdit = nullptr;
    QAction *ActionSetCount = nullptr;
    QAction *ActionSetFont = nullptr;
    QAction *ActionExit = nullptr;
    QAction *ActionHelp = nullptr;
    QAction *ActionFind = nullptr;
    QAction *ActionAddWord = nullptr;
    QAction *ActionDelWord = nullptr;
    QAction *ActionAddPart = nullptr;
    QAction *ActionDelPart = nullptr;
    QAction *ActionUndo = nullptr;
    QAction *ActionRedo = nullptr;
    QAction *ActionGoToWord = nullptr;
    QAction *ActionNextUntranslated = nullptr;
    QAction *ActionPrevUntranslated = nullptr;
    QAction *ActionNextProblem = nullptr;
    QAction *ActionPrevProblem = nullptr;
    QAction *ActionShowProblems = nullptr;
    QAction *ActionShowWords = nullptr;
    QAction *ActionSave = nullptr;
    QAction *ActionFindNext = nullptr;
    QAction *ActionAbout = nullptr;
    QAction *ActionAboutQt = nullptr;
    QMenu *MenuOpenRecent = nullptr;

    // ---- documents (MainFormHistory.cpp) ----
    LangDocument *editDocument() const { return m_editDocument; }
    LangDocument *defaultDocument() const { return m_defaultDocument; }

    // ---- states and problems (MainFormProblems.cpp) ----
    TranslationStatus *translationStatus() const { return m_translation; }
    ProblemsPanel *problemsPanel() const { return m_problemsPanel; }
    // The permanent status panel with the translated figure.
    ElidingPanel *translationPanel() const { return m_translationPanel; }
    // Moves the edit grid (and the default grid with it) to 'row' of word
    // 'number'; false when there is no such word.
    bool goToWord(int number, int row = 0);
    void ActionGoToWordExecute(QObject *Sender);
    void ActionNextUntranslatedExecute(QObject *Sender);
    void ActionPrevUntranslatedExecute(QObject *Sender);
    void ActionNextProblemExecute(QObject *Sender);
    void ActionPrevProblemExecute(QObject *Sender);
    // The focus to the other grid (F6).
    void ActionOtherGridExecute(QObject *Sender);
    QAction *ActionOtherGrid = nullptr;

    // ---- window (MainForm.cpp) ----
    void FormCreate();
    void FormResize();
    void ActionExitExecute(QObject *Sender);
    void ActionSetCountExecute(QObject *Sender);
    void ActionSetFontExecute(QObject *Sender);
    void ActionHelpExecute(QObject *Sender);
    void ActionFindExecute(QObject *Sender);
    // Searches on with the Search window's text and grid; opens the window
    // when there is no text yet.
    void ActionFindNextExecute(QObject *Sender);
    void ActionAboutExecute(QObject *Sender);
    void ActionAboutQtExecute(QObject *Sender);
    // ---- history (MainFormHistory.cpp) ----
    void ActionUndoExecute(QObject *Sender);
    void ActionRedoExecute(QObject *Sender);
    // Enables the six editing actions and both grids.
    void enableEditing();
    // WordCount and Edited take the edit document's word count and state,
    // and the title shows them: the one place that writes them, but for
    // the edit event that raises Edited as the grid's rule has it.
    void followEditDocument();

    // ---- language files (MainFormFile.cpp) ----
    void ActionOpenDefExecute(QObject *Sender);
    void ActionOpenEditExecute(QObject *Sender);
    void ReadFile(int target);
    void ReadToList(int number, int position, unsigned int byteCount, StringGrid *grid);
    void ActionSaveEditExecute(QObject *Sender);
    // Writes the edit language to the file it was last saved to in this
    // run; before the first save it asks for a name as Save Edit does.
    void ActionSaveExecute(QObject *Sender);
    // The file Save writes to without asking; empty before the first save.
    QString savedTo() const { return m_savedTo; }
    int WriteToBuff(int position, int number);
    // Asks the save question when the edit language has unsaved changes.
    // Returns false when the user cancelled, or chose to save and the save
    // did not complete: the caller then abandons the step that would
    // discard the changes.
    bool SaveEdited();
    // Opens 'fileName' as the edit language, as Open Edit does after its
    // dialog (used for a file named on the command line).
    void openEditFile(const QString &fileName);
    // Opens the files named on the command line: 'defaultFile' as the
    // default language, 'editFile' as the edit language; either may be empty.
    void openFromCommandLine(const QString &defaultFile, const QString &editFile);
    // Opens one of the recent files as Open Edit does, the save question
    // first; a file no longer there leaves the list with a message.
    void openRecentFile(const QString &fileName);
    const RecentFiles &recentFiles() const { return m_recentFiles; }
    // True when the grid's row 1 has a non-empty Nro cell.
    static bool holdsLanguage(const StringGrid *grid);

public:
    // ---- code pages (MainFormCodePage.cpp) ----
    // Gives the language of grid 'target' (1 edit, 0 default) the code
    // page: a loaded language is read again from its file, after the save
    // question when it has unsaved changes; false when that was cancelled
    // or the file could not be read. Remembered for the file.
    bool setCodePage(int target, const CodePage &codePage);
    // The code page given on the command line: the edit language's, and
    // remembered for 'editFile' so that it opens in it. Nothing when null.
    void useCodePage(const CodePage *codePage, const QString &editFile);
    // The code page remembered for 'fileName', or null.
    static const CodePage *rememberedCodePage(const QString &fileName);
    QMenu *MenuCodePage = nullptr;

    // ---- PO files (MainFormPo.cpp) ----
    QAction *ActionExportPo = nullptr;
    QAction *ActionImportPo = nullptr;
    void ActionExportPoExecute(QObject *Sender);
    void ActionImportPoExecute(QObject *Sender);

    // ---- Find and Replace (MainFormReplace.cpp) ----
    QAction *ActionReplace = nullptr;
    void ActionReplaceExecute(QObject *Sender);
    // The words the Words panel shows, as indices from 0 (word number - 1,
    // TranslationStatus's order), for the Replace window's second scope;
    // the panel sets it, and while it is unset that scope is off.
    std::function<std::vector<int>()> shownWords;
    // After a replacing step: Edited and the word count follow the
    // document, and Esc puts the current row back as the step left it.
    void showReplaced();
    // ---- review marks (MainFormReview.cpp) ----
    QAction *ActionMarkReviewed = nullptr;
    QAction *ActionNeedsReview = nullptr;
    QAction *ActionNextNeedsReview = nullptr;
    QAction *ActionPrevNeedsReview = nullptr;
    QAction *ActionEditNote = nullptr;
    // Mark Reviewed and Needs Review turn the current word's mark on and
    // off; their check shows it.
    void ActionMarkReviewedExecute(QObject *Sender);
    void ActionNeedsReviewExecute(QObject *Sender);
    void ActionNextNeedsReviewExecute(QObject *Sender);
    void ActionPrevNeedsReviewExecute(QObject *Sender);
    void ActionEditNoteExecute(QObject *Sender);
    // ---- the Words panel (MainFormWords.cpp) ----
    WordsPanel *wordsPanel() const { return m_wordsPanel; }
    // Shows the panel with every word that holds 'text' (Search's Find All).
    void findAllWords(const QString &text);

    // ---- navigation (MainFormNavigation.cpp) ----
    int GetItemRow(StringGrid *grid, int number);
    int GetRowNumber(StringGrid *grid, int row);
    int GetFullRow(StringGrid *grid, int row);
    int GetFullLength(StringGrid *grid, int row);

    // ---- rows (MainFormRows.cpp) ----
    void InsertRow(StringGrid *StringGrid, int row, bool renumber);
    void DeleteRow(StringGrid *StringGrid, int row, bool renumber);
    void ActionAddWordExecute(QObject *Sender);
    void ActionDelWordExecute(QObject *Sender);
    void AddPart();
    void DeletePart();
    void ActionAddPartExecute(QObject *Sender);
    void ActionDelPartExecute(QObject *Sender);

    // ---- grid events (MainFormGrid.cpp) ----
    void StringGrid1SetEditText(QObject *Sender, int ACol, int ARow, const QString &Value);
    void StringGrid1Click(QObject *Sender);
    void StringGridEngClick(QObject *Sender);
    void StringGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void StringGrid1MouseDown(QObject *Sender, Qt::MouseButton Button,
                              Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Every action, from one table (MainFormActions.cpp).
    struct ActionSpec;
    void createActions();
    void createMenus();
    // File > Code Page and the PO entries, before Exit.
    void addCodePageAndPoItems(QMenu *menuFile);
    // The edit language's code page at the status bar's end, a button
    // that opens File > Code Page > Edit Language.
    void createCodePageStatus();
    // The code page a load of 'fileName' into grid 'target' reads with.
    const CodePage &loadCodePage(int target, const QString &fileName) const;
    const CodePage *m_loadCodePage = nullptr;
    // Says in the status bar, once per file, that the letters of the file
    // just opened into grid 'target' look like another code page.
    void showCodePageHint(int target, const Workspace::OpenOutcome &outcome);
    void createToolBar();
    void createGrids();
    void connectGridEvents();
    // Moves 'target' to the word of 'source''s current row.
    void synchroniseGrids(StringGrid *source, StringGrid *target);
    // Keeps the current row's Word, Font and Word String for Esc.
    void rememberRowTexts();
    bool loadFile(int target, const QString &fileName);
    // Panel 0 or 1 and grid 'target''s number columns for 'words' words.
    void showWordCount(int target, int words);
    // What the window shows of a language just opened into grid 'target'.
    void showOpened(int target, const Workspace::OpenOutcome &outcome);
    template<typename Operation>
    bool changeRows(Operation operation);
    // Saves the edit language to 'fileName', or to a name asked for when it
    // is empty.
    bool saveEditLanguage(const QString &fileName = QString());
    // After a load or a save of the edit language to 'fileName'.
    void rememberEditFile(const QString &fileName);
    // After a save to 'fileName': the file opens in the code page its
    // letters were written in (MainFormCodePage.cpp).
    void rememberSavedCodePage(const QString &fileName);


    // ---- recent files and settings (MainFormRecent.cpp) ----
    void rebuildRecentMenu();
    void restoreSettings();
    void saveWindowSettings();
    void saveDialogFolders();

    // ---- review marks (MainFormReview.cpp) ----
    void addReviewMenuItems(QMenu *menuEdit, QMenu *popup);
    void createReviewMarks();
    void updateReviewActions();
    void toggleReviewMark(ReviewMarks::Mark mark);
    // What an open made of the side file: a warning, a status message.
    void showReviewOutcome(const Workspace::OpenOutcome &outcome);

    // ---- drops (MainFormDrop.cpp) ----
    // The one file a drop carries, or an empty text after telling the user
    // why the drop is refused.
    QString droppedFile(const QMimeData *data);
    void openDropped(const QString &fileName, bool onDefaultGrid);

    // The upper grid's share of the height.
    double m_splitRatio = 0.5;
    bool m_exitApproved = false;
    bool m_placed = false;
    QString m_savedTo;
    RecentFiles m_recentFiles;

    // ---- states and problems (MainFormProblems.cpp) ----
    void addTranslationMenuItems(QMenu *menuEdit);
    void createTranslationStatus();
    // A dock below the grids, hidden, shown and hidden by the checkable
    // 'toggle', which follows it; shown first at a 'heightShare'th of the
    // window, never less than 'leastHeight'.
    void addPanel(QDockWidget *panel, QAction *toggle, int leastHeight, int heightShare);
    void updateTranslationFigure();
    void moveToFound(bool forward, TranslationStatus::Find what);
    // Makes 'row' of the word whose head row is 'head' current, both in
    // view, and the default grid follow.
    void showEditRow(int head, int row);
    // The keyboard into the edit grid, on its current cell.
    void focusEditGrid();
    // A save refused at 'row': the row is selected and the Problems panel
    // shown behind the message.
    void showRefusedSave(int row);
    // The workspace's word states.
    TranslationStatus *m_translation = nullptr;
    std::unique_ptr<TranslationTint> m_tint;
    ProblemsPanel *m_problemsPanel = nullptr;
    // GetItemRow's answers for the edit grid and the default grid, kept
    // while their numbering stays as it is.
    WordNavigation::ItemRowLookup m_editItemRows;
    WordNavigation::ItemRowLookup m_defaultItemRows;
    ElidingPanel *m_translationPanel = nullptr;

    // ---- the Words panel (MainFormWords.cpp) ----
    void createWordsPanel();
    WordsPanel *m_wordsPanel = nullptr;

    // ---- documents (MainFormHistory.cpp) ----
    void createDocuments();
    // Undo and Redo follow the edit language's history.
    void bindHistoryActions();
    void moveThroughHistory(bool redo);
    void bindEditDocument();
    // "FILE[*] - Lexigrid 0.2" once the edit language has a file; the
    // group boxes name their languages' files.
    void updateTitle();
    // After an undo or a redo: the grid goes to the step's row and the
    // status bar shows the word count again.
    void showUndoneStep();
    LangDocument *documentOf(const StringGrid *grid) const;
    // The two languages and their states; the documents' pointers are the
    // workspace's, kept here for the window's handlers.
    Workspace *m_workspace = nullptr;
    LangDocument *m_editDocument = nullptr;
    LangDocument *m_defaultDocument = nullptr;
};

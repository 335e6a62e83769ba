/*
 * The main window's construction, layout and lifetime. The constructor builds the documents,
 * actions, history binding, menus, toolbar and grids in an order where each step uses what earlier
 * steps made. It then adds the status items and panels, sets the start state through FormCreate
 * and restores the last run's settings. FormResize keeps the splitter at m_splitRatio and is
 * called both from resizeEvent and from the central widget's resize events. Exit and a frame close
 * both pass through SaveEdited; m_exitApproved stops the close that Exit triggers from asking a
 * second time. The destructor detaches the panels, grids and document signals before Qt deletes
 * the children.
 */
#include "MainForm.h"

#include "ButtonFaceBase.h"
#include "Convert.h"
#include "Forms.h"
#include "Help.h"
#include "KeyHintMenu.h"
#include "LangDocument.h"
#include "ProblemsPanel.h"
#include "RaisedError.h"
#include "Search.h"
#include "SetItemsForm.h"
#include "StatusPanels.h"
#include "WindowPlacement.h"
#include "WordsPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Three pairs, each a description and its semicolon-separated patterns, with '|' between all the
// parts.
const QString kLangFilter = QStringLiteral(
    "VEK Lang or Binary File (.vkl,.bin)|*.vkl;*.bin|VEK Language File (.vkl)|*.vkl|Binary File (.bin)|*.bin");

} // namespace

// Open proposes the "bin" extension and Save proposes "vkl"; both use the same filter.
TFormMain::TFormMain(QWidget *parent)
    : QMainWindow(parent)
    , OpenDialog(FileDialog::Kind::Open, QStringLiteral("Open Binary File"), kLangFilter,
                 QStringLiteral("bin"), false)
    , SaveDialog(FileDialog::Kind::Save, QStringLiteral("Save Binary File"), kLangFilter,
                 QStringLiteral("vkl"), true)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Lexigrid 0.2"));
    // The Save dialog offers this name until another one is set.
    SaveDialog.setFileName(QStringLiteral("Mod.vkl"));

    // The documents come first because bindHistoryActions and the grids' bindEditDocument use
    // them. The actions must exist before the menus and the toolbar add them.
    createDocuments();
    createActions();
    bindHistoryActions();
    createMenus();
    createToolBar();
    createGrids();

    StatusBar = new StatusPanels(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // As high as its panels' text needs: a fixed 19 pixels cut the
    // letters of larger fonts.
    setStatusBar(StatusBar);
    // These run after the status bar is set, because they add items to it.
    createTranslationStatus();
    createCodePageStatus();
    createReviewMarks();
    createWordsPanel();
    setAcceptDrops(true);

    // Runs once every grid and action exists: it writes the title row and disables the actions and
    // grids until a language is loaded.
    FormCreate();
    // The window's place, the dialogs' folders and the recent files of the
    // last run.
    restoreSettings();
}

TFormMain::~TFormMain()
{
    // The Problems panel shows the word states, a member that goes before
    // the children do, and its signals reach this window's handlers: it
    // goes first, unheard.
    if (m_problemsPanel) {
        // Disconnecting first means destroying the panel emits nothing into the handlers of a
        // window that is being torn down.
        m_problemsPanel->disconnect(this);
        delete m_problemsPanel;
        m_problemsPanel = nullptr;
    }
    // Deleting a null pointer does nothing, so this is harmless if the panel was never made.
    delete m_wordsPanel;
    m_wordsPanel = nullptr;
    // The grids show the documents' tables and the actions follow their
    // histories; the documents are children created first and so deleted
    // first, which neither may see.
    StringGrid1->setCellWriter(nullptr);
    StringGrid1->setStore(nullptr);
    StringGridEng->setStore(nullptr);
    // Assumes both documents are non-null, as createDocuments() sets them in the constructor.
    // disconnect() with no arguments drops every receiver of the document and of its undo stack.
    for (LangDocument *document : {m_editDocument, m_defaultDocument}) {
        document->undoStack()->disconnect();
        document->disconnect();
    }
}

void TFormMain::createMenus()
{
    // Gives each separator an object name so it can be found by that name.
    auto named = [](QAction *separator, const char *name) {
        separator->setObjectName(QString::fromLatin1(name));
    };

    // File, Edit and the edit grid's popup use KeyHintMenu; Help and the default grid's popup are
    // plain QMenus.
    QMenu *menuFile = new KeyHintMenu(QStringLiteral("&File"), this);
    menuBar()->addMenu(menuFile);
    menuFile->setObjectName(QStringLiteral("MenuFile"));
    menuFile->addAction(ActionOpenDef);
    menuFile->addAction(ActionOpenEdit);
    // Left empty here; its entries come from the recent-files code.
    MenuOpenRecent = menuFile->addMenu(QStringLiteral("Open &Recent"));
    MenuOpenRecent->setObjectName(QStringLiteral("MenuOpenRecent"));
    named(menuFile->addSeparator(), "N2");
    menuFile->addAction(ActionSave);
    menuFile->addAction(ActionSaveEdit);
    // The Code Page and PO items go between Save and the separator before Exit.
    addCodePageAndPoItems(menuFile);
    named(menuFile->addSeparator(), "N1");
    menuFile->addAction(ActionExit);

    QMenu *menuEdit = new KeyHintMenu(QStringLiteral("&Edit"), this);
    menuBar()->addMenu(menuEdit);
    menuEdit->setObjectName(QStringLiteral("MenuEdit"));
    menuEdit->addAction(ActionUndo);
    menuEdit->addAction(ActionRedo);
    named(menuEdit->addSeparator(), "MenuEditHistoryEnd");
    menuEdit->addAction(ActionFind);
    menuEdit->addAction(ActionFindNext);
    menuEdit->addAction(ActionReplace);
    menuEdit->addAction(ActionAddWord);
    menuEdit->addAction(ActionDelWord);
    menuEdit->addAction(ActionAddPart);
    menuEdit->addAction(ActionDelPart);
    named(menuEdit->addSeparator(), "N4");
    menuEdit->addAction(ActionSetCount);
    menuEdit->addAction(ActionSetFont);
    addTranslationMenuItems(menuEdit);

    QMenu *menuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    menuHelp->setObjectName(QStringLiteral("MenuHelp"));
    menuHelp->addAction(ActionHelp);
    named(menuHelp->addSeparator(), "MenuHelpAboutStart");
    menuHelp->addAction(ActionAbout);
    menuHelp->addAction(ActionAboutQt);

    // The popup reuses the same QAction objects as the menus, so enabling or disabling an action
    // changes it everywhere.
    PopupMenu1 = new KeyHintMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActionUndo);
    PopupMenu1->addAction(ActionRedo);
    named(PopupMenu1->addSeparator(), "PopUp1HistoryEnd");
    PopupMenu1->addAction(ActionOpenEdit);
    PopupMenu1->addAction(ActionSaveEdit);
    named(PopupMenu1->addSeparator(), "N3");
    PopupMenu1->addAction(ActionFind);
    PopupMenu1->addAction(ActionAddWord);
    PopupMenu1->addAction(ActionDelWord);
    PopupMenu1->addAction(ActionAddPart);
    PopupMenu1->addAction(ActionDelPart);
    named(PopupMenu1->addSeparator(), "N5");
    PopupMenu1->addAction(ActionSetCount);
    PopupMenu1->addAction(ActionSetFont);

    // The default grid's menu offers only Open Default.
    PopupMenuEng = new QMenu(this);
    PopupMenuEng->setObjectName(QStringLiteral("PopupMenuEng"));
    PopupMenuEng->addAction(ActionOpenDef);

    // Runs last because it adds items to both the Edit menu and the popup, which must be complete
    // first.
    addReviewMenuItems(menuEdit, PopupMenu1);
}

void TFormMain::createToolBar()
{
    ToolBar = addToolBar(QStringLiteral("ToolBar"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    // A 26-pixel bar fits the 16-pixel icons.
    ToolBar->setIconSize(QSize(16, 16));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->setFixedHeight(26);
    // No context menu, so the toolbar cannot be switched off through QMainWindow's toolbar menu.
    ToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Widens the three separators to 8 pixels.
    ToolBar->setStyleSheet(QStringLiteral("QToolBar::separator { width: 8px; }"));

    ToolBar->addAction(ActionOpenDef);
    ToolBar->addAction(ActionOpenEdit);
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton6"));
    ToolBar->addAction(ActionSaveEdit);
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton7"));
    ToolBar->addAction(ActionSetCount);
    ToolBar->addAction(ActionSetFont);
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton8"));
    ToolBar->addAction(ActionFind);
}

void TFormMain::createGrids()
{
    // The two languages one above the other, the line between them movable.
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("ClientArea"));
    Splitter->setChildrenCollapsible(false);
    // As the central widget, the splitter is what eventFilter compares with centralWidget().
    setCentralWidget(Splitter);
    // Lets eventFilter see the splitter's own resizes, which come after the window's resizeEvent.
    Splitter->installEventFilter(this);

    GroupBoxDefault = new QGroupBox(QStringLiteral("Default Language"), Splitter);
    GroupBoxDefault->setObjectName(QStringLiteral("GroupBoxDefault"));
    GroupBoxEdit = new QGroupBox(QStringLiteral("Edit Language"), Splitter);
    GroupBoxEdit->setObjectName(QStringLiteral("GroupBoxEdit"));
    Splitter->addWidget(GroupBoxDefault);
    Splitter->addWidget(GroupBoxEdit);
    // The user's move is kept as a share of the height, which resizing the
    // window then keeps.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] {
        // For example, sizes of 300 and 200 give a ratio of 0.6. With no space the old ratio is
        // kept, which avoids a division by zero.
        const QList<int> sizes = Splitter->sizes();
        const int space = sizes.value(0) + sizes.value(1);
        if (space > 0)
            m_splitRatio = double(sizes.value(0)) / space;
    });

    StringGridEng = new StringGrid(GroupBoxDefault);
    StringGridEng->setObjectName(QStringLiteral("StringGridEng"));
    StringGrid1 = new StringGrid(GroupBoxEdit);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The grids show the documents' tables from the start.
    bindEditDocument();

    // Each group box gets a vertical layout with 2-pixel margins before its grid is added.
    for (QGroupBox *box : {GroupBoxDefault, GroupBoxEdit}) {
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(2, 2, 2, 2);
    }
    GroupBoxDefault->layout()->addWidget(StringGridEng);
    GroupBoxEdit->layout()->addWidget(StringGrid1);

    // Row 0 is the title row that FormCreate writes.
    StringGridEng->setRowCount(11);
    StringGrid1->setRowCount(11);
    // Six columns each; the two grids differ only in the fourth width.
    StringGridEng->setColumnWidths({32, 32, 32, 32, 31, 430});
    StringGrid1->setColumnWidths({32, 32, 32, 33, 31, 430});

    // The default grid is read-only and drawn in the button-face colour.
    StringGridEng->setEditingOption(false);
    ButtonFaceBase::keep(StringGridEng);
    StringGrid1->setEditingOption(true);

    StringGrid1->setPopupMenu(PopupMenu1);
    StringGrid1->setAutoPopup(false);
    StringGridEng->setPopupMenu(PopupMenuEng);
    StringGridEng->setAutoPopup(true);

    connectGridEvents();
}

void TFormMain::connectGridEvents()
{
    // Each grid signal reaches its handler through runGuarded with this window. Handlers for
    // signals that carry no sender get StringGrid1 as their Sender.
    connect(StringGrid1, &StringGrid::cellClick, this, [this](QObject *sender) {
        runGuarded(this, [&] { StringGrid1Click(sender); });
    });
    connect(StringGridEng, &StringGrid::cellClick, this, [this](QObject *sender) {
        runGuarded(this, [&] { StringGridEngClick(sender); });
    });
    connect(StringGrid1, &StringGrid::setEditText, this,
            [this](int column, int row, const QString &value) {
                runGuarded(this, [&] { StringGrid1SetEditText(StringGrid1, column, row, value); });
            });
    connect(StringGrid1, &StringGrid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                runGuarded(this, [&] { StringGrid1KeyDown(StringGrid1, key, modifiers); });
            });
    connect(StringGrid1, &StringGrid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
                runGuarded(this, [&] { StringGrid1MouseDown(StringGrid1, button, modifiers, x, y); });
            });
}

void TFormMain::FormCreate()
{
    // Only the default grid is written cell by cell; the edit grid then copies the whole row, so
    // both carry the same headings.
    for (int column = 0; column < GridColumnCount; ++column)
        StringGridEng->setCells(column, 0, QString::fromLatin1(GridColumnTitles[column]));
    StringGrid1->store().setRow(0, StringGridEng->store().row(0));

    // Nothing is loaded yet, so there is no unsaved work.
    Edited = false;

    // The same eleven actions that enableEditing turns back on.
    for (QAction *action : {ActionSetCount, ActionSetFont, ActionFind, ActionSaveEdit,
                            ActionAddWord, ActionDelWord, ActionSave, ActionFindNext, ActionAddPart,
                            ActionDelPart, ActionReplace})
        action->setEnabled(false);

    StringGridEng->setEnabled(false);
    StringGrid1->setEnabled(false);
}

void TFormMain::FormResize()
{
    // Halves, rounded toward zero with the extra pixel below, until the
    // user moves the line between them; then the share they chose.
    const int space = Splitter->height() - Splitter->handleWidth();
    // For example, a height of 405 with a 5-pixel handle leaves 400: at 0.5 that is 200 and 200; a
    // space of 401 gives 200 above and 201 below; at a ratio of 0.6 and 400 pixels it gives 240
    // and 160.
    const int upper = m_splitRatio == 0.5 ? space / 2 : int(space * m_splitRatio);
    // setSizes is skipped when the sizes already match, and when there is no room.
    if (space > 0 && Splitter->sizes() != QList<int>{upper, space - upper})
        Splitter->setSizes({upper, space - upper});
    // Status panel 0 takes half the bar's width on every resize.
    StatusBar->setPanelWidth(0, StatusBar->width() / 2);
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first so the new geometry is in place before FormResize reads it.
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // The client area is laid out by the main window's layout after the
    // window itself was resized; the group boxes follow it.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        FormResize();
    // Every event still goes on to the base filter; this one only watches.
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::enableEditing()
{
    for (QAction *action : {ActionSetCount, ActionSetFont, ActionSaveEdit, ActionAddWord,
                            ActionDelWord, ActionFind, ActionSave, ActionFindNext, ActionAddPart,
                            ActionDelPart, ActionReplace})
        action->setEnabled(true);
    StringGridEng->setEnabled(true);
    StringGrid1->setEnabled(true);
}

void TFormMain::ActionExitExecute(QObject *)
{
    // A cancelled question or a failed save leaves the window open.
    if (!SaveEdited())
        return;
    // Tells closeEvent that the question has already been asked.
    m_exitApproved = true;
    close();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // Closing through the frame asks about unsaved work just as Exit does.
    if (!m_exitApproved && !SaveEdited()) {
        event->ignore();
        return;
    }
    // Reset so that any later close asks again.
    m_exitApproved = false;
    // Settings are saved only for a close that goes through.
    saveWindowSettings();
    event->accept();
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once shown the window has its frame, which must fit on the screen too.
    if (!m_placed) {
        // Set before placing, so a window that is hidden and shown again keeps its place.
        m_placed = true;
        WindowPlacement::place(this, geometry());
    }
}

void TFormMain::ActionSetCountExecute(QObject *)
{
    FormSetItems->exec();
    // Shows the edit grid's word count again after the dialog closes.
    showWordCount(1, WordCount);
}

void TFormMain::ActionSetFontExecute(QObject *)
{
    FormChange->exec();
}

void TFormMain::ActionHelpExecute(QObject *)
{
    FormHelp->exec();
}

void TFormMain::ActionFindExecute(QObject *)
{
    // Search is modeless: showing, raising and activating it brings a window that is already open
    // to the front.
    FormSearch->show();
    FormSearch->raise();
    FormSearch->activateWindow();
}

void TFormMain::ActionFindNextExecute(QObject *Sender)
{
    // With search text present, searches on directly, as the Search window's button does.
    if (FormSearch->EditFind->text().isEmpty())
        ActionFindExecute(Sender);
    else
        FormSearch->ButtonFindClick(Sender);
}

#include "MainForm.h"

#include "CodePage.h"
#include "EditorSettings.h"
#include "LangDocument.h"
#include "StatusPanels.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace {

// Long enough to read and follow; meanwhile it covers the word counts.
constexpr int kHintTime = 15000;

QString hintStart(const QString &fileName)
{
    return QStringLiteral("The letters of ") + QFileInfo(fileName).fileName() + QStringLiteral(" look like ");
}

void rememberCodePage(const QString &fileName, const CodePage &codePage)
{
    if (!fileName.isEmpty())
        EditorSettings().setCodePageName(fileName, codePage.name());
}

} // namespace

const CodePage *TFormMain::rememberedCodePage(const QString &fileName)
{
    if (fileName.isEmpty())
        return nullptr;
    return CodePage::byName(EditorSettings().codePageName(fileName));
}

void TFormMain::useCodePage(const CodePage *codePage, const QString &editFile)
{
    if (!codePage)
        return;
    m_editDocument->setCodePage(*codePage);
    rememberCodePage(editFile, *codePage);
}

void TFormMain::rememberSavedCodePage(const QString &fileName)
{
    // A new name has nothing remembered yet; the edit language's code page
    // is the one its letters are now in.
    rememberCodePage(fileName, m_editDocument->codePage());
}

const CodePage &TFormMain::loadCodePage(int target, const QString &fileName) const
{
    // The file's own code page if it was given one, else the one chosen
    // for the grid.
    if (const CodePage *remembered = rememberedCodePage(fileName))
        return *remembered;
    return (target == 1 ? m_editDocument : m_defaultDocument)->codePage();
}

bool TFormMain::setCodePage(int target, const CodePage &codePage)
{
    LangDocument *document = target == 1 ? m_editDocument : m_defaultDocument;
    StringGrid *grid = target == 1 ? StringGrid1 : StringGridEng;
    if (&document->codePage() == &codePage)
        return true;
    const QString fileName = document->fileName();
    if (!holdsLanguage(grid) || fileName.isEmpty()) {
        document->setCodePage(codePage);
        return true;
    }
    // The texts are read again from the file's bytes: changes not saved
    // would be lost, so they are offered for saving first.
    if (target == 1 && !SaveEdited())
        return false;
    const QString reread = document->fileName();
    const CodePage *before = rememberedCodePage(reread);
    rememberCodePage(reread, codePage);
    // The same language read again: Save still writes where it wrote.
    const QString savedTo = m_savedTo;
    if (!loadFile(target, reread)) {
        if (before)
            rememberCodePage(reread, *before);
        return false;
    }
    // A code page chosen for the file answers the hint about it.
    if (StatusBar->currentMessage().startsWith(hintStart(reread)))
        StatusBar->clearMessage();
    if (target == 1) {
        m_savedTo = savedTo;
        // The row may have been current already: what Esc puts back is
        // its texts as they read now, not as they read in the other code
        // page.
        rememberRowTexts();
    }
    return true;
}

void TFormMain::showCodePageHint(int target, const Workspace::OpenOutcome &outcome)
{
    if (!outcome.lettersLookLike)
        return;
    const QString fileName = (target == 1 ? m_editDocument : m_defaultDocument)->fileName();
    // Said once: the reader may know better, and a file kept in the code
    // page it opens in is no mistake to point out at every open.
    EditorSettings settings;
    if (settings.codePageHintShown(fileName))
        return;
    settings.setCodePageHintShown(fileName);
    StatusBar->showMessage(hintStart(fileName) + outcome.lettersLookLike->name()
                                   + QStringLiteral(": File > Code Page."),
                           kHintTime);
}

void TFormMain::addCodePageAndPoItems(QMenu *menuFile)
{
    menuFile->addSeparator()->setObjectName(QStringLiteral("MenuFileCodePageStart"));
    MenuCodePage = menuFile->addMenu(QStringLiteral("&Code Page"));
    MenuCodePage->setObjectName(QStringLiteral("MenuCodePage"));
    const struct
    {
        int target;
        const char *caption;
        const char *name;
    } languages[] = {
        { 1, "&Edit Language", "MenuCodePageEdit" },
        { 0, "&Default Language", "MenuCodePageDefault" },
    };
    for (const auto &language : languages) {
        QMenu *menu = MenuCodePage->addMenu(QString::fromLatin1(language.caption));
        menu->setObjectName(QString::fromLatin1(language.name));
        auto *group = new QActionGroup(menu);
        group->setExclusive(true);
        const int target = language.target;
        for (const CodePage *codePage : CodePage::offered()) {
            QAction *action = menu->addAction(codePage->name());
            action->setCheckable(true);
            action->setActionGroup(group);
            connect(action, &QAction::triggered, this, [this, target, codePage] {
                setCodePage(target, *codePage);
            });
        }
        // The check follows the language's code page whenever the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, target] {
            const QString current = (target == 1 ? m_editDocument : m_defaultDocument)->codePage().name();
            for (QAction *action : menu->actions())
                action->setChecked(action->text() == current);
        });
    }
    menuFile->addAction(ActionExportPo);
    menuFile->addAction(ActionImportPo);
}

void TFormMain::createCodePageStatus()
{
    QMenu *menu = MenuCodePage->findChild<QMenu *>(QStringLiteral("MenuCodePageEdit"));
    auto *button = new QToolButton(StatusBar);
    button->setObjectName(QStringLiteral("StatusCodePage"));
    button->setAutoRaise(true);
    // File > Code Page is the keyboard's way; a click must not take the
    // focus from the grid.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QStringLiteral("Code page of the edit language"));
    button->setText(m_editDocument->codePage().name());
    StatusBar->addPermanentWidget(button);
    connect(m_editDocument, &LangDocument::codePageChanged, button,
            [button](const CodePage &codePage) { button->setText(codePage.name()); });
    connect(button, &QToolButton::clicked, this, [button, menu] {
        // Above the button, which sits on the window's lower edge.
        menu->popup(button->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
    });
}

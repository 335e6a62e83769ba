/*
 * Builds the main window's Words panel and links it to the rest of the window: while the panel is
 * shown, shownWords hands its listed words to the Replace dialog, and activating a listed word
 * goes to it. findAllWords fills the panel from a text and brings it forward.
 */
#include "MainForm.h"

#include "Forms.h"
#include "RaisedError.h"
#include "ReplaceForm.h"
#include "WordsPanel.h"

#include <QAction>

void TFormMain::createWordsPanel()
{
    m_wordsPanel = new WordsPanel(m_translation, this);
    addPanel(m_wordsPanel, ActionShowWords, 120, 4);
    connect(m_wordsPanel, &QDockWidget::visibilityChanged, this, [this] {
        const bool shown = !m_wordsPanel->isHidden();
        // While the panel is shown, Replace can work on the words it lists.
        if (shown)
            shownWords = [this] { return m_wordsPanel->shownWords(); };
        else
            shownWords = nullptr;
        // The Replace dialog's scope choice is refreshed at once, so its Words-panel radio button
        // follows the panel's visibility.
        if (FormReplace)
            FormReplace->updateScope();
    });
    connect(m_wordsPanel, &WordsPanel::wordActivated, this, [this](int number) {
        runGuarded(this, [&] { goToWord(number); });
    });
}

void TFormMain::findAllWords(const QString &text)
{
    m_wordsPanel->findAll(text);
    ActionShowWords->setChecked(true);
    m_wordsPanel->raise();
}

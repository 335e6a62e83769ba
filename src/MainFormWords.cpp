#include "MainForm.h"

#include "Forms.h"
#include "RaisedError.h"
#include "ReplaceForm.h"
#include "WordsPanel.h"

#include <QAction>

void TFormMain::createWordsPanel()
{
    m_wordsPanel = new WordsPanel(m_translation, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_wordsPanel);
    m_wordsPanel->hide();
    connect(ActionShowWords, &QAction::toggled, this, [this](bool on) {
        // The grids keep most of the window.
        if (on && m_wordsPanel->isHidden())
            resizeDocks({m_wordsPanel}, {qMax(120, height() / 4)}, Qt::Vertical);
        m_wordsPanel->setVisible(on);
    });
    connect(m_wordsPanel, &QDockWidget::visibilityChanged, this, [this] {
        const bool shown = !m_wordsPanel->isHidden();
        ActionShowWords->setChecked(shown);
        // While the panel is shown, Replace can work on the words it lists.
        if (shown)
            shownWords = [this] { return m_wordsPanel->shownWords(); };
        else
            shownWords = nullptr;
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

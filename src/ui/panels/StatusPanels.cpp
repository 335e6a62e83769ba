/*
 * Builds a status bar of two ElidingPanel labels. Panel 0 has a fixed width the caller may set,
 * and panel 1 stretches over the rest of the bar. Every accessor takes an index and returns null,
 * an empty string or zero outside 0..PanelCount-1. m_wantedWidth keeps the width asked for panel 0
 * apart from the width applied. The applied width is raised to the panel's minimum size hint
 * whenever its forms or the asked width change.
 */
#include "StatusPanels.h"

#include "ElidingPanel.h"

#include <algorithm>

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    // Panels are named StatusPanel0 and StatusPanel1, so they can be found by object name.
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new ElidingPanel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[size_t(i)] = label;
    }
    // This first width comes from m_wantedWidth's default before any text is set.
    m_panels[0]->setFixedWidth(m_wantedWidth);
    // A long text must not widen the bar; panel 1 takes what is left, never
    // less than its shortest form.
    m_panels[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 0 against 1 gives panel 1 all the space left over.
    addWidget(m_panels[0], 0);
    addWidget(m_panels[1], 1);
}

ElidingPanel *StatusPanels::elidingPanel(int index) const
{
    // Each public accessor goes through this bounds check.
    if (index < 0 || index >= PanelCount)
        return nullptr;
    return m_panels[size_t(index)];
}

QLabel *StatusPanels::panel(int index) const
{
    return elidingPanel(index);
}

QString StatusPanels::panelText(int index) const
{
    const ElidingPanel *label = elidingPanel(index);
    // This is the first form given to the panel, whatever form it shows now.
    return label ? label->fullText() : QString();
}

QString StatusPanels::shownText(int index) const
{
    const ElidingPanel *label = elidingPanel(index);
    return label ? label->text() : QString();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    // A single form means the panel can never shorten its text.
    setPanelForms(index, {text});
}

void StatusPanels::setPanelForms(int index, const QStringList &forms)
{
    ElidingPanel *label = elidingPanel(index);
    if (!label)
        return;
    label->setForms(forms);
    // Panel 0's shortest form may need more than the width it was given.
    if (index == 0)
        setPanelWidth(0, m_wantedWidth);
}

int StatusPanels::panelWidth(int index) const
{
    const QLabel *label = panel(index);
    if (!label)
        return 0;
    // Equal minimum and maximum widths mean panel 0 is fixed, so that width is returned even
    // before the bar has been laid out.
    if (index == 0 && label->minimumWidth() == label->maximumWidth())
        return label->minimumWidth();
    return label->width();
}

void StatusPanels::setPanelWidth(int index, int width)
{
    if (index != 0)
        return;
    // A negative width is stored as 0.
    m_wantedWidth = std::max(0, width);
    ElidingPanel *label = m_panels[0];
    // Asked for 60 while the shortest form needs 80, the panel gets 80. If the forms later shorten
    // to need 40, setPanelForms applies 60 again, because m_wantedWidth still holds it.
    label->setFixedWidth(std::max(m_wantedWidth, label->minimumSizeHint().width()));
}

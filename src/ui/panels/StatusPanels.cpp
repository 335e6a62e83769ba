#include "StatusPanels.h"

#include <QLabel>

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[size_t(i)] = label;
    }
    m_panels[0]->setFixedWidth(100);
    // A long text must not widen the bar; panel 1 takes what is left.
    m_panels[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(m_panels[0], 0);
    addWidget(m_panels[1], 1);
}

QLabel *StatusPanels::panel(int index) const
{
    if (index < 0 || index >= PanelCount)
        return nullptr;
    return m_panels[size_t(index)];
}

QString StatusPanels::panelText(int index) const
{
    const QLabel *label = panel(index);
    return label ? label->text() : QString();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    if (QLabel *label = panel(index))
        label->setText(text);
}

int StatusPanels::panelWidth(int index) const
{
    const QLabel *label = panel(index);
    if (!label)
        return 0;
    if (index == 0 && label->minimumWidth() == label->maximumWidth())
        return label->minimumWidth();
    return label->width();
}

void StatusPanels::setPanelWidth(int index, int width)
{
    if (index != 0)
        return;
    m_panels[0]->setFixedWidth(qMax(0, width));
}

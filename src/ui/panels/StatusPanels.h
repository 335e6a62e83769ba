#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

// A status bar of two text panels: panel 0 has a set width, panel 1 takes
// the rest of the bar.
class StatusPanels : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int PanelCount = 2;

    explicit StatusPanels(QWidget *parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

    int panelWidth(int index) const;
    // Only panel 0 can be given a width.
    void setPanelWidth(int index, int width);

    QLabel *panel(int index) const;

private:
    std::array<QLabel *, PanelCount> m_panels{};
};

#pragma once

#include <QStatusBar>
#include <QStringList>
#include <array>

class ElidingPanel;
class QLabel;

// A status bar of two text panels: panel 0 has a set width, panel 1 takes
// the rest of the bar. A panel given shorter forms of its text shows the
// longest that fits, and neither is ever narrower than its shortest form.
class StatusPanels : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int PanelCount = 2;

    explicit StatusPanels(QWidget *parent = nullptr);

    // The panel's whole text, whatever form it shows.
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    void setPanelForms(int index, const QStringList &forms);
    // The form shown.
    QString shownText(int index) const;

    int panelWidth(int index) const;
    // Only panel 0 can be given a width; it never goes below its shortest
    // form.
    void setPanelWidth(int index, int width);

    QLabel *panel(int index) const;

private:
    ElidingPanel *elidingPanel(int index) const;

    std::array<ElidingPanel *, PanelCount> m_panels{};
    int m_wantedWidth = 100;
};

#pragma once

#include <QLabel>
#include <QStringList>

// A status bar panel that never cuts a figure: it is given its text and
// shorter forms of it, longest first, and shows the longest that fits. It
// is never narrower than its shortest form.
class ElidingPanel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidingPanel(QWidget *parent = nullptr);

    // The text with no shorter form.
    void setFullText(const QString &text) { setForms({text}); }
    void setForms(const QStringList &forms);
    // The longest form, whatever is shown.
    QString fullText() const { return m_forms.value(0); }
    // Asks for no more room than its shortest form, as while the status
    // bar shows a message that needs the room.
    void setCompact(bool compact);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int formWidth(const QString &form) const;
    void showFittingForm();
    void updateMinimum();

    QStringList m_forms;
    bool m_compact = false;
};

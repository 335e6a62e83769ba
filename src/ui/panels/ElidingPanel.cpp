/*
 * A QLabel that holds several forms of one text, longest first, and shows the first form whose
 * measured width fits its current width, or the last form if none fits. setForms, a resize and a
 * font or style change each pick the form again. Font and style changes also reset the minimum
 * width and the geometry hint, because every measured width changes with them. The size hint asks
 * for the first form, or the last one in compact mode; the minimum is always the last.
 */
#include "ElidingPanel.h"

#include <QEvent>

ElidingPanel::ElidingPanel(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
}

void ElidingPanel::setForms(const QStringList &forms)
{
    // An equal list returns early, so repeated status updates with the same text cost no measuring
    // or relayout.
    if (forms == m_forms)
        return;
    m_forms = forms;
    // The minimum is set first, the form is picked against the current width, and then the layout
    // is asked to read the new hints.
    updateMinimum();
    showFittingForm();
    updateGeometry();
}

int ElidingPanel::formWidth(const QString &form) const
{
    // The frame, the label's margins and indent around the text.
    const int around = width() - contentsRect().width() + 2 * std::max(margin(), 0) + 4;
    // As a worked case, with a one-pixel frame and a margin of 0, around comes to 2 + 0 + 4 = 6,
    // so a form 50 pixels wide needs 56.
    return fontMetrics().horizontalAdvance(form) + around;
}

void ElidingPanel::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    updateGeometry();
}

QSize ElidingPanel::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    if (!m_forms.isEmpty())
        size.setWidth(formWidth(m_compact ? m_forms.last() : m_forms.first()));
    return size;
}

QSize ElidingPanel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    // An empty list gives 1, not 0, so the panel keeps some width in the layout.
    size.setWidth(m_forms.isEmpty() ? 1 : formWidth(m_forms.last()));
    return size;
}

void ElidingPanel::updateMinimum()
{
    // A layout that ignores the size hints still keeps a minimum width.
    setMinimumWidth(m_forms.isEmpty() ? 1 : formWidth(m_forms.last()));
}

void ElidingPanel::showFittingForm()
{
    QString shown = m_forms.isEmpty() ? QString() : m_forms.last();
    // For forms measuring 120, 80 and 40 in a label 90 wide, the second form is shown. In a label
    // 30 wide none fits, and the last form stays.
    for (const QString &form : m_forms) {
        if (formWidth(form) <= width()) {
            shown = form;
            break;
        }
    }
    // An unchanged text is not set again, so a resize that keeps the same form causes no relabel.
    if (text() != shown)
        setText(shown);
}

void ElidingPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFittingForm();
}

void ElidingPanel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateMinimum();
        showFittingForm();
        updateGeometry();
    }
}

/*
 * Builds the Words dock: a WordsModel reads the words from the status, a WordsFilterModel narrows
 * them through the panel's own WordFilter, and a QTableView shows the result under a row of filter
 * controls. Each control writes its choice into m_filter and then asks the proxy to refilter; the
 * proxy's row and layout signals keep the title's counts current. Visibility switches the model's
 * following, so a hidden panel takes in no changes, and shownWords then asks the filter directly
 * instead of the proxy.
 */
#include "WordsPanel.h"

#include "Figures.h"
#include "WordsFilterModel.h"
#include "WordsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <numeric>

namespace {

// The red of an expression that does not compile.
const QString kInvalidStyle = QStringLiteral("QLineEdit { border: 2px solid #d03030; border-radius: 2px; }");

} // namespace

WordsPanel::WordsPanel(const TranslationStatus *status, QWidget *parent)
    : QDockWidget(QStringLiteral("Words"), parent), m_status(status), m_filter(status),
      m_model(new WordsModel(status, this)), m_proxy(new WordsFilterModel(&m_filter, this)),
      m_kind(new QComboBox), m_text(new QLineEdit), m_regular(new QCheckBox(QStringLiteral("Regular expression"))),
      m_view(new QTableView)
{
    setObjectName(QStringLiteral("WordsPanel"));
    // DockWidgetFloatable is left out, so the dock can be closed and moved but not floated.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);

    m_kind->setObjectName(QStringLiteral("WordsKind"));
    // Each item carries its Kind as an int in its data; kindChosen reads it back from there, not
    // from the item's position.
    m_kind->addItem(QStringLiteral("All words"), int(WordFilter::Kind::All));
    m_kind->addItem(QStringLiteral("Untranslated"), int(WordFilter::Kind::Untranslated));
    m_kind->addItem(QStringLiteral("Needs review"), int(WordFilter::Kind::NeedsReview));
    m_kind->addItem(QStringLiteral("With problems"), int(WordFilter::Kind::Problems));
    m_text->setObjectName(QStringLiteral("WordsText"));
    m_text->setPlaceholderText(QStringLiteral("Filter by text"));
    m_text->setClearButtonEnabled(true);
    m_regular->setObjectName(QStringLiteral("WordsRegularExpression"));

    // The proxy gets its source before the view gets the proxy, so the view's first look already
    // sees the words.
    m_proxy->setSourceModel(m_model);
    m_view->setObjectName(QStringLiteral("WordsView"));
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setAlternatingRowColors(true);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    // Rows of one height: nothing is asked of a million rows to lay them out.
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionResizeMode(WordsModel::ReferenceColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(WordsModel::TranslationColumn, QHeaderView::Stretch);
    // Called again on every font change, since row height and column widths come from the font.
    fitRows();

    auto *filters = new QHBoxLayout;
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addWidget(m_kind);
    filters->addWidget(m_text, 1);
    filters->addWidget(m_regular);
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(filters);
    layout->addWidget(m_view);
    setWidget(content);

    // currentIndexChanged also fires for setCurrentIndex from code; findAll blocks it for that
    // reason.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &WordsPanel::kindChosen);
    connect(m_text, &QLineEdit::textChanged, this, &WordsPanel::textEdited);
    // The checkbox changes how the same text is read, so it goes through the same slot as the
    // text.
    connect(m_regular, &QCheckBox::toggled, this, &WordsPanel::textEdited);
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        // The view's row is mapped to a word index; the signal carries the word's 1-based number.
        const int word = m_proxy->wordAt(index.row());
        if (word >= 0)
            emit wordActivated(word + 1);
    });
    // The title follows every change of the proxy's row count: rows inserted or removed, a change
    // of layout and a reset. Until the first of these the title stays the plain one given to the
    // dock.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_proxy, signal, this, &WordsPanel::updateTitle);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &WordsPanel::updateTitle);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &WordsPanel::updateTitle);
}

WordsPanel::~WordsPanel()
{
    // The models are older children, deleted before the view.
    m_view->setModel(nullptr);
}

void WordsPanel::setVisible(bool visible)
{
    QDockWidget::setVisible(visible);
    // Asked for, the list follows the words, shown or not yet.
    m_model->setFollowing(!isHidden());
}

std::vector<int> WordsPanel::shownWords() const
{
    // While following, the proxy already holds the list.
    if (m_model->isFollowing())
        return m_proxy->shownWords();
    // The lesser of both counts, as in the model's holds(), so no index passes the end of either
    // table.
    const int words = std::min(m_status->wordCount(), m_status->edit().wordCount());
    if (!m_filter.passesAll())
        return m_filter.passing(0, words);
    // max guards a negative count; three words give 0, 1, 2.
    std::vector<int> all(size_t(std::max(0, words)));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

void WordsPanel::findAll(const QString &text)
{
    // The blockers keep each control's signal from refiltering during the setup below, so the
    // proxy refilters once, in the explicit textEdited at the end.
    const QSignalBlocker kind(m_kind);
    const QSignalBlocker box(m_text);
    const QSignalBlocker regular(m_regular);
    m_kind->setCurrentIndex(m_kind->findData(int(WordFilter::Kind::All)));
    // Set on the filter directly, since the blocked combo box does not call kindChosen.
    m_filter.setKind(WordFilter::Kind::All);
    m_regular->setChecked(false);
    m_text->setText(text);
    // textEdited reads both the text and the checkbox, and its refilter applies the kind set above
    // as well.
    textEdited();
}

void WordsPanel::kindChosen()
{
    m_filter.setKind(WordFilter::Kind(m_kind->currentData().toInt()));
    m_proxy->refilter();
}

void WordsPanel::textEdited()
{
    m_filter.setText(m_text->text(), m_regular->isChecked());
    const bool valid = m_filter.textValid();
    // An expression that does not compile gets the red border and its error as tooltip; the
    // refilter below still runs.
    m_text->setStyleSheet(valid ? QString() : kInvalidStyle);
    m_text->setToolTip(valid ? QString() : QStringLiteral("Invalid regular expression: ") + m_filter.textError());
    m_proxy->refilter();
}

void WordsPanel::fitRows()
{
    const QFontMetrics metrics(m_view->font());
    // Every row gets the font's height plus 6 pixels; with the fixed resize mode the view needs no
    // other sizes.
    m_view->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // The number column holds seven digits and the mark; the state column
    // its longest name.
    const int icon = m_view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_view);
    QHeaderView *header = m_view->horizontalHeader();
    // Seven digits hold numbers up to 9999999; the small icon size and 16 pixels of margin make
    // room for the mark. The header's own hint is kept when it is wider.
    header->resizeSection(WordsModel::NumberColumn,
                          std::max(metrics.horizontalAdvance(QStringLiteral("0000000")) + icon + 16,
                                   header->sectionSizeHint(WordsModel::NumberColumn)));
    header->resizeSection(WordsModel::StateColumn,
                          std::max(metrics.horizontalAdvance(QStringLiteral("untranslated")) + 16,
                                   header->sectionSizeHint(WordsModel::StateColumn)));
}

void WordsPanel::changeEvent(QEvent *event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRows();
}

void WordsPanel::updateTitle()
{
    const int shown = m_proxy->rowCount();
    const int words = m_model->rowCount();
    // With equal counts only the total is shown; otherwise the shown rows "of" the total, as
    // "Words - 12 of 40".
    const QString title = shown == words
            ? QStringLiteral("Words - %1").arg(groupedFigure(words))
            : QStringLiteral("Words - %1 of %2").arg(groupedFigure(shown), groupedFigure(words));
    // Compared first so an unchanged title is not set again on each refilter.
    if (windowTitle() != title)
        setWindowTitle(title);
}

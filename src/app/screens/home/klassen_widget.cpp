#include "screens/home/klassen_widget.h"

#include "models/box_keys.h"
#include "models/folders/change_to_class.h"
#include "models/records/stundenplan_data.h"
#include "models/timetable/get_akt_class.h"
#include "screens/home/klassen_kachel.h"
#include "screens/home/klassen_screen_model.h"
#include "ui/paged_view.h"
#include "ui/reorderable_wrap.h"
#include "ui/shell/wisp_listener.h"
#include "ui/wrap_layout.h"
#include "wisp/util/wisp_error.h"

#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

namespace kobrix {

namespace {

constexpr int kSpacing = 7;

// The timetable key of the lesson running now; one that holds no slot while
// the bell schedule cannot be read.
int runningSlot()
{
    try {
        return actualClass();
    } catch (const wisp::WispError&) {
        return -1;
    }
}

} // namespace

KlassenWidget::KlassenWidget(RestartableTimer& timer, QWidget* parent)
    : QWidget(parent), m_timer(timer), m_klassen(wisp::Wisp().box<KlasseData>(boxnames::kKlassenbox))
{
    setObjectName(QStringLiteral("KlassenWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_listener = new WispListener<KlasseData>(
        m_klassen, [this](const wisp::Box<KlasseData>& box, QWidget* current) { return build(box, current); }, this);
    layout->addWidget(m_listener);
}

ReorderableWrap* KlassenWidget::wrap() const
{
    return m_wrap;
}

void KlassenWidget::setWindowSize(const QSize& window)
{
    m_window = window;
}

void KlassenWidget::rebuild()
{
    if (m_wrap && m_klassen.isOpen())
        build(m_klassen, m_wrap);
}

QWidget* KlassenWidget::build(const wisp::Box<KlasseData>& box, QWidget* current)
{
    auto* wrap = qobject_cast<ReorderableWrap*>(current);
    if (!wrap) {
        wrap = new ReorderableWrap(kSpacing, 6);
        wrap->setObjectName(QStringLiteral("klassenWrap"));
        wrap->setContentsMargins(7, 1, 2, 1);
        // A tile is dragged to its new place; the pages beneath stay.
        wrap->setProperty(PagedView::kOwnDragsProperty, true);
        connect(wrap, &ReorderableWrap::tileTapped, this, [this](int index) {
            if (Klassenkachel* tile = tileAt(index))
                tile->tap();
        });
        // While the tap waits to tell itself from a double tap, the class is
        // made ready without writing anything; a double tap drops it.
        connect(wrap, &ReorderableWrap::tileTapWaiting, this, [this](int index) {
            if (Klassenkachel* tile = tileAt(index))
                prepareClass(tile->klasse(), m_timer);
        });
        connect(wrap, &ReorderableWrap::tileTapDropped, this, [] { dropPreparedClass(); });
        connect(wrap, &ReorderableWrap::tileDoubleTapped, this, [this](int index) { openForm(index); });
        connect(wrap, &ReorderableWrap::releasedInPlace, this, [this](int index) { openForm(index); });
        connect(wrap, &ReorderableWrap::reordered, this, &KlassenWidget::onReorder);
        m_wrap = wrap;
    }
    wrap->wrapLayout()->setMaxItemsPerRun(tilesPerRow(m_window));

    // Tiles are kept by class id, so a running tile's lift can animate and
    // a reorder moves the tiles instead of making new ones.
    std::map<QString, Klassenkachel*> old;
    for (Klassenkachel* tile : m_tiles)
        old.emplace(tile->klasse()->klassenID.value_or(QString()), tile);
    const auto stundenplan = wisp::Wisp().box<StundenplanData>(boxnames::kStundenplanbox);
    const int slot = runningSlot();
    const auto klassen = box.values().toList();
    const int n = int(klassen.size());
    std::vector<Klassenkachel*> tiles;
    std::vector<QWidget*> widgets;
    for (const auto& klasse : klassen) {
        if (!klasse)
            continue;
        const QString id = klasse->klassenID.value_or(QString());
        Klassenkachel* tile = nullptr;
        if (auto it = old.find(id); it != old.end()) {
            tile = it->second;
            old.erase(it);
        } else {
            tile = new Klassenkachel(klasse, this, m_timer);
        }
        tile->setState(klasse, isaktClass(stundenplan, id, slot), n, m_window);
        tiles.push_back(tile);
        widgets.push_back(tile);
    }
    m_tiles = tiles;
    // The wrap deletes the tiles it is no longer given.
    wrap->setTiles(widgets);
    // The wrap centres its rows; as wide as its widest row it starts at the
    // left edge of the band. Rows end at k tiles or at the band's width.
    const QMargins margins = wrap->contentsMargins();
    const int available = std::max(1, width() - margins.left() - margins.right());
    const int perRow = tilesPerRow(m_window);
    int widest = 0;
    int row = 0;
    int inRow = 0;
    for (const Klassenkachel* tile : tiles) {
        const int step = tile->width() + (inRow > 0 ? kSpacing : 0);
        if (inRow > 0 && ((perRow > 0 && inRow >= perRow) || row + step > available)) {
            row = 0;
            inRow = 0;
        }
        row += tile->width() + (inRow > 0 ? kSpacing : 0);
        ++inRow;
        widest = std::max(widest, row);
    }
    wrap->setMaximumWidth(widest + margins.left() + margins.right());
    return wrap;
}

void KlassenWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rows depend on the width the band gives.
    if (event->oldSize().width() != event->size().width())
        rebuild();
}

Klassenkachel* KlassenWidget::tileAt(int index) const
{
    return index >= 0 && index < int(m_tiles.size()) ? m_tiles[std::size_t(index)] : nullptr;
}

void KlassenWidget::openForm(int index)
{
    if (!tileAt(index))
        return;
    // After the press has been handled: the form runs its own event loop.
    QTimer::singleShot(0, this, [this, index] {
        if (Klassenkachel* tile = tileAt(index))
            tile->openForm();
        rebuild();
    });
}

void KlassenWidget::onReorder(int from, int to)
{
    reorderKlassen(m_klassen, from, to);
    rebuild();
}

} // namespace kobrix

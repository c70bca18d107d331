#pragma once

#include "models/records/klasse_data.h"
#include "wisp/box/box.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <vector>

namespace kobrix {

class Klassenkachel;
class ReorderableWrap;
class RestartableTimer;
template <class T> class WispListener;

// The class tiles of the school year in the order of klassenbox, at most k a
// row (tilesPerRow), following the box. A tap opens the class, a double tap
// or a long press released in place opens the class form, and a tile dropped
// elsewhere stores the new order. The window size decides the tile sizes;
// the owner hands it in.
class KlassenWidget : public QWidget {
    Q_OBJECT
public:
    explicit KlassenWidget(RestartableTimer& timer, QWidget* parent = nullptr);

    // Takes effect at the next rebuild.
    void setWindowSize(const QSize& window);
    // Lays the tiles out anew from the box; the running class and the sizes
    // are taken anew.
    void rebuild();
    const std::vector<Klassenkachel*>& tiles() const { return m_tiles; }
    ReorderableWrap* wrap() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* build(const wisp::Box<KlasseData>& box, QWidget* current);
    void onReorder(int from, int to);
    Klassenkachel* tileAt(int index) const;
    void openForm(int index);

    RestartableTimer& m_timer;
    wisp::Box<KlasseData> m_klassen;
    QSize m_window{1280, 800};
    WispListener<KlasseData>* m_listener = nullptr;
    QPointer<ReorderableWrap> m_wrap;
    std::vector<Klassenkachel*> m_tiles;
};

} // namespace kobrix

#pragma once

// The school years of the start screen as square tiles.

#include "models/records/schuljahr_data.h"
#include "wisp/box/box.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace kobrix {

class RestartableTimer;
class WispListenerBase;

// One tile of the list: a square of `side` with the school year's label in
// its middle; the tile of the school year with the greatest key is
// highlighted. The add tile shows a "+" instead.
class SchuljahrTile : public QWidget {
    Q_OBJECT
public:
    SchuljahrTile(std::shared_ptr<SchuljahrData> schuljahr, bool highlighted, int side, QWidget* parent = nullptr);
    // The add tile.
    explicit SchuljahrTile(int side, QWidget* parent = nullptr);

    const std::shared_ptr<SchuljahrData>& schuljahr() const { return m_schuljahr; }
    bool isHighlighted() const { return m_highlighted; }
    bool isAddTile() const { return m_schuljahr == nullptr; }
    QString label() const;
    // The label as drawn: shrunk to fit (down to 10 px), and at that size
    // elided in the middle when it still does not fit. The whole label is
    // the tooltip.
    QString visibleText() const;
    int side() const { return width(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LabelLayout {
        int pixelSize;
        QString text;
        bool wrap; // whole words over several lines; else one elided line
    };
    LabelLayout labelLayout() const;

    std::shared_ptr<SchuljahrData> m_schuljahr;
    bool m_highlighted = false;
};

// The welcome, a picture and the school years of schuljahrbox in key order
// followed by the add tile. A tap on a school year opens it, a double tap
// opens its form, a tap on the add tile creates a new one. Follows every
// change of schuljahrbox; tiles get smaller from six school years on.
class SchuljahrWidget : public QWidget {
    Q_OBJECT
public:
    explicit SchuljahrWidget(RestartableTimer& timer, QWidget* parent = nullptr);
    ~SchuljahrWidget() override;

    // The side of every tile for a window of that size and that many school years.
    static int tileSizeFor(QSize window, qsizetype schuljahre);
    int tileSize() const { return m_tileSize; }
    // The tiles now shown, the add tile last.
    QList<SchuljahrTile*> tiles() const;
    QString heading() const;
    bool hintVisible() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes fresh handles where the old ones were closed (a deletion closes
    // every box) and follows the fresh schuljahrbox.
    void openBox();
    void bindList();
    QWidget* buildList(QWidget* current);
    void relayoutForWindow();

    RestartableTimer& m_timer;
    wisp::Box<SchuljahrData> m_schuljahrbox;
    wisp::Box<wisp::Value> m_pfadboxStart;
    int m_tileSize = 60;
    QString m_lastKey;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_welcome = nullptr;
    QLabel* m_picture = nullptr;
    QPointer<WispListenerBase> m_list;
    QPointer<QWidget> m_window;
};

} // namespace kobrix

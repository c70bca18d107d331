#pragma once

#include <QLayout>
#include <QList>

namespace kobrix {

// Lays its items out in runs from left to right, starting a new run where
// the next item would pass the right edge. The runs together form a block as
// wide as the widest run, centred in the space given; inside the block each
// run lies at the start, centre or end.
class WrapLayout : public QLayout {
public:
    enum class RunAlignment { Start, Center, End };

    explicit WrapLayout(QWidget* parent = nullptr, int spacing = 0, int runSpacing = 0,
                        RunAlignment alignment = RunAlignment::Start);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // At most this many items in a run (0: only the width limits a run).
    void setMaxItemsPerRun(int count);
    // Moves the item at `from` to position `to` (both of the items' order).
    void moveItem(int from, int to);
    // Where the items would lie in `rect` if they stood in `order` (indexes
    // of the items' order); one rectangle per entry of `order`.
    QList<QRect> geometriesFor(const QRect& rect, const QList<int>& order) const;

private:
    int doLayout(const QRect& rect, bool apply, const QList<QLayoutItem*>& items,
                 QList<QRect>* geometries = nullptr) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
    int m_runSpacing;
    RunAlignment m_alignment;
    int m_maxPerRun = 0;
};

} // namespace kobrix

#pragma once

#include "styles/palette.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <vector>

namespace kobrix {

// A bar of items side by side, each an icon above its label; one item is
// selected and drawn in the selected colour (on its own colour, when it has
// one), the others in the unselected one. A click on an item reports it through tapped; the bar does not change
// its selection by itself.
class BottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QIcon icon;
        QString label;
        // The item's own colour: the ground of its place while it is selected
        // (invalid: the bar's background).
        QColor color = {};
        // The icon's size relative to the bar's icon size.
        double iconScale = 1;
    };
    struct Metrics {
        int height = 56;
        double iconSize = 24;
        double selectedFontSize = 14;
        double unselectedFontSize = 12;
    };

    explicit BottomNavigationBar(std::vector<Item> items, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(m_items.size()); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QString label(int index) const;
    void setLabel(int index, const QString& label);
    void setMetrics(const Metrics& metrics);
    const Metrics& metrics() const { return m_metrics; }
    void setColors(const QColor& background, const QColor& selected, const QColor& unselected);
    QColor itemColor(int index) const { return index == m_current ? m_selected : m_unselected; }
    // Where item `index` lies in the bar.
    QRect itemRect(int index) const;

    QSize sizeHint() const override;

signals:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int itemAt(QPoint pos) const;

    std::vector<Item> m_items;
    int m_current = 0;
    int m_pressed = -1;
    Metrics m_metrics;
    QColor m_background = Qt::white;
    QColor m_selected = Qt::blue;
    QColor m_unselected = palette::black(0x99);
};

} // namespace kobrix

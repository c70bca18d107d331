#pragma once

// A list of cards of one height that always comes to rest with one card at
// its centre: dragging, the mouse wheel or a tap on a card turn it, and
// animateTo turns it to a card. A flat wheel: the cards stand upright.

#include <QScrollArea>
#include <QTimer>

class QPropertyAnimation;
class QVBoxLayout;

namespace kobrix {

class ListWheel : public QScrollArea {
    Q_OBJECT
public:
    explicit ListWheel(int itemHeight, QWidget* parent = nullptr);

    // Appends a card (taken over); it is itemHeight high.
    void addItem(QWidget* item);
    int count() const { return int(m_items.size()); }
    QWidget* item(int index) const;

    // The card at the centre.
    int centre() const { return m_centre; }
    // The card the wheel is turning to, else the centre.
    int target() const;
    // Shows `index` at the centre at once.
    void jumpTo(int index);
    // Turns to `index` in `ms` milliseconds with an ease-in-out curve.
    void animateTo(int index, int ms);

signals:
    // The card at the centre changed (by any means).
    void centreChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int positionOf(int index) const;
    void updateCentre();
    void snap();
    void updatePadding();

    int m_itemHeight;
    QWidget* m_content;
    QVBoxLayout* m_layout;
    std::vector<QWidget*> m_items;
    QPropertyAnimation* m_animation;
    QTimer m_snap;
    int m_centre = 0;
    int m_target = -1;
    int m_pressY = 0;
    int m_pressValue = 0;
    bool m_pressed = false;
    bool m_dragged = false;
    bool m_hold = false;
};

} // namespace kobrix

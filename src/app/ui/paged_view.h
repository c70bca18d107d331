#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace kobrix {

// Pages side by side, one filling the view. jumpToPage shows a page at once;
// a horizontal drag with the mouse (or a finger) moves the pages with it and,
// released far enough (a fifth of the width) or flicked, settles on the
// neighbouring page and reports it through pageSwiped. A press that turns
// into such a drag no longer counts as a click on what lies beneath it.
// Drags that start on text fields, sliders or spin boxes stay theirs, as do
// those on a view whose property kOwnDragsProperty is true, at the press or
// by the time the press would turn into a page drag.
class PagedView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kOwnDragsProperty = "takesOwnDrags";

    explicit PagedView(QWidget* parent = nullptr);
    ~PagedView() override;

    // The view owns the page.
    void addPage(QWidget* page);
    int count() const { return static_cast<int>(m_pages.size()); }
    QWidget* page(int index) const;
    int currentIndex() const { return m_current; }
    bool isDragging() const { return m_dragging; }

    // Shows page `index` without animation (ignored when out of range).
    void jumpToPage(int index);

signals:
    // A drag settled on another page; currentIndex() is `index` already.
    void pageSwiped(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePages();
    bool isInside(QObject* object) const;
    bool takesOwnDrags(QObject* object) const;
    void beginDrag();
    void endDrag(int globalX);

    std::vector<QWidget*> m_pages;
    int m_current = 0;
    int m_offset = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_cancelling = false;
    QPoint m_pressPos;
    qint64 m_lastMoveMs = 0;
    int m_lastX = 0;
    double m_velocity = 0; // pixels per millisecond, last move
    QPointer<QObject> m_pressTarget;
};

} // namespace kobrix

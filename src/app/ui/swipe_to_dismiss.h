#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QVariantAnimation;

namespace kobrix {

class PressGesture;

// A row that the mouse can swipe away sideways, in either direction: the
// content follows the drag over a coloured background with an icon; let go
// past a third of the row's width it slides out and `dismissed` comes,
// otherwise it springs back. A click without a drag is a tap.
class SwipeToDismiss : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 180;

    SwipeToDismiss(QWidget* content, const QColor& background, const QIcon& icon, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // How far the content is moved sideways now.
    int offset() const { return m_offset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped();
    // The row was swiped out; what it shows is for the receiver to remove.
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setOffset(int offset);
    void settle();

    QWidget* m_content;
    QColor m_background;
    QIcon m_icon;
    PressGesture* m_gesture;
    QVariantAnimation* m_slide;
    int m_offset = 0;
    bool m_gone = false;
};

} // namespace kobrix

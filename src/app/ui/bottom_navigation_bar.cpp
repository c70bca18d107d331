/*
 * Shows a row of equally wide items and reports clicks on them. Painting and hit testing both go
 * through itemRect, so a click lands on the item drawn there. A press notes its item and a release
 * over the same one emits tapped; the selection moves only when setCurrentIndex is called.
 */
#include "ui/bottom_navigation_bar.h"

#include "styles/adaptive_sizes.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kobrix {

BottomNavigationBar::BottomNavigationBar(std::vector<Item> items, QWidget* parent)
    : QWidget(parent), m_items(std::move(items))
{
    setObjectName(QStringLiteral("BottomNavigationBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(m_metrics.height);
}

void BottomNavigationBar::setCurrentIndex(int index)
{
    // An index out of range leaves the selection as it is.
    if (index == m_current || index < 0 || index >= count())
        return;
    m_current = index;
    update();
}

QString BottomNavigationBar::label(int index) const
{
    return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)].label : QString();
}

void BottomNavigationBar::setLabel(int index, const QString& label)
{
    if (index < 0 || index >= count() || m_items[static_cast<std::size_t>(index)].label == label)
        return;
    m_items[static_cast<std::size_t>(index)].label = label;
    update();
}

void BottomNavigationBar::setMetrics(const Metrics& metrics)
{
    m_metrics = metrics;
    // Keeps the bar at least one pixel high, while m_metrics holds the height as given.
    setFixedHeight(std::max(1, metrics.height));
    update();
}

void BottomNavigationBar::setColors(const QColor& background, const QColor& selected, const QColor& unselected)
{
    m_background = background;
    m_selected = selected;
    m_unselected = unselected;
    update();
}

QRect BottomNavigationBar::itemRect(int index) const
{
    if (count() == 0)
        return {};
    const double w = double(width()) / count();
    // The edges are rounded, not the width, so neighbours meet without gap or overlap: three items
    // in 100 pixels get edges 0, 33, 67 and 100.
    const int left = int(std::round(index * w));
    const int right = int(std::round((index + 1) * w));
    return QRect(left, 0, right - left, height());
}

QSize BottomNavigationBar::sizeHint() const
{
    return QSize(count() * 120, m_metrics.height);
}

int BottomNavigationBar::itemAt(QPoint pos) const
{
    for (int i = 0; i < count(); ++i)
        if (itemRect(i).contains(pos))
            return i;
    return -1;
}

void BottomNavigationBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_background);
    for (int i = 0; i < count(); ++i) {
        const Item& item = m_items[static_cast<std::size_t>(i)];
        const QRect r = itemRect(i);
        const QColor color = itemColor(i);
        if (i == m_current && item.color.isValid())
            p.fillRect(r, item.color);
        QFont font = this->font();
        font.setPixelSize(toPixels(i == m_current ? m_metrics.selectedFontSize : m_metrics.unselectedFontSize));
        const QFontMetrics fm(font);
        const int icon = toPixels(m_metrics.iconSize * item.iconScale);
        // An icon of 24 pixels gets a gap of 4; tiny ones still get 2.
        const int gap = std::max(2, icon / 6);
        const int total = icon + gap + fm.height();
        // Content taller than the bar starts at its top edge, so the label is what runs out of
        // room, not the icon.
        const int top = r.top() + std::max(0, (r.height() - total) / 2);
        if (!item.icon.isNull()) {
            // Icons are drawn in the item's colour: tint the icon's shape.
            QPixmap pix = item.icon.pixmap(QSize(icon, icon), devicePixelRatioF());
            QPainter tint(&pix);
            // SourceIn keeps the pixmap's alpha and replaces its colours.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(pix.rect(), color);
            // The painter must be finished with the pixmap before the pixmap is drawn.
            tint.end();
            p.drawPixmap(QRect(r.center().x() - icon / 2, top, icon, icon), pix);
        }
        p.setFont(font);
        p.setPen(color);
        const QRect textRect(r.left() + 2, top + icon + gap, r.width() - 4, fm.height());
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   fm.elidedText(item.label, Qt::ElideRight, textRect.width()));
    }
}

void BottomNavigationBar::mousePressEvent(QMouseEvent* event)
{
    // A press of another button sets -1 and so cancels a left press still under way.
    m_pressed = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : -1;
}

void BottomNavigationBar::mouseReleaseEvent(QMouseEvent* event)
{
    const int at = itemAt(event->position().toPoint());
    // Taken out first because a release of any button ends the press.
    const int pressed = m_pressed;
    m_pressed = -1;
    // Without the check for pressed >= 0, a press and release that both miss the items would match
    // as -1 and be reported as a tap.
    if (event->button() == Qt::LeftButton && pressed >= 0 && at == pressed)
        emit tapped(at);
}

} // namespace kobrix

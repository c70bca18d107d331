/*
 * Draws a text in a rounded box at a size found by trial. paintEvent() asks fittedPixelSize(),
 * which lays the text out with measure() from the largest size down until height and line count
 * fit. Nothing is cached, so a new text, look or widget size counts at the next paint without
 * further steps.
 */
#include "ui/shrink_to_fit_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace kobrix {

namespace {

// Lines the text takes when wrapped at `width` in `font`, and its height.
std::pair<int, double> measure(const QString& text, const QFont& font, double width)
{
    int lines = 0;
    double height = 0;
    const QFontMetricsF fm(font);
    // Each paragraph gets its own layout, so explicit line breaks count besides the wrapped ones.
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        int n = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++n;
        }
        layout.endLayout();
        // An empty paragraph still takes up a line: "a", a blank line and "b" make three.
        n = std::max(n, 1);
        lines += n;
        height += n * fm.lineSpacing();
    }
    return {lines, height};
}

} // namespace

ShrinkToFitLabel::ShrinkToFitLabel(const QString& text, const Look& look, QWidget* parent)
    : QWidget(parent), m_text(text), m_look(look)
{
}

void ShrinkToFitLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ShrinkToFitLabel::setLook(const Look& look)
{
    m_look = look;
    update();
}

int ShrinkToFitLabel::fittedPixelSize() const
{
    // Fractions are cut off and the range is kept valid: minPx 10.5 and maxPx 16.9 give 10 and 16.
    // The loop then tries 16 down to 11, and 10 is returned unmeasured as the last resort.
    const int lo = std::max(1, int(std::floor(m_look.minPx)));
    const int hi = std::max(lo, int(std::floor(m_look.maxPx)));
    const QRectF area = QRectF(rect()).adjusted(m_look.padding, m_look.padding, -m_look.padding, -m_look.padding);
    QFont f = font();
    for (int px = hi; px > lo; --px) {
        f.setPixelSize(px);
        const auto [lines, height] = measure(m_text, f, std::max(1.0, area.width()));
        if (height <= area.height() && (m_look.maxLines == 0 || lines <= m_look.maxLines))
            return px;
    }
    return lo;
}

void ShrinkToFitLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 pixels wide and centred on the outline, so the inset of 1 keeps its outer half
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(m_look.border, 2));
    p.setBrush(m_look.background);
    p.drawRoundedRect(box, m_look.radius, m_look.radius);
    QFont f = font();
    f.setPixelSize(fittedPixelSize());
    p.setFont(f);
    p.setPen(m_look.text);
    p.setClipRect(box);
    const QRect area = rect().adjusted(m_look.padding, m_look.padding, -m_look.padding, -m_look.padding);
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

void ShrinkToFitLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the label gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace kobrix

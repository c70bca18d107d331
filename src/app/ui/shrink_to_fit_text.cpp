/*
 * Draws wrapped text at the largest whole pixel size that fits, alone or at a size shared by a
 * group. Each text caches its own fitting size; invalidate() drops it when text, options, group or
 * rectangle change and asks for a repaint. While painting, a grouped text takes the minimum over
 * its members. Text and group point at each other without owning, so each clears the link when it
 * is destroyed.
 */
#include "ui/shrink_to_fit_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kobrix {

namespace {

// Measuring and drawing share these flags; with different wrapping a size found to fit might not
// fit when drawn.
constexpr int kFlags = Qt::TextWordWrap;

int whole(double size)
{
    // The small addition keeps a value just under a whole number from losing a pixel:
    // 11.9999999999 gives 12, while 12.7 gives 12 and 0 gives 1.
    return std::max(1, int(std::floor(size + 1e-9)));
}

} // namespace

ShrinkToFitText::ShrinkToFitText(const QString& text, const ShrinkToFitOptions& options, QWidget* parent)
    : QWidget(parent), m_text(text), m_options(options)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

ShrinkToFitText::~ShrinkToFitText()
{
    if (m_group)
        m_group->remove(this);
}

void ShrinkToFitText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    invalidate();
}

void ShrinkToFitText::setOptions(const ShrinkToFitOptions& options)
{
    m_options = options;
    invalidate();
}

void ShrinkToFitText::setGroup(ShrinkToFitGroup* group)
{
    if (m_group == group)
        return;
    // The old group is left first, so its remaining members repaint without this text's limit.
    if (m_group)
        m_group->remove(this);
    m_group = group;
    if (m_group)
        m_group->add(this);
    invalidate();
}

QFont ShrinkToFitText::fontAt(int pixelSize) const
{
    QFont f = font();
    f.setPixelSize(std::max(1, pixelSize));
    f.setWeight(m_options.weight);
    f.setItalic(m_options.italic);
    return f;
}

bool ShrinkToFitText::fits(int pixelSize) const
{
    const QRect area = contentsRect();
    if (area.width() <= 0 || area.height() <= 0)
        return false;
    const QFontMetrics fm(fontAt(pixelSize));
    // The height is practically unlimited here, so the result tells what the text needs. A single
    // word too long to wrap shows up as excess width.
    const QRect needed = fm.boundingRect(QRect(0, 0, area.width(), INT_MAX / 2), kFlags, m_text);
    if (needed.width() > area.width() || needed.height() > area.height())
        return false;
    // The line limit is checked as a height: two lines at a spacing of 17 allow 34 pixels.
    return m_options.maxLines <= 0 || needed.height() <= m_options.maxLines * fm.lineSpacing();
}

int ShrinkToFitText::fittingPixelSize() const
{
    if (!m_fitting) {
        const int top = whole(m_options.maxSize);
        // A minSize above maxSize is lowered to it. With 14 and 9, sizes 14 to 10 are tested and 9
        // is taken untested.
        const int bottom = std::min(top, whole(m_options.minSize));
        int size = top;
        // At most a handful of steps: the range is a few pixels wide.
        while (size > bottom && !fits(size))
            --size;
        m_fitting = size;
    }
    return *m_fitting;
}

int ShrinkToFitText::fontPixelSize() const
{
    return m_group ? m_group->commonPixelSize() : fittingPixelSize();
}

QSize ShrinkToFitText::sizeHint() const
{
    // The hint is for maxSize wrapped at 300 pixels, so it does not depend on the fitted size.
    const QFontMetrics fm(fontAt(whole(m_options.maxSize)));
    return fm.boundingRect(QRect(0, 0, 300, INT_MAX / 2), kFlags, m_text).size();
}

void ShrinkToFitText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(fontAt(fontPixelSize()));
    p.setPen(m_options.color);
    p.setClipRect(contentsRect());
    p.drawText(contentsRect(), int(m_options.align) | kFlags, m_text);
}

void ShrinkToFitText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidate();
}

void ShrinkToFitText::invalidate()
{
    m_fitting.reset();
    if (m_group)
        m_group->memberChanged();
    else
        update();
}

ShrinkToFitGroup::~ShrinkToFitGroup()
{
    // Members live on and draw at their own fitting size from their next paint.
    for (ShrinkToFitText* member : m_members)
        member->m_group = nullptr;
}

int ShrinkToFitGroup::commonPixelSize() const
{
    int size = 0;
    for (const ShrinkToFitText* member : m_members) {
        const int own = member->fittingPixelSize();
        // 0 can stand for "none yet" because a fitting size is at least 1. Sizes 14, 11 and 12
        // give 11.
        size = size == 0 ? own : std::min(size, own);
    }
    return size;
}

void ShrinkToFitGroup::add(ShrinkToFitText* text)
{
    if (std::find(m_members.begin(), m_members.end(), text) == m_members.end())
        m_members.push_back(text);
}

void ShrinkToFitGroup::remove(ShrinkToFitText* text)
{
    m_members.erase(std::remove(m_members.begin(), m_members.end(), text), m_members.end());
    // The one removed may have been the smallest, so the others may now grow.
    memberChanged();
}

void ShrinkToFitGroup::memberChanged()
{
    // Only repaints are needed: the common size is worked out anew in each paint, and the other
    // members' cached sizes do not depend on this one.
    for (ShrinkToFitText* member : m_members)
        member->update();
}

} // namespace kobrix

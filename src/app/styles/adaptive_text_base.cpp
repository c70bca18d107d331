/*
 * Keeps one label's font, palette, line limit and text in step with a basis size, either a fixed
 * one or the current window's. Setters and events lead to refresh(), which asks the subclass for
 * its sizes, configures the label, then puts the text in and decides on the fade. An event filter
 * on the window reports its resizes, while the view's own resizes mostly redo just the text and
 * the fade. Subclasses must call refresh() at the end of their constructors, since it uses virtual
 * methods.
 */
#include "styles/adaptive_text_base.h"

#include "styles/adaptive_sizes.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace kobrix {

AdaptiveTextBase::AdaptiveTextBase(const QString& text, const AdaptiveTextOptions& options, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_text(text), m_basis(options.size), m_factor(options.factor),
      m_weight(options.fontWeight), m_color(options.color), m_maxLines(options.maxLines), m_overflow(options.overflow)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    // Data texts must never be guessed as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(options.textAlign);
    // A long text is clipped (or elided) instead of widening the layout.
    m_label->setMinimumWidth(1);
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AdaptiveTextBase::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    refresh();
}

void AdaptiveTextBase::setBasisSize(std::optional<QSizeF> size)
{
    // An empty value hands the decision back to the window, whose resizes then refresh the view
    // again.
    m_basis = size;
    refresh();
}

QSizeF AdaptiveTextBase::basisSize() const
{
    if (m_basis)
        return *m_basis;
    return QSizeF(window()->size());
}

void AdaptiveTextBase::setFactor(double factor)
{
    m_factor = factor;
    refresh();
}

void AdaptiveTextBase::setFontWeight(QFont::Weight weight)
{
    m_weight = weight;
    refresh();
}

void AdaptiveTextBase::setColor(std::optional<QColor> color)
{
    m_color = color;
    refresh();
}

void AdaptiveTextBase::setTextAlign(Qt::Alignment align)
{
    m_label->setAlignment(align);
}

void AdaptiveTextBase::setMaxLines(int maxLines)
{
    m_maxLines = maxLines;
    refresh();
}

void AdaptiveTextBase::setOverflow(TextOverflow overflow)
{
    m_overflow = overflow;
    refresh();
}

double AdaptiveTextBase::fontSize() const
{
    return baseSizeFor(basisSize()) * m_factor * textScale();
}

int AdaptiveTextBase::fontPixelSize() const
{
    return toPixels(fontSize());
}

int AdaptiveTextBase::linesFor(QSizeF basis, int maxLines) const
{
    return adaptiveTextLines(basis, maxLines);
}

int AdaptiveTextBase::lineHeightFor(const QFont& font) const
{
    return QFontMetrics(font).lineSpacing();
}

int AdaptiveTextBase::lineLimit() const
{
    return linesFor(basisSize(), m_maxLines);
}

// The order matters: the font has to be on the label before applyText() measures with it, and the
// text has to be in place before applyFade() reads the size hint. Font, palette and wrap are
// compared first, so that an unchanged value causes no new layout.
void AdaptiveTextBase::refresh()
{
    // Starts from the view's own font, so an inherited family is kept and only size and weight are
    // replaced.
    QFont f = font();
    f.setPixelSize(fontPixelSize());
    f.setWeight(m_weight);
    if (f != m_label->font())
        m_label->setFont(f);

    QPalette pal = palette();
    if (m_color) {
        pal.setColor(QPalette::WindowText, *m_color);
        pal.setColor(QPalette::Text, *m_color);
    }
    if (pal != m_label->palette())
        m_label->setPalette(pal);

    const int lines = lineLimit();
    // Setting the wrap, even to what it is, makes the label measure anew.
    if (const bool wrap = lines != 1 && wrapsSoftly(); m_label->wordWrap() != wrap)
        m_label->setWordWrap(wrap);
    const int lineHeight = lineHeightFor(f);
    // Cuts off lines beyond the limit, with one pixel to spare: 2 lines of 16 give 33. A limit of
    // 0 lifts the height restriction.
    m_label->setMaximumHeight(lines > 0 ? lines * lineHeight + 1 : QWIDGETSIZE_MAX);
    applyText();
    applyFade();
}

void AdaptiveTextBase::applyText()
{
    QString shown = m_text;
    const int lines = lineLimit();
    const int width = m_label->contentsRect().width();
    // Before the first layout the width can be 0; the full text is then set, and resizeEvent()
    // elides it later.
    if (m_overflow == TextOverflow::Ellipsis && lines > 0 && width > 0) {
        // Lay the text out as the label wraps it and elide what lies on and
        // after the last allowed line.
        QString laid = m_text;
        // One character replaces one character, so positions found in the layout also hold in
        // m_text.
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(laid, m_label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        int lastStart = 0;
        bool overflows = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // A line beyond the limit proves the overflow. With a limit of 2, the second pass
            // stores its start in lastStart and the third ends the loop.
            if (count == lines) {
                overflows = true;
                break;
            }
            if (count == lines - 1)
                lastStart = line.textStart();
            ++count;
        }
        layout.endLayout();
        if (overflows) {
            // Everything from the last allowed line on becomes one string, with line breaks turned
            // into blanks, so that the ellipsis falls at the end of that line.
            QString rest = m_text.mid(lastStart);
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            shown = m_text.left(lastStart) + QFontMetrics(m_label->font()).elidedText(rest, Qt::ElideRight, width);
        }
    }
    if (m_label->text() != shown)
        m_label->setText(shown);
}

void AdaptiveTextBase::applyFade()
{
    // The size hint lays the whole text out (a rich text in a document of
    // its own): only a fading view needs it, and only once it is shown (its
    // showing refreshes it).
    if (m_overflow == TextOverflow::Fade && !isVisible())
        return;
    if (m_overflow != TextOverflow::Fade || m_label->sizeHint().width() <= m_label->width()) {
        if (m_label->graphicsEffect())
            m_label->setGraphicsEffect(nullptr);
        return;
    }
    // An existing effect can stay after a resize, because its gradient is relative to the painted
    // bounds and not given in pixels.
    if (m_label->graphicsEffect())
        return;
    // Fade the right end out where the text runs past the view.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    // Opaque up to 80 percent: a label 200 wide fades over its last 40 pixels.
    gradient.setColorAt(0.0, Qt::black);
    gradient.setColorAt(0.8, Qt::black);
    gradient.setColorAt(1.0, Qt::transparent);
    auto* effect = new QGraphicsOpacityEffect(m_label);
    effect->setOpacityMask(QBrush(gradient));
    // The label takes ownership of the effect; setting nullptr above deletes it.
    m_label->setGraphicsEffect(effect);
}

// Moves the event filter along when the view ends up in another window. A view that is itself the
// window needs no filter, as resizeEvent() covers it.
void AdaptiveTextBase::trackWindow()
{
    QWidget* win = window();
    if (win == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = win;
    if (m_window && m_window != this)
        m_window->installEventFilter(this);
}

bool AdaptiveTextBase::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        trackWindow();
        refresh();
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        refresh();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool AdaptiveTextBase::eventFilter(QObject* watched, QEvent* event)
{
    // With an explicit basis the window's size has no influence, so its resizes are ignored.
    if (watched == m_window && event->type() == QEvent::Resize && !m_basis)
        refresh();
    return QWidget::eventFilter(watched, event);
}

void AdaptiveTextBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (window() == this && !m_basis)
        refresh();
    else {
        // The font size does not depend on the view's own width here, but eliding and fading do.
        applyText();
        applyFade();
    }
}

} // namespace kobrix

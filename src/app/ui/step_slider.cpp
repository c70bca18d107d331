/*
 * A slider over whole steps, drawn by hand and moved by mouse or keys. positionOf() turns a step
 * into an x position and stepAt() turns x back into the nearest step; painting and mouse input
 * rely on the two matching, also when reversed. User input goes through moveTo(), which emits
 * stepChanged(), while the setters change the state silently and repaint. The current step stays
 * between m_min and m_max throughout.
 */
#include "ui/step_slider.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

constexpr double kRand = 14;    // free space beside the track's ends (half a knob and a little)
constexpr double kKnob = 9;     // the knob's radius
constexpr double kOben = 18;    // room above the track for the handle text
constexpr double kSpur = 4;     // the track's height
constexpr int kLabelHoehe = 20; // room under the track for the labels

} // namespace

StepSlider::StepSlider(QWidget* parent) : QWidget(parent), m_track(LightTheme::theme().primaryColor)
{
    // Strong focus lets both a click and the Tab key bring the arrow keys to the slider.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void StepSlider::setRange(int minimum, int maximum)
{
    m_min = minimum;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds. The step is
    // then pulled into the new range without a signal: step 8 becomes 5 under 0 to 5.
    m_max = std::max(minimum, maximum);
    m_step = std::clamp(m_step, m_min, m_max);
    update();
}

void StepSlider::setReversed(bool reversed)
{
    m_reversed = reversed;
    update();
}

void StepSlider::setStep(int step)
{
    // No stepChanged() here, so an owner can set the step from its handler without a loop.
    m_step = std::clamp(step, m_min, m_max);
    update();
}

void StepSlider::setTrackColor(const QColor& color)
{
    m_track = color;
    update();
}

void StepSlider::setGlyph(const QString& glyph)
{
    m_glyph = glyph;
    update();
}

void StepSlider::setMarks(const QVector<int>& steps)
{
    m_marks = steps;
    update();
}

void StepSlider::setLabels(const QVector<Label>& labels)
{
    m_labels = labels;
    update();
}

void StepSlider::setHandleText(const QString& text, bool onlyWhileDragged)
{
    m_handleText = text;
    m_handleTextWhileDragged = onlyWhileDragged;
    update();
}

double StepSlider::positionOf(int step) const
{
    const double breite = std::max(1.0, width() - 2 * kRand);
    // A range of a single step would divide by zero; its share is 0. At a width of 228 the track
    // is 200 long, so step 3 of 0 to 10 lies at 14 + 0.3 * 200 = 74, or at 154 when reversed.
    const double anteil = m_max == m_min ? 0.0 : double(step - m_min) / double(m_max - m_min);
    return kRand + (m_reversed ? 1.0 - anteil : anteil) * breite;
}

int StepSlider::stepAt(double x) const
{
    const double breite = std::max(1.0, width() - 2 * kRand);
    // Positions beyond the track's ends count as the ends, so a drag may leave the widget. With
    // the track 200 long and steps 0 to 10, x = 81 gives 0.335 and so step 3; reversed it gives
    // 0.665 and step 7.
    double anteil = std::clamp((x - kRand) / breite, 0.0, 1.0);
    if (m_reversed)
        anteil = 1.0 - anteil;
    return m_min + static_cast<int>(std::lround(anteil * (m_max - m_min)));
}

double StepSlider::trackY() const
{
    // The knob's upper edge touches the room kept for the handle text.
    return kOben + kKnob;
}

QSize StepSlider::sizeHint() const
{
    return {240, minimumSizeHint().height()};
}

QSize StepSlider::minimumSizeHint() const
{
    const bool unten = !m_labels.isEmpty() || !m_marks.isEmpty();
    // Labels and marks share the room under the track: the height is 56 with either of them and 40
    // without.
    return {80, static_cast<int>(kOben + 2 * kKnob) + (unten ? kLabelHoehe : 4)};
}

void StepSlider::moveTo(int step)
{
    step = std::clamp(step, m_min, m_max);
    // Moves within the same step end here, so a drag emits once per step reached and not once per
    // mouse event.
    if (step == m_step)
        return;
    // The step is stored before the signal, so a handler already finds the slider at its new
    // place.
    m_step = step;
    update();
    emit stepChanged(step);
}

void StepSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Set before moveTo(), so a handler of stepChanged() that repaints already gets the text meant
    // for dragging.
    m_dragging = true;
    moveTo(stepAt(event->position().x()));
    // moveTo() does not repaint when the step stays the same, yet the handle text may have to
    // appear.
    update();
}

void StepSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        moveTo(stepAt(event->position().x()));
}

void StepSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging)
        moveTo(stepAt(event->position().x()));
    m_dragging = false;
    // Takes away a handle text that shows only while dragged, even if the last move changed
    // nothing.
    update();
}

void StepSlider::keyPressEvent(QKeyEvent* event)
{
    // The arrows move the handle the way they point, whichever end is low.
    const int richtung = m_reversed ? -1 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        moveTo(m_step - richtung);
        break;
    case Qt::Key_Right:
        moveTo(m_step + richtung);
        break;
    case Qt::Key_Home:
        // Home means the left end and End the right one, so on a reversed slider Home goes to the
        // highest step.
        moveTo(m_reversed ? m_max : m_min);
        break;
    case Qt::Key_End:
        moveTo(m_reversed ? m_min : m_max);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void StepSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double y = trackY();
    // Swapping the ends when reversed keeps links at or left of rechts, so the track's width is
    // never negative.
    const double links = positionOf(m_reversed ? m_max : m_min);
    const double rechts = positionOf(m_reversed ? m_min : m_max);
    const double griff = positionOf(m_step);
    const double nullpunkt = positionOf(m_min);

    p.setPen(Qt::NoPen);
    p.setBrush(palette::grey300);
    p.drawRoundedRect(QRectF(links, y - kSpur / 2, rechts - links, kSpur), kSpur / 2, kSpur / 2);
    if (isEnabled()) {
        p.setBrush(m_track);
        // The coloured part runs from the lowest step to the knob, to either side. Reversed, at a
        // width of 228 and step 3 of 0 to 10, it starts at x = 154 and is 60 wide, ending at 214.
        p.drawRoundedRect(QRectF(std::min(nullpunkt, griff), y - kSpur / 2, std::fabs(griff - nullpunkt), kSpur),
                          kSpur / 2, kSpur / 2);
    }

    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(palette::grey700);
    for (int mark : m_marks) {
        const double x = positionOf(mark);
        p.drawText(QRectF(x - 10, y + kKnob - 2, 20, kLabelHoehe), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("|"));
    }
    for (const Label& label : m_labels) {
        QFont lf = font();
        lf.setPixelSize(label.hervorgehoben ? 15 : 12);
        lf.setBold(label.hervorgehoben);
        p.setFont(lf);
        p.setPen(label.hervorgehoben ? m_track : palette::grey);
        const double x = positionOf(label.step);
        p.drawText(QRectF(x - 30, y + kKnob, 60, kLabelHoehe), Qt::AlignHCenter | Qt::AlignTop, label.text);
    }

    // The knob: light, with a grey outline while it can be moved.
    p.setPen(isEnabled() ? QPen(palette::grey, 1) : Qt::NoPen);
    p.setBrush(isEnabled() ? palette::grey50 : palette::grey200);
    p.drawEllipse(QPointF(griff, y), kKnob, kKnob);
    if (!m_glyph.isEmpty()) {
        QFont gf = font();
        gf.setPixelSize(11);
        p.setFont(gf);
        p.setPen(isEnabled() ? m_track : palette::grey);
        p.drawText(QRectF(griff - kKnob, y - kKnob, 2 * kKnob, 2 * kKnob), Qt::AlignCenter, m_glyph);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette::withAlpha(m_track, 120), 2));
        p.setBrush(Qt::NoBrush);
        // The ring reaches 12 pixels from the knob's centre, pen included, and so stays within the
        // 14 left free at the track's ends.
        p.drawEllipse(QPointF(griff, y), kKnob + 2, kKnob + 2);
    }
    if (!m_handleText.isEmpty() && (!m_handleTextWhileDragged || m_dragging)) {
        QFont hf = font();
        hf.setPixelSize(12);
        hf.setBold(true);
        p.setFont(hf);
        p.setPen(m_track);
        p.drawText(QRectF(griff - 40, 0, 80, kOben), Qt::AlignCenter, m_handleText);
    }
}

} // namespace kobrix

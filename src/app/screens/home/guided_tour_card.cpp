/*
 * Turns a step number and a window size into a placed, painted text card. showStep() does the
 * measuring: it rebuilds the document from the step's runs, sets the wrap width from the geometry
 * functions and moves the widget. Painting only draws that finished document, so it depends on the
 * last showStep(). Both count border and padding inside the widget's rectangle and must go on
 * agreeing about it.
 */
#include "screens/home/guided_tour_card.h"

#include "screens/home/guided_tour_geometry.h"
#include "screens/home/guided_tour_texts.h"
#include "styles/adaptive_sizes.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/rounded_box.h"
#include "ui/tap_detector.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>

#include <cmath>

namespace kobrix {

namespace {

const QColor kLightBlue = palette::lightBlue;

QColor runColour(TourRun::Colour colour)
{
    switch (colour) {
    case TourRun::Colour::Primary:
        return LightTheme::theme().primaryColor;
    case TourRun::Colour::Default:
        return LightTheme::theme().textColor;
    case TourRun::Colour::Black:
        break;
    }
    return Qt::black;
}

} // namespace

GuidedTourCard::GuidedTourCard(std::function<void()> onTap, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tourCard"));
    setCursor(Qt::PointingHandCursor);
    // The placement already brings the padding; a document margin would enter the measured text
    // size and be added on top.
    m_document.setDocumentMargin(0);
    m_document.setUndoRedoEnabled(false);
    QTextOption option(Qt::AlignHCenter);
    // A word wider than the line is broken inside rather than running past the card's padding.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document.setDefaultTextOption(option);
    new TapDetector(this, std::move(onTap));
}

QColor GuidedTourCard::background() const
{
    return m_step == 0 ? QColor(Qt::white) : kLightBlue;
}

void GuidedTourCard::showStep(int step, QSizeF window)
{
    m_step = step;
    const TourCardPlacement placement = tourCardPlacement(step, window);
    m_padding = placement.padding;

    // The runs as one document; each line break starts a new centred block.
    m_document.clear();
    QFont base = font();
    base.setPixelSize(toPixels(tourFontSize(window.height())));
    QTextCursor cursor(&m_document);
    for (const TourRun& run : tourCardRuns(step)) {
        QFont f = base;
        f.setWeight(QFont::Weight(run.weight));
        QTextCharFormat format;
        format.setFont(f);
        format.setForeground(runColour(run.colour));
        cursor.insertText(run.text, format);
    }

    // The order matters: idealWidth() reports the width really used only after wrapping at
    // maxWidth. A card without a fixed width then shrinks to its text, so 312.4 used gives 313 + 1
    // = 314; the spare pixel keeps rounding from wrapping a line anew.
    const double maxWidth = tourCardTextWidth(placement, window);
    m_document.setTextWidth(maxWidth);
    if (!placement.width)
        m_document.setTextWidth(std::min(maxWidth, std::ceil(m_document.idealWidth()) + 1));
    const QRectF r = tourCardRect(placement, m_document.size());
    // Rounds outwards to whole pixels, so the card is never smaller than its text needs.
    setGeometry(r.toAlignedRect());
    update();
}

QRectF GuidedTourCard::textRect() const
{
    return QRectF(rect()).adjusted(kTourCardBorder, kTourCardBorder, -kTourCardBorder, -kTourCardBorder) - m_padding;
}

void GuidedTourCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double half = kTourCardBorder / 2;
    paintRoundedBox(p, QRectF(rect()).adjusted(half, half, -half, -half),
                    {.radius = kTourCardRadius,
                     .fill = background(),
                     .border = LightTheme::theme().primaryColor,
                     .borderWidth = kTourCardBorder});

    // Centred in the text area: across by the blocks' alignment, down here.
    const QRectF area = textRect();
    const QSizeF size = m_document.size();
    // Text taller than the area gives a negative offset, so it loses as much at the top as at the
    // bottom.
    const QPointF origin(area.left() + (area.width() - size.width()) / 2,
                         area.top() + (area.height() - size.height()) / 2);
    p.translate(origin);
    // The painter is already moved to the text's origin, so the clip has to be given in the
    // document's coordinates.
    p.setClipRect(QRectF(area.topLeft() - origin, area.size()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(), size);
    m_document.documentLayout()->draw(&p, context);
}

} // namespace kobrix

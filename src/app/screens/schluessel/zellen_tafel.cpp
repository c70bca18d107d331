#include "screens/schluessel/zellen_tafel.h"

#include "ui/frameless_scroll_area.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kobrix {

QFont schluesselSchrift(double pixelSize, QFont::Weight weight, bool italic)
{
    QFont f;
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(weight);
    f.setItalic(italic);
    return f;
}

QScrollArea* tafelScroll(ZellenTafel* tafel, const QString& name, QWidget* parent)
{
    auto* scroll = framelessScrollArea(name, parent);
    auto* halter = new QWidget;
    auto* layout = new QVBoxLayout(halter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tafel);
    layout->addStretch(1);
    scroll->setWidget(halter);
    scroll->setWidgetResizable(true);
    return scroll;
}

ZellenTafel::ZellenTafel(QWidget* parent) : QWidget(parent), m_fonts(font())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

namespace {

// What a painted cell shows: its texts in their colours and sizes, its ground and its lines.
bool gleich(const TableCell& a, const TableCell& b)
{
    if (a.plainText() != b.plainText() || a.background != b.background || a.pixelSize != b.pixelSize ||
        a.runs.size() != b.runs.size() || a.borders.left.width != b.borders.left.width ||
        a.borders.right.width != b.borders.right.width || a.borders.top.width != b.borders.top.width ||
        a.borders.bottom.width != b.borders.bottom.width || a.padding != b.padding)
        return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].color != b.runs[i].color || a.runs[i].weight != b.runs[i].weight)
            return false;
    return true;
}

bool gleich(const TafelZeile& a, const TafelZeile& b)
{
    if (a.hoehe != b.hoehe || a.code != b.code || a.zellen.size() != b.zellen.size())
        return false;
    for (std::size_t c = 0; c < a.zellen.size(); ++c)
        if (a.zellen[c].anteil != b.zellen[c].anteil || !gleich(a.zellen[c].zelle, b.zellen[c].zelle))
            return false;
    return true;
}

} // namespace

void ZellenTafel::setZeilen(std::vector<TafelZeile> zeilen)
{
    // Rows of the same heights: only the changed ones repaint.
    bool gleicheHoehen = zeilen.size() == m_zeilen.size();
    for (std::size_t r = 0; gleicheHoehen && r < zeilen.size(); ++r)
        gleicheHoehen = zeilen[r].hoehe == m_zeilen[r].hoehe;
    if (gleicheHoehen) {
        double y = 0;
        for (std::size_t r = 0; r < zeilen.size(); ++r) {
            if (!gleich(zeilen[r], m_zeilen[r]))
                update(QRectF(0, y, width(), zeilen[r].hoehe).toAlignedRect());
            y += zeilen[r].hoehe;
        }
        m_zeilen = std::move(zeilen);
        return;
    }
    m_zeilen = std::move(zeilen);
    setFixedHeight(gesamtHoehe());
    updateGeometry();
    update();
}

int ZellenTafel::gesamtHoehe() const
{
    double h = 0;
    for (const TafelZeile& z : m_zeilen)
        h += z.hoehe;
    return int(std::ceil(h));
}

QSize ZellenTafel::sizeHint() const
{
    return {200, gesamtHoehe()};
}

QSize ZellenTafel::minimumSizeHint() const
{
    return {1, gesamtHoehe()};
}

QRect ZellenTafel::zellenRechteck(int zeile, int spalte) const
{
    double y = 0;
    for (int r = 0; r < int(m_zeilen.size()); ++r) {
        const TafelZeile& z = m_zeilen[std::size_t(r)];
        if (r == zeile) {
            double x = 0;
            for (int c = 0; c < int(z.zellen.size()); ++c) {
                const double w = z.zellen[std::size_t(c)].anteil * width();
                if (c == spalte)
                    return QRectF(x, y, w, z.hoehe).toAlignedRect() & QRect(0, 0, width(), height());
                x += w;
            }
            return {};
        }
        y += z.hoehe;
    }
    return {};
}

void ZellenTafel::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect bereich = event->rect();
    double y = 0;
    for (const TafelZeile& z : m_zeilen) {
        // Only the rows that the update asks for.
        if (y > bereich.bottom() + 1 || y + z.hoehe < bereich.top() - 1) {
            y += z.hoehe;
            continue;
        }
        double x = 0;
        for (const TafelZelle& zelle : z.zellen) {
            const double w = zelle.anteil * width();
            // Whole pixels, each cell ending where the next begins.
            const QRect r(QPoint(int(std::lround(x)), int(std::lround(y))),
                          QPoint(int(std::lround(x + w)) - 1, int(std::lround(y + z.hoehe)) - 1));
            paintTableCell(p, r, zelle.zelle, m_fonts);
            x += w;
        }
        y += z.hoehe;
    }
}

void ZellenTafel::mousePressEvent(QMouseEvent* event)
{
    double y = 0;
    for (const TafelZeile& z : m_zeilen) {
        if (event->position().y() < y + z.hoehe) {
            emit zeileGetippt(z.code);
            event->accept();
            return;
        }
        y += z.hoehe;
    }
    // Below the rows: a tap on what lies beneath.
    event->ignore();
}

} // namespace kobrix

#include "screens/schluessel/zellen_tafel.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kobrix {

ZellenTafel::ZellenTafel(QWidget* parent) : QWidget(parent), m_fonts(font())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ZellenTafel::setZeilen(std::vector<TafelZeile> zeilen)
{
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

void ZellenTafel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    double y = 0;
    for (const TafelZeile& z : m_zeilen) {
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

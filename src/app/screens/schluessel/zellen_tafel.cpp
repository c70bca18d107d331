/*
 * Lays out and paints a table whose cells take shares of its width, and tells which row was
 * pressed. setZeilen takes the rows and repaints either the changed ones or everything. Measuring,
 * painting and zellenRechteck all get their widths from breiten, which keeps them in agreement.
 * The column widths and the minimum width are derived from the rows and the sizing mode, so
 * inhaltMessen has to run after either changes. The height is the sum of the rows and is fixed;
 * the width is left to the layout.
 */
#include "screens/schluessel/zellen_tafel.h"

#include "ui/frameless_scroll_area.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace kobrix {

QFont schluesselSchrift(double pixelSize, QFont::Weight weight, bool italic)
{
    QFont f;
    // Qt does not accept a pixel size of 0 or less, so a size of 0.4 becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(weight);
    f.setItalic(italic);
    return f;
}

// The scroll area owns the holder and the holder owns tafel, so the caller must not delete it. The
// stretch takes the height left over, and the resizable holder passes the viewport's width on to
// the table.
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

// A column sized by its content keeps this much room on either side of its
// widest text, so that no text touches the lines.
constexpr double kLuft = 3;

// What a painted cell shows: its texts in their colours and sizes, its ground and its lines.
bool gleich(const TableCell& a, const TableCell& b)
{
    if (a.plainText() != b.plainText() || a.background != b.background || a.pixelSize != b.pixelSize ||
        a.runs.size() != b.runs.size() || a.borders.left.width != b.borders.left.width ||
        a.borders.right.width != b.borders.right.width || a.borders.top.width != b.borders.top.width ||
        a.borders.bottom.width != b.borders.bottom.width || a.padding != b.padding)
        return false;
    // The run counts were compared above, so the index is valid in both cells.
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
    // Rows of the same heights and columns of the same widths: only the
    // changed rows repaint.
    bool gleicheHoehen = zeilen.size() == m_zeilen.size();
    for (std::size_t r = 0; gleicheHoehen && r < zeilen.size(); ++r)
        gleicheHoehen = zeilen[r].hoehe == m_zeilen[r].hoehe;
    // After the swap zeilen holds the old rows, which the comparison below needs. The old column
    // widths are copied before inhaltMessen clears them.
    std::swap(m_zeilen, zeilen);
    const std::vector<double> inhaltVorher = m_inhalt;
    const int breiteVorher = m_mindestBreite;
    inhaltMessen();
    // Without sizing by content both width lists are empty and equal, so the heights alone decide.
    if (gleicheHoehen && m_inhalt == inhaltVorher) {
        double y = 0;
        for (std::size_t r = 0; r < m_zeilen.size(); ++r) {
            if (!gleich(m_zeilen[r], zeilen[r]))
                update(QRectF(0, y, width(), m_zeilen[r].hoehe).toAlignedRect());
            y += m_zeilen[r].hoehe;
        }
        return;
    }
    setFixedHeight(gesamtHoehe());
    if (m_mindestBreite != breiteVorher)
        updateGeometry();
    update();
}

void ZellenTafel::setSpaltenNachInhalt(bool an)
{
    if (std::exchange(m_nachInhalt, an) != an) {
        inhaltMessen();
        updateGeometry();
        update();
    }
}

void ZellenTafel::inhaltMessen()
{
    m_inhalt.clear();
    m_mindestBreite = 1;
    if (!m_nachInhalt)
        return;
    for (const TafelZeile& z : m_zeilen) {
        if (m_inhalt.size() < z.zellen.size())
            m_inhalt.resize(z.zellen.size(), 0.0);
        // A text 41.2 wide asks for a column of 42 + 2 * 3 = 48.
        for (std::size_t c = 0; c < z.zellen.size(); ++c)
            m_inhalt[c] = std::max(m_inhalt[c], std::ceil(naturalWidth(z.zellen[c].zelle, m_fonts)) + 2 * kLuft);
    }
    // The narrowest width at which every row's cells fit side by side: a
    // wider table leaves each cell at least as much room, so the search
    // halves the range between a width too narrow and one wide enough.
    const auto passt = [this](int breite) {
        for (const TafelZeile& z : m_zeilen) {
            double summe = 0;
            for (double w : breiten(z, breite))
                summe += w;
            // Shares that add up to 1 can come out slightly higher in floating point; the
            // tolerance keeps such a row from failing at every width.
            if (summe > breite + 1e-6)
                return false;
        }
        return true;
    };
    // A row whose shares add up to clearly more than 1 fits at no width; the limit ends the search
    // at 65536.
    constexpr int kGrenze = 1 << 16;
    int oben = 1;
    while (!passt(oben) && oben < kGrenze)
        oben *= 2;
    // unten is too narrow and oben wide enough, unless the limit was reached. With shares 0.2 and
    // 0.8 and contents of 50 each, 128 fails and 256 fits, and the halving ends at 250, where the
    // second column's 200 leaves just 50 for the first.
    int unten = oben / 2;
    while (oben - unten > 1) {
        const int mitte = (unten + oben) / 2;
        (passt(mitte) ? oben : unten) = mitte;
    }
    m_mindestBreite = oben;
}

// At a width of 300 a share of 0.1 gives 30, but a measured content of 48 wins. Below
// m_mindestBreite the sum can therefore exceed breite.
std::vector<double> ZellenTafel::breiten(const TafelZeile& z, double breite) const
{
    std::vector<double> w(z.zellen.size());
    for (std::size_t c = 0; c < z.zellen.size(); ++c) {
        w[c] = z.zellen[c].anteil * breite;
        if (c < m_inhalt.size())
            w[c] = std::max(w[c], m_inhalt[c]);
    }
    return w;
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
    return {std::max(200, m_mindestBreite), gesamtHoehe()};
}

QSize ZellenTafel::minimumSizeHint() const
{
    return {m_mindestBreite, gesamtHoehe()};
}

// The aligned rectangle grows outwards to whole pixels, so it is clipped to the widget. An unknown
// row or column gives an empty rectangle.
QRect ZellenTafel::zellenRechteck(int zeile, int spalte) const
{
    double y = 0;
    for (int r = 0; r < int(m_zeilen.size()); ++r) {
        const TafelZeile& z = m_zeilen[std::size_t(r)];
        if (r == zeile) {
            const std::vector<double> w = breiten(z, width());
            double x = 0;
            for (int c = 0; c < int(z.zellen.size()); ++c) {
                if (c == spalte)
                    return QRectF(x, y, w[std::size_t(c)], z.hoehe).toAlignedRect() & QRect(0, 0, width(), height());
                x += w[std::size_t(c)];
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
            // A skipped row still moves y on, or the rows after it would be painted too high.
            y += z.hoehe;
            continue;
        }
        const std::vector<double> w = breiten(z, width());
        double x = 0;
        // Edges are rounded, not widths: three cells of 33.33 have their edges at 0, 33, 67 and
        // 100 and become 33, 34 and 33 wide, without gaps.
        for (std::size_t c = 0; c < z.zellen.size(); ++c) {
            // Whole pixels, each cell ending where the next begins.
            const QRect r(QPoint(int(std::lround(x)), int(std::lround(y))),
                          QPoint(int(std::lround(x + w[c])) - 1, int(std::lround(y + z.hoehe)) - 1));
            paintTableCell(p, r, z.zellen[c].zelle, m_fonts);
            x += w[c];
        }
        y += z.hoehe;
    }
}

void ZellenTafel::mousePressEvent(QMouseEvent* event)
{
    double y = 0;
    for (const TafelZeile& z : m_zeilen) {
        if (event->position().y() < y + z.hoehe) {
            // A slot may call setZeilen and replace the rows while this loop stands on one of
            // them, so nothing reads z after the signal.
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

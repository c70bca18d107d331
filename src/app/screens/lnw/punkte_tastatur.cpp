/*
 * Lays labelled tiles out in two columns inside a scroll area and reports a click as the tile's
 * index. setTastatur keeps existing buttons while labels and aspect ratio stay the same and
 * otherwise builds them anew. A rebuild and each resize end in groessen, which derives one common
 * tile size from the widget's width.
 */
#include "screens/lnw/punkte_tastatur.h"

#include "styles/palette.h"
#include "ui/frameless_scroll_area.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

bool gleich(const Tastatur& a, const Tastatur& b)
{
    if (a.kacheln.size() != b.kacheln.size() || a.seitenverhaeltnis != b.seitenverhaeltnis)
        return false;
    for (std::size_t i = 0; i < a.kacheln.size(); ++i)
        if (a.kacheln[i].text != b.kacheln[i].text)
            return false;
    return true;
}

} // namespace

PunkteTastatur::PunkteTastatur(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = framelessScrollArea(QStringLiteral("tastatur"), this);
    m_innen = new QWidget(scroll);
    m_raster = new QGridLayout(m_innen);
    m_raster->setContentsMargins(0, 0, 0, 0);
    m_raster->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_innen);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
}

void PunkteTastatur::setTastatur(const Tastatur& tastatur)
{
    if (gleich(tastatur, m_tastatur) && !m_kacheln.empty()) {
        m_tastatur = tastatur;
        return;
    }
    m_tastatur = tastatur;
    // Deleting a button also takes it out of the grid; the list is cleared at once so that
    // groessen never meets a dead pointer.
    for (QPushButton* b : m_kacheln)
        delete b;
    m_kacheln.clear();
    m_raster->setHorizontalSpacing(tastatur.spaltenAbstand);
    m_raster->setVerticalSpacing(tastatur.zeilenAbstand);
    for (std::size_t i = 0; i < tastatur.kacheln.size(); ++i) {
        auto* b = new QPushButton(tastatur.kacheln[i].text, m_innen);
        b->setObjectName(QStringLiteral("kachel%1").arg(i));
        // A tap leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        const QColor grund = i % 2 == 0 ? palette::green : palette::teal;
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px; "
                                        "font-weight: 600; }")
                             .arg(grund.name()));
        connect(b, &QPushButton::clicked, this, [this, i] { emit kachelGetippt(int(i)); });
        // Tiles fill the grid row by row: index 5 goes to row 2, column 1, and is teal as an odd
        // index.
        m_raster->addWidget(b, int(i / 2), int(i % 2));
        m_kacheln.push_back(b);
    }
    groessen();
}

void PunkteTastatur::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    groessen();
}

void PunkteTastatur::groessen()
{
    // With a width of 208, a gap of 8 and a ratio of 2, a tile is 100 wide and 50 high, and its
    // font of 25 is cut to 14. The lower bound of 1 keeps the size positive while the widget is
    // narrower than the gap.
    const int breite = std::max(1, (width() - m_tastatur.spaltenAbstand) / 2);
    const int hoehe = std::max(1, int(std::lround(breite / m_tastatur.seitenverhaeltnis)));
    QFont font = this->font();
    // The label fits its tile between 8 and 14 pixels.
    font.setPixelSize(std::clamp(hoehe / 2, 8, 14));
    font.setWeight(QFont::DemiBold);
    for (QPushButton* b : m_kacheln) {
        b->setFixedSize(breite, hoehe);
        b->setFont(font);
    }
}

} // namespace kobrix

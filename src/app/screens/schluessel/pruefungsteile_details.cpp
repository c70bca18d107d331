/*
 * Builds the details frame once in the constructor and refills it in setDaten as often as the
 * owner calls it. The two table builders turn the model's exam parts and key into rows of shares,
 * fonts and borders for the cell tables, and both derive their sizes from the one font size passed
 * in. The chart is optional: its widgets exist only if the constructor was asked for them, and
 * setDaten tests for that. Taps on either table leave the frame as the single signal getippt.
 */
#include "screens/schluessel/pruefungsteile_details.h"

#include "models/grades/teilnoten_berechnen.h"
#include "models/lnw/pruefungsteile_werte.h"
#include "screens/schluessel/zellen_tafel.h"
#include "styles/palette.h"
#include "styles/schluessel_border.h"
#include "ui/noten_verteilung_chart.h"
#include "ui/plain_label.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kobrix {

namespace {

QFont schrift(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    return schluesselSchrift(pixelSize, weight, italic);
}

// Compares first, because setting a font makes a label work out its size again and the layout with
// it, and setDaten runs on every rebuild of the page.
void setzeSchrift(QLabel* label, const QFont& font)
{
    if (label->font() != font)
        label->setFont(font);
}

// The share is a fraction of the row's width, so the cells of one row should add up to 1. `links`
// is an inset in whole pixels before the text.
TafelZelle textZelle(double anteil, const QString& text, double pixelSize, QFont::Weight weight,
                     Qt::Alignment alignment, const CellBorders& rand, int links = 0)
{
    TafelZelle z;
    z.anteil = anteil;
    z.zelle.pixelSize = pixelSize;
    z.zelle.alignment = alignment | Qt::AlignVCenter;
    z.zelle.padding = {links, 0, 0, 0};
    z.zelle.add(text).weight = weight;
    z.zelle.borders = rand;
    return z;
}

// The exam-part table: label, weight and mean in 20 : 11 : 11, five blanks
// between them, a thin line under every row.
std::vector<TafelZeile> teileTafel(const std::vector<PruefungsteilZeile>& teile, double fs)
{
    const double groesse = fs + 1;
    // The gap is measured in the font the cells use, so it grows with the font size. It is rounded
    // because the cell padding takes whole pixels.
    const int luecke = int(std::lround(QFontMetricsF(schrift(groesse)).horizontalAdvance(QStringLiteral("     "))));
    CellBorders linie;
    linie.bottom = {1, palette::black(60)};
    const auto zeile = [&](const QString& a, const QString& b, const QString& c, QFont::Weight w) {
        TafelZeile z;
        // At a font size of 15 the text is 16 high and the row ceil(28.8) = 29.
        z.hoehe = std::ceil(groesse * 1.8);
        z.zellen = {textZelle(20.0 / 42, a, groesse, w, Qt::AlignLeft, linie),
                    textZelle(11.0 / 42, b, groesse, w, Qt::AlignLeft, linie, luecke),
                    textZelle(11.0 / 42, c, groesse, w, Qt::AlignLeft, linie, luecke)};
        return z;
    };
    std::vector<TafelZeile> tafel;
    tafel.push_back(zeile(QStringLiteral("Prüfungsteil"), QStringLiteral("Gewichtung"), QStringLiteral("Schnitt"),
                          QFont::DemiBold));
    // Without exam parts the table consists of the heading row alone.
    for (const PruefungsteilZeile& t : teile)
        tafel.push_back(zeile(t.bezeichnung, t.gewichtText(), t.schnittText(), QFont::Normal));
    return tafel;
}

// The read-only key: a heading row 26 high, then the rows of the scale.
std::vector<TafelZeile> schluesselTafel(const std::vector<BeSchluesselZeile>& zeilen, bool oberstufe, double fs)
{
    SchluesselBorderFlags f;
    f.bottomLight = true;
    const CellBorders rand = schluesselBorder(f);
    std::vector<TafelZeile> tafel;
    TafelZeile kopf;
    kopf.hoehe = 26;
    kopf.zellen = {textZelle(0.45, oberstufe ? QStringLiteral("Punkte    ") : QStringLiteral("Note    "), fs,
                             QFont::DemiBold, Qt::AlignHCenter, rand),
                   textZelle(0.55, QStringLiteral(" Lösungsgrad  "), fs, QFont::DemiBold, Qt::AlignLeft, rand, 1)};
    tafel.push_back(std::move(kopf));
    // Rows on the points scale are set one pixel smaller and their height follows the font, at a
    // size of 15 for example 14 and 21. On the grade scale the rows stay 23 high at any size.
    const double groesse = oberstufe ? fs - 1 : fs;
    for (const BeSchluesselZeile& z : zeilen) {
        TafelZeile zeile;
        zeile.hoehe = oberstufe ? 1.4 * fs : 23;
        zeile.zellen = {textZelle(0.45, z.stufe, groesse, QFont::DemiBold, Qt::AlignHCenter, rand),
                        textZelle(0.55, z.prozent, groesse, QFont::Normal, Qt::AlignLeft, rand, 1)};
        tafel.push_back(std::move(zeile));
    }
    return tafel;
}

} // namespace

PruefungsteileDetails::PruefungsteileDetails(bool diagramm, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("detailsRahmen"));
    // The rule is bound to the object name. A bare border rule would be inherited by the child
    // widgets and draw a frame around each of them.
    setStyleSheet(
        QStringLiteral("#detailsRahmen { border: 1px solid %1; border-radius: 8px; }").arg(palette::grey.name()));
    // The frame holds its whole content: where the window is too low, the
    // page's column scrolls, not the frame.
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(1, 8, 1, 1);
    auto* inhalt = new QWidget(this);
    aussen->addWidget(inhalt);
    auto* zeile = new QHBoxLayout(inhalt);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    // The free strip, the middle column and the key share the width as 1 : 13 : 11.
    zeile->addStretch(1);

    // The key's column keeps 10 from it; in a narrow frame the weighting line
    // wraps rather than running into the key's title.
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(0, 0, 10, 0);
    mitte->setSpacing(0);
    m_wertung = plainLabel(QString(), inhalt);
    m_wertung->setObjectName(QStringLiteral("wertungsZeile"));
    m_wertung->setWordWrap(true);
    mitte->addWidget(m_wertung);
    m_teile = new ZellenTafel;
    m_teile->setObjectName(QStringLiteral("pruefungsteile"));
    m_teile->setSpaltenNachInhalt(true);
    m_teileBox = tafelScroll(m_teile, QStringLiteral("pruefungsteileBox"), inhalt);
    mitte->addWidget(m_teileBox);
    connect(m_teile, &ZellenTafel::zeileGetippt, this, &PruefungsteileDetails::getippt);

    // Without the chart these pointers stay null. m_chart is the one setDaten tests, so the others
    // must be created together with it.
    if (diagramm) {
        m_diagrammZeile = new QWidget(inhalt);
        auto* dz = new QHBoxLayout(m_diagrammZeile);
        dz->setContentsMargins(0, 0, 0, 0);
        m_diagrammTitel = plainLabel(QStringLiteral("Noten-\nStatistik"), m_diagrammZeile);
        m_diagrammTitel->setObjectName(QStringLiteral("diagrammTitel"));
        m_diagrammTitel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        dz->addWidget(m_diagrammTitel, 1);
        m_diagrammBox = new QWidget(m_diagrammZeile);
        m_diagrammBox->setObjectName(QStringLiteral("diagrammBox"));
        auto* db = new QHBoxLayout(m_diagrammBox);
        db->setContentsMargins(0, 0, 0, 0);
        m_chart = new NotenVerteilungChart(m_diagrammBox);
        m_chart->setObjectName(QStringLiteral("verteilung"));
        m_chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        db->addWidget(m_chart, 1);
        // The chart has all the stretch, so this spacer gets only what is left once the chart has
        // reached the maximum width set in setDaten. It keeps the chart at the left edge.
        db->addStretch(0);
        dz->addWidget(m_diagrammBox, 3);
        mitte->addWidget(m_diagrammZeile);
    }
    mitte->addStretch(1);
    zeile->addLayout(mitte, 13);

    auto* rechts = new QVBoxLayout;
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->setSpacing(0);
    m_schluesselTitel = plainLabel(QString(), inhalt);
    m_schluesselTitel->setObjectName(QStringLiteral("beSchluesselTitel"));
    rechts->addWidget(m_schluesselTitel);
    m_schluessel = new ZellenTafel(inhalt);
    m_schluessel->setSpaltenNachInhalt(true);
    m_schluessel->setObjectName(QStringLiteral("beSchluessel"));
    rechts->addWidget(m_schluessel);
    rechts->addStretch(1);
    zeile->addLayout(rechts, 11);
    connect(m_schluessel, &ZellenTafel::zeileGetippt, this, &PruefungsteileDetails::getippt);
}

int PruefungsteileDetails::diagrammHoehe(int fensterHoehe)
{
    // Never lower than 140: a lower box leaves the bars a strip too thin to
    // read, and the page scrolls instead.
    return fensterHoehe > 900 ? 250 : 140;
}

// Replaces all texts and rows and keeps the widgets, so it can be called again at any time, also
// with another font size or scale.
void PruefungsteileDetails::setDaten(const EinzelpunkteModel& model, const NotenStatistik& statistik, double fs,
                                     int fensterHoehe)
{
    const auto lnw = model.lnw();
    // The standard percentage stands in both when the assessment is not found and when it holds no
    // percentage of its own.
    const double inhalt = lnw ? lnw->inhaltprozent.value_or(TeilnotenBerechnen::kStandardInhaltprozent)
                              : TeilnotenBerechnen::kStandardInhaltprozent;
    setzeSchrift(m_wertung, schrift(fs, QFont::Normal, true));
    m_wertung->setText(wertungsZeile(inhalt));

    const auto teile = pruefungsteilZeilen(model);
    m_teile->setZeilen(teileTafel(teile, fs));
    // The list scrolls inside 45 per part.
    m_teileBox->setFixedHeight(int(teile.size()) * 45);
    // Its box is as wide as the table's texts need: it scrolls only downwards.
    m_teileBox->setMinimumWidth(m_teile->minimumSizeHint().width());

    if (m_chart) {
        setzeSchrift(m_diagrammTitel, schrift(fs + 2));
        const int hoehe = diagrammHoehe(fensterHoehe);
        m_diagrammBox->setFixedHeight(hoehe);
        // As wide as its 1.6 allows at the box's height, narrower where the box is.
        m_chart->setMaximumSize(int(std::lround((hoehe - 16) * 1.6)), hoehe);
        m_chart->setDaten(notenVerteilung(statistik));
    }

    const bool oberstufe = model.oberstufe();
    setzeSchrift(m_schluesselTitel, schrift(fs, QFont::Normal, true));
    // On the grade scale the line break adds an empty line between the title and the table.
    m_schluesselTitel->setText(oberstufe ? QStringLiteral("Schlüssel für Aufgaben mit BE")
                                         : QStringLiteral("Schlüssel für Aufgaben mit BE\n"));
    m_schluessel->setZeilen(schluesselTafel(beSchluesselZeilen(model.schluessel(), oberstufe), oberstufe, fs));
}

} // namespace kobrix

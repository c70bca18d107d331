/*
 * Lets the user divide an assessment into weighted parts and set the thresholds of its grading
 * key. Each selector calls a setter, which changes the stored record through aendern, so choices
 * count at once and not only on OK. The watch on the assessment box then calls rebuild, which
 * replaces both halves with widgets made from the stored values. Main and make-up date share this
 * code; m_variante picks the list and the key. The OK button runs saveForm, which adjusts the
 * points grid, may store a flag and the class's default key, and closes.
 */
#include "screens/lnw/pruefungsteile_festlegen.h"

#include "models/box_keys.h"
#include "models/grades/noten_zahlen.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/pruefungsteile_werte.h"
#include "models/lnw/punkte_raster.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/box_watch.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kobrix {

namespace {

using notenzahlen::gewichtZehntausendstel;
using notenzahlen::rundeGanz;
using notenzahlen::teileGerundet;

// A part is {weight as a fraction, maximum, kind}, with -1 for a value not set. A new part weighs
// 20% and is marked by a Teilnote, so five new parts make up 100%.
const NumberList kNeuerTeil = {0.2, -1.0, -1.0};
const QString kAenderungFehler = QStringLiteral("Die Änderung konnte nicht gespeichert werden.");

QComboBox* auswahl(const QString& name, int px, bool halbfett, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    QFont f = box->font();
    f.setPixelSize(px);
    if (halbfett)
        f.setWeight(QFont::DemiBold);
    box->setFont(f);
    return box;
}

// Value k of part `teil`, -1 where the part is short.
double wert(const NumberList& teil, int k)
{
    return k < teil.size() ? teil[k] : -1.0;
}

// Pads a short part with -1.0 so that the caller can write the slot at once. Returns the list
// itself, not a copy, and leaves longer parts as they are.
NumberList& mindestens(NumberList& teil, int n)
{
    while (teil.size() < n)
        teil.append(-1.0);
    return teil;
}

// A chosen value shown by a selector that raises values below 1 to 1.
int mindestensEins(qint64 v)
{
    return int(std::max<qint64>(1, v));
}

// A click on `target` runs `action`.
class Tipp : public QObject {
public:
    // The target becomes the parent and so the owner: callers need not keep the pointer, and the
    // filter goes away with the widget.
    Tipp(QWidget* target, std::function<void()> action) : QObject(target), m_action(std::move(action))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    // The queued call has the target as its context, so the action is dropped if the target is
    // deleted before it runs.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            // After the event: the action may build the table anew.
            QMetaObject::invokeMethod(parent(), m_action, Qt::QueuedConnection);
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

QString pruefungsteilName(int art)
{
    return art >= 1 && art <= 4 ? pruefungsteilArt(art) : QString();
}

// Adds integers in ten-thousandths and rounds once at the end. Three weights of 0.333 give 3330
// each, 9990 together and thus 100%; rounding each part first would show 99%.
qint64 gewichtSumme(const NumberGrid& teile)
{
    qint64 summe = 0;
    for (const NumberList& teil : teile)
        summe += gewichtZehntausendstel(wert(teil, 0));
    return teileGerundet(summe, 100);
}

qint64 prozentVon(double anteil)
{
    return teileGerundet(gewichtZehntausendstel(anteil), 100);
}

PruefungsteileFestlegen::PruefungsteileFestlegen(const PruefungsteileVariante& variante, QString lnwID, QSize fenster,
                                                 QWidget* parent)
    : QWidget(parent), m_variante(variante), m_lnwID(std::move(lnwID)), m_fenster(fenster), m_watch(new BoxWatch(this))
{
    setObjectName(QStringLiteral("PruefungsteileFestlegen"));
    m_watch->watch(boxnames::kLnwbox);
    connect(m_watch, &BoxWatch::changed, this, &PruefungsteileFestlegen::rebuild);
    m_seiten = new QHBoxLayout(this);
    m_seiten->setContentsMargins(10, 6, 6, 6);
    m_seiten->setSpacing(0);
    // Comes last because it fills m_seiten, and because the builders find their data through
    // m_lnwID and m_variante.
    rebuild();
}

// Reads the box on each call and returns a copy, so changing the result stores nothing. An
// assessment that is not found, or one without a list for this date, gives an empty grid.
NumberGrid PruefungsteileFestlegen::teile() const
{
    const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(m_lnwID.toStdString());
    const NumberGrid* liste = lnw ? terminListe(*lnw, m_variante.termin) : nullptr;
    return liste ? *liste : NumberGrid();
}

// True when no part has a maximum of 0 or more, so an empty list gives true as well.
// buildBearbeitung then drops the "max." column and the default-key box, and buildSchluessel
// leaves its panel blank.
bool PruefungsteileFestlegen::isBeAufgabe() const
{
    const NumberGrid liste = teile();
    return std::none_of(liste.begin(), liste.end(), [](const NumberList& t) { return wert(t, 1) >= 0; });
}

double PruefungsteileFestlegen::inhaltprozent() const
{
    const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(m_lnwID.toStdString());
    return lnw && lnw->inhaltprozent ? *lnw->inhaltprozent : TeilnotenBerechnen::kStandardInhaltprozent;
}

// Works without a label too: buildBearbeitung takes the state from m_fehlerAn when it makes the
// next one.
void PruefungsteileFestlegen::zeigeFehler(bool an)
{
    // Kept across builds: a refused write may make the panel build anew.
    m_fehlerAn = an;
    if (m_fehler)
        m_fehler->setVisible(an);
}

// The setters' common way to the store. An old message is cleared first, and a standard exception
// from the write ends here as the visible label, because it must not escape into the Qt signal
// that called the setter.
void PruefungsteileFestlegen::aendern(const std::function<void(LNW&)>& change)
{
    zeigeFehler(false);
    try {
        lnwAendern(m_lnwID, change);
    } catch (const std::exception&) {
        zeigeFehler(true);
    }
}

// Works at the end of the list, so the parts before keep their values: going from 3 to 5 appends
// two new ones, going back drops those two with all that was chosen for them. The clamp matches
// the selector's 1 to 15.
void PruefungsteileFestlegen::setAnzahl(int n)
{
    n = std::clamp(n, 1, 15);
    aendern([this, n](LNW& lnw) {
        if (NumberGrid* liste = terminListe(lnw, m_variante.termin)) {
            while (liste->size() > n)
                liste->removeLast();
            while (liste->size() < n)
                liste->append(kNeuerTeil);
        }
    });
}

// The index comes from a selector built earlier, so it is tested inside the change, against the
// very list being changed. An index outside it changes nothing; the same holds for the three
// setters below.
void PruefungsteileFestlegen::setArt(int teil, int art)
{
    aendern([this, teil, art](LNW& lnw) {
        if (NumberGrid* liste = terminListe(lnw, m_variante.termin); liste && teil >= 0 && teil < liste->size())
            mindestens((*liste)[teil], 3)[2] = art;
    });
}

// Stores 35 as 0.35. The other parts are not adjusted; the sum at the bottom of the panel shows
// whether the total is still 100%.
void PruefungsteileFestlegen::setGewichtung(int teil, int prozent)
{
    aendern([this, teil, prozent](LNW& lnw) {
        if (NumberGrid* liste = terminListe(lnw, m_variante.termin); liste && teil >= 0 && teil < liste->size())
            mindestens((*liste)[teil], 3)[0] = prozent / 100.0;
    });
}

// The maximum doubles as the switch: 0 or more means BE, a negative value means Teilnote.
// Switching to Teilnote discards the maximum, so switching back starts at 20 again.
void PruefungsteileFestlegen::setBe(int teil, bool be)
{
    aendern([this, teil, be](LNW& lnw) {
        if (NumberGrid* liste = terminListe(lnw, m_variante.termin); liste && teil >= 0 && teil < liste->size())
            mindestens((*liste)[teil], 3)[1] = be ? 20.0 : -1.0;
    });
}

void PruefungsteileFestlegen::setMaximum(int teil, int maximum)
{
    aendern([this, teil, maximum](LNW& lnw) {
        if (NumberGrid* liste = terminListe(lnw, m_variante.termin); liste && teil >= 0 && teil < liste->size())
            mindestens((*liste)[teil], 3)[1] = maximum;
    });
}

// Belongs to the assessment and not to one date, so both variants change the same value. The
// language share is only displayed, as the rest to 100%.
void PruefungsteileFestlegen::setInhaltprozent(int prozent)
{
    aendern([prozent](LNW& lnw) { lnw.inhaltprozent = prozent / 100.0; });
}

// At most one row is open: a tap on the open row closes it, since -1 matches no row, and a tap on
// another moves the selector there. Nothing is stored, so the watch does not fire and rebuild has
// to be called here.
void PruefungsteileFestlegen::tippeSchluesselZeile(int zeile)
{
    m_zeile = m_zeile == zeile ? -1 : zeile;
    rebuild();
}

// index is the slot in the key, not the table row. A short key is filled up with 0.0 first:
// writing slot 13 of an empty key makes 14 values.
void PruefungsteileFestlegen::setSchwelle(int index, int prozent)
{
    aendern([this, index, prozent](LNW& lnw) {
        NumberList* schluessel = terminSchluessel(lnw, m_variante.termin);
        if (!schluessel || index < 0)
            return;
        while (schluessel->size() <= index)
            schluessel->append(0.0);
        (*schluessel)[index] = prozent / 100.0;
    });
}

// closeRequested is emitted only when every step went through; a standard exception from one of
// them shows the message and leaves the dialog open.
void PruefungsteileFestlegen::saveForm()
{
    zeigeFehler(false);
    auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    try {
        if (m_variante.festgelegtBeiOk)
            settings.put(klassekeys::bepunktungFsFestgelegtKey(m_lnwID), true);
        // Runs before the read below, so that lnw is the record as it stands after the adjustment.
        rasterAnpassen(m_lnwID, m_variante.termin);
        const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(m_lnwID.toStdString());
        if (m_variante.standardSchluessel && m_standard && lnw) {
            settings.put(klassekeys::kSchluessel, FieldCodec<NumberList>::toValue(lnw->schluessel));
            // The message goes to the screen behind where there is one, since the dialog closes
            // right afterwards.
            QWidget* screen = myGlobals().mountedScreen();
            showSnackBar(screen ? screen : window(),
                         QStringLiteral("Dieser Schlüssel ist nun der Standardschlüssel für diese Klasse."),
                         std::nullopt, 2000);
        }
    } catch (const std::exception&) {
        zeigeFehler(true);
        return;
    }
    emit closeRequested();
}

// Builds the left half from the stored values. The selectors report through activated, which Qt
// emits for a user's choice but not for setCurrentIndex. With currentIndexChanged, connected
// before the value is set, each build could write to the box and so start the next build.
QWidget* PruefungsteileFestlegen::buildBearbeitung()
{
    const NumberGrid liste = teile();
    const bool nurTeilnoten = isBeAufgabe();
    // The text grows with the window: a height of 1000 gives 20 pixels, and below 600 the minimum
    // of 12 applies.
    const int gross = std::max(12, m_fenster.height() / 50);
    const QColor primaer = LightTheme::theme().primaryColor;

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("bearbeitung"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(plainLabel(QStringLiteral("Anzahl der Prüfungsteile:    "), panel, 15, primaer));
    QComboBox* anzahl = auswahl(QStringLiteral("anzahlTeile"), gross, true, panel);
    for (int n = 1; n <= 15; ++n)
        anzahl->addItem(QString::number(n), n);
    // findData returns -1 for a count that has no entry, such as 0 without any parts; the selector
    // then shows no choice.
    anzahl->setCurrentIndex(anzahl->findData(int(liste.size())));
    anzahl->setStyleSheet(
        QStringLiteral("QComboBox { background: %1; border: 1px solid %2; padding: 2px 8px; }")
            .arg(palette::withAlpha(m_variante.farbe, 30).name(QColor::HexArgb), m_variante.farbe.name()));
    connect(anzahl, &QComboBox::activated, this, [this, anzahl](int i) { setAnzahl(anzahl->itemData(i).toInt()); });
    kopf->addWidget(anzahl);
    kopf->addStretch(1);
    kopf->addWidget(plainLabel(QStringLiteral("Inhalt:  "), panel, 14));
    QComboBox* inhalt = auswahl(QStringLiteral("inhalt"), 13, false, panel);
    for (int p = 1; p <= 100; ++p)
        inhalt->addItem(QStringLiteral(" %1%").arg(p), p);
    const double anteil = inhaltprozent();
    inhalt->setCurrentIndex(inhalt->findData(mindestensEins(prozentVon(anteil))));
    connect(inhalt, &QComboBox::activated, this,
            [this, inhalt](int i) { setInhaltprozent(inhalt->itemData(i).toInt()); });
    kopf->addWidget(inhalt);
    // Shows the rest to the whole: a content share of 0.6 leaves 10000 - 6000 = 4000, so 40%.
    kopf->addWidget(plainLabel(QStringLiteral("   Sprache:  "), panel, 14));
    QLabel* sprache =
        plainLabel(QStringLiteral("  %1%").arg(teileGerundet(10000 - gewichtZehntausendstel(anteil), 100)), panel, 14);
    sprache->setObjectName(QStringLiteral("sprache"));
    kopf->addWidget(sprache);
    layout->addLayout(kopf);

    auto* scroll =
        framelessScrollArea(QStringLiteral("teileScroll"), panel, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    auto* tabelle = new QWidget;
    auto* grid = new QGridLayout(tabelle);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    const QStringList koepfe = {QStringLiteral("     Prüfungsteil"), QStringLiteral("Gewichtung"),
                                QStringLiteral("Bewertung"), QString(), QStringLiteral("max.")};
    for (int c = 0; c < koepfe.size(); ++c) {
        if (c == 4 && nurTeilnoten)
            continue;
        QLabel* k = plainLabel(koepfe[c], tabelle, 13, palette::grey700);
        k->setObjectName(QStringLiteral("kopf%1").arg(c));
        grid->addWidget(k, 0, c);
    }
    for (int i = 0; i < liste.size(); ++i) {
        const NumberList& teil = liste[i];
        // Each part takes two grid rows, the line and the selectors below it: part 0 has rows 1
        // and 2, part 1 has rows 3 and 4. Row 0 holds the headings.
        const int r = 1 + 2 * i;
        auto* linie = new QFrame(tabelle);
        linie->setFrameShape(QFrame::HLine);
        linie->setStyleSheet(QStringLiteral("color: %1;").arg(palette::black12.name(QColor::HexArgb)));
        grid->addWidget(linie, r, 0, 1, koepfe.size());

        QComboBox* art = auswahl(QStringLiteral("art%1").arg(i), gross, true, tabelle);
        for (int k = 1; k <= 4; ++k)
            art->addItem(pruefungsteilName(k), k);
        art->setCurrentIndex(art->findData(mindestensEins(rundeGanz(wert(teil, 2)))));
        connect(art, &QComboBox::activated, this, [this, i, art](int x) { setArt(i, art->itemData(x).toInt()); });
        grid->addWidget(art, r + 1, 0);

        QComboBox* gewicht = auswahl(QStringLiteral("gewicht%1").arg(i), 14, false, tabelle);
        for (int p = 1; p <= 100; ++p)
            gewicht->addItem(QStringLiteral("%1%").arg(p), p);
        gewicht->setCurrentIndex(gewicht->findData(mindestensEins(prozentVon(wert(teil, 0)))));
        connect(gewicht, &QComboBox::activated, this,
                [this, i, gewicht](int x) { setGewichtung(i, gewicht->itemData(x).toInt()); });
        grid->addWidget(gewicht, r + 1, 1);

        const bool be = wert(teil, 1) >= 0;
        QComboBox* bewertung = auswahl(QStringLiteral("bewertung%1").arg(i), gross, true, tabelle);
        bewertung->addItem(QStringLiteral("Teilnote"), false);
        bewertung->addItem(QStringLiteral("BE"), true);
        bewertung->setCurrentIndex(be ? 1 : 0);
        connect(bewertung, &QComboBox::activated, this, [this, i](int x) { setBe(i, x == 1); });
        grid->addWidget(bewertung, r + 1, 2);
        if (be) {
            QLabel* pfeil = plainLabel(QStringLiteral("→"), tabelle, 16, palette::grey700);
            pfeil->setObjectName(QStringLiteral("pfeil%1").arg(i));
            grid->addWidget(pfeil, r + 1, 3);
            QComboBox* maximum = auswahl(QStringLiteral("maximum%1").arg(i), 14, false, tabelle);
            for (int m = 1; m <= 100; ++m)
                maximum->addItem(QStringLiteral("%1 BE").arg(m), m);
            maximum->setCurrentIndex(maximum->findData(int(rundeGanz(wert(teil, 1)))));
            connect(maximum, &QComboBox::activated, this,
                    [this, i, maximum](int x) { setMaximum(i, maximum->itemData(x).toInt()); });
            grid->addWidget(maximum, r + 1, 4);
        }
    }
    // The first free row and column take the spare space, so the selectors stay together at the
    // top left. Three parts fill rows 1 to 6, and row 7 stretches.
    grid->setRowStretch(1 + 2 * int(liste.size()), 1);
    grid->setColumnStretch(5, 1);
    scroll->setWidget(tabelle);
    layout->addWidget(scroll, 1);

    // The tick is kept in m_standard because the box itself is replaced on each rebuild; saveForm
    // reads it from there.
    if (m_variante.standardSchluessel && !nurTeilnoten) {
        auto* box = new QCheckBox(QStringLiteral("Schlüssel als Standardschlüssel für diese Klasse speichern"), panel);
        box->setObjectName(QStringLiteral("standardSchluessel"));
        box->setChecked(m_standard);
        QFont f = box->font();
        f.setItalic(true);
        f.setPixelSize(13);
        box->setFont(f);
        setTextColor(box, palette::grey);
        connect(box, &QCheckBox::toggled, this, [this](bool an) { m_standard = an; });
        layout->addWidget(box);
    }

    m_fehler = errorLabel("fehler", panel);
    m_fehler->setText(kAenderungFehler);
    m_fehler->setVisible(m_fehlerAn);
    layout->addWidget(m_fehler, 0, Qt::AlignHCenter);

    auto* unten = new QHBoxLayout;
    if (m_variante.zurueckUnten) {
        auto* back = dialogBackButton(panel);
        connect(back, &QToolButton::clicked, this, &PruefungsteileFestlegen::closeRequested);
        unten->addWidget(back);
    }
    unten->addStretch(1);
    // Only a hint: a sum other than 100 turns the line pink, but the OK button stays usable and
    // saveForm does not test it.
    const qint64 summe = gewichtSumme(liste);
    const QColor farbe = summe == 100 ? palette::green : palette::pink;
    auto* symbol = new QLabel(panel);
    symbol->setPixmap(lineIcon(summe == 100 ? LineIcon::Check : LineIcon::Info, farbe, 18).pixmap(18, 18));
    unten->addWidget(symbol);
    QLabel* summeText = plainLabel(QStringLiteral("  Summe %1%                ").arg(summe), panel, 14, farbe);
    summeText->setObjectName(QStringLiteral("summe"));
    unten->addWidget(summeText);
    SaveButtonOptions ok;
    ok.text = m_variante.okText;
    auto* okButton = new SaveButton([this] { saveForm(); }, ok, panel);
    okButton->setObjectName(QStringLiteral("ok"));
    unten->addWidget(okButton);
    layout->addLayout(unten);
    return panel;
}

QWidget* PruefungsteileFestlegen::buildSchluessel()
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("schluesselPanel"));
    panel->setFixedHeight(433);
    panel->setStyleSheet(
        QStringLiteral("QFrame#schluesselPanel { border-left: 1px solid %1; }").arg(palette::grey.name()));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 0, 0, 0);
    if (isBeAufgabe()) {
        layout->addStretch(1);
        return panel;
    }
    const bool punkte = read(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kOberstufe);
    const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(m_lnwID.toStdString());
    const NumberList* schluessel = lnw ? terminSchluessel(*lnw, m_variante.termin) : nullptr;

    QLabel* heading = plainLabel(punkte ? QStringLiteral("Schlüssel für Aufgaben mit BE")
                                        : QStringLiteral("Bewertungsschlüssel \nfür Aufgaben mit BE\n"),
                                 panel, 13, palette::blueGrey);
    heading->setObjectName(QStringLiteral("schluesselTitel"));
    layout->addWidget(heading);
    auto* scroll =
        framelessScrollArea(QStringLiteral("schluesselScroll"), panel, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    auto* tabelle = new QWidget;
    tabelle->setObjectName(QStringLiteral("schluesselTabelle"));
    auto* grid = new QGridLayout(tabelle);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    QLabel* k0 = plainLabel(punkte ? QStringLiteral("Punkte    ") : QStringLiteral("Note    "), tabelle, 13);
    QLabel* k1 = plainLabel(QStringLiteral(" Lösungsgrad  "), tabelle, 13);
    k0->setFixedHeight(26);
    grid->addWidget(k0, 0, 0);
    grid->addWidget(k1, 0, 1);
    const int zeilen = punkte ? 15 : 5;
    const int hoehe = punkte ? 24 : 30;
    for (int z = 0; z < zeilen; ++z) {
        const int stufe = punkte ? 15 - z : z + 1;
        // The key counts in points on both scales. Grades 1 to 5 use slots 13, 10, 7, 4 and 1, the
        // lowest point value of each grade; on the points scale level 15 is simply slot 15. No row
        // is built for grade 6 or 0 points.
        const int index = punkte ? stufe : 16 - 3 * stufe;
        const QString label = punkte ? QStringLiteral("  ") + QStringLiteral("%1").arg(stufe, 2, 10, QChar(u'0'))
                                     : QStringLiteral("  %1").arg(stufe);
        QLabel* name = plainLabel(label, tabelle, 13);
        name->setFixedHeight(hoehe);
        grid->addWidget(name, z + 1, 0);
        // NaN stands for a missing or short key and keeps it apart from a stored 0.0. The closed
        // row shows it as "NaN", the open one starts at 1%.
        const double schwelle =
            schluessel && index < schluessel->size() ? (*schluessel)[index] : std::numeric_limits<double>::quiet_NaN();
        auto* zelle = new QWidget(tabelle);
        zelle->setObjectName(QStringLiteral("schwelle%1").arg(index));
        auto* row = new QHBoxLayout(zelle);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        if (z == m_zeile) {
            QComboBox* prozent = auswahl(QStringLiteral("prozent"), 13, false, zelle);
            prozent->setFixedWidth(66);
            for (int p = 1; p <= 100; ++p)
                prozent->addItem(QStringLiteral(" %1%").arg(p), p);
            // Converting NaN to an integer is undefined in C++, so a threshold that is not finite
            // never reaches prozentVon.
            prozent->setCurrentIndex(
                prozent->findData(mindestensEins(std::isfinite(schwelle) ? prozentVon(schwelle) : 1)));
            // The store is addressed by index, the open row by z. For grade 1 these are 13 and 0,
            // so mixing them up would change another level's threshold.
            connect(prozent, &QComboBox::activated, this,
                    [this, index, prozent](int x) { setSchwelle(index, prozent->itemData(x).toInt()); });
            row->addWidget(prozent);
            auto* fertig = new QToolButton(zelle);
            fertig->setObjectName(QStringLiteral("fertig"));
            fertig->setAutoRaise(true);
            fertig->setIcon(lineIcon(LineIcon::Check, palette::teal, 14));
            connect(fertig, &QToolButton::clicked, this, [this, z] { tippeSchluesselZeile(z); });
            row->addWidget(fertig);
        } else {
            const QString wertText =
                std::isnan(schwelle) ? QStringLiteral("NaN") : QString::number(rundeGanz(schwelle * 100));
            QLabel* anzeige = plainLabel(QStringLiteral(" ≥ ") + wertText + QStringLiteral("%   "), zelle, 13);
            anzeige->setObjectName(QStringLiteral("anzeige"));
            row->addWidget(anzeige);
            auto* stift = new QLabel(zelle);
            stift->setPixmap(lineIcon(LineIcon::Edit, palette::black(51), 14).pixmap(14, 14));
            row->addWidget(stift);
            new Tipp(zelle, [this, z] { tippeSchluesselZeile(z); });
        }
        row->addStretch(1);
        // An open row needs room for its selector: on the points scale it grows from 24 to 30,
        // while grade rows are 30 high already.
        zelle->setFixedHeight(z == m_zeile ? std::max(hoehe, 30) : hoehe);
        grid->addWidget(zelle, z + 1, 1);
    }
    grid->setRowStretch(zeilen + 1, 1);
    scroll->setWidget(tabelle);
    layout->addWidget(scroll, 1);
    return panel;
}

// Replaces both halves with new ones made from the stored values. The scroll position of the parts
// is read before the old half goes and set on the new one, so that a choice far down does not send
// the user back to the top.
void PruefungsteileFestlegen::rebuild()
{
    int y = 0;
    if (m_bearbeitung)
        if (auto* s = m_bearbeitung->findChild<QScrollArea*>(QStringLiteral("teileScroll")))
            y = s->verticalScrollBar()->value();
    for (QWidget* alt : {m_bearbeitung, m_schluessel}) {
        if (alt) {
            // A selector of it may be reporting its choice right now: out of
            // the dialog at once, deleted once that is done.
            alt->hide();
            alt->setParent(nullptr);
            alt->deleteLater();
        }
    }
    // Clears what the layout still holds, such as the spacer between the halves. takeAt hands over
    // ownership of the item, and deleting an item does not delete its widget.
    while (m_seiten->count() > 0)
        delete m_seiten->takeAt(0);
    // The old label goes with the old left half. Until buildBearbeitung sets the new one,
    // zeigeFehler must find null here and not a widget about to be deleted.
    m_fehler = nullptr;
    m_bearbeitung = buildBearbeitung();
    m_schluessel = buildSchluessel();
    m_seiten->addWidget(m_bearbeitung, 7);
    m_seiten->addSpacing(int(m_fenster.width() * 0.03));
    // From a window width of 700 on the halves share the space 7 to 3; in narrower windows the key
    // gets only 2 parts, which leaves more for the selectors.
    m_seiten->addWidget(m_schluessel, m_fenster.width() >= 700 ? 3 : 2);
    if (auto* s = m_bearbeitung->findChild<QScrollArea*>(QStringLiteral("teileScroll")))
        s->verticalScrollBar()->setValue(y);
}

namespace {

// The dialog lives on the stack, and the title bar's action holds a reference to it, so it must be
// finished when this returns. Closing by the title bar rejects and the body's closeRequested
// accepts; the result is not read, because the choices are already stored.
void zeigePruefungsteile(QWidget* context, const QString& lnwID, const PruefungsteileVariante& variante)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(variante.termin == Termin::Haupttermin ? QStringLiteral("PruefungsteileFestlegen")
                                                                : QStringLiteral("PruefungsteileFestlegenNT"));
    dialog.setPanelRadius(7);
    // The size of the window behind, not of the dialog: the panel takes 80% of its width, and the
    // body derives its text size and column widths from it.
    const QSize fenster = windowSizeOf(context);
    dialog.panel()->setFixedSize(int(fenster.width() * 0.8), 444 + 30);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    dialog.panelLayout()->addWidget(
        dialogTitleBar(QStringLiteral("Prüfungsteile festlegen"), Qt::AlignCenter, [&dialog] { dialog.reject(); }));
    auto* body = new PruefungsteileFestlegen(variante, lnwID, fenster, dialog.panel());
    dialog.panelLayout()->addWidget(body, 1);
    QObject::connect(body, &PruefungsteileFestlegen::closeRequested, &dialog, &QDialog::accept);
    DialogRunner::exec(dialog);
}

} // namespace

void createPruefungsteileFestlegen(QWidget* context, const QString& lnwID)
{
    zeigePruefungsteile(context, lnwID, pruefungsteile::haupttermin());
}

// The variant alone makes the difference: it leads teile and the setters to the make-up date's
// list and key, and gives the dialog its own object name.
void createPruefungsteileFestlegenNT(QWidget* context, const QString& lnwID)
{
    zeigePruefungsteile(context, lnwID, pruefungsteile::nachtermin());
}

} // namespace kobrix

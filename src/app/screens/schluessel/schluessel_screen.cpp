/*
 * Builds the page that shows one assessment on one of its dates: the pupils with their grades on
 * the left, the statistics in the middle and, below them, either the editable key or the read-only
 * details of the exam parts. The constructor creates the widgets, and aufbauen fills them in a
 * fixed order: model, totals and statistics, pupil pane, tables, side panel. Edits are written to
 * the stored boxes only; the box watches then trigger the rebuild that makes them visible. The
 * font sizes in m_groessen, set by the pane step, and the chosen key row are shared by the later
 * steps.
 */
#include "screens/schluessel/schluessel_screen.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/grades/noten_zahlen.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/pruefungsteile_werte.h"
#include "models/lnw/punkte_raster.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/restartable_timer.h"
#include "screens/schluessel/pruefungsteile_details.h"
#include "screens/schluessel/schluessel_tafeln.h"
#include "screens/schluessel/zellen_tafel.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/fixed_column_table.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/noten_verteilung_chart.h"
#include "ui/plain_label.h"
#include "ui/shell/box_watch.h"
#include "ui/shell/snack_bar.h"
#include "ui/shrink_to_fit_text.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kobrix {

namespace {

const char* const kFehlerText = "Die Eingabe konnte nicht gespeichert werden.";

// Missing display settings are written with the key pages' defaults.
void standardsSchreiben(const wisp::Box<wisp::Value>& settings)
{
    // Each setting is checked by itself, so values already chosen stay and only the gaps are
    // filled.
    if (!holds(settings, klassekeys::kPunkteGeheNachUnten))
        write(settings, klassekeys::kPunkteGeheNachUnten, true);
    if (!holds(settings, klassekeys::kNotenMenu))
        write(settings, klassekeys::kNotenMenu, true);
    if (!holds(settings, klassekeys::kSchluesselFontSize))
        write(settings, klassekeys::kSchluesselFontSize, 35.0);
    if (!holds(settings, klassekeys::kZeigeDeaktivierte))
        write(settings, klassekeys::kZeigeDeaktivierte, true);
}

wisp::Box<wisp::Value> einstellungen()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

QFont schrift(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    return schluesselSchrift(pixelSize, weight, italic);
}

// The lines of the statistics block's title.
int titelZeilen(const SchluesselVariante& v)
{
    // A title with one line break counts as 2. The number serves both as the line limit of the
    // title and as the factor for its fixed height.
    return int(QString::fromUtf8(v.titel).count(u'\n')) + 1;
}

// The title of the adjust panel for the row shown as `v`.
QString panelTitel(int v, bool note)
{
    // Points are written with two digits and 1 takes the singular: 7 becomes "07 Punkte", 1
    // becomes "01 Punkt" and 12 stays "12 Punkte". Grades are written as they are.
    if (note)
        return QStringLiteral("Bereich für Note %1 anpassen").arg(v);
    if (v == 1)
        return QStringLiteral("Bereich für 01 Punkt anpassen");
    if (v < 10)
        return QStringLiteral("Bereich für 0%1 Punkte anpassen").arg(v);
    return QStringLiteral("Bereich für %1 Punkte anpassen").arg(v);
}

// The alpha of `grund` goes into the style too, so the thin tints of the default buttons let the
// page's white through.
QPushButton* kastenKnopf(const QString& text, const QColor& grund, double fontSize, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setFont(schrift(fontSize));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid black; border-radius: 5px; padding: 5px;"
                                    " background: rgba(%1, %2, %3, %4); color: black; }")
                         .arg(grund.red())
                         .arg(grund.green())
                         .arg(grund.blue())
                         .arg(grund.alpha()));
    return b;
}

} // namespace

SchluesselScreen::SchluesselScreen(const SchluesselVariante& variante, const QString& lnwID, RestartableTimer& timer,
                                   QWidget* parent)
    : QWidget(parent), m_variante(variante), m_lnwID(lnwID), m_timer(timer), m_model(variante.punkte, lnwID)
{
    setObjectName(QString::fromLatin1(variante.name));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The defaults are stored before the watches below exist and before the first build reads the
    // settings. The participants are counted here as well, since that first build already prints
    // the numbers.
    standardsSchreiben(einstellungen());
    teilnehmerZaehlen();

    m_zeile = new QHBoxLayout(this);
    m_zeile->setContentsMargins(0, 0, 0, 0);
    m_zeile->setSpacing(0);

    // Left: the top bar and the pupil table.
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("schuelerPane"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    m_leiste = new QWidget(pane);
    m_leiste->setFixedHeight(30);
    auto* leisteLayout = new QHBoxLayout(m_leiste);
    leisteLayout->setContentsMargins(0, 0, 0, 0);
    m_sliderLeiste = new QWidget(m_leiste);
    auto* sl = new QHBoxLayout(m_sliderLeiste);
    sl->setContentsMargins(0, 0, 0, 0);
    m_sliderEinzug = new QWidget(m_sliderLeiste);
    m_sliderEinzug->setObjectName(QStringLiteral("sliderEinzug"));
    sl->addWidget(m_sliderEinzug);
    m_sliderLabel = plainLabel(QStringLiteral("Schriftgröße"), m_sliderLeiste);
    sl->addWidget(m_sliderLabel);
    m_fontSlider = new QSlider(Qt::Horizontal, m_sliderLeiste);
    m_fontSlider->setObjectName(QStringLiteral("fontSizeSlider"));
    // The slider counts in tenths of the setting: 200 to 400 stands for 20.0 to 40.0, and the
    // default of 35.0 sits at 350.
    m_fontSlider->setRange(200, 400);
    m_fontSlider->setFixedWidth(160);
    sl->addWidget(m_fontSlider);
    sl->addStretch(1);
    // Only the setting is written here. The watch on the settings box answers with paneAufbauen,
    // so the pane follows the slider without a direct call.
    connect(m_fontSlider, &QSlider::valueChanged, this, [](int v) {
        try {
            write(einstellungen(), klassekeys::kSchluesselFontSize, v / 10.0);
        } catch (const std::exception&) {
            // The pane keeps its size; the slider goes back at the next rebuild.
        }
    });
    leisteLayout->addWidget(m_sliderLeiste);
    m_einblenden = new QWidget(m_leiste);
    auto* el = new QHBoxLayout(m_einblenden);
    el->setContentsMargins(8, 0, 0, 0);
    el->addWidget(plainLabel(QStringLiteral("Menü einblenden"), m_einblenden));
    auto* pfeil = new QToolButton(m_einblenden);
    pfeil->setObjectName(QStringLiteral("menuShow"));
    pfeil->setAutoRaise(true);
    pfeil->setIcon(lineIcon(LineIcon::ArrowDown, Qt::black, 18));
    // If the setting can't be stored the menu stays hidden, in line with what the box holds.
    // Otherwise the page is rebuilt at once, which also restarts the timer.
    connect(pfeil, &QToolButton::clicked, this, [this] {
        try {
            write(einstellungen(), klassekeys::kNotenMenu, true);
        } catch (const std::exception&) {
            return;
        }
        aufbauen();
    });
    el->addWidget(pfeil);
    el->addStretch(1);
    leisteLayout->addWidget(m_einblenden);
    paneLayout->addWidget(m_leiste);

    auto* tabellenZeile = new QHBoxLayout;
    tabellenZeile->setContentsMargins(0, 0, 0, 0);
    tabellenZeile->setSpacing(0);
    m_tabellenEinzug = new QWidget(pane);
    m_tabellenEinzug->setObjectName(QStringLiteral("tabellenEinzug"));
    tabellenZeile->addWidget(m_tabellenEinzug);
    m_tabelle = new SchluesselTabelle(this);
    m_table = new FixedColumnTable(pane);
    m_table->setObjectName(QStringLiteral("schuelerTabelle"));
    m_table->setModel(m_tabelle);
    m_table->setFixedColumnCount(1);
    m_table->setRowSeparator(palette::black12, 1);
    m_table->setScrollBarThickness(0);
    tabellenZeile->addWidget(m_table);
    tabellenZeile->addStretch(1);
    paneLayout->addLayout(tabellenZeile, 1);
    connect(m_table, &FixedColumnTable::cellTapped, this, [this](int row, int column) {
        // Taps on the name column and on the heading do nothing. Row schuelerAnzahl() is the one
        // after the last pupil: with 25 pupils that is row 25, where column 3 is left out as well.
        if (column == 0 || row < 0 || (row == m_tabelle->schuelerAnzahl() && column == 3))
            return;
        // A second tap on the chosen row takes the choice back.
        m_tabelle->setSelectedRow(m_tabelle->selectedRow() == row ? -1 : row);
    });
    m_zeile->addWidget(pane, 5);

    // Middle: statistics, then the key table with its side panel, or the
    // details of the exam parts.
    auto* mitte = new QWidget(this);
    mitte->setObjectName(QStringLiteral("mitte"));
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    auto* stat = new QWidget(mitte);
    auto* stl = new QVBoxLayout(stat);
    const int rand = variante.pruefungsteile ? variante.pruefungsteile->statistikRand : 11;
    stl->setContentsMargins(rand, rand, rand, rand);
    stl->setSpacing(5);
    ShrinkToFitOptions titelOptionen;
    titelOptionen.maxLines = titelZeilen(variante);
    titelOptionen.weight = QFont::DemiBold;
    titelOptionen.color = palette::pink;
    m_statTitel = new ShrinkToFitText(QString::fromUtf8(variante.titel), titelOptionen, stat);
    m_statTitel->setObjectName(QStringLiteral("statistikTitel"));
    stl->addWidget(m_statTitel);
    m_statTafel = new ZellenTafel(stat);
    m_statTafel->setObjectName(QStringLiteral("statistik"));
    stl->addWidget(m_statTafel);
    stl->addStretch(1);
    ml->addWidget(stat, 10);
    // Only one of the two areas is built. The later steps test the same condition before they
    // touch widgets of either area, and code added to them has to do so too.
    if (variante.pruefungsteile)
        detailsBauen(mitte, ml, stat);
    else
        schluesselBereichBauen(mitte, ml);
    // A window too low for the column scrolls it as a whole; its tables
    // keep their full height.
    auto* mitteScroll = framelessScrollArea(QStringLiteral("mitteScroll"), this, Qt::ScrollBarAsNeeded);
    mitteScroll->setWidget(mitte);
    m_zeile->addWidget(mitteScroll, variante.mitteFlex);

    m_rechts = new QWidget(this);
    m_rechts->setObjectName(QStringLiteral("rechts"));
    m_zeile->addWidget(m_rechts, 0);

    m_lnwWatch = new BoxWatch(this);
    m_lnwWatch->watch(std::string(boxnames::kLnwbox));
    // A changed assessment can alter the key and with it the grades and the statistics, so
    // everything is rebuilt. This is also how the page learns of its own edits to the key.
    connect(m_lnwWatch, &BoxWatch::changed, this, &SchluesselScreen::aufbauen);
    m_settingsWatch = new BoxWatch(this);
    m_settingsWatch->watch(std::string(boxnames::kSettingsboxKlasse));
    // The settings concern the menu bar and the sizes of the pupil pane, so only the left side is
    // redone. The statistics, the tables and the panel are left as they are.
    connect(m_settingsWatch, &BoxWatch::changed, this, [this] {
        modellLesen();
        paneAufbauen();
    });
    if (variante.pruefungsteile) {
        // Grades stored by the points grid show in the table at once; the
        // statistics and the details at the next build of the page.
        m_schriftlichWatch = new BoxWatch(this);
        m_schriftlichWatch->watch(std::string(boxnames::kSchriftlichbox));
        connect(m_schriftlichWatch, &BoxWatch::changed, this, [this] {
            modellLesen();
            paneAufbauen();
        });
    }

    aufbauen();
}

// Creates the key area without its data. tafelnAufbauen fills the table and the row of buttons,
// panelAufbauen the side panel, and both run at the end of the constructor.
void SchluesselScreen::schluesselBereichBauen(QWidget* mitte, QVBoxLayout* ml)
{
    m_luecke = new QWidget(mitte);
    m_luecke->setFixedHeight(8);
    ml->addWidget(m_luecke);

    auto* key = new QWidget(mitte);
    auto* kl = new QVBoxLayout(key);
    kl->setContentsMargins(11, 11, 0, 0);
    kl->setSpacing(0);
    m_keyTitel = plainLabel(QStringLiteral(" Schlüssel "), key);
    QPalette tp = m_keyTitel->palette();
    tp.setColor(QPalette::WindowText, palette::pink);
    m_keyTitel->setPalette(tp);
    auto* kopfZeile = new QHBoxLayout;
    kopfZeile->setContentsMargins(0, 0, 0, 0);
    // The headings share the width as 14 : 16, the table and the panel below them as 10 : 16.
    kopfZeile->addWidget(m_keyTitel, 14);
    m_statistikKopf = plainLabel(QStringLiteral(" Statistik "), key);
    m_statistikKopf->setObjectName(QStringLiteral("statistikKopf"));
    m_statistikKopf->setPalette(tp);
    kopfZeile->addWidget(m_statistikKopf, 16);
    kl->addLayout(kopfZeile);
    m_fehler = errorLabel("fehlerText", key);
    kl->addWidget(m_fehler);
    kl->addSpacing(7);
    auto* keyZeile = new QHBoxLayout;
    keyZeile->setContentsMargins(0, 0, 0, 0);
    m_keyTafel = new ZellenTafel(key);
    m_keyTafel->setObjectName(QStringLiteral("schluesselTabelle"));
    // Its shares of the width, or what its numbers need where they are wider.
    m_keyTafel->setSpaltenNachInhalt(true);
    keyZeile->addWidget(m_keyTafel, 10, Qt::AlignTop);
    m_panel = new QWidget(key);
    m_panel->setObjectName(QStringLiteral("seitenPanel"));
    m_panelLayout = new QVBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(10, 0, 10, 0);
    keyZeile->addWidget(m_panel, 16);
    kl->addLayout(keyZeile, 1);
    // The row and its layout are kept because tafelnAufbauen changes the share of one inside the
    // other.
    m_keyZeile = keyZeile;
    m_keyLayout = kl;
    // The main date on the 1 to 6 scale: the hint and the buttons under the key table.
    m_unten = new QWidget(key);
    m_unten->setObjectName(QStringLiteral("untenKnoepfe"));
    m_untenLayout = new QVBoxLayout(m_unten);
    m_untenLayout->setContentsMargins(0, 8, 0, 0);
    kl->addWidget(m_unten, 1);
    ml->addWidget(key, 38);
    // The table passes the code of the tapped row, which panelAufbauen interprets. A tap on the
    // statistics clears the choice with -1.
    connect(m_keyTafel, &ZellenTafel::zeileGetippt, this, &SchluesselScreen::setSelectedKeyRow);
    connect(m_statTafel, &ZellenTafel::zeileGetippt, this, [this] { setSelectedKeyRow(-1); });
}

void SchluesselScreen::detailsBauen(QWidget* mitte, QVBoxLayout* ml, QWidget* stat)
{
    const PruefungsteileSeite& fs = *m_variante.pruefungsteile;
    // The evaluation column keeps 10 to either side.
    ml->setContentsMargins(10, 0, 10, 0);
    m_statBlock = stat;
    m_luecke = new QWidget(mitte);
    ml->addWidget(m_luecke);
    m_detailsTitel = plainLabel(QString::fromUtf8(fs.detailsTitel), mitte);
    m_detailsTitel->setObjectName(QStringLiteral("detailsTitel"));
    QPalette tp = m_detailsTitel->palette();
    tp.setColor(QPalette::WindowText, palette::pink);
    m_detailsTitel->setPalette(tp);
    ml->addWidget(m_detailsTitel);
    ml->addSpacing(5);
    m_details = new PruefungsteileDetails(fs.diagramm, mitte);
    ml->addWidget(m_details, 17);
    m_rest = new QWidget(mitte);
    m_rest->setObjectName(QStringLiteral("unten"));
    m_rest->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ml->addWidget(m_rest, 2);
    // The layout and its parts are kept because the shares given here hold only until the first
    // detailsAufbauen, which sets those of the scale in use.
    m_mitteLayout = ml;
    // The tables choose nothing: a tap on them rebuilds the page like any other.
    connect(m_details, &PruefungsteileDetails::getippt, this, &SchluesselScreen::aufbauen);
    connect(m_statTafel, &ZellenTafel::zeileGetippt, this, &SchluesselScreen::aufbauen);
}

SchluesselScreen::~SchluesselScreen() = default;

std::shared_ptr<LNW> SchluesselScreen::lnwJetzt() const
{
    // As stored now: two changes in one turn of the event loop build on each other.
    return wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(m_lnwID.toStdString());
}

// The result points into the assessment held by m_lnwJetzt. It is valid only until the next call,
// which replaces that object, so copy the list to keep it longer. It is null when the assessment
// is not found or this date has no key.
const NumberList* SchluesselScreen::schluessel() const
{
    m_lnwJetzt = lnwJetzt();
    return m_lnwJetzt ? terminSchluessel(*m_lnwJetzt, m_variante.punkte.termin) : nullptr;
}

// Works out everything that depends on the window's size and the font setting. m_groessen has to
// be current before any text is laid out, which is why paneAufbauen and resizeEvent begin with
// this step.
void SchluesselScreen::groessenSetzen()
{
    const double faktor = read(einstellungen(), klassekeys::kSchluesselFontSize);
    m_groessen = schluesselGroessen(windowSizeOf(this), faktor);
    const QSize fenster = windowSizeOf(this);
    const bool breit = fenster.width() >= 1000;
    m_sliderEinzug->setFixedWidth(fenster.width() >= m_variante.sliderAbBreite ? 40 : 0);
    m_tabellenEinzug->setFixedWidth(breit ? 40 : 0);
    // Wider than 1400: an empty area of 2 parts; else a fixed gap. Set only
    // on a change: a new layout would repaint the whole page.
    const bool flex = fenster.width() > 1400;
    // At a width of 1400 the right side is still the fixed gap, from 1401 on it is flexible.
    // m_rechtsFlex remembers the state last set.
    if (m_rechtsFlex != int(flex)) {
        m_rechtsFlex = int(flex);
        if (flex) {
            // A fixed width sets minimum and maximum alike, so both have to be released before the
            // area can stretch.
            m_rechts->setMinimumWidth(0);
            m_rechts->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            m_rechts->setFixedWidth(m_variante.randBreite);
        }
        m_zeile->setStretchFactor(m_rechts, flex ? 2 : 0);
    }
}

void SchluesselScreen::modellLesen()
{
    // The exam-part pages only read: their grades are stored by the points grid.
    if (m_variante.pruefungsteile) {
        m_model.lesen();
        return;
    }
    try {
        // Unlike lesen, refresh also stores the grades it works out from the points and the key,
        // so this step can write to the box.
        m_model.refresh();
    } catch (const std::exception&) {
        // The grades could not be stored: the page shows what is stored.
        m_model.lesen();
    }
}

// The order matters. The totals and the statistics come from the model just read, the pane step
// sets the font sizes, and the tables and the panel use all three.
void SchluesselScreen::aufbauen()
{
    m_timer.restart();
    modellLesen();
    m_gesamt = gesamtPunkte(m_model.liste());
    m_statistik = notenStatistik(m_model.gezaehlt(), m_model.oberstufe());
    paneAufbauen();
    tafelnAufbauen();
    panelAufbauen();
}

void SchluesselScreen::leisteAufbauen()
{
    const auto settings = einstellungen();
    const bool menu = read(settings, klassekeys::kNotenMenu);
    // One of the two bars is always visible: the slider with the menu shown, the arrow to bring it
    // back with the menu hidden.
    m_sliderLeiste->setVisible(menu);
    m_einblenden->setVisible(!menu);
    if (m_sliderLabel->font().pixelSize() != schrift(m_groessen.fontSize).pixelSize())
        m_sliderLabel->setFont(schrift(m_groessen.fontSize));
    // While the slider is dragged, its own writes come back through the settings watch. Setting
    // the value then would pull the handle away from the mouse.
    if (!m_fontSlider->isSliderDown()) {
        // The value is set by the program here, so it must not be written to the settings again.
        const QSignalBlocker still(m_fontSlider);
        const wisp::Value v = settings.get(klassekeys::kSchluesselFontSize.name);
        // A missing setting counts as 35.0. A stored 27.5 puts the slider at 275.
        m_fontSlider->setValue(
            int(std::lround((v.isNull() ? 35.0 : read(settings, klassekeys::kSchluesselFontSize)) * 10)));
    }
}

// Redoes the left side from the model as last read. It does not read the model itself, so callers
// that react to a changed box run modellLesen first.
void SchluesselScreen::paneAufbauen()
{
    groessenSetzen();
    leisteAufbauen();
    // The number of lines a name takes depends on the font size, so the remembered numbers are
    // valid for one size only.
    if (m_zeilenCacheGroesse != m_groessen.fontSize) {
        m_zeilenCache.clear();
        m_zeilenCacheGroesse = m_groessen.fontSize;
    }
    std::vector<SchuelerZeile> zeilen;
    for (const auto& pupil : m_model.zeilen()) {
        SchuelerZeile z;
        z.name = pupil->nachname.value_or(QString());
        z.vorname = pupil->vorname.value_or(QString());
        const auto e = m_model.eintrag(pupil->sid);
        // Exam-part pages work out the text from the parts. The others show the stored entry, and
        // a pupil without one gets no grade here.
        if (const PruefungsteileSeite* fs = m_variante.pruefungsteile)
            z.note = pruefungsNoteText(m_model, pupil->sid, fs->gespeichertePunkte && m_model.oberstufe());
        else if (e)
            // The grade as stored, which the statistics count: the one its
            // points gave at this build, or one stored without points (a
            // make-up writer graded in the grade book).
            z.note = punkteNoteText(e->note.value_or(-1), e->tendenz.value_or(QString()), m_model.oberstufe());
        z.geloescht = e && e->geloescht.value_or(false);
        z.nachschrift = m_variante.haupttermin && e && e->nachschrift.value_or(false);
        // The 1 is a placeholder, replaced right away when the name is new. Pupils with the same
        // surname and first name share an entry, and on later builds the lines are not measured
        // again.
        auto [it, neu] = m_zeilenCache.try_emplace({z.name, z.vorname}, 1);
        if (neu)
            it->second = schuelerZeilen(z.name, z.vorname, m_groessen);
        z.zeilen = it->second;
        zeilen.push_back(std::move(z));
    }
    const bool punkteKopf = m_variante.punkteKopf && m_model.oberstufe();
    m_tabelle->setDaten(m_groessen, std::move(zeilen), notenzahlen::zweiStellen(m_model.notenschnitt()),
                        punkteKopf ? QStringLiteral("Punkte") : QStringLiteral("Note"));
    // The width is set only when it has changed, which spares the page a new layout on most
    // builds.
    if (m_table->width() != m_tabelle->breite() + 2)
        m_table->setFixedWidth(m_tabelle->breite() + 2);
}

// Fills the statistics and then either the details or the key area. It relies on m_groessen,
// m_gesamt and m_statistik, so it must run after the steps that set them.
void SchluesselScreen::tafelnAufbauen()
{
    const double fs = m_groessen.fontSize;
    // The largest size doubles as the mark of the font size last used. At 15 the title may shrink
    // from 17 to 11, and a title of two lines gets a height of 51. The lower limit never falls
    // below 4.
    if (m_statTitel->options().maxSize != fs + 2) {
        ShrinkToFitOptions o = m_statTitel->options();
        o.maxSize = fs + 2;
        o.minSize = std::max(4.0, fs - 4);
        m_statTitel->setOptions(o);
        m_statTitel->setFixedHeight(int(std::ceil((fs + 2) * 1.5 * titelZeilen(m_variante))));
    }
    // The title depends on whether entries for a make-up date exist for this assessment, which can
    // change while the page is open, so it is looked up on each build.
    const bool nachtermin =
        existsNachtermin(wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox), m_lnwID);
    const QString titel = QString::fromUtf8(nachtermin ? m_variante.titelMitNachtermin : m_variante.titel);
    if (m_statTitel->text() != titel)
        m_statTitel->setText(titel);
    StatistikTexte texte;
    // The two counts come from the last teilnehmerZaehlen, not from this build. With 24 counted
    // and 26 pupils listed the main date adds " von 26"; with 27 counted it would add " von 27".
    texte.anteil = anteilText(m_gezaehlteEintraege, m_alleEintraege);
    if (m_variante.haupttermin) {
        // Never fewer pupils than were counted.
        texte.anteil += QStringLiteral(" von ") +
                        QString::number(std::max<qsizetype>(m_gezaehlteEintraege, qsizetype(m_model.zeilen().size())));
    }
    texte.punkteSchnittNurPositiv = m_variante.punkteSchnittNurPositiv;
    m_statTafel->setZeilen(statistikZeilen(m_statistik, texte, fs, LightTheme::theme().primaryColor));
    // These pages have no key area, so none of the lines below may run for them.
    if (m_variante.pruefungsteile) {
        detailsAufbauen();
        return;
    }
    if (m_keyTitel->font().pixelSize() != schrift(fs + 2).pixelSize())
        m_keyTitel->setFont(schrift(fs + 2, QFont::DemiBold));
    if (m_statistikKopf->font().pixelSize() != schrift(fs + 2).pixelSize())
        m_statistikKopf->setFont(schrift(fs + 2, QFont::DemiBold));
    const bool oberstufe = m_model.oberstufe();
    // On the main date with the grade scale the chart fills the side panel, so the hint and the
    // buttons move under the table. statistikPanel leaves them out under the same condition.
    const bool untenKnoepfe = m_variante.haupttermin && !oberstufe;
    m_statistikKopf->setVisible(untenKnoepfe);
    m_luecke->setFixedHeight(untenKnoepfe ? 25 : 8);
    // Built anew only when something visible changes, so a button that has just been clicked
    // survives the rebuild its click sets off. isVisibleTo also gives the right answer before the
    // page itself is shown. Without the buttons the layout is empty, and this branch merely clears
    // and hides the area.
    if (m_unten->isVisibleTo(this) != untenKnoepfe || m_untenLayout->count() == 0 || m_untenGroesse != fs) {
        m_untenGroesse = fs;
        leeren(m_untenLayout, m_unten);
        if (untenKnoepfe) {
            auto* hinweis =
                plainLabel(QStringLiteral("Klicke in eine Zeile der Tabelle, um den Schlüssel anzupassen."), m_unten);
            hinweis->setObjectName(QStringLiteral("tabellenHinweis"));
            hinweis->setWordWrap(true);
            hinweis->setFont(schrift(fs));
            QPalette hp = hinweis->palette();
            hp.setColor(QPalette::WindowText, palette::grey);
            hinweis->setPalette(hp);
            m_untenLayout->addWidget(hinweis);
            auto* reihe = new QHBoxLayout;
            reihe->setSpacing(15);
            standardKnoepfe(reihe, m_unten);
            reihe->addStretch(1);
            m_untenLayout->addLayout(reihe);
            m_untenLayout->addStretch(1);
        }
        m_unten->setVisible(untenKnoepfe);
    }
    // The key table and its panel take 1 part, or 2 beside the buttons' 1 in a low window.
    const bool niedrig = windowSizeOf(this).height() <= 620;
    m_keyLayout->setStretchFactor(m_keyZeile, untenKnoepfe && niedrig ? 2 : 1);
    const NumberList* key = schluessel();
    // With no stored key the table is built from an empty list.
    m_keyTafel->setZeilen(schluesselTafel(schluesselZeilen(key ? *key : NumberList(), m_gesamt, m_model.oberstufe()),
                                          fs, m_groessen.zellenAbstand, m_variante.zeilenFarbe()));
}

void SchluesselScreen::detailsAufbauen()
{
    const double fs = m_groessen.fontSize;
    // The first column of proportions belongs to the points scale, the second to the grade scale.
    const PruefungsteileSeite::Spalte& spalte = m_variante.pruefungsteile->spalte[m_model.oberstufe() ? 0 : 1];
    m_mitteLayout->setStretchFactor(m_statBlock, spalte.statistik);
    m_luecke->setFixedHeight(spalte.luecke);
    m_mitteLayout->setStretchFactor(m_details, spalte.details);
    m_mitteLayout->setStretchFactor(m_rest, spalte.rest);
    // An area with 0 parts is hidden, so that it takes no height and no spacing.
    m_rest->setVisible(spalte.rest > 0);
    if (m_detailsTitel->font().pixelSize() != schrift(fs + 2).pixelSize())
        m_detailsTitel->setFont(schrift(fs + 2, QFont::DemiBold));
    m_details->setDaten(m_model, m_statistik, fs, windowSizeOf(this).height());
}

// Shows the controls for the chosen key row, or the general panel when none is chosen. m_panelCode
// holds the code the panel was built for and decides between changing values in place and building
// it anew.
void SchluesselScreen::panelAufbauen()
{
    if (m_variante.pruefungsteile)
        return;
    const double fs = m_groessen.fontSize;
    const NumberList* key = schluessel();
    int index = -1;
    bool note = false;
    int shown = 0;
    // Codes 1 to 15 are rows of the points scale, where the code is also the index in the key. A
    // code that doesn't fit the current scale leaves index at -1.
    if (m_selectedKeyRow >= 1 && m_selectedKeyRow <= 15 && m_model.oberstufe()) {
        index = m_selectedKeyRow;
        shown = m_selectedKeyRow;
    } else if (m_selectedKeyRow >= 101 && m_selectedKeyRow <= 105 && !m_model.oberstufe()) {
        // Grades use the threshold of the lowest points value they cover. Code 103 is grade 3,
        // shown as 3, and takes index 7; grade 1 takes index 13 and grade 5 index 1.
        static constexpr int kIndex[] = {13, 10, 7, 4, 1};
        shown = m_selectedKeyRow - 100;
        index = kIndex[shown - 1];
        note = true;
    }
    // The threshold in hundredths, or 0 when there is no key or no value at this index.
    const auto wert = [&] { return key ? schwelleHundertstel(*key, index).value_or(0) : 0; };

    // Moving the slider or clicking a step button stores the key and so leads back here. Keeping
    // the panel means the control in use is not deleted during its own action.
    if (m_panelCode == m_selectedKeyRow) {
        // The same panel: its values change in place, a slider being dragged stays.
        if (m_chart)
            m_chart->setDaten(notenVerteilung(m_statistik));
        if (m_schwelleSlider && !m_schwelleSlider->isSliderDown()) {
            // Without the blocker a stored value outside 0 to 100 would be written back as the
            // clamped one just by being shown.
            const QSignalBlocker still(m_schwelleSlider);
            m_schwelleSlider->setValue(int(std::clamp<qint64>(wert(), 0, 100)));
        }
        return;
    }
    m_panelCode = m_selectedKeyRow;
    leeren(m_panelLayout, m_panel);
    // leeren has deleted the widgets behind these pointers. They must be null before anything is
    // built, because the branch above uses them as the test for what the panel contains.
    m_panelTitel = nullptr;
    m_schwelleSlider = nullptr;
    m_chart = nullptr;

    if (index >= 0) {
        m_panelTitel = plainLabel(panelTitel(shown, note), m_panel);
        m_panelTitel->setObjectName(QStringLiteral("panelTitel"));
        m_panelTitel->setFont(schrift(fs + 2, QFont::DemiBold));
        m_panelLayout->addWidget(m_panelTitel);
        m_schwelleSlider = new QSlider(Qt::Horizontal, m_panel);
        m_schwelleSlider->setObjectName(QStringLiteral("schwelleSlider"));
        m_schwelleSlider->setRange(0, 100);
        // The value is set before the signal is connected, so opening the panel does not write the
        // key.
        m_schwelleSlider->setValue(int(std::clamp<qint64>(wert(), 0, 100)));
        connect(m_schwelleSlider, &QSlider::valueChanged, this,
                [this, index, note](int v) { schwelleSetzen(index, v, note); });
        m_panelLayout->addWidget(m_schwelleSlider);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->setSpacing(20);
        for (int schritt : {-1, 1}) {
            auto* b = kastenKnopf(schritt < 0 ? QStringLiteral("- 1 %") : QStringLiteral("+ 1 %"),
                                  schritt < 0 ? palette::red100 : palette::green100, fs, m_panel);
            b->setObjectName(schritt < 0 ? QStringLiteral("minusKnopf") : QStringLiteral("plusKnopf"));
            b->setFixedWidth(100);
            connect(b, &QPushButton::clicked, this, [this, index, note, schritt] {
                // The key is read at the click and not when the panel is built, so quick clicks
                // add up: 45 becomes 46 and then 47. The slider is not the source, as it shows a
                // clamped value.
                const NumberList* k = schluessel();
                schwelleSetzen(index, (k ? schwelleHundertstel(*k, index).value_or(0) : 0) + schritt, note);
            });
            knoepfe->addWidget(b);
        }
        knoepfe->addStretch(1);
        m_panelLayout->addLayout(knoepfe);
        m_panelLayout->addStretch(1);
        return;
    }
    // A chosen row without an index, such as one of the other scale, leaves the panel empty. The
    // general panel belongs to -1 alone.
    if (m_selectedKeyRow != -1)
        return;
    if (m_variante.haupttermin) {
        statistikPanel();
        return;
    }
    auto* hinweis =
        plainLabel(QStringLiteral("\n      Klicke auf einen Eintrag, \n      um den Schlüssel anzupassen."), m_panel);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setFont(schrift(fs + 2, QFont::Normal, true));
    QPalette hp = hinweis->palette();
    hp.setColor(QPalette::WindowText, palette::grey);
    hinweis->setPalette(hp);
    hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_panelLayout->addWidget(hinweis, 5);
    standardKnoepfe(m_panelLayout, m_panel);
    // The space at the end stands against the hint's 5 parts: 2 on the points scale and 6 on the
    // grade scale, which moves the buttons up.
    m_panelLayout->addStretch(m_model.oberstufe() ? 2 : 6);
}

// The general panel of the main date. The chart is kept in m_chart, so that panelAufbauen can give
// it new numbers without building the panel again.
void SchluesselScreen::statistikPanel()
{
    const double fs = m_groessen.fontSize;
    m_chart = new NotenVerteilungChart(m_panel);
    m_chart->setDaten(notenVerteilung(m_statistik));
    if (!m_model.oberstufe()) {
        // The 1 to 6 scale: the chart alone; hint and buttons stand under the key table.
        m_panelLayout->addWidget(m_chart, 1, Qt::AlignTop);
        return;
    }
    auto* kopf = plainLabel(QStringLiteral("Statistik"), m_panel);
    kopf->setFont(schrift(fs + 2, QFont::DemiBold));
    QPalette kp = kopf->palette();
    kp.setColor(QPalette::WindowText, palette::pink);
    kopf->setPalette(kp);
    m_panelLayout->addWidget(kopf);
    // The chart's share and the spacer's by the window's height.
    const int hoehe = windowSizeOf(this).height();
    // The limits themselves belong to the lower step: 920 gives 3, 900 gives 2 and 650 gives 0.
    // Against the chart's 4 parts, a window higher than 950 divides the free height equally.
    const int luft = hoehe > 950 ? 4 : hoehe > 900 ? 3 : hoehe > 800 ? 2 : hoehe > 650 ? 1 : 0;
    m_panelLayout->addWidget(m_chart, 4);
    auto* hinweisZeile = new QHBoxLayout;
    QPalette hp = m_panel->palette();
    hp.setColor(QPalette::WindowText, palette::grey);
    // A grey arrow towards the key table.
    auto* pfeil = plainLabel(QStringLiteral("←"), m_panel);
    pfeil->setFont(schrift(fs * 1.6));
    pfeil->setPalette(hp);
    hinweisZeile->addWidget(pfeil);
    auto* hinweis = plainLabel(QStringLiteral("Klicke in eine Zeile, um den Schlüssel anzupassen."), m_panel);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setFont(schrift(fs));
    hinweis->setPalette(hp);
    hinweisZeile->addWidget(hinweis, 1);
    m_panelLayout->addLayout(hinweisZeile);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(15);
    standardKnoepfe(reihe, m_panel);
    reihe->addStretch(1);
    m_panelLayout->addLayout(reihe);
    m_panelLayout->addStretch(luft);
}

// Adds the two buttons for the default key to either kind of layout. `parent` must be the widget
// that leeren clears later, since it finds the buttons by their parent.
void SchluesselScreen::standardKnoepfe(QBoxLayout* layout, QWidget* parent)
{
    const double fs = m_groessen.fontSize;
    const QColor grund =
        palette::withAlpha(m_variante.haupttermin ? LightTheme::theme().primaryColor : palette::teal, 28);
    auto* festlegen = kastenKnopf(QStringLiteral("Schlüssel als \nStandard festlegen"), grund, fs, parent);
    festlegen->setObjectName(QStringLiteral("standardFestlegen"));
    connect(festlegen, &QPushButton::clicked, this, &SchluesselScreen::standardFestlegen);
    auto* laden = kastenKnopf(QStringLiteral("Standardschlüssel\nladen"), grund, fs, parent);
    laden->setObjectName(QStringLiteral("standardLaden"));
    connect(laden, &QPushButton::clicked, this, &SchluesselScreen::standardLaden);
    // In a column the buttons are aligned left and keep their own width instead of filling the
    // line. In a row the caller adds the stretch that follows them.
    if (layout->direction() == QBoxLayout::TopToBottom) {
        layout->addWidget(festlegen, 0, Qt::AlignLeft);
        layout->addSpacing(10);
        layout->addWidget(laden, 0, Qt::AlignLeft);
    } else {
        layout->addWidget(festlegen);
        layout->addWidget(laden);
    }
}

void SchluesselScreen::leeren(QLayout* layout, QWidget* parent)
{
    // Everything goes, also what sits in nested rows.
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
    // Deleting a layout item does not delete its widget, so the widgets are found through their
    // parent. Only direct children are taken: deeper ones go with them and would otherwise be
    // deleted twice. `parent` may therefore hold nothing that is meant to stay.
    qDeleteAll(parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Only the panel depends on the choice, so the tables are not built again. Choosing the same row
// twice keeps the panel and refreshes its values.
void SchluesselScreen::setSelectedKeyRow(int code)
{
    m_timer.restart();
    m_selectedKeyRow = code;
    panelAufbauen();
}

// The label is created with the key area, so this is for pages without exam parts. An empty text
// takes an earlier message away.
void SchluesselScreen::fehler(const QString& text)
{
    showMessage(m_fehler, text);
}

// Stores `key` as the key of this page's date and returns whether that worked. The page is not
// redrawn here; the watch on the assessment box does that.
bool SchluesselScreen::schluesselSchreiben(const NumberList& key)
{
    const auto lnw = lnwJetzt();
    if (!lnw)
        return false;
    // The change is made in a copy, so that a failed put leaves the object read from the box as it
    // was.
    auto kopie = std::make_shared<LNW>(*lnw);
    if (NumberList* ziel = terminSchluessel(*kopie, m_variante.punkte.termin))
        *ziel = key;
    else if (m_variante.punkte.termin == Termin::Nachtermin)
        kopie->schluesselNT = key;
    try {
        wisp::Wisp().box<LNW>(boxnames::kLnwbox).put(m_lnwID.toStdString(), kopie);
    } catch (const std::exception&) {
        fehler(QString::fromUtf8(kFehlerText));
        return false;
    }
    fehler(QString());
    return true;
}

// Starts from the key as stored, or from an empty one, and lets schluesselSetzen place the new
// threshold. `noten` tells it that the row belongs to the grade scale.
bool SchluesselScreen::schwelleSetzen(int index, qint64 hundertstel, bool noten)
{
    m_timer.restart();
    const NumberList* key = schluessel();
    return schluesselSchreiben(schluesselSetzen(key ? *key : NumberList(), index, hundertstel, noten));
}

bool SchluesselScreen::standardFestlegen()
{
    const NumberList* key = schluessel();
    // Without a key there is nothing to store, and no message appears.
    if (!key)
        return false;
    try {
        // The key is stored in the settings in its encoded form, which standardLaden decodes
        // again.
        einstellungen().put(klassekeys::kSchluessel, FieldCodec<NumberList>::toValue(*key));
    } catch (const std::exception&) {
        fehler(QString::fromUtf8(kFehlerText));
        return false;
    }
    fehler(QString());
    showSnackBar(window(), QString::fromUtf8(m_variante.standardGespeichert), std::nullopt, 2000, 13);
    return true;
}

bool SchluesselScreen::standardLaden()
{
    // Begins with the program's own key. If decoding throws, the assignment does not take place
    // and this value remains.
    NumberList standard = standardSchluessel();
    try {
        standard = FieldCodec<NumberList>::fromValue(einstellungen().get(klassekeys::kSchluessel));
    } catch (const wisp::TypeError&) {
        // No stored default: the program's own.
    }
    // A failed write has already put its message on the page, so the confirmation is skipped.
    if (!schluesselSchreiben(standard))
        return false;
    showSnackBar(window(), QString::fromUtf8(m_variante.standardGeladen), std::nullopt, 2000, 13);
    return true;
}

// Runs each time the page is opened. The participants are counted before missing entries are
// created, so the numbers describe the entries found on opening.
void SchluesselScreen::oeffnen()
{
    teilnehmerZaehlen();
    // The main date's pupils added after the assessment get their entries.
    try {
        m_model.eintraegeErzeugen();
    } catch (const std::exception&) {
        // Their rows show without a grade until points are entered.
    }
}

void SchluesselScreen::teilnehmerZaehlen()
{
    m_alleEintraege = 0;
    m_gezaehlteEintraege = 0;
    const bool nachtermin = m_variante.punkte.termin == Termin::Nachtermin;
    for (const auto& e : wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).values()) {
        // Only entries of this assessment whose make-up flag matches the page's date count; a
        // missing flag means the main date. With 20 such entries, 2 of them marked as deleted, the
        // totals are 20 and 18.
        if (!e || e->lnwID != m_lnwID || e->nachschrift.value_or(false) != nachtermin)
            continue;
        ++m_alleEintraege;
        if (!e->geloescht.value_or(false))
            ++m_gezaehlteEintraege;
    }
}

void SchluesselScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The host makes its pages in advance and marks the pupils without
    // points as make-up writers only when a page is chosen: the page opens
    // each time it is shown, not when the window comes back from the task bar.
    if (!event->spontaneous())
        oeffnen();
    // Points may have changed on another page of the host.
    aufbauen();
}

void SchluesselScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A copy, because the next call overwrites m_groessen and the old font size is needed for the
    // comparison.
    const SchluesselGroessen vorher = m_groessen;
    groessenSetzen();
    if (vorher.fontSize != m_groessen.fontSize) {
        paneAufbauen();
        tafelnAufbauen();
        // -2 is no row's code and not the -1 of an empty choice either. It forces panelAufbauen to
        // build the panel anew, as its labels and buttons take their font only when they are
        // created.
        m_panelCode = -2;
        panelAufbauen();
    } else if (m_details) {
        // The chart's box follows the window's height.
        detailsAufbauen();
    }
}

void SchluesselScreen::mousePressEvent(QMouseEvent* event)
{
    // An accepted press does not travel on to the parent widget.
    event->accept();
    // A tap that no control took rebuilds an exam-part page and clears the
    // choice of a key row on the others.
    if (m_variante.pruefungsteile)
        aufbauen();
    else if (m_selectedKeyRow != -1)
        setSelectedKeyRow(-1);
}

} // namespace kobrix

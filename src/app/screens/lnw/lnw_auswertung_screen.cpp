/*
 * Hosts four pages in a PagedView between a coloured top bar and a bottom bar, with m_seite as the
 * one page index from which titles, tiles and navigation are derived. The constructor builds the
 * frame once; after that aufbauen refreshes the bar and swaps the content of pages 2 and 3 when
 * the make-up date appears or goes. Bottom-bar taps, drags and changes in the class settings box
 * all lead to aufbauen, which also restarts the shared timer. The screen keeps only the
 * assessment's ID and reads the record from its box again at each use.
 */
#include "screens/lnw/lnw_auswertung_screen.h"

#include "models/box_keys.h"
#include "models/lnw/lnw_nachschrift.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/schuljahr_data.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "platform/app_logger.h"
#include "screens/lnw/bepunktung_festlegen.h"
#include "screens/lnw/create_lnw.h"
#include "screens/lnw/datum_nachschrift.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/lnw/pruefungsteile_festlegen.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/line_icons.h"
#include "ui/paged_view.h"
#include "ui/plain_label.h"
#include "ui/shell/box_watch.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/navigator.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Stands on page 2, as kHinweisSchluessel does on page 3, while nachterminInAuswertung is false
// for the assessment.
const QString kHinweisPunkte = QStringLiteral(
    "Hier kannst du die Auswertung vornehmen, wenn du einen Nachholtermin anbieten musst. \nUm Schüler*innen zum "
    "Nachtermin hinzuzufügen, klicke in der Auswertung des Ersttermins auf ihren Namen und entferne den Haken der "
    "Checkbox.");
const QString kHinweisSchluessel =
    QStringLiteral("Hier kannst du den Schlüssel des Nachtermins festlegen. \nUm Schüler*innen zum Nachtermin "
                   "hinzuzufügen, klicke bei den Punkten auf ihren Namen und entferne den Haken der Checkbox.");

// What each page is, for the page that stands in while its part is missing.
const char* const kSeitenNamen[2][4] = {
    {"Punkte des Haupttermins", "Punkteschlüssel", "Punkte des Nachtermins", "Schlüssel des Nachtermins"},
    {"Prüfungsteile des Haupttermins", "Zusammenfassung", "Prüfungsteile des Nachtermins",
     "Zusammenfassung des Nachtermins"},
};

// Reads the box on each call, so the caller sees the record as it is stored now. The result can be
// null, and callers test it before use.
std::shared_ptr<LNW> lnwLesen(const QString& lnwID)
{
    return wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(lnwID.toStdString());
}

// Makes a top-bar tile owned by parent. The text stays empty here: aufbauen sets it to suit the
// page, except on the PDF tile, whose text is fixed in the constructor.
QToolButton* kachel(const QString& name, const QIcon& icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(28, 28));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(pal);
    return b;
}

} // namespace

namespace lnwauswertung {

// Joins class name, subject and school year with blanks. A missing class or start date leaves its
// part empty while the outer blanks stay, so the result is never an empty string.
QString untertitel()
{
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    const auto klasse = settings.get(klassekeys::kKlasse).recordAs<KlasseData>();
    std::optional<RecordDateTime> hj1;
    if (const auto jahr = settings.get("schuljahr").recordAs<SchuljahrData>())
        hj1 = jahr->hj1;
    // The start date in the school-year record wins; the separate kHj1 entry is read only when
    // that record or its hj1 is missing.
    if (!hj1)
        hj1 = read(settings, klassekeys::kHj1);
    QString jahre;
    if (hj1) {
        // Both years are cut to two digits and padded with a zero: a start in 2024 gives 24/25,
        // one in 2008 gives 08/09 and one in 1999 gives 99/00.
        const int y = hj1->date().year();
        jahre =
            QStringLiteral("%1/%2").arg(y % 100, 2, 10, QLatin1Char('0')).arg((y + 1) % 100, 2, 10, QLatin1Char('0'));
    }
    return (klasse ? klasse->klassenname.value_or(QString()) + QLatin1Char(' ') + klasse->fach.value_or(QString())
                   : QString()) +
           QLatin1Char(' ') + jahre + QLatin1Char(' ');
}

// An unknown ID gives an empty title. Pages 0 to 2 begin with number and name, so number 3 and the
// name Klausur give "3. Klausur"; page 3 leaves both out.
QString titel(const QString& lnwID, int seite)
{
    const auto lnw = lnwLesen(lnwID);
    if (!lnw)
        return QString();
    const QString kopf =
        QString::number(lnw->nummer.value_or(0)) + QStringLiteral(". ") + lnw->bezeichnung.value_or(QString());
    // modus is optional, and comparing it with true lets an unset value count as task-scored. The
    // wording follows the stored record, whereas the tiles and pages follow m_pruefungsteile.
    const bool fs = lnw->modus == true;
    switch (seite) {
    case 0:
        return kopf + QStringLiteral(" am ") +
               lnw->datum.value_or(RecordDateTime()).date().toString(QStringLiteral("dd.MM.yyyy"));
    case 1:
        return kopf + (fs ? QStringLiteral(" -   Zusammenfassung") : QStringLiteral(" -   Punkteschlüssel"));
    case 2:
        return kopf + QStringLiteral(" - Nachtermin (") +
               nachschriftDatum(*lnw).date().toString(QStringLiteral("dd.MM.")) + QLatin1Char(')');
    default:
        return fs ? QStringLiteral("Zusammenfassung Nachtermin") : QStringLiteral("Schlüssel - Nachholtermin");
    }
}

} // namespace lnwauswertung

// The timer is held by reference and must outlive the screen. The pages have to be in place before
// the closing aufbauen, which can reach into the layouts of pages 2 and 3.
LnwAuswertungScreen::LnwAuswertungScreen(QString lnwID, bool pruefungsteile, RestartableTimer& timer, QWidget* parent)
    : QWidget(parent), m_lnwID(std::move(lnwID)), m_pruefungsteile(pruefungsteile), m_timer(timer)
{
    setObjectName(QStringLiteral("LnwAuswertungScreen"));
    myGlobals().lnwAuswertungScreenKey.attach(this);
    // The class's working day becomes today.
    write(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kDatum,
          RecordDateTime::startOfDay(appNow().date()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("topBar"));
    m_bar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(m_bar);
    m_zurueck = kachel(QStringLiteral("zurueck"), lineIcon(LineIcon::Back, Qt::white), m_bar);
    auto* block = new QVBoxLayout;
    m_untertitel = plainLabel(QString(), m_bar);
    m_untertitel->setObjectName(QStringLiteral("untertitel"));
    m_titel = plainLabel(QString(), m_bar);
    m_titel->setObjectName(QStringLiteral("titel"));
    setTextColor(m_titel, Qt::white);
    setTextColor(m_untertitel, palette::white(204));
    QFont gross = m_titel->font();
    gross.setPixelSize(20);
    m_titel->setFont(gross);
    block->addWidget(m_untertitel);
    block->addWidget(m_titel);
    m_aufgaben = kachel(QStringLiteral("aufgaben"), lineIcon(LineIcon::FormEdit, Qt::white), m_bar);
    m_daten = kachel(QStringLiteral("daten"), lineIcon(LineIcon::Edit, Qt::white), m_bar);
    m_pdf = kachel(QStringLiteral("pdf"), lineIcon(LineIcon::Print, Qt::white), m_bar);
    m_pdf->setText(QStringLiteral("PDF erzeugen"));
    bar->addWidget(m_zurueck);
    bar->addLayout(block, 1);
    bar->addWidget(m_aufgaben);
    bar->addWidget(m_daten);
    bar->addWidget(m_pdf);
    layout->addWidget(m_bar);

    m_seiten = new PagedView(this);
    m_seiten->setObjectName(QStringLiteral("seiten"));
    // Each page is an empty holder with its own layout. Content is later exchanged inside the
    // holder, so the page indexes in the view do not shift.
    for (int i = 0; i < 4; ++i) {
        auto* halter = new QWidget;
        auto* l = new QVBoxLayout(halter);
        l->setContentsMargins(0, 0, 0, 0);
        m_seiten->addPage(halter);
    }
    layout->addWidget(m_seiten, 1);

    const QColor primaer = LightTheme::theme().primaryColor;
    // The items stand in page order, because a tapped index goes to seitenwahl as the page number
    // and m_seite comes back through setCurrentIndex.
    m_navigation = new BottomNavigationBar(
        {{lineIcon(LineIcon::FormEdit, primaer), QStringLiteral("Punkte"), primaer},
         {lineIcon(LineIcon::Analytics, palette::pink), QStringLiteral("Schlüssel"), palette::pink},
         {lineIcon(LineIcon::FormEdit, palette::green), QStringLiteral("Nachschrift Punkte"), palette::green},
         {lineIcon(LineIcon::Analytics, palette::green), QStringLiteral("Nachschrift Schlüssel"), palette::green}},
        this);
    m_navigation->setObjectName(QStringLiteral("navigation"));
    // The chosen item stands in white on its own colour, the others in grey
    // on white.
    m_navigation->setColors(Qt::white, Qt::white, palette::black(0x99));
    layout->addWidget(m_navigation);

    connect(m_navigation, &BottomNavigationBar::tapped, this, &LnwAuswertungScreen::seitenwahl);
    // A drag turns the page but chooses nothing.
    connect(m_seiten, &PagedView::pageSwiped, this, [this](int i) {
        m_seite = i;
        aufbauen();
    });
    connect(m_zurueck, &QToolButton::clicked, this, &LnwAuswertungScreen::zurueck);
    connect(m_aufgaben, &QToolButton::clicked, this, &LnwAuswertungScreen::aufgabenKachel);
    connect(m_daten, &QToolButton::clicked, this, &LnwAuswertungScreen::datenKachel);
    connect(m_pdf, &QToolButton::clicked, this, &LnwAuswertungScreen::pdfKachel);

    // The subtitle is read from this box, so a changed class or school year shows without
    // reopening the screen. The assessment's box is not watched here; the tiles and seitenwahl
    // call aufbauen themselves.
    m_watch = new BoxWatch(this);
    m_watch->watch(std::string(boxnames::kSettingsboxKlasse));
    connect(m_watch, &BoxWatch::changed, this, &LnwAuswertungScreen::aufbauen);

    for (int i = 0; i < 4; ++i) {
        const bool nachtermin = nachterminInAuswertung(m_lnwID);
        m_seiten->page(i)->layout()->addWidget(seitenInhalt(i, nachtermin));
        // Records which variant the make-up pages were built with, so that aufbauen rebuilds them
        // only when the answer differs.
        m_nachterminGezeigt = nachtermin;
    }
    aufbauen();
}

LnwAuswertungScreen::~LnwAuswertungScreen()
{
    myGlobals().lnwAuswertungScreenKey.detach(this);
}

// Makes the content without a parent; adding it to the holder's layout hands over ownership. Only
// pages 2 and 3 depend on nachtermin. An unset hook or a missing assessment ends in the
// placeholder text.
QWidget* LnwAuswertungScreen::seitenInhalt(int seite, bool nachtermin)
{
    if (seite >= 2 && !nachtermin)
        return styledLabel(seite == 2 ? kHinweisPunkte : kHinweisSchluessel,
                           {.wrap = true, .alignment = Qt::AlignCenter}, nullptr, QStringLiteral("hinweis"));
    const auto lnw = lnwLesen(m_lnwID);
    // Row 1 is for exam parts and row 0 for task scoring, the same indexing as kSeitenNamen. seite
    // must lie between 0 and 3, as no bounds are tested.
    const auto& hook = lnwHooks().seiten[m_pruefungsteile ? 1 : 0][std::size_t(seite)];
    if (hook && lnw)
        return hook(*lnw, m_timer, nullptr);
    return styledLabel(QStringLiteral("Hier kommen die ") +
                           QString::fromUtf8(kSeitenNamen[m_pruefungsteile ? 1 : 0][seite]) + QStringLiteral(" hin."),
                       {.wrap = true, .alignment = Qt::AlignCenter}, nullptr, QStringLiteral("hinweis"));
}

// Brings the bar in line with m_seite and the stored records. It does not turn the page; that is
// left to zeigeSeite or the drag.
void LnwAuswertungScreen::aufbauen()
{
    m_timer.restart();
    const bool nachtermin = nachterminInAuswertung(m_lnwID);
    if (nachtermin != m_nachterminGezeigt) {
        for (int i : {2, 3}) {
            QLayout* l = m_seiten->page(i)->layout();
            // takeAt only releases the layout item, so widget and item are deleted by hand.
            // Otherwise the old content would remain a child of the holder beside the new one.
            while (QLayoutItem* item = l->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            l->addWidget(seitenInhalt(i, nachtermin));
        }
        m_nachterminGezeigt = nachtermin;
    }
    // Pages 0 and 1 belong to the main date, 2 and 3 to the make-up date. This split picks the
    // bar's colour and the meaning of the task and data tiles.
    const bool haupt = m_seite < 2;
    QPalette pal = m_bar->palette();
    pal.setColor(QPalette::Window, haupt ? LightTheme::theme().primaryColor : palette::teal);
    m_bar->setPalette(pal);
    m_zurueck->setText(m_seite == 1 ? QStringLiteral("zur Klasse") : QStringLiteral("zurück"));
    m_untertitel->setText(lnwauswertung::untertitel());
    m_titel->setText(lnwauswertung::titel(m_lnwID, m_seite));
    if (haupt)
        m_aufgaben->setText(m_pruefungsteile ? QStringLiteral("Prüfungsteile") : QStringLiteral("Aufgaben / Punkte"));
    else
        m_aufgaben->setText(m_pruefungsteile ? QStringLiteral("Prüfungsteile NT") : QStringLiteral("Bepunktung NT"));
    m_daten->setText(haupt ? QStringLiteral("Daten bearbeiten") : QStringLiteral("Datum Nachschrift"));
    m_daten->setIcon(lineIcon(haupt ? LineIcon::Edit : LineIcon::Today, Qt::white));
    // After a drag or a step back nobody tapped the bottom bar, so its chosen item has to be moved
    // from here.
    m_navigation->setCurrentIndex(m_seite);
}

// Keeps m_seite and the view together but leaves the top bar as it is, so each caller also runs
// aufbauen.
void LnwAuswertungScreen::zeigeSeite(int seite)
{
    m_seite = seite;
    m_seiten->jumpToPage(seite);
}

// The marking runs before aufbauen, since it can prepare the make-up date, and pages 2 and 3 must
// then be rebuilt before one of them is shown.
void LnwAuswertungScreen::seitenwahl(int seite)
{
    m_timer.restart();
    m_seite = seite;
    // The kobrix:: prefix is needed: inside the class the plain name finds this method instead of
    // the free function. A WispError is only logged, and the page still turns.
    try {
        kobrix::seitenwahl(m_lnwID, m_pruefungsteile);
    } catch (const wisp::WispError& e) {
        appLogger().severe(QStringLiteral("Nachtermin der Auswertung: ") + QString::fromUtf8(e.what()));
    }
    aufbauen();
    // The chosen page is shown anew after the marking, so that it reads the
    // marks and grades as they are now; the same page chosen again too.
    if (QWidget* gezeigt = m_seiten->page(seite); gezeigt && m_seiten->currentIndex() == seite)
        gezeigt->hide();
    zeigeSeite(seite);
}

// Pages 0, 2 and 3 lead to page 1 first; only from there is the screen left, through the nearest
// Navigator among its parents. Without one, nothing happens.
void LnwAuswertungScreen::zurueck()
{
    if (m_seite == 1) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* navigator = qobject_cast<Navigator*>(w)) {
                // Returns straight after the pop, so no member is used once the navigator has
                // taken the screen off.
                navigator->pop();
                return;
            }
        return;
    }
    zeigeSeite(1);
    aufbauen();
}

void LnwAuswertungScreen::aufgabenKachel()
{
    // Without a make-up date there is nothing to score on pages 2 and 3, so no editor opens;
    // aufbauen puts the hint back if the date has gone since.
    if (m_seite >= 2 && !nachterminInAuswertung(m_lnwID)) {
        aufbauen();
        return;
    }
    if (m_seite < 2) {
        if (m_pruefungsteile)
            createPruefungsteileFestlegen(this, m_lnwID);
        else
            createBepunktungFestlegenNeu(this, m_lnwID);
    } else if (m_pruefungsteile) {
        createPruefungsteileFestlegenNT(this, m_lnwID);
    } else {
        createBepunktungFestlegenNT(this, m_lnwID);
    }
    aufbauen();
}

// Unlike aufgabenKachel, this opens the date form on pages 2 and 3 even when no make-up date is in
// the evaluation yet.
void LnwAuswertungScreen::datenKachel()
{
    if (m_seite < 2)
        createLNW(this, m_lnwID, false);
    else
        datumNachschriftWidget(this, m_lnwID);
    aufbauen();
}

void LnwAuswertungScreen::pdfKachel()
{
    // The evaluation PDF takes its chart from the key page: it shows first.
    zeigeSeite(1);
    aufbauen();
    // The record is read after the page has turned. If it is missing, page 1 stays in front and
    // nothing is printed. The stored modus, not m_pruefungsteile, picks the PDF.
    const auto lnw = lnwLesen(m_lnwID);
    if (!lnw)
        return;
    const auto& hook = lnw->modus == true ? lnwHooks().printPdfFs : lnwHooks().printPdf;
    if (hook)
        hook(*lnw, this);
}

} // namespace kobrix

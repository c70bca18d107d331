/*
 * Runs the hub of one class: an app bar, a pager with one host per page, a bottom bar and a
 * floating button over the pages. Signals from these parts change the page, the date or the class
 * settings and then call refresh(), which reads the boxes and the clock again and hands the app
 * bar a complete new State. Box writes, the minute timer and a new window size end in the same
 * refresh. Pages are made late, some of them by hooks, and the class settings box must be open for
 * that. The last function gives the folder code its ways to open the hub.
 */
#include "screens/klasse/start_unterricht_screen.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/folders/change_to_home.h"
#include "models/folders/folder_move_hooks.h"
#include "models/german_dates.h"
#include "models/records/klasse_data.h"
#include "models/records/schuljahr_data.h"
#include "models/restartable_timer.h"
#include "models/seating_history.h"
#include "models/sitzplan/plan_editor.h"
#include "models/sitzplan/seat_taps.h"
#include "platform/app_clock.h"
#include "screens/klasse/auswahl_schueler_import.h"
#include "screens/klasse/checklist_screen.h"
#include "screens/klasse/create_import_aus_klasse.h"
#include "screens/klasse/create_import_csv.h"
#include "screens/klasse/create_settings_sitzplan.h"
#include "screens/klasse/edit_pupil_widget.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klasse/hub_info_texts.h"
#include "screens/klasse/pupil_screen_neu.h"
#include "screens/klasse/start_unterricht_app_bar.h"
#include "screens/klasse/start_unterricht_screen_model.h"
#include "styles/colors.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/date_picker.h"
#include "ui/lazy_page.h"
#include "ui/line_icons.h"
#include "ui/logo_menu.h"
#include "ui/message_dialogs.h"
#include "ui/paged_view.h"
#include "ui/plain_label.h"
#include "ui/screen_frame.h"
#include "ui/shell/box_watch.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kobrix {

namespace {

// The room page 2 shows: 2, 3 and 4 name the other plans, anything else the main plan.
int raumOf(const wisp::Box<wisp::Value>& settings)
{
    // A missing or closed box counts as the main plan, so the number is read only while the
    // settings can be.
    if (!settings || !settings.isOpen())
        return 1;
    const qint64 raum = settingInt(settings, "raumSitzplan", 1);
    // The range is tested on the 64-bit number before it is narrowed, so a huge stored number
    // cannot turn into a valid room. A stored 3 gives 3; 0 or 7 gives 1.
    return raum >= 2 && raum <= 4 ? int(raum) : 1;
}

} // namespace

FloatingButton::FloatingButton(const QIcon& icon, QWidget* parent) : QAbstractButton(parent)
{
    setIcon(icon);
    // placeFab() takes this size to find the corner, and paintEvent() insets its circles from it.
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
}

void FloatingButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The shadow goes first and one pixel lower than the face. On the 40 pixel button it spans 2
    // to 40 from the top and the face 1 to 39, so only a thin edge shows below.
    p.setBrush(palette::black(40));
    p.drawEllipse(QRectF(rect()).adjusted(1, 2, -1, 0));
    // The theme's secondary colour, the deep orange the pupils page's hint calls
    // the "oranger Button".
    const QColor face = LightTheme::theme().secondaryColor;
    p.setBrush(isDown() ? face.darker(115) : face);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // The division is whole-numbered: (40 - 25) / 2 is 7, which leaves 7 pixels before the icon
    // and 8 after it.
    icon().paint(&p, QRect(QPoint((width() - 25) / 2, (height() - 25) / 2), QSize(25, 25)));
}

// The order of the steps counts: the boxes feed startSequence(), which names the first page, and
// the widgets must exist before refresh() fills them. m_aktDatum starts as the present moment,
// time of day included.
StartUnterrichtScreen::StartUnterrichtScreen(RestartableTimer& timer, QWidget* parent)
    : QWidget(parent), m_timer(timer), m_aktDatum(appNow())
{
    setObjectName(QStringLiteral("StartUnterrichtScreen"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsboxKlasse);
    m_pupils = store.box<Pupil>(boxnames::kPupilbox);
    m_piecebox = store.box<PieceData>(boxnames::kPiecebox);
    m_stundentafel = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);

    // The minute is counted from the making of the hub, not from the full minute of the clock, so
    // a change of lesson may show up to a minute late if nothing else refreshes.
    m_minute.setInterval(60 * 1000);
    connect(&m_minute, &QTimer::timeout, this, &StartUnterrichtScreen::newTime);
    m_aktSeite = hub::startSequence(m_settings, m_pupils, m_timer, appNow().date());
    m_minute.start();

    const ScreenFrame frame = screenFrame(this);
    m_frame = frame.frame;
    QVBoxLayout* column = frame.column;

    m_appBar = new StartUnterrichtAppBar(m_frame);
    column->addWidget(m_appBar);
    m_pages = new PagedView(m_frame);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Every page gets its empty host now, in order, so that the index in the pager equals the page
    // number used everywhere else.
    for (int seite = 0; seite < hub::kSeiten; ++seite) {
        auto* host = new LazyPage;
        host->setObjectName(QStringLiteral("page%1").arg(seite));
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages->addPage(host);
    }
    column->addWidget(m_pages, 1);

    const QColor ink = Qt::black;
    // The order must match the page numbers, because the index of a tapped item is used directly
    // as the page.
    std::vector<BottomNavigationBar::Item> items{
        {lineIcon(LineIcon::Groups, ink), hub::seitenLabel(0), palette::black12},
        {lineIcon(LineIcon::Class, ink), hub::seitenLabel(1), palette::lightGreenAccent},
        {lineIcon(LineIcon::Home, ink), hub::seitenLabel(2), palette::orange, 1.3},
        {lineIcon(LineIcon::Analytics, ink), hub::seitenLabel(3), palette::lime},
        {lineIcon(LineIcon::Checklist, ink), hub::seitenLabel(4), palette::pinkAccent},
    };
    m_bottomBar = new BottomNavigationBar(std::move(items), m_frame);
    m_bottomBar->setColors(lighten(LightTheme::theme().primaryColor, 0.61), LightTheme::theme().primaryColor,
                           palette::black(153));
    column->addWidget(m_bottomBar);

    // The button is a child of the pager and not of a page, so no layout places it: placeFab()
    // moves it and refresh() decides when it shows.
    m_fab = new FloatingButton(lineIcon(LineIcon::PersonAdd, Qt::white), m_pages);
    m_fab->setObjectName(QStringLiteral("schuelerHinzufuegenFab"));
    m_fab->setToolTip(QStringLiteral("Schüler hinzufügen"));
    connect(m_fab, &QAbstractButton::clicked, this, [this] { runLater(this, [this] { neuerSchueler(); }); });

    m_pages->installEventFilter(this);
    // A tap has to move the pager and restarts the timer. After a swipe the pager already stands
    // on the new page, so the signal goes straight to setSeite().
    connect(m_bottomBar, &BottomNavigationBar::tapped, this, &StartUnterrichtScreen::barTapped);
    connect(m_pages, &PagedView::pageSwiped, this, &StartUnterrichtScreen::setSeite);
    connect(m_appBar, &StartUnterrichtAppBar::zurueck, this, &StartUnterrichtScreen::zurueck);
    connect(m_appBar, &StartUnterrichtAppBar::halbjahr, this, &StartUnterrichtScreen::halbjahrWeiter);
    connect(m_appBar, &StartUnterrichtAppBar::starthj2Waehlen, this,
            [this] { runLater(this, [this] { selectDateHJ(); }); });
    connect(m_appBar, &StartUnterrichtAppBar::datumZurueck, this, &StartUnterrichtScreen::datumZurueck);
    connect(m_appBar, &StartUnterrichtAppBar::datumVor, this, &StartUnterrichtScreen::datumVor);
    connect(m_appBar, &StartUnterrichtAppBar::datumWaehlen, this, [this] { runLater(this, [this] { selectDate(); }); });
    connect(m_appBar, &StartUnterrichtAppBar::datumHeute, this, &StartUnterrichtScreen::datumHeute);
    connect(m_appBar, &StartUnterrichtAppBar::sitzplan, this, &StartUnterrichtScreen::sitzplanUmschalten);
    connect(m_appBar, &StartUnterrichtAppBar::rueckgaengig, this, &StartUnterrichtScreen::rueckgaengig);
    connect(m_appBar, &StartUnterrichtAppBar::muendlNote, this, [this] { runLater(this, [this] { muendlNote(); }); });
    connect(m_appBar, &StartUnterrichtAppBar::neuerSchueler, this,
            [this] { runLater(this, [this] { neuerSchueler(); }); });
    connect(m_appBar, &StartUnterrichtAppBar::schuelerImportieren, this,
            [this] { runLater(this, [this] { schuelerImportieren(); }); });
    connect(m_appBar, &StartUnterrichtAppBar::infoNoten, this, [this] { runLater(this, [this] { infoNoten(); }); });
    connect(m_appBar, &StartUnterrichtAppBar::infoCheckliste, this,
            [this] { runLater(this, [this] { infoCheckliste(); }); });
    // Here and in the hook connections below, a hook that is not set makes the click do nothing.
    connect(m_appBar, &StartUnterrichtAppBar::raumGruppe, this, [this] {
        runLater(this, [this] {
            if (const auto& hook = hubHooks().teilungsgruppen) {
                hook(this);
                refresh();
            }
        });
    });
    connect(m_appBar, &StartUnterrichtAppBar::einstellungen, this,
            [this] { runLater(this, [this] { createSettingsSitzplan(this); }); });
    // The hook gets three quarters of the window size: 960 by 600 for a window of 1280 by 800.
    connect(m_appBar, &StartUnterrichtAppBar::pdfSitzplan, this, [this] {
        runLater(this, [this] {
            if (const auto& hook = hubHooks().printSitzplan)
                hook(this, m_media.width() * 0.75, m_media.height() * 0.75);
        });
    });
    connect(m_appBar, &StartUnterrichtAppBar::pdfNoten, this, [this] {
        runLater(this, [this] {
            if (const auto& hook = hubHooks().printPdfNoten)
                hook(this);
        });
    });
    connect(m_appBar, &StartUnterrichtAppBar::neuerLnw, this, [this] {
        runLater(this, [this] {
            if (const auto& hook = hubHooks().createLNW)
                hook(this);
        });
    });

    // A run of writes gives one rebuild on the next turn; "Sitzplan" follows
    // the class settings, the countdown the bell schedule.
    m_watch = new BoxWatch(this);
    // The pupils' box is not watched, so neuerSchueler() and schuelerImportieren() call refresh()
    // themselves.
    for (const auto& box : {m_settings.impl(), m_piecebox.impl(), m_stundentafel.impl()})
        m_watch->watch(box);
    connect(m_watch, &BoxWatch::changed, this, &StartUnterrichtScreen::boxesChanged);

    myGlobals().startUnterrichtScreenKey.attach(this);
    // A hub just made has no final size of its own yet, so the window of the navigator stands in
    // for it. resizeEvent() and showEvent() correct the value later.
    if (Navigator* navigator = NavigationService::navigatorKey())
        m_media = navigator->window()->size();
    else
        m_media = size();
    fillPages();
    m_pages->jumpToPage(m_aktSeite);
    // The page it opens on is made with it, also when it is made ahead of
    // being shown.
    pageHost(m_aktSeite)->build();
    refresh();
}

StartUnterrichtScreen::~StartUnterrichtScreen()
{
    m_minute.stop();
    myGlobals().startUnterrichtScreenKey.detach(this);
}

// The cast holds because the constructor adds nothing but LazyPage hosts to the pager. The number
// must be below hub::kSeiten.
LazyPage* StartUnterrichtScreen::pageHost(int seite) const
{
    return static_cast<LazyPage*>(m_pages->page(seite));
}

void StartUnterrichtScreen::fillPages()
{
    // The page the hub opens on is made with it, each other one when it is
    // first shown or, apart from the register, on the turns after the first
    // paint; none of them is on the way from the tap to the painted hub.
    for (int seite = 0; seite < hub::kSeiten; ++seite)
        pageHost(seite)->buildWhenShown([this, seite] { buildPage(seite); });
}

// Makes the content of one page and puts it into its host. Where a hook is unset or returns null
// the host stays empty and m_content holds null for that page.
void StartUnterrichtScreen::buildPage(int seite)
{
    // Not once the class has been left: the pages read its boxes.
    if (!m_settings.isOpen())
        return;
    const HubHooks& hooks = hubHooks();
    QWidget* content = nullptr;
    switch (seite) {
    case hub::kSchueler:
        content = new PupilScreenNeu;
        break;
    case hub::kKlassenbuch:
        content = hooks.klassenbuchSeite ? hooks.klassenbuchSeite(nullptr) : nullptr;
        break;
    case hub::kKlassenzimmer:
        // Remembered before the plan is made, because refresh() compares it with the settings and
        // would otherwise replace a plan that is already the right one.
        m_raum = raumOf(m_settings);
        content = hooks.sitzplanSeite ? hooks.sitzplanSeite(m_raum, m_timer, nullptr) : nullptr;
        break;
    case hub::kNoten:
        content = hooks.notenSeite ? hooks.notenSeite(m_timer, nullptr) : nullptr;
        break;
    case hub::kCheckliste:
        content = new ChecklistScreen;
        break;
    default:
        return;
    }
    m_content[std::size_t(seite)] = content;
    if (content) {
        QWidget* host = pageHost(seite);
        // The content was made without a parent; from here on the host owns it and deletes it.
        content->setParent(host);
        host->layout()->addWidget(content);
    }
    if (seite == hub::kSchueler)
        placeFab();
}

void StartUnterrichtScreen::buildNextPage()
{
    // One page per turn, so input between them is not held up. The
    // register's table is the largest and is made only when it is shown.
    for (int seite = 0; seite < hub::kSeiten; ++seite) {
        // Each call searches from the first page again and stops after one build. If the
        // constructor made the classroom page, three calls make pupils, grades and checklist, and
        // a fourth finds nothing left and ends the chain.
        if (seite == hub::kKlassenbuch || pageHost(seite)->isBuilt())
            continue;
        pageHost(seite)->build();
        // With the hub as receiver the pending call is dropped if the hub is deleted first.
        QTimer::singleShot(0, this, &StartUnterrichtScreen::buildNextPage);
        return;
    }
}

void StartUnterrichtScreen::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Not for a picture of a hub made ahead: its other pages wait for the
    // hub to be shown.
    if (m_painted || !isVisible())
        return;
    // Set before the timer starts, so later paints do not begin a second chain. The zero delay
    // lets this paint finish before the next page is made.
    m_painted = true;
    QTimer::singleShot(0, this, &StartUnterrichtScreen::buildNextPage);
}

bool StartUnterrichtScreen::isEmptyShown() const
{
    // isHidden() asks whether refresh() hid the frame itself. isVisible() would also be false for
    // a hub that is merely not on screen yet.
    return m_frame->isHidden();
}

void StartUnterrichtScreen::barTapped(int seite)
{
    m_timer.restart();
    m_pages->jumpToPage(seite);
    setSeite(seite);
}

// Does not move the pager: a swipe has done so already, and barTapped() and zurueck() call
// jumpToPage() first.
void StartUnterrichtScreen::setSeite(int seite)
{
    m_aktSeite = seite;
    refresh();
}

// Goes back in two steps: from another page to the classroom first, and only from the classroom
// out of the class.
void StartUnterrichtScreen::zurueck()
{
    if (m_aktSeite != hub::kKlassenzimmer) {
        m_pages->jumpToPage(hub::kKlassenzimmer);
        setSeite(hub::kKlassenzimmer);
        return;
    }
    // The room has to be reset before changeToHome(), since leaving closes the box it is written
    // to.
    if (hub::raumZuruecksetzen(m_settings))
        refresh();
    changeToHome(this, m_timer);
}

void StartUnterrichtScreen::newTime()
{
    // The tick carries no time; refresh() asks the clock and so moves on the lesson, the countdown
    // and the colour of the date.
    refresh();
}

void StartUnterrichtScreen::boxesChanged()
{
    refresh();
}

// All changes of the date by the buttons and the picker come through here, which keeps m_aktDatum
// and the stored date equal. The write also reaches the box watcher, but the direct refresh shows
// the new date without waiting for the next turn.
void StartUnterrichtScreen::setDatum(const QDateTime& aktDatum)
{
    m_aktDatum = aktDatum;
    hub::schreibeDatum(m_settings, m_aktDatum);
    refresh();
}

void StartUnterrichtScreen::datumZurueck()
{
    // The step starts from the date shown, not from today, so repeated clicks walk on from day to
    // day.
    setDatum(hub::vorigerUnterrichtstag(m_aktDatum));
}

void StartUnterrichtScreen::datumVor()
{
    setDatum(hub::naechsterUnterrichtstag(m_aktDatum));
}

void StartUnterrichtScreen::selectDate()
{
    // An invalid stored date would give the picker no day to open on, so today takes its place.
    const QDate start = m_aktDatum.isValid() ? m_aktDatum.date() : appNow().date();
    const std::optional<QDate> picked = showDatePicker(this, start, QDate(2020, 1, 1), QDate(2040, 1, 1));
    if (!picked)
        return;
    const QDateTime day(*picked, QTime(0, 0));
    // The whole date and time are compared. After datumHeute() the date shown may carry 09:30, so
    // picking the same day still counts as a change and sets it to 00:00; picking it once more
    // does nothing.
    if (day != m_aktDatum)
        setDatum(day);
}

void StartUnterrichtScreen::datumHeute()
{
    // Keeps the present time of day, unlike selectDate(), which stores midnight.
    setDatum(appNow());
}

void StartUnterrichtScreen::halbjahrWeiter()
{
    // A setting that was never written counts as 0. The result is cast so that the box gets a
    // 64-bit integer.
    m_settings.put("hjZeigen", std::int64_t(hub::naechstesHjZeigen(settingInt(m_settings, "hjZeigen", 0))));
    refresh();
}

// The dialog lives on the stack and its button's handler holds it by reference, so the whole
// choice has to end within exec(). The handler is bound to the dialog and goes with it.
void StartUnterrichtScreen::selectDateHJ()
{
    BackdropDialog dialog(this);
    dialog.setObjectName(QStringLiteral("starthj2Dialog"));
    auto* content = new QWidget(&dialog);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(styledLabel(QStringLiteral("Wähle für diese Klasse einen separaten Beginn des 2. Halbjahres."),
                                  {.size = 17, .color = Qt::black}, content));
    column->addSpacing(33);
    auto* row = new QHBoxLayout;
    row->addWidget(styledLabel(QStringLiteral("derzeitiger Beginn des 2. Halbjahres:        "),
                               {.size = 17, .color = Qt::black}, content));
    const std::optional<QDateTime> current = hub::starthj2(m_settings);
    auto* date = styledLabel(current ? german_dates::weekdayShortDate(current->date()) : QString(),
                             {.size = 17, .color = LightTheme::theme().primaryColor}, content);
    date->setObjectName(QStringLiteral("starthj2Text"));
    row->addWidget(date);
    auto* pick = new QToolButton(content);
    pick->setObjectName(QStringLiteral("starthj2Picker"));
    pick->setIcon(lineIcon(LineIcon::Today, LightTheme::theme().primaryColor));
    pick->setAutoRaise(true);
    row->addWidget(pick);
    column->addLayout(row);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->addWidget(content);
    connect(pick, &QAbstractButton::clicked, &dialog, [this, &dialog] {
        // Without a stored start of the second half-year the picker opens on today.
        const QDate start = hub::starthj2(m_settings).value_or(appNow()).date();
        if (const auto picked = showDatePicker(&dialog, start, QDate(2020, 1, 1), QDate(2040, 1, 1)))
            if (hub::setStarthj2(m_settings, *picked))
                refresh();
        // Reached after a cancelled picker too, so one use of the picker closes this dialog either
        // way. Only a date that setStarthj2() reports as taken causes a refresh.
        dialog.accept();
    });
    DialogRunner::exec(dialog);
}

void StartUnterrichtScreen::sitzplanUmschalten()
{
    // Works on the same piece history from which rueckgaengig() restores.
    hub::sitzplanUmschalten(m_settings, pieceHistory());
    refresh();
}

// The room is tested first, so on another plan the history is not touched at all. If no snapshot
// was restored, neither the seat flags nor the app bar are brought up to date, as nothing changed.
void StartUnterrichtScreen::rueckgaengig()
{
    // Only the main plan keeps an undo history: on another plan the undo
    // would change tiles the teacher does not see.
    if (raumOf(m_settings) != 1 || !restoreLastSnapshot(m_piecebox, pieceHistory()))
        return;
    // The restored tiles decide who has a seat on the main plan again.
    sitzplan::syncSitzplanFlags(m_piecebox, m_pupils, read(m_settings, klassekeys::kKlassenID));
    refresh();
}

void StartUnterrichtScreen::muendlNote()
{
    const auto& hook = hubHooks().auswahlSerieMdl;
    if (!hook)
        return;
    // The hook returns no value when no category was chosen. The start of the half-year is needed
    // as well, since the flags depend on it; if either is missing nothing is written.
    const std::optional<qint64> kategorie = hook(this);
    const std::optional<QDateTime> start = hub::starthj2(m_settings);
    if (!kategorie || !start)
        return;
    // No refresh is called here: the settings are watched, so these writes bring one on the next
    // turn.
    for (const char* flag : hub::muendlNoteFlags(*kategorie, appNow(), *start))
        m_settings.put(flag, true);
}

void StartUnterrichtScreen::neuerSchueler()
{
    createEditScreen(this);
    refresh();
}

void StartUnterrichtScreen::schuelerImportieren()
{
    // There are three results: true imports from a file, false from another class, and no value
    // means that nothing was chosen. The value must be tested for presence before it is read.
    const std::optional<bool> ausDatei = auswahlSchuelerImport(this);
    if (ausDatei && *ausDatei)
        createImportCSV(this);
    else if (ausDatei)
        createImportAusKlasse(this);
    refresh();
}

void StartUnterrichtScreen::infoNoten()
{
    inform(this, hubinfo::notenInformation());
    refresh();
}

void StartUnterrichtScreen::infoCheckliste()
{
    inform(this, hubinfo::checklisteInformation());
    refresh();
}

// Derives everything shown from the boxes, the clock and the members, so it can be called at any
// time and as often as needed. The plan is exchanged before the State is filled, because the undo
// entry depends on m_raum.
void StartUnterrichtScreen::refresh()
{
    // The move back to the school year closes the class boxes before this
    // screen goes; until then it shows nothing.
    if (!m_settings.isOpen() || !m_piecebox.isOpen()) {
        m_frame->hide();
        return;
    }
    m_frame->show();
    // Taken once, so the lesson, the countdown and the colour of the date all speak of the same
    // moment.
    const QDateTime now = appNow();
    // A null row becomes an empty entry instead of being left out, so positions stay those of the
    // box: with A, null, C the last one keeps index 2. A closed bell schedule gives an empty list.
    const QList<StundentafelEintrag> rows = [this] {
        QList<StundentafelEintrag> list;
        if (m_stundentafel.isOpen())
            for (const auto& row : m_stundentafel.values())
                list << (row ? *row : StundentafelEintrag());
        return list;
    }();
    m_aktIndex = hub::aktIndex(rows, now);

    const int raum = raumOf(m_settings);
    // A page not built yet needs no exchange, because buildPage() reads the room itself.
    if (pageHost(hub::kKlassenzimmer)->isBuilt() && raum != m_raum) {
        // Updated before the selection is cleared: the refresh that follows a settings write then
        // finds both rooms equal and does not exchange the plan again.
        m_raum = raum;
        // The selection names tiles of the plan shown before.
        sitzplan::auswahlVergessen(m_settings);
        // The old plan is deleted only once control is back in the event loop, since this call may
        // have started in one of its own handlers.
        QWidget* host = pageHost(hub::kKlassenzimmer);
        if (QWidget* old = m_content[hub::kKlassenzimmer])
            old->deleteLater();
        // Cleared at once, so that without a hook no pointer to the dying plan remains.
        m_content[hub::kKlassenzimmer] = nullptr;
        if (const auto& hook = hubHooks().sitzplanSeite) {
            QWidget* plan = hook(m_raum, m_timer, host);
            m_content[hub::kKlassenzimmer] = plan;
            if (plan)
                host->layout()->addWidget(plan);
        }
    }

    const auto klasse = m_settings.get("klasse").recordAs<KlasseData>();
    const auto schuljahr = m_settings.get("schuljahr").recordAs<SchuljahrData>();
    StartUnterrichtAppBar::State bar;
    bar.seite = m_aktSeite;
    bar.media = m_media;
    bar.titelOben = hub::titelOben(schuljahr.get(), klasse.get());
    bar.titelUnten = hub::titelUnten(klasse.get(), m_aktSeite);
    bar.sitzplanDa = m_piecebox.isOpen();
    bar.sitzplanHervorgehoben = hub::sitzplanHervorgehoben(m_settings, m_piecebox);
    bar.bearbeiten = hub::sitzplanWirdBearbeitet(m_settings);
    // This only changes the look of the tile; rueckgaengig() tests the room again for itself.
    bar.rueckgaengigMoeglich = m_raum == 1;
    bar.aktDatum = m_aktDatum;
    bar.datumsFarbe = hub::datumsFarbe(m_aktDatum, now);
    bar.aktIndex = m_aktIndex;
    // A negative index means that no lesson fits the time. It must not reach rows, and the
    // countdown then stays empty.
    if (m_aktIndex >= 0)
        bar.countdown = hub::countdownFor(rows[m_aktIndex], now);
    bar.hjZeigen = settingInt(m_settings, "hjZeigen", 0);
    bar.starthj2 = hub::starthj2(m_settings);
    m_appBar->setState(bar);

    const double h = m_media.height();
    m_bottomBar->setCurrentIndex(m_aktSeite);
    // The minimum holds until the window is 1960 high, as 1960 / 140 is 14.
    const double label = std::max(14.0, h / 140);
    // A window 800 high gives 84 (800 / 9.5, rounded) and about 26.7 (800 / 30). Below a height of
    // 570 the first value stays at 60, below 330 the second at 11.
    m_bottomBar->setMetrics({int(std::lround(std::max(60.0, h / 9.5))), std::max(11.0, h / 30), label, label});
    m_fab->setVisible(m_aktSeite == hub::kSchueler);
    placeFab();
}

// Keeps 16 pixels to the right and bottom edges: in pages of 1280 by 600 the button of 40 goes to
// 1224, 544. It is raised because the page hosts are its siblings and could cover it.
void StartUnterrichtScreen::placeFab()
{
    m_fab->move(m_pages->width() - m_fab->width() - 16, m_pages->height() - m_fab->height() - 16);
    m_fab->raise();
}

void StartUnterrichtScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    takeWindowSize();
    // Needed besides the call in refresh(), which is skipped when the window size has not changed.
    placeFab();
}

// The pager can change its size while the hub keeps its own, for example when a bar gets another
// height, so resizeEvent() alone is not enough. The event is passed on and not consumed.
bool StartUnterrichtScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The floating button keeps to the bottom right corner of the pages.
    if (watched == m_pages && event->type() == QEvent::Resize)
        placeFab();
    return QWidget::eventFilter(watched, event);
}

void StartUnterrichtScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A hub made ahead meets its real window only now, and that may have another size than the one
    // it was made for.
    takeWindowSize();
}

void StartUnterrichtScreen::takeWindowSize()
{
    // As long as the hub has no parent, window() is the hub itself and its own size counts.
    const QSize media = window()->size();
    if (media == m_media)
        return;
    // Stored before the refresh, which reads it; a resize caused by that refresh then ends at the
    // comparison above.
    m_media = media;
    refresh();
}

// Installs the two ways into the hub: showClassHub makes and shows it in one go, while
// makeClassHub and showMadeClassHub split this so the work can be done before the tap is decided.
// Must run before the folder code calls these hooks.
void installClassHubHook()
{
    folderMoveHooks().showClassHub = [](QWidget*, RestartableTimer& timer) {
        Navigator* navigator = NavigationService::navigatorKey();
        if (!navigator) {
            std::fputs("Error: no navigator to show the class on.\n", stderr);
            return;
        }
        navigator->pushReplacement(new StartUnterrichtScreen(timer));
    };
    // A hub made while its tap is undecided is laid out and drawn once at the
    // navigator's size, off screen: its shown page then stands painted at
    // once when the tap is decided.
    folderMoveHooks().makeClassHub = [](RestartableTimer& timer) -> QWidget* {
        // The hub is returned without a parent, so the caller has to hand it on to
        // showMadeClassHub or delete it.
        auto* hub = new StartUnterrichtScreen(timer);
        if (Navigator* navigator = NavigationService::navigatorKey()) {
            // The size must be set before drawing, as the layout and the picture follow from it.
            // Without a navigator there is no size to take and this step is left out.
            hub->resize(navigator->contentsRect().size());
            QImage picture(hub->size(), QImage::Format_ARGB32_Premultiplied);
            // The picture itself is thrown away; only the layout and the first drawing it forces
            // are wanted.
            hub->render(&picture);
        }
        return hub;
    };
    // Without a navigator the hub is deleted here, so the caller must not use its pointer after
    // the call.
    folderMoveHooks().showMadeClassHub = [](QWidget*, QWidget* hub) {
        if (Navigator* navigator = NavigationService::navigatorKey())
            navigator->pushReplacement(hub);
        else
            delete hub;
    };
}

} // namespace kobrix

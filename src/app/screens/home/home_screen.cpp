#include "screens/home/home_screen.h"

#include "models/backup/regel_backup.h"
#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/folder_move_hooks.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "models/restartable_timer.h"
#include "platform/app_clock.h"
#include "screens/backup/backup_auswahl.h"
#include "screens/backup/backup_dialogs.h"
#include "screens/home/edit_klasse.h"
#include "screens/home/guided_tour.h"
#include "screens/home/guided_tour_geometry.h"
#include "screens/home/home_app_bar.h"
#include "screens/home/home_screen_model.h"
#include "screens/home/info_widget_klassen_screen.h"
#include "screens/home/klassen_screen.h"
#include "screens/home/wochenplan_screen.h"
#include "screens/klassenbuch/wochenauswertung_model.h"
#include "screens/klassenbuch/wochenauswertung_screen.h"
#include "screens/settings/create_setting_home.h"
#include "screens/vertretung/edit_vertretung.h"
#include "screens/vertretung/vertretung_screen.h"
#include "styles/adaptive_sizes.h"
#include "styles/colors.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/bundled_image.h"
#include "ui/date_picker.h"
#include "ui/decorated_box.h"
#include "ui/lazy_page.h"
#include "ui/line_icons.h"
#include "ui/logo_menu.h"
#include "ui/paged_view.h"
#include "ui/screen_frame.h"
#include "ui/shell/box_watch.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/navigator.h"
#include "ui/shell/snack_bar.h"
#include "ui/shrink_to_fit_text.h"
#include "ui/tap_detector.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace kobrix {

namespace {

const QColor kPinkTint = palette::pinkTint;
const QColor kGreenTint = palette::greenTint;

// One page of the paged view: the background picture of backPic, stretched
// over the whole page, and the page's content on a transparent panel with a
// small margin. Without a picture the page is transparent, so the hints
// beneath the paged view show through.
class HomePage : public LazyPage {
public:
    explicit HomePage(const QString& name)
    {
        setObjectName(name);
        m_panel = new QWidget(this);
        m_panel->setObjectName(QStringLiteral("panel"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(m_panel);
    }

    QWidget* panel() const { return m_panel; }

    void setBackPic(const QString& backPic)
    {
        QString path;
        if (backPic == QStringLiteral("tafel"))
            path = QStringLiteral(":/images/back2.jpg");
        else if (backPic == QStringLiteral("wood"))
            path = QStringLiteral(":/images/back.jpeg");
        if (path == m_path)
            return;
        m_path = path;
        // One decoded picture for all four pages.
        m_picture = path.isEmpty() ? QPixmap() : bundledPixmap(path);
        update();
    }
    bool hasPicture() const { return !m_picture.isNull(); }
    QString picturePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_picture.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_picture);
    }

private:
    QWidget* m_panel;
    QString m_path;
    QPixmap m_picture;
};

DecoratedBox* hint(QWidget* parent, const char* name, const QString& text, const QColor& color, double minPx,
                   double maxPx, int maxLines, bool green = false)
{
    DecoratedBox::Decoration look;
    look.fill = green ? kGreenTint : kPinkTint;
    look.border = green ? palette::green : palette::pink;
    look.borderWidth = 2;
    look.radius = 11;
    auto* box = new DecoratedBox(look, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    ShrinkToFitOptions options;
    options.color = color;
    options.minSize = minPx;
    options.maxSize = maxPx;
    options.maxLines = maxLines;
    auto* label = new ShrinkToFitText(text, options, box);
    label->setObjectName(QStringLiteral("text"));
    layout->addWidget(label);
    return box;
}

// Shows or hides `w`. Before its window is shown, a widget never hidden
// shows with its window anyway; showing it explicitly then would lay it
// and all within it out an extra time.
void setShown(QWidget* w, bool visible)
{
    if (visible && !w->window()->isVisible() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    w->setVisible(visible);
}

} // namespace

const QStringList& HomeScreen::titel()
{
    static const QStringList kTitel{QString(), QStringLiteral("Wochenplan - Stundenthemen"),
                                    QStringLiteral("Übersicht"), QStringLiteral("Vertretungsstunden")};
    return kTitel;
}

HomeScreen::HomeScreen(RestartableTimer& timer, bool startTour, QWidget* parent)
    : QWidget(parent), m_timer(timer), m_startTour(startTour), m_now(appNow())
{
    setObjectName(QStringLiteral("HomeScreen"));
    installMessageHooks();
    installBackupPrompt();
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsbox);
    m_klassen = store.box<KlasseData>(boxnames::kKlassenbox);
    m_stundentafel = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);
    m_termine = store.box<TerminData>(boxnames::kTerminbox);
    m_stundenplan = store.box<StundenplanData>(boxnames::kStundenplanbox);
    m_klassenbuch = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    m_vertretungen = store.box<VertretungData>(boxnames::kVertretungsbox);

    m_timer.restart();
    m_istErstesSchuljahr = read(m_settings, settingskeys::kErstesSchuljahr);
    writeHomeDefaults(m_settings, m_now);
    m_freibetrag = int(read(m_settings, settingskeys::kMehrarbeitfreibetrag));
    m_freizeitausgleich = int(read(m_settings, settingskeys::kMehrarbeitfreizeitausgleich));
    // The weekly backup rule starts after the first paint (startRegelBackup).
    m_currentIndex = 0;
    m_wochenDatum = appNow();

    // The window this screen is about to fill, so the first build is laid
    // out at its final size.
    if (Navigator* navigator = NavigationService::navigatorKey())
        m_media = navigator->window()->size();
    else
        m_media = size();
    // Views that size themselves by their window measure against this one
    // until the screen is put into the navigator's.
    resize(m_media);

    const ScreenFrame frame = screenFrame(this);
    m_frame = frame.frame;
    QVBoxLayout* column = frame.column;

    m_appBar = new HomeAppBar(
        this, [this] { newTime(); }, m_timer, m_frame);
    column->addWidget(m_appBar);

    m_body = new QWidget(m_frame);
    m_body->setObjectName(QStringLiteral("body"));
    m_body->installEventFilter(this);
    column->addWidget(m_body, 1);
    // Bottom to top: hints A and B, the pages, hints C and D.
    m_hintA = hint(m_body, "hintA",
                   QStringLiteral("           Lege als erstes deine Klassen bzw. Unterrichte an:\n"
                                  "             --> Menüleiste oben: neuer Unterricht     \n"),
                   palette::pink, 8, 40, 0);
    m_hintB = hint(m_body, "hintB",
                   QStringLiteral("Du musst zunächst die Unterrichtszeiten deiner Schule festlegen.\nKlicke im "
                                  "Hauptmenü oben links (Logo) auf \"Unterrichtszeiten festlegen\"   . "),
                   darken(palette::pink, 0.3), 8, 40, 0);
    m_pages = new PagedView(m_body);
    const char* names[] = {"page0", "page1", "page2", "page3"};
    for (const char* name : names)
        m_pages->addPage(new HomePage(QString::fromLatin1(name)));
    m_hintC = hint(m_body, "hintC",
                   QStringLiteral("Jetzt kannst du im Stundenplan deine Klassen eintragen.\nKlicke dazu doppelt "
                                  "oder lang am gewünschten Tag in die gewünschte Stunde.\nPasse den Stundenplan mit "
                                  "den vier Reglern Zeiten, Räume, Pausen und Farbe nach deinen Wünschen an."),
                   palette::pink, 9, 17, 3);
    m_hintD = hint(m_body, "hintD",
                   QStringLiteral("Wähle aus: \nZeige alle eingetragenen Termine (\"Denk dran\") oder nur die Termine "
                                  "der aktuellen Woche\n\nFüge mit + Termine / Erinnerungen ein."),
                   palette::pink, 8, 17, 7);
    // Shown after the first paint, once the keyring has been asked.
    m_hintSicherung = hint(m_body, "hintSicherung", QString(), darken(palette::pink, 0.3), 8, 16, 3);
    m_hintSicherung->hide();
    m_hintD->setCursor(Qt::PointingHandCursor);
    new TapDetector(m_hintD, [this] {
        write(m_settings, settingskeys::kTerminFirstTime, false);
        m_hintD->hide();
    });
    // The info panel lies over the top right corner of the class overview,
    // which first stores its own defaults.
    writeKlassenScreenDefaults(m_settings);
    auto* panel0 = static_cast<HomePage*>(m_pages->page(0))->panel();
    auto* panel0Layout = new QVBoxLayout(panel0);
    panel0Layout->setContentsMargins(0, 0, 0, 0);
    m_klassenScreen = new KlassenScreen(m_timer, panel0);
    panel0Layout->addWidget(m_klassenScreen);
    m_infoPanel = new InfoWidgetKlassenScreen(m_pages->page(0));
    m_infoPanel->setObjectName(QStringLiteral("infoPanel"));
    // The weekly report's stored options get their defaults now, as they
    // would with the page built; the pages themselves wait until shown.
    wochenauswertungStart(m_settings);
    for (int index = 1; index < m_pages->count(); ++index)
        static_cast<HomePage*>(m_pages->page(index))->buildWhenShown([this, index] { buildPage(index); });
    // Hint E lies over the weekly report on page 2.
    m_hintE = hint(m_pages->page(2), "hintE",
                   QStringLiteral("Der Wochenbericht zeigt dir Klassenbucheinträge an, die du in einer Woche "
                                  "vorgenommen hast. \nWelche Art von Klassenbucheinträgen angezeigt werden, kannst "
                                  "du oben in der grauen Menü-Leiste auswählen. Du kannst z.B. abzuhaken, wenn "
                                  "Schüler*innen etwas nachreichen mussten.\n\nWas du mit dem Wochenbericht sonst "
                                  "noch machen kannst, erfährst du mit dem Info-Button oben rechts."),
                   Qt::black, 13, 13, 0, true);
    // Hint A follows the bands of the class overview.
    connect(m_klassenScreen, &KlassenScreen::bandsMoved, this, &HomeScreen::placeHints);

    m_bottomBar = new BottomNavigationBar({{lineIcon(LineIcon::Home, Qt::black), QStringLiteral("Stundenplan")},
                                           {lineIcon(LineIcon::Today, Qt::black), QStringLiteral("Wochenplanung")},
                                           {lineIcon(LineIcon::Groups, Qt::black), QStringLiteral("Wochenbericht SuS")},
                                           {lineIcon(LineIcon::WrapText, Qt::black), QString()}},
                                          m_frame);
    m_bottomBar->setColors(lighten(palette::blueGrey, 0.51), LightTheme::theme().primaryColor, palette::black(0x99));
    column->addWidget(m_bottomBar);

    connect(m_bottomBar, &BottomNavigationBar::tapped, this, [this](int index) {
        m_timer.restart();
        m_pages->jumpToPage(index);
        setPage(index);
    });
    connect(m_pages, &PagedView::pageSwiped, this, [this](int index) { setPage(index); });
    connect(m_appBar, &HomeAppBar::backRequested, this, [this] {
        m_pages->jumpToPage(0);
        setPage(0);
    });
    connect(m_appBar, &HomeAppBar::weekBackRequested, this, [this] {
        m_wochenDatum = m_wochenDatum.addDays(-7);
        refresh();
    });
    connect(m_appBar, &HomeAppBar::weekForwardRequested, this, [this] {
        m_wochenDatum = m_wochenDatum.addDays(7);
        refresh();
    });
    connect(m_appBar, &HomeAppBar::weekTodayRequested, this, [this] { jumpToWeek(); });
    connect(m_appBar, &HomeAppBar::datePickRequested, this, [this] { runLater(this, [this] { selectDate(); }); });
    connect(m_appBar, &HomeAppBar::freibetragChosen, this, [this](int value) {
        m_freibetrag = value;
        write(m_settings, settingskeys::kMehrarbeitfreibetrag, value);
        refresh();
    });
    connect(m_appBar, &HomeAppBar::freizeitausgleichChosen, this, [this](int value) {
        m_freizeitausgleich = value;
        write(m_settings, settingskeys::kMehrarbeitfreizeitausgleich, value);
        refresh();
    });
    connect(m_appBar, &HomeAppBar::settingsRequested, this, [this] {
        runLater(this, [this] {
            createSettingsHome(this, [this](int page) {
                m_pages->jumpToPage(page);
                setPage(page);
            });
            checkSicherungHinweis();
        });
    });
    // The tour lies above the frame; "Information" begins it again at its first step.
    m_tour = new GuidedTour(m_settings, this);
    if (m_startTour)
        m_tour->start();
    connect(m_appBar, &HomeAppBar::tourRequested, m_tour, &GuidedTour::start);
    connect(m_appBar, &HomeAppBar::backupRequested, this, [this] { runLater(this, [this] { backupAuswahl(this); }); });
    connect(m_appBar, &HomeAppBar::newClassRequested, this, [this] {
        runLater(this, [this] {
            createClassScreen(this);
            newTime();
        });
    });
    connect(m_appBar, &HomeAppBar::vertretungRequested, this,
            [this] { runLater(this, [this] { createVerteretung(this); }); });

    // A run of writes to any of these boxes gives one rebuild on the next turn.
    m_watch = new BoxWatch(this);
    for (const auto& box : {m_settings.impl(), m_klassen.impl(), m_stundentafel.impl(), m_termine.impl(),
                            m_stundenplan.impl(), m_klassenbuch.impl(), m_vertretungen.impl()})
        m_watch->watch(box);
    connect(m_watch, &BoxWatch::changed, this, &HomeScreen::boxesChanged);

    m_minute.setInterval(60 * 1000);
    connect(&m_minute, &QTimer::timeout, this, &HomeScreen::newTime);
    m_minute.start();

    myGlobals().homeScreenKey.attach(this);
    refresh();
}

int HomeScreen::tourStep() const
{
    return m_tour->tourStep();
}

HomeScreen::~HomeScreen()
{
    // QWidget's destructor hides the children after this one has run, and the
    // class overview reports every Hide of its bands: its hint must not be
    // placed on a home screen that is gone.
    disconnect(m_klassenScreen, &KlassenScreen::bandsMoved, this, &HomeScreen::placeHints);
    myGlobals().homeScreenKey.detach(this);
}

template <class T> static void takeReopened(const BoxWatch& watch, wisp::Box<T>& box)
{
    if (!box.isOpen())
        if (auto current = watch.box<T>(box.name()))
            box = current;
}

void HomeScreen::boxesChanged()
{
    takeReopened(*m_watch, m_settings);
    takeReopened(*m_watch, m_klassen);
    takeReopened(*m_watch, m_stundentafel);
    takeReopened(*m_watch, m_termine);
    takeReopened(*m_watch, m_stundenplan);
    takeReopened(*m_watch, m_klassenbuch);
    takeReopened(*m_watch, m_vertretungen);
    // A box still closed has nothing to show; the next opening rebuilds.
    for (const auto* box :
         {m_settings.impl().get(), m_klassen.impl().get(), m_stundentafel.impl().get(), m_termine.impl().get(),
          m_stundenplan.impl().get(), m_klassenbuch.impl().get(), m_vertretungen.impl().get()})
        if (!box || !box->isOpen())
            return;
    refresh();
}

void HomeScreen::newTime()
{
    m_now = appNow();
    refresh();
}

QString HomeScreen::pagePicture(int index) const
{
    auto* page = static_cast<HomePage*>(m_pages->page(index));
    return page && page->hasPicture() ? page->picturePath() : QString();
}

QString HomeScreen::calcVertretungZahl() const
{
    return kobrix::calcVertretungZahl(m_vertretungen, appNow().date());
}

void HomeScreen::jumpToWeek(const QDateTime& d)
{
    m_wochenDatum = d.isValid() ? d : appNow();
    refresh();
}

void HomeScreen::setPage(int index)
{
    m_currentIndex = index;
    refresh();
}

void HomeScreen::selectDate()
{
    const std::optional<QDate> picked =
        showDatePicker(this, m_wochenDatum.date(), QDate(2020, 1, 1), QDate(2040, 1, 1));
    const QDateTime result = picked ? QDateTime(*picked, QTime(0, 0)) : QDateTime();
    if (result == m_wochenDatum)
        return;
    m_wochenDatum = picked ? result : appNow();
    refresh();
}

void HomeScreen::refresh()
{
    // The folder moves close the boxes before this screen goes; until then
    // it shows nothing.
    if (!m_stundenplan.isOpen()) {
        m_frame->hide();
        return;
    }
    setShown(m_frame, true);
    const QDateTime jetzt = appNow();

    HomeAppBar::State bar;
    bar.currentIndex = m_currentIndex;
    bar.titel = titel().value(m_currentIndex);
    bar.wochenText = wochenText(m_wochenDatum);
    bar.wochenFarbe = wochenFarbe(m_wochenDatum, jetzt);
    bar.freibetrag = m_freibetrag;
    bar.freizeitausgleich = m_freizeitausgleich;
    bar.window = m_media;
    m_appBar->setState(bar);

    const double h = m_media.height();
    m_bottomBar->setCurrentIndex(m_currentIndex);
    m_bottomBar->setLabel(3, QStringLiteral("Vertretungsstunden (") + calcVertretungZahl() + u')');
    m_bottomBar->setMetrics({toPixels(0.09 * h), 0.02 * h, 0.02 * h, 0.018 * h});

    const bool settingsOpen = m_settings.isOpen();
    const QString pic = settingsOpen ? read(m_settings, settingskeys::kBackPic) : QString();
    for (int i = 0; i < m_pages->count(); ++i)
        static_cast<HomePage*>(m_pages->page(i))->setBackPic(pic);
    // Page 0 is an empty view while settingsbox is closed.
    setShown(static_cast<HomePage*>(m_pages->page(0))->panel(), settingsOpen);
    setShown(m_infoPanel, settingsOpen);
    if (settingsOpen) {
        m_infoPanel->rebuild();
        m_klassenScreen->setWindowSize(m_media);
        for (int index = 1; index < m_pages->count(); ++index)
            updatePage(index);
    }

    HomeHintInput in;
    in.currentIndex = m_currentIndex;
    in.klassenLeer = m_klassen.isEmpty();
    in.stundentafelLeer = m_stundentafel.isEmpty();
    in.stundenplanLeer = m_stundenplan.isEmpty();
    in.istErstesSchuljahr = m_istErstesSchuljahr;
    in.terminGewaehlt = settingsOpen && holds(m_settings, settingskeys::kTerminFirstTime) &&
                        !read(m_settings, settingskeys::kTerminFirstTime);
    // Only hint E asks, and only on page 2: the register is the largest box.
    in.eintragAbMontag = m_currentIndex != 2 || hasKlassenbuchEintragAb(m_klassenbuch, wochenMontag(m_wochenDatum));
    const HomeHints hints = homeHints(in);
    setShown(m_hintA, hints.a);
    setShown(m_hintB, hints.b);
    setShown(m_hintC, hints.c);
    setShown(m_hintD, hints.d);
    setShown(m_hintE, hints.e);
    placeHints();
}

void HomeScreen::buildPage(int index)
{
    auto* panel = static_cast<HomePage*>(m_pages->page(index))->panel();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    switch (index) {
    case 1: // the week plan
        m_wochenplanScreen = new WochenplanScreen(panel);
        layout->addWidget(m_wochenplanScreen);
        break;
    case 2: // the weekly report
        m_wochenauswertung = new WochenauswertungScreen(
            wochenMontag(m_wochenDatum), [this](const QDateTime& d) { jumpToWeek(d); }, panel);
        layout->addWidget(m_wochenauswertung);
        // Built for the shown week already.
        return;
    case 3: // the substitutions and the overtime balance
        m_vertretungScreen = new VertretungScreen(m_now, panel);
        layout->addWidget(m_vertretungScreen);
        break;
    default:
        return;
    }
    if (m_settings.isOpen())
        updatePage(index);
}

void HomeScreen::updatePage(int index)
{
    if (index == 1 && m_wochenplanScreen)
        m_wochenplanScreen->setDatum(m_wochenDatum, m_media.width());
    if (index == 2 && m_wochenauswertung)
        m_wochenauswertung->setWeekStart(wochenMontag(m_wochenDatum));
    if (index == 3 && m_vertretungScreen) {
        m_vertretungScreen->setWindowWidth(m_media.width());
        m_vertretungScreen->setNow(m_now);
    }
}

void HomeScreen::placeHints()
{
    const double w = m_media.width();
    const double h = m_media.height();
    const auto place = [](QWidget* widget, double x, double y, double width, double height) {
        widget->setGeometry(int(std::lround(x)), int(std::lround(y)), int(std::lround(width)),
                            int(std::lround(height)));
    };
    m_pages->setGeometry(m_body->rect());
    // Hint A stands in the room the missing classes leave free, under the
    // heading (or beside it while the tiles are hidden), so that it covers
    // neither the heading nor the timetable's; at most 14 % of the window high.
    const QRect free = m_klassenScreen->emptyClassArea();
    const QPoint freeTopLeft = m_klassenScreen->mapTo(m_pages->page(0), free.topLeft());
    const double leftA = std::max(0.01 * w, double(freeTopLeft.x()));
    place(m_hintA, leftA, freeTopLeft.y(), 0.69 * w - leftA, std::min(0.14 * h, double(free.height())));
    place(m_hintB, 0, 0.40 * h, 0.50 * w, 0.14 * h);
    place(m_hintC, 0, 0.60 * h, 0.50 * w, 0.16 * h);
    place(m_hintD, 0.75 * w, m_body->height() - 0.25 * h - 0.24 * h, 0.25 * w, 0.24 * h);
    place(m_hintE, 0.20 * w, 0.24 * h, 0.50 * w, 0.40 * h);
    place(m_hintSicherung, 0.01 * w, m_body->height() - 0.09 * h - 0.12 * h, 0.45 * w, 0.11 * h);
    const int panelWidth = int(std::lround(0.27 * w));
    place(m_infoPanel, m_body->width() - 1 - panelWidth, 1, panelWidth, 0.20 * h);
    m_infoPanel->raise();
    auto* textE = m_hintE->findChild<ShrinkToFitText*>();
    ShrinkToFitOptions optionsE = textE->options();
    optionsE.minSize = optionsE.maxSize = std::min(tourFontSize(h), 18.0);
    textE->setOptions(optionsE);
    m_hintA->lower();
    m_hintB->lower();
    m_hintC->raise();
    m_hintD->raise();
    m_hintE->raise();
    m_hintSicherung->raise();
}

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    takeWindowSize();
}

void HomeScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    takeWindowSize();
}

bool HomeScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The hints and the pages are placed by hand inside the body.
    if (watched == m_body && event->type() == QEvent::Resize)
        placeHints();
    return QWidget::eventFilter(watched, event);
}

void HomeScreen::takeWindowSize()
{
    const QSize media = window()->size();
    if (media == m_media)
        return;
    m_media = media;
    refresh();
}

void HomeScreen::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    QTimer::singleShot(0, this, [this] { afterFirstPaint(); });
}

void HomeScreen::afterFirstPaint()
{
    startRegelBackup();
}

void HomeScreen::startRegelBackup()
{
    // After the first paint, so that neither the keyring nor the copy delays
    // the screen, and without waiting for the keyring's answer; the copy runs
    // on without this screen waiting for it.
    // The hint comes from the same answer of the keyring.
    regelBackup(
        this, [this] { refresh(); },
        [this](const RegelBackupErgebnis& ergebnis) { showSicherungHinweis(ergebnis.hindernis); });
}

void HomeScreen::checkSicherungHinweis()
{
    std::optional<QString> text;
    try {
        text = regelBackupHindernis();
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
    showSicherungHinweis(text);
}

void HomeScreen::showSicherungHinweis(const std::optional<QString>& text)
{
    if (text)
        m_hintSicherung->findChild<ShrinkToFitText*>()->setText(*text);
    m_hintSicherung->setVisible(text.has_value());
    placeHints();
}

void installHomeScreenHook()
{
    folderMoveHooks().showHomeScreen = [](QWidget*, RestartableTimer& timer, bool startTour) {
        Navigator* navigator = NavigationService::navigatorKey();
        if (!navigator) {
            std::fputs("Error: no navigator to show the home screen on.\n", stderr);
            return;
        }
        navigator->pushReplacement(new HomeScreen(timer, startTour));
    };
}

} // namespace kobrix

/*
 * Shows the substitution entries on the left and the monthly balance with the payable hours on the
 * right. rebuild() reads the entries once and gives them to baueListe() and baueBilanz(), which
 * turn them into finished texts and colours for two painted widgets. Changes flow in a circle: the
 * handlers write to a box, BoxWatch notices it and calls rebuild() on a later turn. Rows are
 * deleted at once when the list is refilled, so a refill must not happen inside a signal of a row;
 * the tap and swipe handlers are arranged around that.
 */
#include "screens/vertretung/vertretung_screen.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/vertretung_bilanz.h"
#include "platform/app_clock.h"
#include "screens/vertretung/edit_vertretung.h"
#include "styles/colors.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"
#include "ui/date_picker.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/logo_menu.h"
#include "ui/plain_label.h"
#include "ui/shell/box_watch.h"
#include "ui/swipe_to_dismiss.h"
#include "wisp/wisp_impl.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <map>

namespace kobrix {

namespace {

// White on a dark colour, black on a light one; a colour of little opacity
// is judged by the page behind it.
QColor colorOnBack(const QColor& color, const QString& theme)
{
    // The list header has alpha 111, and 111 / 255 is about 0.44, so it is still judged by its own
    // brightness. A colour at alpha 55 (about 0.22) would be judged by the theme.
    if (color.alphaF() < 0.4)
        return theme == u"dark" ? QColor(Qt::white) : QColor(Qt::black);
    return perceivedBrightness(color) < 130 ? QColor(Qt::white) : QColor(Qt::black);
}

// One cell of a painted row: a plain part, then a bold part, in one colour.
struct Zelle {
    QString text;
    QString fett;
    QColor farbe;
};
using Zellen = std::array<Zelle, 3>;

// Paints three cells in equal thirds of `rect` over `background`, their texts
// 8 pixels in as the header labels stand, and a line of `linie` (no line
// for a zero width) along the bottom.
void malZeile(QPainter& p, const QRect& rect, const Zellen& zellen, const QColor& background, const QColor& linie,
              int linienBreite)
{
    p.fillRect(rect, background);
    QFont normal = p.font();
    normal.setPixelSize(14);
    normal.setBold(false);
    QFont fett = normal;
    fett.setBold(true);
    // Whole pixels: a width of 302 gives cells of 100, and the last 2 pixels show just the
    // background. The second cell then has its text from 108 on, 84 wide.
    const int w = rect.width() / 3;
    for (int c = 0; c < 3; ++c) {
        const Zelle& z = zellen[std::size_t(c)];
        QRect feld(rect.left() + c * w + 8, rect.top(), w - 16, rect.height());
        p.setPen(z.farbe);
        if (!z.text.isEmpty()) {
            p.setFont(normal);
            p.drawText(feld, Qt::AlignVCenter | Qt::AlignLeft, z.text);
            // The bold part starts where the plain one ends. The width is measured with the font
            // set on the painter, so this must stay before the change to the bold font.
            feld.setLeft(feld.left() + p.fontMetrics().horizontalAdvance(z.text));
        }
        if (!z.fett.isEmpty()) {
            p.setFont(fett);
            p.drawText(feld, Qt::AlignVCenter | Qt::AlignLeft, z.fett);
        }
    }
    // QRect::bottom() is the last pixel inside the rectangle, hence the + 1. A row from 0 with
    // height 27 and a line of 2 gets it on the pixels 25 and 26.
    if (linienBreite > 0)
        p.fillRect(QRect(rect.left(), rect.bottom() + 1 - linienBreite, rect.width(), linienBreite), linie);
}

// One row of the list, painted: the date (its month part bold), the class
// and the hours.
class VertretungZeile : public QWidget {
public:
    VertretungZeile(Zellen zellen, QColor background) : m_zellen(std::move(zellen)), m_background(std::move(background))
    {
        // The list computes positions from this height, so a row must not grow with its content.
        setFixedHeight(kHoehe);
    }
    static constexpr int kHoehe = 30;

    // The swipe row takes its height from these: a painted row has no layout to give one.
    QSize sizeHint() const override { return {240, kHoehe}; }
    QSize minimumSizeHint() const override { return {120, kHoehe}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        malZeile(p, rect(), m_zellen, m_background, palette::black12, 1);
    }

private:
    Zellen m_zellen;
    QColor m_background;
};

} // namespace

// The rows of the list, as high as all of them, with row widgets only for
// the rows in sight of the scroll area: a year of entries shows as quickly
// as a few. A row that scrolls out of sight goes, one that comes into sight
// is made.
class VertretungListe : public QWidget {
public:
    // The texts are ready to paint. vID identifies the entry for the callbacks and stays -1 if the
    // record has none.
    struct Eintrag {
        QString tag, monat, klasse, std;
        qint64 vID = -1;
    };

    // The rows in sight depend on the scroll position and on the size of the viewport, so both are
    // watched. Scrolling moves the content widget around this list and not the list within it,
    // which is why moveEvent() alone would miss it.
    explicit VertretungListe(QScrollArea* scroll) : m_scroll(scroll)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fuelle(); });
        scroll->viewport()->installEventFilter(this);
    }

    // Both callbacks get the vID and not the row number, since a number may mean another entry
    // after a rebuild. They may stay unset.
    std::function<void(qint64)> onTap;
    std::function<void(qint64)> onSwipe;

    void setEintraege(std::vector<Eintrag> eintraege, const QColor& background, const QColor& ink)
    {
        // The rows are deleted at once and not with deleteLater(), so this must not be called from
        // a signal of one of them.
        for (auto& [row, zeile] : m_zeilen)
            delete zeile;
        m_zeilen.clear();
        m_eintraege = std::move(eintraege);
        m_background = background;
        m_ink = ink;
        // The entries and colours are set before the height, because the new size can reach
        // fuelle() through resizeEvent(), and that reads them. With 100 entries of 30 pixels the
        // list is 3000 high, so the scroll bar fits the full list although few rows exist.
        setFixedHeight(int(m_eintraege.size()) * kZeilenHoehe);
        fuelle();
    }

    const std::vector<Eintrag>& eintraege() const { return m_eintraege; }
    // Null for a row out of sight. A pointer from here lasts until the row scrolls away or the
    // entries are replaced.
    SwipeToDismiss* zeile(int row) const
    {
        const auto found = m_zeilen.find(row);
        return found == m_zeilen.end() ? nullptr : found->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The viewport can grow without a change to this list, for example when the window gets
        // higher; more rows are then in sight. The event itself is passed on untouched.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fuelle();
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent*) override { fuelle(); }
    void moveEvent(QMoveEvent*) override { fuelle(); }

private:
    static constexpr int kZeilenHoehe = VertretungZeile::kHoehe;

    // Brings the row widgets in line with what is in sight: drops those outside, moves the ones
    // that stay and makes the ones that are lacking. It can run repeatedly without harm, so
    // several triggers for the same change do not matter.
    void fuelle()
    {
        const int n = int(m_eintraege.size());
        const QWidget* viewport = m_scroll->viewport();
        // The number of the list's pixels hidden above the viewport. mapTo() needs the viewport as
        // an ancestor, so the list must sit inside the scroll area before it is filled.
        const int oben = std::max(0, -mapTo(viewport, QPoint(0, 0)).y());
        const int erste = std::min(n, oben / kZeilenHoehe);
        // With 95 pixels hidden and a viewport of 200, rows 95 / 30 = 3 to 295 / 30 = 9 are made,
        // including those cut at the edges. Without entries this is -1 and the loop below makes
        // nothing.
        const int letzte = std::min(n - 1, (oben + viewport->height()) / kZeilenHoehe);
        for (auto it = m_zeilen.begin(); it != m_zeilen.end();) {
            if (it->first < erste || it->first > letzte) {
                delete it->second;
                // erase() returns the next element, so the loop must not step forward in this
                // branch.
                it = m_zeilen.erase(it);
            } else {
                // Rows have no layout here; the ones that stay must be given a changed width by
                // hand.
                it->second->setGeometry(0, it->first * kZeilenHoehe, width(), kZeilenHoehe);
                ++it;
            }
        }
        for (int row = erste; row <= letzte; ++row) {
            if (m_zeilen.count(row))
                continue;
            const Eintrag& e = m_eintraege[std::size_t(row)];
            const Zellen zellen{Zelle{e.tag, e.monat, m_ink}, Zelle{e.klasse, {}, m_ink}, Zelle{e.std, {}, m_ink}};
            auto* zeile = new SwipeToDismiss(new VertretungZeile(zellen, m_background), palette::red, kreuz(), this);
            zeile->setObjectName(QStringLiteral("zeile%1").arg(row));
            // Copied for the lambdas, since `e` refers into m_eintraege, whose contents are
            // replaced by the next setEintraege().
            const qint64 vID = e.vID;
            connect(zeile, &SwipeToDismiss::tapped, this, [this, vID] {
                if (onTap)
                    onTap(vID);
            });
            connect(zeile, &SwipeToDismiss::dismissed, this, [this, vID] {
                if (onSwipe)
                    onSwipe(vID);
            });
            zeile->setGeometry(0, row * kZeilenHoehe, width(), kZeilenHoehe);
            // A child added to a parent that is already visible stays hidden until it is shown.
            zeile->show();
            m_zeilen.emplace(row, zeile);
        }
    }

    // Drawn at the first use and then shared by the rows, which come and go while scrolling.
    static const QIcon& kreuz()
    {
        static const QIcon icon = lineIcon(LineIcon::Close, Qt::white, 22);
        return icon;
    }

    QScrollArea* m_scroll;
    std::vector<Eintrag> m_eintraege;
    // Row number to widget, holding the rows near the viewport. The widgets are children of this
    // list as well, so those left at the end go with it.
    std::map<int, SwipeToDismiss*> m_zeilen;
    QColor m_background;
    QColor m_ink;
};

// The rows of the balance, painted in one widget; the last one has a line
// in the primary colour under it.
class BilanzTabelle : public QWidget {
public:
    struct Zeile {
        Zellen zellen;
        QColor background;
        // Tells readers of zeilen() that the row is highlighted; the painting itself goes by
        // `background`.
        bool getoent = false;
    };
    static constexpr int kHoehe = 27;

    explicit BilanzTabelle(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Takes no room until setZeilen() has been called.
        setFixedHeight(0);
    }

    void setZeilen(std::vector<Zeile> zeilen, const QColor& linie)
    {
        m_zeilen = std::move(zeilen);
        m_linie = linie;
        setFixedHeight(int(m_zeilen.size()) * kHoehe);
        // With the same number of rows the height does not change, so new contents would not be
        // painted without this.
        update();
    }
    const std::vector<Zeile>& zeilen() const { return m_zeilen; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int n = int(m_zeilen.size());
        for (int r = 0; r < n; ++r) {
            const Zeile& z = m_zeilen[std::size_t(r)];
            malZeile(p, QRect(0, r * kHoehe, width(), kHoehe), z.zellen, z.background, m_linie, r + 1 == n ? 2 : 0);
        }
    }

private:
    std::vector<Zeile> m_zeilen;
    QColor m_linie;
};

namespace {

// A cell of the tables: `label` with `side` pixels left and right of its text, 4 above and below.
QLabel* mitRand(QLabel* label, int side = 8)
{
    label->setContentsMargins(side, 4, side, 4);
    return label;
}

QWidget* kopfZeile(const QStringList& spalten, const QColor& background, const QColor& ink, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setAutoFillBackground(true);
    QPalette pal = row->palette();
    pal.setColor(QPalette::Window, background);
    row->setPalette(pal);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString& s : spalten) {
        // The same stretch for the labels lets the titles stand over the equal thirds that
        // malZeile() paints.
        layout->addWidget(mitRand(styledLabel(s, {.size = 14, .weight = QFont::Bold, .color = ink}, row)), 1);
    }
    return row;
}

} // namespace

VertretungScreen::VertretungScreen(const QDateTime& now, QWidget* parent) : QWidget(parent), m_now(now)
{
    setObjectName(QStringLiteral("VertretungScreen"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsbox);
    m_vertretungen = store.box<VertretungData>(boxnames::kVertretungsbox);
    // Gives the billing date a start value of 400 days ago, the same as the fallback in
    // abrechnung(). It is written before the watch is set up below, so it does not cause a second
    // rebuild.
    if (!holds(m_settings, settingskeys::kLastAbrechnung))
        write(m_settings, settingskeys::kLastAbrechnung, RecordDateTime(m_now.addDays(-400)));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(16);

    // List panel.
    auto* links = new QWidget(this);
    links->setObjectName(QStringLiteral("listPanel"));
    auto* linksSpalte = new QVBoxLayout(links);
    linksSpalte->setContentsMargins(0, 0, 0, 0);
    linksSpalte->setSpacing(4);
    auto* titel = new QHBoxLayout;
    titel->addWidget(
        mitRand(styledLabel(QStringLiteral("ÜBERBLICK VERTRETUNGEN"), {.size = 16, .weight = QFont::Bold}, links), 4));
    titel->addStretch(1);
    m_neu = new QToolButton(links);
    m_neu->setObjectName(QStringLiteral("neuButton"));
    m_neu->setAutoRaise(true);
    m_neu->setIcon(lineIcon(LineIcon::Add, LightTheme::theme().primaryColor, 26));
    m_neu->setIconSize(QSize(26, 26));
    m_neu->setToolTip(QStringLiteral("Vertretungsstunde / Entfall hinzufügen"));
    // The dialog blocks until it closes, so the rebuild shows its result at once instead of
    // waiting for the watch.
    connect(m_neu, &QToolButton::clicked, this, [this] {
        createVerteretung(this);
        rebuild();
    });
    titel->addWidget(m_neu);
    linksSpalte->addLayout(titel);
    m_listenKopf = new QWidget(links);
    linksSpalte->addWidget(m_listenKopf);
    // A layout created with a widget as parent installs itself there and belongs to it; the next
    // line fetches it back with layout().
    new QVBoxLayout(m_listenKopf);
    m_listenKopf->layout()->setContentsMargins(0, 0, 0, 0);
    auto* scroll =
        framelessScrollArea(QStringLiteral("listScroll"), links, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* inhaltSpalte = new QVBoxLayout(inhalt);
    inhaltSpalte->setContentsMargins(0, 0, 0, 0);
    inhaltSpalte->setSpacing(0);
    m_liste = new VertretungListe(scroll);
    m_liste->setObjectName(QStringLiteral("liste"));
    // The row goes with the rebuild after the dialog: open it once its tap is over.
    m_liste->onTap = [this](qint64 vID) { runLater(this, [this, vID] { oeffne(vID); }); };
    // Can run directly, unlike the tap: loesche() just deletes from the box, and the row goes with
    // the later rebuild by the watch.
    m_liste->onSwipe = [this](qint64 vID) { loesche(vID); };
    inhaltSpalte->addWidget(m_liste);
    inhaltSpalte->addStretch(1);
    scroll->setWidget(inhalt);
    linksSpalte->addWidget(scroll, 1);
    row->addWidget(links, 2);

    // Balance panel.
    auto* rechts = new QWidget(this);
    rechts->setObjectName(QStringLiteral("bilanzPanel"));
    auto* rechtsSpalte = new QVBoxLayout(rechts);
    rechtsSpalte->setContentsMargins(0, 0, 0, 0);
    rechtsSpalte->setSpacing(4);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(
        mitRand(styledLabel(QStringLiteral("ABRECHNUNG - BILANZ"), {.size = 16, .weight = QFont::Bold}, rechts), 4));
    kopf->addStretch(1);
    kopf->addWidget(mitRand(styledLabel(QStringLiteral("letzte Abrechnung am: "), {.size = 14}, rechts)));
    m_abrechnung = new QPushButton(rechts);
    m_abrechnung->setObjectName(QStringLiteral("abrechnungButton"));
    m_abrechnung->setCursor(Qt::PointingHandCursor);
    m_abrechnung->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px; padding: 4px "
                                               "10px; background: white; color: black; }")
                                    .arg(LightTheme::theme().primaryColor.name()));
    connect(m_abrechnung, &QPushButton::clicked, this, &VertretungScreen::waehleAbrechnung);
    kopf->addWidget(m_abrechnung);
    rechtsSpalte->addLayout(kopf);
    m_bilanzKopf = new QWidget(rechts);
    new QVBoxLayout(m_bilanzKopf);
    m_bilanzKopf->layout()->setContentsMargins(0, 0, 0, 0);
    rechtsSpalte->addWidget(m_bilanzKopf);
    m_bilanz = new BilanzTabelle(rechts);
    m_bilanz->setObjectName(QStringLiteral("bilanz"));
    rechtsSpalte->addWidget(m_bilanz);
    rechtsSpalte->addStretch(1);
    row->addWidget(rechts, 3);

    // A run of writes gives one rebuild on the next turn.
    m_watch = new BoxWatch(this);
    // The settings matter as well as the entries: theme, billing date and the two allowances are
    // read from there.
    m_watch->watch(m_settings);
    m_watch->watch(m_vertretungen);
    connect(m_watch, &BoxWatch::changed, this, &VertretungScreen::rebuild);
    // The first filling; from here on changes come through the watch.
    rebuild();
}

void VertretungScreen::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    rebuild();
}

void VertretungScreen::setWindowWidth(int width)
{
    if (width == m_windowWidth)
        return;
    // The width matters just for the length of the month names. Going from 650 to 720 crosses the
    // limit and rebuilds, going from 720 to 900 does not.
    const bool vorher = m_windowWidth >= 700;
    m_windowWidth = width;
    if (vorher != (width >= 700))
        rebuild();
}

QDateTime VertretungScreen::abrechnung() const
{
    // Turned into local time, so that date() gives the calendar day that the button shows.
    if (const auto stored = read(m_settings, settingskeys::kLastAbrechnung))
        return stored->toQDateTime().toLocalTime();
    return m_now.addDays(-400);
}

void VertretungScreen::rebuild()
{
    // A rebuild may be due after the boxes have been closed; the old contents then stay.
    if (!m_settings.isOpen() || !m_vertretungen.isOpen())
        return;
    // Read once for both panels, so the list and the balance rest on the same entries.
    const auto alle = m_vertretungen.values().toList();
    baueListe(alle);
    baueBilanz(alle);
}

void VertretungScreen::baueListe(const std::vector<std::shared_ptr<VertretungData>>& alle)
{
    const QString theme = read(m_settings, settingskeys::kTheme);
    const QColor primary = LightTheme::theme().primaryColor;
    QColor kopfFarbe = primary;
    kopfFarbe.setAlpha(111);
    // takeAt() returns the layout item, which does not own its widget; the header row is therefore
    // deleted separately in the next line. On the first call the item is null, which delete
    // accepts. The row is made anew because its text colour follows the theme.
    delete m_listenKopf->layout()->takeAt(0);
    qDeleteAll(m_listenKopf->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_listenKopf->layout()->addWidget(
        kopfZeile({QStringLiteral("Datum"), QStringLiteral("Klasse"), QStringLiteral("Std.")}, kopfFarbe,
                  colorOnBack(kopfFarbe, theme), m_listenKopf));
    const bool langeMonate = m_windowWidth >= 700;
    std::vector<VertretungListe::Eintrag> eintraege;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const auto& e : listOfVertretung(alle, abrechnung())) {
        // Dereferenced without a check: this relies on listOfVertretung() returning entries that
        // have a date.
        const QDate tag = lokalerTag(*e->datum, zone);
        // Day and month are separate because the month is painted bold. The 5th of March reads
        // "5." and "3" in a narrow window, and "5." followed by a blank and the month's name in a
        // wide one.
        eintraege.push_back({QString::number(tag.day()) + u'.',
                             langeMonate ? u' ' + german_dates::monthName(tag.month()) : QString::number(tag.month()),
                             e->stufe.value_or(QString()) + e->buchstabe.value_or(QString()),
                             QString::number(e->wert.value_or(0)), e->vID.value_or(-1)});
    }
    m_liste->setEintraege(std::move(eintraege), backgroundColorFor(theme),
                          theme == u"dark" ? QColor(Qt::white) : QColor(Qt::black));
}

void VertretungScreen::baueBilanz(const std::vector<std::shared_ptr<VertretungData>>& alle)
{
    const QString theme = read(m_settings, settingskeys::kTheme);
    const QColor primary = LightTheme::theme().primaryColor;
    const QDateTime abrechnungAm = abrechnung();
    m_abrechnung->setText(german_dates::shortDate(abrechnungAm.date()));
    // Replaces the header row in the same way as in baueListe().
    delete m_bilanzKopf->layout()->takeAt(0);
    qDeleteAll(m_bilanzKopf->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_bilanzKopf->layout()->addWidget(
        kopfZeile({QStringLiteral("Monat"), QStringLiteral("Bilanz"), QStringLiteral("vergütungsfähig")}, primary,
                  colorOnBack(primary, theme), m_bilanzKopf));

    const int n = countMonth(m_now.date(), abrechnungAm.date());
    // A negative number of months is raised to 0 before it is used as a length.
    const Bilanz bilanz = calcBilanzList(alle, m_now.date(), std::max(n, 0));
    const std::vector<qint64> verguetung =
        calcVerguetung(bilanz.bilanz, int(read(m_settings, settingskeys::kMehrarbeitfreibetrag)),
                       int(read(m_settings, settingskeys::kMehrarbeitfreizeitausgleich)));
    const QColor background = backgroundColorFor(theme);
    const QColor sub = subColorFor(theme);
    const QColor ink = theme == u"dark" ? QColor(Qt::white) : QColor(Qt::black);
    const QDateTime moment = appNow();
    std::vector<BilanzTabelle::Zeile> zeilen;
    for (int r = 0; r < int(bilanz.labels.size()); ++r) {
        const qint64 wert = bilanz.bilanz[std::size_t(r)];
        // verguetung runs in the opposite direction to the rows: with 5 values, row 0 reads index
        // 4 and row 4 reads index 0. It must have at least as many values as there are labels.
        const qint64 p = verguetung[verguetung.size() - 1 - std::size_t(r)];
        // Counts a row as 30 days. If m_now equals the current time, rows 0 to 4 are grey, as 4 *
        // 30 = 120 just meets the limit; if m_now is a little older, row 4 falls out.
        const bool jung = m_now.addDays(-30 * r) >= moment.addDays(-120);
        const Zelle monat{bilanz.labels[r], {}, jung ? sub : ink};
        // A balance of 0 takes the second branch and reads "+0" in green.
        const Zelle saldo{wert < 0 ? QString::number(wert) : u'+' + QString::number(wert),
                          {},
                          wert < 0 ? palette::red600 : palette::green700};
        // The marker for months that cannot be billed yet is tested first, as it is not a number
        // of hours. Other values are shown in bold with a plus if positive, else as "0".
        const Zelle frei = p == kNochNichtAbrechenbar ? Zelle{QStringLiteral("noch nicht abrechenbar"), {}, sub}
                           : p > 0                    ? Zelle{{}, u'+' + QString::number(p), ink}
                                                      : Zelle{QStringLiteral("0"), {}, ink};
        // The tint and its flag come from the same condition, so bilanzGetoent() agrees with what
        // is painted.
        zeilen.push_back({{monat, saldo, frei}, p > 0 ? palette::green100 : background, p > 0});
    }
    m_bilanz->setZeilen(std::move(zeilen), primary);
}

// Counts the entries, including those that have no row widget at the moment.
int VertretungScreen::zeilenAnzahl() const
{
    return int(m_liste->eintraege().size());
}

qint64 VertretungScreen::zeilenID(int row) const
{
    // at() throws std::out_of_range for a row that does not exist; the other accessors by row that
    // use it do the same.
    return m_liste->eintraege().at(std::size_t(row)).vID;
}

QStringList VertretungScreen::zeilenTexte(int row) const
{
    const auto& e = m_liste->eintraege().at(std::size_t(row));
    // The date is put together as the row paints it, for example "5." and "3" to "5.3".
    return {e.tag + e.monat, e.klasse, e.std};
}

SwipeToDismiss* VertretungScreen::zeile(int row) const
{
    // Null while the row is out of sight, even though zeilenTexte() knows its texts.
    return m_liste->zeile(row);
}

int VertretungScreen::bilanzZeilen() const
{
    return int(m_bilanz->zeilen().size());
}

QStringList VertretungScreen::bilanzTexte(int row) const
{
    QStringList texte;
    for (const Zelle& z : m_bilanz->zeilen().at(std::size_t(row)).zellen)
        texte << z.text + z.fett;
    return texte;
}

bool VertretungScreen::bilanzGetoent(int row) const
{
    return m_bilanz->zeilen().at(std::size_t(row)).getoent;
}

void VertretungScreen::waehleAbrechnung()
{
    const QDate heute = appNow().date();
    const std::optional<QDate> tag = showDatePicker(this, heute, QDate(2020, 1, 1), m_now.date());
    if (!tag)
        return;
    // No rebuild here: the watch on the settings sees the write and renews both panels.
    write(m_settings, settingskeys::kLastAbrechnung, RecordDateTime::startOfDay(*tag));
}

void VertretungScreen::oeffne(qint64 vID)
{
    // Runs a turn after the tap, so the entry may have been deleted meanwhile.
    const auto eintrag = m_vertretungen.get(std::int64_t(vID));
    if (!eintrag)
        return;
    createVerteretung(this, eintrag);
    rebuild();
}

void VertretungScreen::loesche(qint64 vID)
{
    // Must not rebuild here, because this runs inside the swiped row's own signal and a rebuild
    // would delete that row. The watch does it afterwards.
    m_vertretungen.deleteKey(std::int64_t(vID));
}

} // namespace kobrix

/*
 * Shows entries from one box in two panels side by side, a list and a monthly balance, both
 * filtered or counted from the settlement date kept in the settings box. The constructor builds
 * the fixed frame once; rebuild() then throws away the headers, rows and balance labels and makes
 * them again from the current box contents. User actions write to the boxes, and the BoxWatch
 * turns those writes into a later rebuild, while the paths that open the entry dialog also rebuild
 * directly. Because a rebuild deletes the list rows, code started from a row's own signal must not
 * run one before that signal has returned.
 */
#include "screens/home/vertretung_screen.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/vertretung_bilanz.h"
#include "platform/app_clock.h"
#include "screens/home/edit_vertretung.h"
#include "styles/colors.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"
#include "ui/date_picker.h"
#include "ui/line_icons.h"
#include "ui/logo_menu.h"
#include "ui/shell/box_watch.h"
#include "ui/swipe_to_dismiss.h"
#include "wisp/wisp_impl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// White on a dark colour, black on a light one; a colour of little opacity
// is judged by the page behind it.
QColor colorOnBack(const QColor& color, const QString& theme)
{
    // The list header passes the primary colour at alpha 111, about 0.44 of full opacity, so it is
    // still judged by its own brightness and not by the theme.
    if (color.alphaF() < 0.4)
        return theme == u"dark" ? QColor(Qt::white) : QColor(Qt::black);
    return perceivedBrightness(color) < 130 ? QColor(Qt::white) : QColor(Qt::black);
}

// One row of the list, painted: the date (its month part bold), the class
// and the hours, in three columns.
class VertretungZeile : public QWidget {
public:
    // Day and month come in separately because they are drawn in different weights; texte() joins
    // them again, so it gives one text per column.
    VertretungZeile(QString tag, QString monat, QString klasse, QString std, QColor background, QColor ink)
        : m_tag(std::move(tag)), m_monat(std::move(monat)), m_klasse(std::move(klasse)), m_std(std::move(std)),
          m_background(std::move(background)), m_ink(std::move(ink))
    {
        setFixedHeight(kHoehe);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    QStringList texte() const { return {m_tag + m_monat, m_klasse, m_std}; }
    // The swipe row takes its height from these: a painted row has no layout to give one.
    QSize sizeHint() const override { return {240, kHoehe}; }
    QSize minimumSizeHint() const override { return {120, kHoehe}; }

protected:
    // Paints everything itself in thirds of the width. At 240 pixels w is 80: the date has 8 to
    // 80, the class 80 to 160 and the hours 160 to 232.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_background);
        p.setPen(m_ink);
        const int w = width() / 3;
        QFont f = font();
        f.setPixelSize(14);
        p.setFont(f);
        QRect datum(8, 0, w - 8, height());
        p.drawText(datum, Qt::AlignVCenter | Qt::AlignLeft, m_tag);
        // The day's width has to be measured while the regular font is set, since that is the font
        // it was drawn in; the bold month starts right where it ends.
        const int tagBreite = p.fontMetrics().horizontalAdvance(m_tag);
        QFont bold = f;
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(datum.adjusted(tagBreite, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_monat);
        p.setFont(f);
        p.drawText(QRect(w, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, m_klasse);
        p.drawText(QRect(2 * w, 0, w - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, m_std);
        p.setPen(palette::black12);
        // The line sits on the last pixel row inside the widget, y = 29 at the fixed height of 30;
        // at y = height() it would be cut off.
        p.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    static constexpr int kHoehe = 30;
    QString m_tag, m_monat, m_klasse, m_std;
    QColor m_background, m_ink;
};

// Makes a cell label for headers, titles and balance cells. Plain text format keeps characters
// such as < in a text from being read as markup. The parent may be null if a layout adopts the
// label afterwards, as the balance grid does.
QLabel* zelle(const QString& text, QWidget* parent, bool bold = false, int size = 14)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(size);
    f.setBold(bold);
    label->setFont(f);
    label->setContentsMargins(8, 4, 8, 4);
    return label;
}

// Builds a filled header row whose cells share the width equally through their stretch of 1, which
// matches the thirds used by the painted list rows. The fill comes from the palette's Window role
// and shows only because autoFillBackground is on.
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
        auto* label = zelle(s, row, true);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
        layout->addWidget(label, 1);
    }
    return row;
}

QLabel* ueberschrift(const QString& text, QWidget* parent)
{
    auto* label = zelle(text, parent, true, 16);
    label->setContentsMargins(4, 4, 4, 4);
    return label;
}

} // namespace

VertretungScreen::VertretungScreen(const QDateTime& now, QWidget* parent) : QWidget(parent), m_now(now)
{
    setObjectName(QStringLiteral("VertretungScreen"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsbox);
    m_vertretungen = store.box<VertretungData>(boxnames::kVertretungsbox);
    // From here on a settlement date is stored, so the first rebuild has a start for both the list
    // and the month count.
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
    titel->addWidget(ueberschrift(QStringLiteral("ÜBERBLICK VERTRETUNGEN"), links));
    titel->addStretch(1);
    m_neu = new QToolButton(links);
    m_neu->setObjectName(QStringLiteral("neuButton"));
    m_neu->setAutoRaise(true);
    m_neu->setIcon(lineIcon(LineIcon::Add, LightTheme::theme().primaryColor, 26));
    m_neu->setIconSize(QSize(26, 26));
    m_neu->setToolTip(QStringLiteral("Vertretungsstunde / Entfall hinzufügen"));
    // The dialog call comes first and the rebuild after it, so the panels are refreshed at once
    // and do not wait for the watch.
    connect(m_neu, &QToolButton::clicked, this, [this] {
        createVerteretung(this);
        rebuild();
    });
    titel->addWidget(m_neu);
    linksSpalte->addLayout(titel);
    m_listenKopf = new QWidget(links);
    linksSpalte->addWidget(m_listenKopf);
    // The layout installs itself on its parent widget. It stays for the life of the screen, while
    // baueListe() swaps the header row inside it.
    new QVBoxLayout(m_listenKopf);
    m_listenKopf->layout()->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(links);
    scroll->setObjectName(QStringLiteral("listScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // No parent is given because setWidget() below hands the widget to the scroll area, which then
    // owns it.
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    m_liste = new QVBoxLayout(inhalt);
    m_liste->setContentsMargins(0, 0, 0, 0);
    m_liste->setSpacing(0);
    // This stretch must remain the last item: it pushes the rows to the top, and baueListe()
    // inserts each row at count() - 1, just before it.
    m_liste->addStretch(1);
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
    kopf->addWidget(ueberschrift(QStringLiteral("ABRECHNUNG - BILANZ"), rechts));
    kopf->addStretch(1);
    kopf->addWidget(zelle(QStringLiteral("letzte Abrechnung am: "), rechts));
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
    auto* tabelle = new QWidget(rechts);
    m_bilanz = new QGridLayout(tabelle);
    m_bilanz->setContentsMargins(0, 0, 0, 0);
    m_bilanz->setSpacing(0);
    rechtsSpalte->addWidget(tabelle);
    rechtsSpalte->addStretch(1);
    row->addWidget(rechts, 3);

    // A run of writes gives one rebuild on the next turn.
    m_watch = new BoxWatch(this);
    m_watch->watch(m_settings);
    m_watch->watch(m_vertretungen);
    // Connected only after both panels exist, because rebuild() uses their widgets and layouts
    // without checking for null.
    connect(m_watch, &BoxWatch::changed, this, &VertretungScreen::rebuild);
    rebuild();
}

void VertretungScreen::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    rebuild();
}

// Only crossing the 700 mark changes the month texts, so only that costs a rebuild: 690 to 710
// rebuilds, 710 to 900 just stores the width.
void VertretungScreen::setWindowWidth(int width)
{
    if (width == m_windowWidth)
        return;
    const bool vorher = m_windowWidth >= 700;
    m_windowWidth = width;
    if (vorher != (width >= 700))
        rebuild();
}

QDateTime VertretungScreen::abrechnung() const
{
    if (const auto stored = read(m_settings, settingskeys::kLastAbrechnung))
        return stored->toQDateTime().toLocalTime();
    // Same span as the default written by the constructor, used when the key holds nothing at the
    // time of reading.
    return m_now.addDays(-400);
}

// Takes one snapshot of the entries for both panels, so list and balance agree. With either box
// closed it returns early and leaves what is on screen untouched.
void VertretungScreen::rebuild()
{
    if (!m_settings.isOpen() || !m_vertretungen.isOpen())
        return;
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
    // takeAt() gives back only the layout item, not the header widget, so the widget is deleted
    // separately below. On the first build it returns null, which delete accepts.
    delete m_listenKopf->layout()->takeAt(0);
    // Direct children only: deleting a header row also deletes its labels, so a recursive search
    // would list those labels and delete them twice.
    qDeleteAll(m_listenKopf->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_listenKopf->layout()->addWidget(
        kopfZeile({QStringLiteral("Datum"), QStringLiteral("Klasse"), QStringLiteral("Std.")}, kopfFarbe,
                  colorOnBack(kopfFarbe, theme), m_listenKopf));
    // Deleting a row also removes it from m_liste, which leaves just the trailing stretch. The
    // pointers are cleared right after, so none outlives its row.
    for (SwipeToDismiss* z : m_zeilen)
        delete z;
    m_zeilen.clear();
    m_zeilenIDs.clear();
    const QColor background = backgroundColorFor(theme);
    const QColor ink = theme == u"dark" ? QColor(Qt::white) : QColor(Qt::black);
    const bool langeMonate = m_windowWidth >= 700;
    const QIcon kreuz = lineIcon(LineIcon::Close, Qt::white, 22);
    int index = 0;
    for (const auto& e : listOfVertretung(alle, abrechnung())) {
        const QDate tag = e->datum->toQDateTime().toLocalTime().date();
        // For 5 March the row reads "5." followed by a space and the month's name in a wide
        // window, and "5.3" in a narrow one.
        const QString monat = langeMonate ? u' ' + german_dates::monthName(tag.month()) : QString::number(tag.month());
        auto* inhalt = new VertretungZeile(QString::number(tag.day()) + u'.', monat,
                                           e->stufe.value_or(QString()) + e->buchstabe.value_or(QString()),
                                           QString::number(e->wert.value_or(0)), background, ink);
        auto* zeile = new SwipeToDismiss(inhalt, palette::red, kreuz);
        zeile->setObjectName(QStringLiteral("zeile%1").arg(index++));
        // The handlers capture the id and not the record, so a tap looks up whatever is stored at
        // that moment. An entry without an id gets -1.
        const qint64 vID = e->vID.value_or(-1);
        // The row goes with the rebuild after the dialog: open it once its tap is over.
        connect(zeile, &SwipeToDismiss::tapped, this, [this, vID] { runLater(this, [this, vID] { oeffne(vID); }); });
        connect(zeile, &SwipeToDismiss::dismissed, this, [this, vID] { loesche(vID); });
        m_liste->insertWidget(m_liste->count() - 1, zeile);
        // m_zeilen and m_zeilenIDs grow together, so one index names the same row in both.
        m_zeilen.push_back(zeile);
        m_zeilenIDs.push_back(vID);
    }
}

// Fills the balance grid with one row of three labels per month and remembers for each row whether
// it is tinted. The settlement date is read once, so the button text and the month count rest on
// the same value.
void VertretungScreen::baueBilanz(const std::vector<std::shared_ptr<VertretungData>>& alle)
{
    const QString theme = read(m_settings, settingskeys::kTheme);
    const QColor primary = LightTheme::theme().primaryColor;
    const QDateTime abrechnungAm = abrechnung();
    m_abrechnung->setText(german_dates::shortDate(abrechnungAm.date()));
    delete m_bilanzKopf->layout()->takeAt(0);
    qDeleteAll(m_bilanzKopf->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_bilanzKopf->layout()->addWidget(
        kopfZeile({QStringLiteral("Monat"), QStringLiteral("Bilanz"), QStringLiteral("vergütungsfähig")}, primary,
                  colorOnBack(primary, theme), m_bilanzKopf));
    for (QLabel* l : m_bilanzLabels)
        delete l;
    m_bilanzLabels.clear();
    m_bilanzTon.clear();

    const int n = countMonth(m_now.date(), abrechnungAm.date());
    // The count is clamped to 0 for the calculation only; n itself is kept for the border test
    // further down, where a value of 0 or less matches no row.
    const Bilanz bilanz = calcBilanzList(alle, m_now.date(), std::max(n, 0));
    const std::vector<qint64> verguetung =
        calcVerguetung(bilanz.bilanz, int(read(m_settings, settingskeys::kMehrarbeitfreibetrag)),
                       int(read(m_settings, settingskeys::kMehrarbeitfreizeitausgleich)));
    const QColor background = backgroundColorFor(theme);
    const QColor sub = subColorFor(theme);
    const QColor ink = theme == u"dark" ? QColor(Qt::white) : QColor(Qt::black);
    const QDateTime moment = appNow();
    for (int r = 0; r < int(bilanz.labels.size()); ++r) {
        const qint64 wert = bilanz.bilanz[std::size_t(r)];
        // The claimable hours run in the opposite direction to the labels: with five values, row 0
        // takes index 4 and row 4 takes index 0. There must be at least as many values as labels,
        // since the index is unsigned.
        const qint64 p = verguetung[verguetung.size() - 1 - std::size_t(r)];
        const bool ton = p > 0;
        const QColor zeilenFarbe = ton ? palette::green100 : background;
        // Months are approximated as 30 days. When m_now equals the current moment, rows 0 to 4
        // count as recent, because 4 * 30 is exactly the 120 days allowed; row 5 does not.
        const bool jung = m_now.addDays(-30 * r) >= moment.addDays(-120);
        QLabel* monat = zelle(bilanz.labels[r], nullptr);
        // Zero and positive balances get a plus sign, so 5 reads "+5" and 0 reads "+0"; a negative
        // number brings its own minus.
        QLabel* saldo = zelle(wert < 0 ? QString::number(wert) : u'+' + QString::number(wert), nullptr);
        // The marker for months that cannot be settled yet is tested first, so it appears as words
        // and never as a number. Other values of 0 or below read "0".
        QLabel* frei = zelle(p == kNochNichtAbrechenbar ? QStringLiteral("noch nicht abrechenbar")
                             : p > 0                    ? u'+' + QString::number(p)
                                                        : QStringLiteral("0"),
                             nullptr, p > 0);
        const QString unten =
            r + 1 == n ? QStringLiteral("border-bottom: 2px solid %1;").arg(primary.name()) : QString();
        const auto style = [&](QLabel* l, const QColor& farbe) {
            // HexArgb keeps the alpha of the colours; a plain name() would turn a translucent
            // background opaque.
            l->setStyleSheet(QStringLiteral("background: %1; color: %2; %3")
                                 .arg(zeilenFarbe.name(QColor::HexArgb), farbe.name(QColor::HexArgb), unten));
        };
        style(monat, jung ? sub : ink);
        style(saldo, wert < 0 ? palette::red600 : palette::green700);
        style(frei, p == kNochNichtAbrechenbar ? sub : ink);
        int spalte = 0;
        // The order month, balance, claimable hours is relied on by bilanzTexte(), and
        // bilanzZeilen() divides the label count by three.
        for (QLabel* l : {monat, saldo, frei}) {
            m_bilanz->addWidget(l, r, spalte++);
            m_bilanzLabels.push_back(l);
        }
        m_bilanzTon.push_back(ton);
    }
}

QStringList VertretungScreen::zeilenTexte(int row) const
{
    // The cast holds because baueListe() puts a VertretungZeile into each row it creates. An index
    // out of range makes at() throw.
    return static_cast<VertretungZeile*>(m_zeilen.at(std::size_t(row))->content())->texte();
}

QStringList VertretungScreen::bilanzTexte(int row) const
{
    QStringList texte;
    for (int c = 0; c < 3; ++c)
        texte << m_bilanzLabels.at(std::size_t(row * 3 + c))->text();
    return texte;
}

bool VertretungScreen::bilanzGetoent(int row) const
{
    return m_bilanzTon.at(std::size_t(row));
}

void VertretungScreen::waehleAbrechnung()
{
    const QDate heute = appNow().date();
    const std::optional<QDate> tag = showDatePicker(this, heute, QDate(2020, 1, 1), m_now.date());
    if (!tag)
        return;
    // No rebuild is called here: the write to the settings box reaches the screen through the
    // watch. Leaving the picker without a date writes nothing.
    write(m_settings, settingskeys::kLastAbrechnung, RecordDateTime::startOfDay(*tag));
}

void VertretungScreen::oeffne(qint64 vID)
{
    const auto eintrag = m_vertretungen.get(std::int64_t(vID));
    // The entry may have gone between the tap and this deferred call, in which case no dialog
    // opens.
    if (!eintrag)
        return;
    createVerteretung(this, eintrag);
    rebuild();
}

void VertretungScreen::loesche(qint64 vID)
{
    // Runs inside the swiped row's own signal, so it only deletes the record; the row itself goes
    // with the rebuild that the watch triggers on a later turn.
    m_vertretungen.deleteKey(std::int64_t(vID));
}

} // namespace kobrix

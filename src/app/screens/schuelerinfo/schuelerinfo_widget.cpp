/*
 * Shows a pupil's register entries in tiles, joined by a grade sheet and a chart in the variant
 * with grades, and lets single entries be deleted. The constructor fetches the boxes and the font
 * size, then build lays out the panel once. The listener on the register box creates the tiles on
 * its first call and runs rebuild on each call. rebuild stores the count in m_zaehlung and
 * fillKachel turns it into lines, so a line's index belongs to that count. A deletion asks the
 * owner to close the panel and open a new one.
 */
#include "screens/schuelerinfo/schuelerinfo_widget.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "screens/klasse/hub_hooks.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/bundled_image.h"
#include "ui/decorated_box.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/navigator.h"
#include "ui/shell/wisp_listener.h"
#include "ui/tap_detector.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace kobrix {

namespace {

struct KachelFarben {
    QColor tint;
    QColor text;
};

// The tiles are coloured in groups by position: 0 and 1 blue, 2 and 3 yellow, from 4 on orange.
KachelFarben farbenOf(std::size_t k)
{
    if (k < 2)
        return {palette::blue50, palette::blueGrey};
    if (k < 4)
        return {palette::yellow50, palette::brown};
    return {palette::orange50, palette::orange900};
}

// A list line: a click on it is its own, not the tile's.
class ZeilenFlaeche : public QWidget {
public:
    ZeilenFlaeche(std::function<void()> onClick, QWidget* parent) : QWidget(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press keeps it from the tile beneath and makes this line the receiver of the
    // matching release.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // Only a left release inside the line counts, so dragging off the line before letting go
        // cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// A handle whose box was closed and opened again under its name takes up
// the open one.
template <class T> void takeReopened(wisp::Box<T>& box)
{
    // An unset handle stays unset: without grades m_themen is never fetched, and it must not be
    // picked up here by name.
    if (box && !box.isOpen() && wisp::Wisp().isBoxOpen(box.name()))
        box = wisp::Wisp().box<T>(box.name());
}

QSize fensterGroesse()
{
    if (Navigator* navigator = NavigationService::navigatorKey())
        return navigator->window()->size();
    // Without a navigator there is no window to measure, and the panel's size and fonts are worked
    // out for this size instead.
    return QSize(1280, 800);
}

} // namespace

SchuelerInfoWidget::SchuelerInfoWidget(qint64 sid, QWidget* parent)
    : SchuelerInfoWidget(sid, schuelerinfo::kMitNoten, parent)
{}

SchuelerInfoWidget::SchuelerInfoWidget(qint64 sid, const SchuelerInfoVariante& variante, QWidget* parent)
    : QWidget(parent), m_sid(sid), m_variante(variante)
{
    setObjectName(variante.mitNoten ? QStringLiteral("SchuelerInfoWidget")
                                    : QStringLiteral("SchuelerInfoWidgetOhneNoten"));
    // The boxes must be open under these names before a panel is made. The lesson topics, the
    // class settings and the two grade boxes are touched only with grades, which lets the other
    // variant run without an open class.
    auto& store = wisp::Wisp();
    m_klassenbuch = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    m_pupils = store.box<Pupil>(boxnames::kPupilbox);
    if (variante.mitNoten) {
        m_themen = store.box<Stundenthema>(boxnames::kStundenthemabox);
        schuelerinfo::schreibeVorgaben(store.box(boxnames::kSettingsboxKlasse));
        m_anzNoten = schuelerinfo::anzNoten(store.box<NotenEintrag>(boxnames::kNotenbox),
                                            store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox), sid);
        // The number of grades and the base font size have to be known before build, which takes
        // the panel's size from the one and its text sizes from the other.
        m_basis = schuelerinfo::basisSchrift(m_anzNoten, fensterGroesse().width());
    }
    build();
}

// The class of the pupil, looked up anew on each call. A closed box, an unknown pupil and a pupil
// without a class all give an empty string.
QString SchuelerInfoWidget::klassenID() const
{
    const wisp::Key key{std::int64_t(m_sid)};
    if (!m_pupils || !m_pupils.isOpen() || !m_pupils.containsKey(key))
        return {};
    const auto pupil = m_pupils.get(key);
    return pupil ? pupil->klasse.value_or(QString()) : QString();
}

// Runs once, from the constructor: it installs the widget's layout, and a widget can have only
// one. The content gets a fixed size computed from the window, and the scroll area around it takes
// up what the window cannot show.
void SchuelerInfoWidget::build()
{
    const QSize fenster = fensterGroesse();
    const QSize groesse = schuelerinfo::panelGroesse(m_variante.mitNoten, m_anzNoten, fenster);
    const double b = m_basis;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll =
        framelessScrollArea(QStringLiteral("panelScroll"), this, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, false);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panelInhalt"));
    content->setFixedSize(groesse);
    // With a panel of 900 x 700 in a window of 800 x 600 the minimum set below is 780 x 540, and
    // the rest is reached by scrolling.
    scroll->setWidget(content);
    // The dialog shows the whole box where the window allows.
    scroll->setMinimumSize(std::min(groesse.width() + 4, fenster.width() - 20),
                           std::min(groesse.height() + 4, fenster.height() - 60));

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);

    // Header: the name; a pupil the box does not hold gets an empty line.
    auto* header = new QHBoxLayout;
    // A missing first or last name counts as empty, while the space between them stays.
    QString name;
    if (m_pupils.containsKey(wisp::Key{std::int64_t(m_sid)}))
        if (const auto pupil = m_pupils.get(wisp::Key{std::int64_t(m_sid)}))
            name = pupil->vorname.value_or(QString()) + u' ' + pupil->nachname.value_or(QString());
    auto* nameLabel = styledLabel(name, {.size = b + 6, .weight = QFont::Medium, .color = Qt::black}, content);
    nameLabel->setObjectName(QStringLiteral("name"));
    header->addWidget(nameLabel, 1, Qt::AlignTop);
    if (m_variante.mitNoten) {
        auto* info = new QLabel(content);
        info->setPixmap(lineIcon(LineIcon::Info, LightTheme::theme().primaryColor, 24).pixmap(24, 24));
        header->addWidget(info, 0, Qt::AlignTop);
        header->addSpacing(240); // the chart lies over the top right corner
    }
    // The stretch factors 3, 6 and 9 share out the height among header, grade sheet and tiles.
    // Without grades the sheet's row is not added, and header and tiles divide it 3 to 9.
    column->addLayout(header, 3);

    if (m_variante.mitNoten) {
        column->addWidget(styledLabel(QStringLiteral("Notenüberblick"),
                                      {.size = b + 1, .weight = QFont::DemiBold, .color = Qt::black}, content));
        auto* noten = new QHBoxLayout;
        // With no hook set, or one that returns null, an empty widget takes the sheet's place, so
        // the row keeps its share of the height and its object name.
        QWidget* blatt = nullptr;
        if (const auto& hook = hubHooks().notenblattPupil)
            blatt = hook(m_sid, schuelerinfo::notenblattSkala(m_anzNoten, fenster.width()), fenster, content);
        if (!blatt)
            blatt = new QWidget(content);
        blatt->setObjectName(QStringLiteral("notenblatt"));
        noten->addWidget(blatt, 3);
        noten->addStretch(1);
        column->addLayout(noten, 6);
    }

    auto* heading = new QHBoxLayout;
    heading->addWidget(styledLabel(QStringLiteral("Klassenbucheinträge"),
                                   {.size = b + 1, .weight = QFont::DemiBold, .color = Qt::black}, content));
    auto* hint = styledLabel(QString::fromUtf8(m_variante.hinweis), {.size = b - 1, .italic = true, .color = Qt::black},
                             content);
    hint->setObjectName(QStringLiteral("hinweis"));
    heading->addWidget(hint);
    heading->addStretch(1);
    column->addLayout(heading);

    // The tiles follow the register box.
    auto* listener = new WispListener<KlassenbuchEintrag>(
        m_klassenbuch,
        [this](const wisp::Box<KlassenbuchEintrag>& box, QWidget* current) -> QWidget* {
            // The handle passed in replaces the stored one, because counting and deleting both go
            // through m_klassenbuch.
            m_klassenbuch = box;
            if (!current) {
                current = new QWidget;
                current->setObjectName(QStringLiteral("kacheln"));
                auto* row = new QHBoxLayout(current);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(4);
                for (std::size_t k = 0; k < m_kacheln.size(); ++k) {
                    const auto& kachel = schuelerinfo::kKacheln[k];
                    const KachelFarben farben = farbenOf(k);
                    DecoratedBox::Decoration look;
                    look.fill = farben.tint;
                    look.border = palette::grey;
                    look.radius = 6;
                    auto* tile = new DecoratedBox(look, current);
                    tile->setObjectName(QStringLiteral("kachel%1").arg(k));
                    tile->setCursor(Qt::PointingHandCursor);
                    // Copied so that the tap handler holds the plain value and no reference to the
                    // table entry.
                    const qint64 art = kachel.art;
                    new TapDetector(tile, [this, art] { kachelTap(art); });
                    auto* v = new QVBoxLayout(tile);
                    v->setContentsMargins(6, 6, 6, 6);
                    auto* zaehl = styledLabel(QString(),
                                              {.size = m_basis, .weight = QFont::DemiBold, .color = farben.text}, tile);
                    zaehl->setObjectName(QStringLiteral("zaehlText"));
                    zaehl->setWordWrap(true);
                    // The label lets the mouse through, so a click on the count reaches the tile.
                    zaehl->setAttribute(Qt::WA_TransparentForMouseEvents);
                    v->addWidget(zaehl);
                    auto* scroll = framelessScrollArea(QString(), tile, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
                    scroll->viewport()->setAutoFillBackground(false);
                    auto* liste = new QWidget;
                    liste->setAutoFillBackground(false);
                    liste->setObjectName(QStringLiteral("liste"));
                    auto* listLayout = new QVBoxLayout(liste);
                    listLayout->setContentsMargins(0, 0, 0, 0);
                    listLayout->setSpacing(2);
                    // This stretch stays the last item for good. It pushes the lines to the top,
                    // and fillKachel relies on it when it clears the list down to one item and
                    // inserts before the last.
                    listLayout->addStretch(1);
                    scroll->setWidget(liste);
                    v->addWidget(scroll, 1);
                    row->addWidget(tile, m_variante.mitNoten ? kachel.breiteMitNoten : kachel.breiteOhneNoten);
                    m_kacheln[k] = {tile, zaehl, liste, listLayout, {}};
                }
            }
            // The tiles have to be stored in m_kacheln before this call, since rebuild passes over
            // entries without a box.
            rebuild();
            return current;
        },
        content);
    column->addWidget(listener, 9);
    column->addSpacing(15);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    if (m_variante.mitNoten) {
        SaveButtonOptions options;
        options.text = QStringLiteral("OK");
        options.tooltip = QStringLiteral("Speichern");
        auto* ok = new SaveButton([this] { emit closeRequested(); }, options, content);
        ok->setObjectName(QStringLiteral("okButton"));
        bottom->addWidget(ok);
    } else {
        // This button carries the same object name and sends the same signal as the one above, so
        // the owner need not know the variant.
        auto* ok = new QPushButton(QStringLiteral("OK"), content);
        ok->setObjectName(QStringLiteral("okButton"));
        ok->setFlat(true);
        connect(ok, &QPushButton::clicked, this, [this] { emit closeRequested(); });
        bottom->addWidget(ok);
    }
    column->addLayout(bottom);

    // The top right corner: the grade chart, or the panel's picture.
    if (m_variante.mitNoten) {
        if (const auto& hook = hubHooks().notenChart)
            if (QWidget* chart = hook(m_sid, content)) {
                chart->setObjectName(QStringLiteral("notenChart"));
                // The chart is placed by hand, outside the layout, and raised over the header. Its
                // left edge lies 231 from the panel's right edge; the header keeps 240 plus the
                // margin of 12 free, which leaves at least 21 between the info icon and the chart.
                chart->setGeometry(groesse.width() - 31 - 200, 44, 200, 144);
                chart->raise();
            }
    } else {
        const QPixmap bild = bundledPixmap(QStringLiteral(":/images/info3.png"));
        auto* picture = new QLabel(content);
        picture->setObjectName(QStringLiteral("info3"));
        // The height is fixed at 66 and the width follows the picture's proportions, so the x
        // position below is computed from the scaled width to keep the right edge 55 from the
        // panel's.
        const QPixmap scaled = bild.scaledToHeight(66, Qt::SmoothTransformation);
        picture->setPixmap(scaled);
        picture->setGeometry(groesse.width() - 55 - scaled.width(), 15, scaled.width(), 66);
    }
}

// Counts the pupil's entries again and refills the tiles that exist. With the register box closed
// it returns at once and the tiles keep what they show.
void SchuelerInfoWidget::rebuild()
{
    if (!m_klassenbuch || !m_klassenbuch.isOpen())
        return;
    // These handles are renewed before the tiles are filled, because the second lines read the
    // pupil's class and the lesson topics through them.
    takeReopened(m_pupils);
    takeReopened(m_themen);
    // The count is stored before any tile is filled: getFehltageThema and getHaText look entries
    // up in m_zaehlung by index, not in the list passed to fillKachel.
    m_zaehlung = schuelerinfo::zaehle(m_klassenbuch, m_sid);
    for (std::size_t k = 0; k < m_kacheln.size(); ++k)
        if (m_kacheln[k].box)
            fillKachel(k, m_zaehlung[k]);
}

// Replaces the count text and the lines of tile k. The layout's last item is the stretch, so
// clearing stops when one item is left. view.zeilen is filled alongside with the same texts for
// zeilen() to return.
void SchuelerInfoWidget::fillKachel(std::size_t k, const schuelerinfo::Zaehlung& z)
{
    KachelView& view = m_kacheln[k];
    const auto& kachel = schuelerinfo::kKacheln[k];
    view.zaehl->setText(schuelerinfo::getText(QString::fromUtf8(kachel.label), z));
    // Lines are rebuilt whole: a register list is short.
    while (view.listLayout->count() > 1) {
        QLayoutItem* item = view.listLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    view.zeilen.clear();
    const double b = m_basis;
    // Only tile 0 (the day's topic) and tile 2 (the homework) look up a second line here, and only
    // with grades, as m_themen is not set otherwise.
    const bool mitThema = m_variante.mitNoten && (k == 0 || k == 2);
    for (int i = 0; i < int(z.liste.size()); ++i) {
        const auto& eintrag = z.liste[std::size_t(i)];
        // An entry without a date goes on with a null QDate and still gets its line, so the line
        // numbers match the list.
        const QDate tag = eintrag->datum ? eintrag->datum->date() : QDate();
        const qint64 art = kachel.art;
        // The line remembers its position in the list and the tile's kind; deleteEintrag needs
        // both to name the entry. A new count may shift positions, which is why the lines are
        // built anew with it.
        auto* line = new ZeilenFlaeche([this, i, art] { deleteEintrag(i, art); }, view.liste);
        line->setObjectName(QStringLiteral("zeile%1").arg(i));
        auto* v = new QVBoxLayout(line);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        QString erste;
        QString zweite;
        // Tile 5 puts the entry's own label behind the date and takes its second line from the
        // entry itself, so it needs no lesson topics and looks the same in both variants.
        if (k == 5) {
            erste = german_dates::dayMonth(tag) + QStringLiteral(": ") + eintrag->bezeichnung.value_or(QString());
            zweite = schuelerinfo::folgeZweiteZeile(*eintrag);
        } else {
            erste = german_dates::shortDate(tag);
            if (mitThema)
                zweite = k == 0 ? getFehltageThema(i) : getHaText(i);
        }
        auto* first = styledLabel(erste, {.size = b + 2, .color = Qt::black}, line);
        // Clicks pass through the labels to the line, which makes its whole area react.
        first->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(first);
        QString zeile = erste;
        if (!zweite.isEmpty()) {
            auto* second = k == 5
                               ? styledLabel(zweite, {.size = b, .color = palette::grey}, line)
                               : styledLabel(zweite, {.size = b - 1, .weight = QFont::Light, .color = Qt::black}, line);
            second->setAttribute(Qt::WA_TransparentForMouseEvents);
            v->addWidget(second);
            // A line with two texts is kept as one string with a line break; without a second text
            // it is the first alone.
            zeile += u'\n' + zweite;
        }
        // Inserting before the stretch keeps the list's order: with two lines present the count is
        // 3 and the new line goes to index 2.
        view.listLayout->insertWidget(view.listLayout->count() - 1, line);
        view.zeilen << zeile;
    }
}

// Gives an empty string for an index outside 0 to 5 and for a tile that has not been built yet.
QString SchuelerInfoWidget::zaehlText(int k) const
{
    return k >= 0 && k < 6 && m_kacheln[std::size_t(k)].zaehl ? m_kacheln[std::size_t(k)].zaehl->text() : QString();
}

QStringList SchuelerInfoWidget::zeilen(int k) const
{
    return k >= 0 && k < 6 ? m_kacheln[std::size_t(k)].zeilen : QStringList();
}

// Counts afresh for the given kind instead of reading m_zaehlung, so it follows the box even when
// the tiles have not been refilled.
QString SchuelerInfoWidget::getText(const QString& label, qint64 art) const
{
    return schuelerinfo::getText(label, schuelerinfo::zaehle(m_klassenbuch, m_sid, art));
}

// index is a position in tile 0's list from the last count. An index outside the list or an entry
// without a date gives an empty string, and the line then has no second row.
QString SchuelerInfoWidget::getFehltageThema(int index) const
{
    const auto& liste = m_zaehlung[0].liste;
    if (index < 0 || index >= int(liste.size()) || !liste[std::size_t(index)]->datum)
        return {};
    return schuelerinfo::thema(m_themen, klassenID(), liste[std::size_t(index)]->datum->date());
}

// Works like getFehltageThema, but on tile 2's list and with the homework of that day.
QString SchuelerInfoWidget::getHaText(int index) const
{
    const auto& liste = m_zaehlung[2].liste;
    if (index < 0 || index >= int(liste.size()) || !liste[std::size_t(index)]->datum)
        return {};
    return schuelerinfo::hausaufgabe(m_themen, klassenID(), liste[std::size_t(index)]->datum->date());
}

// The hook gets the pupil and the tile's kind. The tiles are refilled afterwards whether or not a
// hook is set, so they show what it has changed in the box.
void SchuelerInfoWidget::kachelTap(qint64 art)
{
    if (const auto& hook = hubHooks().auswahlKlassenbuchRuecksetzen)
        hook(this, m_sid, art);
    rebuild();
}

// Asks first and leaves everything as it is on a refusal. index and art must come from the count
// on display, since the entry is found by its position among the pupil's entries of that kind.
void SchuelerInfoWidget::deleteEintrag(int index, qint64 art)
{
    Confirmation frage;
    frage.title = QStringLiteral("Eintrag löschen?");
    frage.text = QStringLiteral("Möchtest du diesen Eintrag wirklich löschen?");
    frage.noText = QStringLiteral("Abbrechen");
    frage.yesText = QStringLiteral("Ja");
    if (!confirm(this, frage))
        return;
    schuelerinfo::loescheEintrag(m_klassenbuch, m_sid, art, index);
    rebuild();
    // Closing is requested before reopening: the dialog is then already ending when the new panel
    // is queued, and the two are not shown at once.
    emit closeRequested();
    emit reopenRequested();
}

} // namespace kobrix

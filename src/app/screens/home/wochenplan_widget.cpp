/*
 * Shows five weekday columns of class entries and writes edits straight back to the topic box. The
 * caller sets the Monday and the window width, which are just stored; refresh() then reads the
 * boxes, reuses or builds an entry per class ID and hands it its data through zeige(). Edits go
 * the opposite way: a slot fills a new Stundenthema and speichere() puts it under the entry's key.
 * The check mark then runs refresh() again through abgehakt, whereas typing leaves the rest of the
 * plan alone.
 */
#include "screens/home/wochenplan_widget.h"

#include "models/box_keys.h"
#include "models/records/record_keys.h"
#include "screens/home/wochenplan_model.h"
#include "styles/colors.h"
#include "styles/palette.h"
#include "ui/decorated_box.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/text_metrics.h"
#include "wisp/wisp_impl.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kobrix {

namespace {

// The trailing blank separates the day name from the date that refresh() appends.
const QString kTage[] = {QStringLiteral("Montag "), QStringLiteral("Dienstag "), QStringLiteral("Mittwoch "),
                         QStringLiteral("Donnerstag "), QStringLiteral("Freitag ")};

} // namespace

// The entry stays blank until zeige() has run; until then m_record is null and the two slots
// connected here return without storing.
WochenplanEintrag::WochenplanEintrag(const QString& klassenID, QWidget* parent)
    : QWidget(parent), m_klassenID(klassenID)
{
    setObjectName(QStringLiteral("eintrag"));
    auto* row = new QHBoxLayout(this);
    // Room beneath the box for the divider to the next entry.
    row->setContentsMargins(6, 4, 4, 4 + kTrenner);
    row->setSpacing(4);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    m_kuerzel = plainLabel(QString(), this);
    m_kuerzel->setObjectName(QStringLiteral("kuerzel"));
    column->addWidget(m_kuerzel);
    m_thema = new QPlainTextEdit(this);
    m_thema->setObjectName(QStringLiteral("thema"));
    m_thema->setFrameShape(QFrame::NoFrame);
    m_thema->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_thema->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_thema->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: %1; }")
                               .arg(palette::black(217).name(QColor::HexArgb)));
    column->addWidget(m_thema);
    row->addLayout(column, 1);
    m_haken = new QToolButton(this);
    m_haken->setObjectName(QStringLiteral("haken"));
    m_haken->setAutoRaise(true);
    row->addWidget(m_haken, 0, Qt::AlignVCenter);
    connect(m_thema, &QPlainTextEdit::textChanged, this, &WochenplanEintrag::getippt);
    connect(m_haken, &QToolButton::clicked, this, &WochenplanEintrag::hakenGedrueckt);
}

// record must not be null, as its fields are read on both paths. The order of steps matters: the
// old key is compared before it is replaced, and the text and the field's height are set before
// passeSchriftAn(), which measures both.
void WochenplanEintrag::zeige(const KlasseData& klasse, const QColor& farbe, const QDate& datum, const QString& key,
                              const std::shared_ptr<Stundenthema>& record, double schrift, bool dunkel)
{
    const bool gleicherKey = key == m_key;
    if (datum != m_datum || !m_datumWert) {
        m_datum = datum;
        // Taken once: a conversion from local time at each keystroke would cost more than the write.
        m_datumWert = RecordDateTime::startOfDay(datum);
    }
    m_key = key;
    m_schrift = schrift;
    // While the field is typed in, what it shows is the newest text of this
    // key: keep the record being written.
    if (!(gleicherKey && m_thema->hasFocus() && m_record))
        m_record = record;
    else {
        // The typed text stays, but the check mark comes from the passed record, so a switch
        // stored in the meantime shows. Working on a copy leaves the record handed to put()
        // earlier unchanged.
        m_record = std::make_shared<Stundenthema>(*m_record);
        m_record->erledigt = record->erledigt;
    }

    m_tint = farbe;
    m_tint.setAlpha(dunkel ? 55 : 88);
    update();
    QColor label = darken(farbe, 0.68);
    label.setAlphaF(0.9);
    m_kuerzel->setText(klasse.kurzbezeichnung.value_or(QString()));
    m_kuerzel->setStyleSheet(QStringLiteral("color: %1;").arg(label.name(QColor::HexArgb)));
    QFont f = m_kuerzel->font();
    f.setPixelSize(std::max(9, int(std::lround(0.7 * schrift))));
    m_kuerzel->setFont(f);

    const QString text = m_record->content.value_or(QString());
    // Equal text is left alone, because setPlainText() would reset the cursor and the undo
    // history.
    if (m_thema->toPlainText() != text) {
        // setPlainText() emits textChanged at once. The flag makes getippt() ignore it, or merely
        // showing a record would store it again.
        m_zeigt = true;
        const int cursor = m_thema->textCursor().position();
        m_thema->setPlainText(text);
        if (m_thema->hasFocus()) {
            QTextCursor c = m_thema->textCursor();
            // The new text can be shorter: a cursor at 20 goes to 12 in a text of 12 characters.
            c.setPosition(std::min(cursor, int(text.size())));
            m_thema->setTextCursor(c);
        }
        m_zeigt = false;
    }
    // With schrift 14 this is 45 + 8 = 53 pixels, of which passeSchriftAn() counts 47 as usable.
    m_thema->setFixedHeight(int(std::lround(3.2 * schrift)) + 8);
    // No text reaches this length, so the next fitting may enlarge the font too, as a new text or
    // a new schrift can require.
    m_textLaenge = std::numeric_limits<qsizetype>::max();
    passeSchriftAn();
    const int haken = int(std::lround(1.5 * schrift));
    m_haken->setIconSize(QSize(haken, haken));
    m_haken->setIcon(lineIcon(m_record->erledigt.value_or(false) ? LineIcon::CheckBox : LineIcon::CheckBoxBlank,
                              palette::black(180), haken));
}

void WochenplanEintrag::setTrenner(bool trenner)
{
    if (trenner == m_trenner)
        return;
    m_trenner = trenner;
    update();
}

void WochenplanEintrag::paintEvent(QPaintEvent*)
{
    // The box with curved corners tinted in the class colour, and beneath it
    // the blue-grey divider to the next entry.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_tint);
    // The lowest 8 pixels stay outside the box. In an entry 60 pixels high the box ends at 52 and
    // the divider is the pixel row at y = 55.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -kTrenner), 6, 6);
    if (m_trenner)
        p.fillRect(QRect(0, height() - kTrenner / 2 - 1, width(), 1), palette::blueGrey);
}

void WochenplanEintrag::passeSchriftAn()
{
    // The topic shrinks to fit the field, down to 9 pixels, and grows back
    // up to its full size as text goes. Whether the text fits at the size
    // shown comes from the field's own layout (laid out anyway); only other
    // sizes are measured, and more text never needs a larger size.
    const int voll = std::max(9, int(std::lround(0.85 * m_schrift)));
    const int hoehe = m_thema->height() - 6;
    const QString text = m_thema->toPlainText();
    // Text of equal length counts as more text as well, so a larger size is tried just when the
    // text became shorter or zeige() reset the length.
    const bool mehrText = text.size() >= m_textLaenge;
    m_textLaenge = text.size();
    QFont f = m_thema->font();
    const auto passt = [&](int groesse) {
        // The layout of a QPlainTextEdit gives the document's height in lines, not pixels, hence
        // the factor lineSpacing().
        if (groesse == m_thema->font().pixelSize())
            return m_thema->document()->documentLayout()->documentSize().height() *
                       QFontMetrics(m_thema->font()).lineSpacing() <=
                   hoehe;
        f.setPixelSize(groesse);
        return textLineCount(text, f, std::max(10, m_thema->viewport()->width() - 8), 0) *
                   QFontMetrics(f).lineSpacing() <=
               hoehe;
    };
    // A font set in points reports a pixel size of -1, which becomes 9 here; a size left over from
    // a larger schrift comes down to voll.
    int groesse = std::clamp(f.pixelSize(), 9, voll);
    if (passt(groesse)) {
        while (!mehrText && groesse < voll && passt(groesse + 1))
            ++groesse;
    } else {
        // The size is lowered before it is tested, so the loop ends at the first size that fits,
        // or at 9 even if the text is still too high there. Starting from 12 with 10 fitting, it
        // tests 11 and then 10.
        while (groesse > 9 && !passt(--groesse)) {
        }
    }
    if (m_thema->font().pixelSize() != groesse) {
        f.setPixelSize(groesse);
        m_thema->setFont(f);
    }
}

// Expects m_record to be set, which both callers check first.
void WochenplanEintrag::speichere()
{
    wisp::Wisp().box<Stundenthema>(boxnames::kStundenthemabox).put(m_key.toStdString(), m_record);
}

// Stores a change of the text at once, unless zeige() itself caused it. The record is copied
// first, so the object given to put() before is not altered afterwards. An emptied field stores an
// empty text, not an absent one.
void WochenplanEintrag::getippt()
{
    if (m_zeigt || !m_record)
        return;
    m_record = std::make_shared<Stundenthema>(*m_record);
    m_record->content = m_thema->toPlainText();
    m_record->datum = m_datumWert;
    speichere();
    passeSchriftAn();
}

// A check mark without a value counts as off, so the first click sets it. Storing must come before
// the signal: the connected refresh() reads the record from the box, and the new icon is set by
// zeige() during that run.
void WochenplanEintrag::hakenGedrueckt()
{
    if (!m_record)
        return;
    m_record = std::make_shared<Stundenthema>(*m_record);
    m_record->datum = m_datumWert;
    m_record->erledigt = !m_record->erledigt.value_or(false);
    speichere();
    emit abgehakt();
}

// Builds the fixed frame of the columns once; the entries themselves come from refresh().
WochenplanWidget::WochenplanWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WochenplanWidget"));
    auto& store = wisp::Wisp();
    m_stundenplan = store.box<StundenplanData>(boxnames::kStundenplanbox);
    m_stundentafel = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);
    m_klassen = store.box<KlasseData>(boxnames::kKlassenbox);
    m_settings = store.box(boxnames::kSettingsbox);
    m_themen = store.box<Stundenthema>(boxnames::kStundenthemabox);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (int d = 0; d < 5; ++d) {
        DecoratedBox::Decoration look;
        look.fill = Qt::white;
        look.border = palette::blueGrey;
        look.radius = 8;
        auto* spalte = new DecoratedBox(look, this);
        spalte->setObjectName(QStringLiteral("tag%1").arg(d + 1));
        auto* column = new QVBoxLayout(spalte);
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(0);
        m_kopf[std::size_t(d)] = new QLabel(spalte);
        m_kopf[std::size_t(d)]->setObjectName(QStringLiteral("kopf"));
        m_kopf[std::size_t(d)]->setContentsMargins(8, 6, 8, 6);
        m_kopf[std::size_t(d)]->setAutoFillBackground(true);
        QPalette pal = m_kopf[std::size_t(d)]->palette();
        pal.setColor(QPalette::Window, lighten(palette::blueGrey, 0.4));
        m_kopf[std::size_t(d)]->setPalette(pal);
        column->addWidget(m_kopf[std::size_t(d)]);
        auto* scroll = framelessScrollArea(QString(), spalte, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
        auto* inhalt = new QWidget;
        m_listen[std::size_t(d)] = new QVBoxLayout(inhalt);
        m_listen[std::size_t(d)]->setContentsMargins(4, 4, 4, 4);
        m_listen[std::size_t(d)]->setSpacing(0);
        // This stretch stays the last item and pushes the entries to the top, which is why
        // refresh() inserts by index above it.
        m_listen[std::size_t(d)]->addStretch(1);
        scroll->setWidget(inhalt);
        column->addWidget(scroll, 1);
        row->addWidget(spalte, 1);
    }
}

void WochenplanWidget::setMontag(const QDate& montag)
{
    m_montag = montag;
}

void WochenplanWidget::setWindowWidth(int width)
{
    m_windowWidth = width;
}

// The Monday and the boxes of timetable, classes and topics are required, otherwise the columns
// stay as they are. A closed settings box gives light colours, and a closed m_stundentafel counts
// as 0 bell rows.
void WochenplanWidget::refresh()
{
    if (!m_stundenplan.isOpen() || !m_klassen.isOpen() || !m_themen.isOpen() || !m_montag.isValid())
        return;
    const bool dunkel = m_settings.isOpen() && read(m_settings, settingskeys::kTheme) == u"dark";
    const double schrift = wochenplanSchrift(m_windowWidth);
    const int bellRows = m_stundentafel.isOpen() ? int(m_stundentafel.length()) : 0;
    for (int d = 0; d < 5; ++d) {
        const QDate datum = m_montag.addDays(d);
        QLabel* kopf = m_kopf[std::size_t(d)];
        kopf->setText(kTage[d] + datum.toString(QStringLiteral("dd.MM.")));
        QFont f = kopf->font();
        f.setPixelSize(std::max(1, int(std::lround(schrift))));
        f.setBold(true);
        kopf->setFont(f);
        kopf->setStyleSheet(
            QStringLiteral("color: %1;").arg(dunkel ? QStringLiteral("white") : QStringLiteral("black")));

        auto& alt = m_eintraege[std::size_t(d)];
        std::vector<WochenplanEintrag*> neu;
        QVBoxLayout* liste = m_listen[std::size_t(d)];
        // The weekday is passed counting from 1: index 0, Monday, goes in as 1 and index 4,
        // Friday, as 5.
        for (const QString& id : getKlassenListe(m_stundenplan, bellRows, d + 1)) {
            const auto klasse = klasseMitID(m_klassen, id);
            if (!klasse)
                continue; // a slot of a deleted class
            auto found =
                std::find_if(alt.begin(), alt.end(), [&](WochenplanEintrag* e) { return e->klassenID() == id; });
            WochenplanEintrag* eintrag = nullptr;
            if (found != alt.end()) {
                eintrag = *found;
                // Taking the entry out of the old list leaves there just those without a place in
                // the new plan. It also keeps an ID that is listed twice from using the same
                // widget twice.
                alt.erase(found);
            } else {
                // It has no parent yet; insertWidget() below gives it to the content widget of the
                // column.
                eintrag = new WochenplanEintrag(id);
                connect(eintrag, &WochenplanEintrag::abgehakt, this, &WochenplanWidget::refresh);
            }
            const QString key = stundenthemaKey(id, datum);
            eintrag->zeige(
                *klasse,
                getKlassenColor(m_klassen, klasse->klassenname.value_or(QString()), klasse->fach.value_or(QString())),
                datum, key, themaKopie(m_themen, key), schrift, dunkel);
            neu.push_back(eintrag);
        }
        // Deletion is deferred because refresh() can be running inside the abgehakt signal of one
        // of these entries.
        for (WochenplanEintrag* e : alt)
            e->deleteLater();
        // Put the entries in their order above the closing stretch.
        for (int i = 0; i < int(neu.size()); ++i) {
            neu[std::size_t(i)]->setTrenner(i + 1 < int(neu.size()));
            // The places before i are already right. Entries waiting for deletion still sit in the
            // layout: with A and B shown and A dropped, B is found at 1, so it is removed and
            // inserted at 0, which moves A behind it. A new entry has index -1 and is simply
            // inserted.
            if (liste->indexOf(neu[std::size_t(i)]) == i)
                continue;
            liste->removeWidget(neu[std::size_t(i)]);
            liste->insertWidget(i, neu[std::size_t(i)]);
        }
        alt = std::move(neu);
    }
}

} // namespace kobrix

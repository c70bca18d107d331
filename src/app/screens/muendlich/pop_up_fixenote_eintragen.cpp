/*
 * Lets a teacher enter, edit or delete one oral grade in a dialog whose middle part is a page
 * exchanged by category. The constructor takes its start values from the stored entry or the class
 * settings; after that, slider writes into tempbox, changed settings and clicks lead to
 * aktualisiere, which puts up the right page, recomputes the grade and refreshes header row and
 * size. The pages save and delete through callbacks into this widget, and both ways of saving
 * recompute first, then store a record under a key made from day, pupil and kind. The function at
 * the end runs the dialog in a loop, because a new grading key calls for a new dialog.
 */
#include "screens/muendlich/pop_up_fixenote_eintragen.h"

#include "models/box_keys.h"
#include "models/records/noten_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "platform/app_clock.h"
#include "platform/app_logger.h"
#include "screens/muendlich/bewertungs_seite.h"
#include "screens/muendlich/plume_sliders.h"
#include "screens/muendlich/pop_up_settings_ublang.h"
#include "screens/muendlich/ub_kurz_widget.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/shell/box_watch.h"
#include "ui/shell/dialog_runner.h"
#include "ui/toggle_switch.h"
#include "wisp/wisp_impl.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

wisp::Box<wisp::Value> settingsBox()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

wisp::Box<wisp::Value> tempBox()
{
    return wisp::Wisp().box(boxnames::kTempbox);
}

wisp::Box<NotenEintrag> notenBox()
{
    return wisp::Wisp().box<NotenEintrag>(boxnames::kNotenbox);
}

// Runs parallel to kGewichtTexte: the chosen row is the index into both, so row 4 reads "1.5" and
// sets 1.5. All ten values are exact in binary, so aktualisiere can find the current one with ==.
constexpr double kGewichte[10] = {0.25, 0.5, 0.75, 1, 1.5, 2, 2.5, 3, 3.5, 4};
const char* const kGewichtTexte[10] = {" 0.25 ", " 0.5 ", " 0.75 ", "1", "1.5", "2", "2.5", "3", "3.5", "4"};
// Category k has its label at k - 1; the numbers 1 to 5 are also what radioNote and the record's
// kategorie hold.
const char* const kKategorieLabels[5] = {"nur Note", "Beobachtung", "Abfrage", "Referat", "Abgabe"};

void setzeSchrift(QWidget* w, int px, QFont::Weight weight = QFont::Normal)
{
    QFont f = w->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    w->setFont(f);
}

QString flacherKnopf(const QColor& farbe)
{
    return QStringLiteral("QPushButton { border: none; background: transparent; color: %1; text-align: left; }")
        .arg(farbe.name());
}

} // namespace

// The order of the steps matters: the stored entry is looked up first because title, weight,
// language and category depend on it, and the first page is built only by the aktualisiere at the
// end, when all of these are set. m_editKey is set exactly when m_gespeichert is, so either one
// tells an edit from a new entry.
FixeNoteEintragen::FixeNoteEintragen(qint64 sid, int art, const std::optional<QString>& edit, QWidget* parent)
    : QWidget(parent), m_sid(sid), m_art(art), m_watch(new BoxWatch(this))
{
    setObjectName(QStringLiteral("FixeNoteEintragen"));
    const auto settings = settingsBox();
    const auto temp = tempBox();
    if (edit) {
        m_gespeichert = notenBox().get(edit->toStdString());
        // An entry gone since the caller looked is entered anew.
        if (m_gespeichert)
            m_editKey = edit;
    }

    // 1. The language flag of the class.
    if (!holds(settings, klassekeys::kIsSprache))
        write(settings, klassekeys::kIsSprache, 0);
    else
        m_sprache = read(settings, klassekeys::kIsSprache) != 0 ? 1 : 0;
    // 2. The weight slider; an edited entry brings its weight and language flag.
    double preset = -1;
    // For a new entry the preset stays at -1, which is not above 0, so the slider takes its start
    // from tempbox or falls back to 1.0.
    if (m_gespeichert) {
        preset = m_gespeichert->gewichtung;
        m_sprache = m_gespeichert->variante.value_or(0) != 0 ? 1 : 0;
    }
    // Made once here and handed to each "nur Note" page; schnellSpeichern reads the weight from
    // it.
    m_gewichtSlider = new PlumeSliderGewicht(preset, this);
    m_gewichtSlider->hide();
    // 3. An edited entry's switched-off criteria are those stored with
    // maximum 0. Every criterion starts from its stored rating, also when
    // an earlier dialog ended with a rating page open.
    if (m_gespeichert) {
        // The flag under active(n) is true for a criterion that is switched off. A stored max3 of
        // 0 therefore writes true for n = 3, while a maximum of 5, or none at all, writes false
        // and leaves the criterion switched on.
        const OptNumber maxima[6] = {m_gespeichert->max1, m_gespeichert->max2, m_gespeichert->max3,
                                     m_gespeichert->max4, m_gespeichert->max5, m_gespeichert->max6};
        for (int n = 1; n <= 6; ++n) {
            const OptNumber& m = maxima[n - 1];
            schreibeTemp(temp, tempkeys::active(n), wisp::Value(m.has_value() && *m == 0));
            schreibeTemp(temp, tempkeys::wasdragged(n), wisp::Value(true));
        }
    }
    // 4. The kind label.
    m_artLabel = art == 1 ? QStringLiteral("Note") : QStringLiteral("Einschätzung");
    // 5. The lesson day of the class hub, also for an edited entry.
    const auto tag = read(settings, klassekeys::kDatum);
    // The day goes into the record's key, so saving an edited entry files it under the day shown
    // here, and speichere removes the old key if the two differ.
    m_datum = tag ? tag->date() : appNow().date();
    // 6. The pupil.
    if (const auto pupil = wisp::Wisp().box<Pupil>(boxnames::kPupilbox).get(static_cast<std::int64_t>(sid)))
        m_name = pupil->vorname.value_or(QString()) + QStringLiteral(" ") + pupil->nachname.value_or(QString());
    // 7. The category.
    if (!m_gespeichert) {
        if (!holds(settings, klassekeys::kRadioNote))
            write(settings, klassekeys::kRadioNote, 1);
        m_kategorie = static_cast<int>(read(settings, klassekeys::kRadioNote));
    } else if (m_gespeichert->direkt.value_or(false)) {
        // A directly entered grade reopens on the "nur Note" page, whatever category number was
        // stored with it.
        m_kategorie = muendlich::kNurNote;
    } else {
        // A missing category counts as 1 and a stored 7 becomes 5, so that exactly one of the five
        // radio buttons matches.
        m_kategorie = static_cast<int>(std::clamp<qint64>(m_gespeichert->kategorie.value_or(1), 1, 5));
    }
    // 8. to 11. The class's grading key and view settings.
    muendlich::maxWerteInitialisiern(settings);
    if (!holds(settings, klassekeys::kOberstufe))
        write(settings, klassekeys::kOberstufe, false);
    // Read once and kept for the life of the dialog: berechneNeu works with this copy, so other
    // percentages take effect only in a newly made dialog.
    m_prozente = muendlich::prozenteInitialisiern(settings);
    if (!holds(settings, klassekeys::kNotenBeschreibungZeigen))
        write(settings, klassekeys::kNotenBeschreibungZeigen, true);
    // 12. Weight, grade and tendency.
    if (m_gespeichert) {
        m_gewicht = m_gespeichert->gewichtung;
        m_note = m_gespeichert->note;
        m_tendenz = m_gespeichert->tendenz.value_or(QString());
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QWidget* bar = dialogTitleBar(titel(), Qt::AlignLeft | Qt::AlignVCenter);
    bar->layout()->setContentsMargins(12, 0, 4, 0);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("schliessen"));
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, 20));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Schließen"));
    connect(close, &QToolButton::clicked, this, &FixeNoteEintragen::schliessen);
    bar->layout()->addWidget(close);
    outer->addWidget(bar);

    m_scroll =
        framelessScrollArea(QStringLiteral("bodyScroll"), this, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, false);
    // Made without a parent; the scroll area takes ownership in setWidget further down.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("body"));
    m_body->setAutoFillBackground(true);
    QPalette bp = m_body->palette();
    bp.setColor(QPalette::Window, Qt::white);
    m_body->setPalette(bp);
    // The filter sees presses that land on the body itself, which eventFilter uses to take the
    // focus out of a text field.
    m_body->installEventFilter(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(16, 0, 16, 8);
    body->setSpacing(4);

    // The header row: name, weight, date, result.
    auto* kopf = new QWidget(m_body);
    kopf->setFixedHeight(66);
    auto* kopfReihe = new QHBoxLayout(kopf);
    kopfReihe->setContentsMargins(0, 0, 0, 0);
    kopfReihe->setSpacing(16);
    m_nameLabel = plainLabel(m_name, kopf);
    m_nameLabel->setObjectName(QStringLiteral("name"));
    setzeSchrift(m_nameLabel, 19, QFont::DemiBold);
    setTextColor(m_nameLabel, LightTheme::theme().primaryColor);
    kopfReihe->addWidget(m_nameLabel, 1);
    m_gewichtBox = new QWidget(kopf);
    auto* gewichtReihe = new QHBoxLayout(m_gewichtBox);
    gewichtReihe->setContentsMargins(0, 0, 0, 0);
    gewichtReihe->addWidget(plainLabel(QStringLiteral("Gewichtung  "), m_gewichtBox));
    m_gewichtWahl = new QComboBox(m_gewichtBox);
    m_gewichtWahl->setObjectName(QStringLiteral("gewichtWahl"));
    for (const char* text : kGewichtTexte)
        m_gewichtWahl->addItem(QString::fromLatin1(text));
    gewichtReihe->addWidget(m_gewichtWahl);
    kopfReihe->addWidget(m_gewichtBox);
    m_datumButton = new QPushButton(kopf);
    m_datumButton->setObjectName(QStringLiteral("datum"));
    m_datumButton->setIcon(lineIcon(LineIcon::Today, LightTheme::theme().primaryColor, 18));
    // Right to left puts the icon behind the text; the settings button does the same.
    m_datumButton->setLayoutDirection(Qt::RightToLeft);
    m_datumButton->setFlat(true);
    m_datumButton->setCursor(Qt::PointingHandCursor);
    kopfReihe->addWidget(m_datumButton);
    m_ergebnis = new QPushButton(kopf);
    m_ergebnis->setObjectName(QStringLiteral("ergebnis"));
    m_ergebnis->setFixedSize(130, 40);
    m_ergebnis->setCursor(Qt::PointingHandCursor);
    m_ergebnis->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 4px; font-size: 16px; font-weight: 600; }")
            .arg(palette::withAlpha(LightTheme::theme().primaryColor, 230).name(QColor::HexArgb)));
    kopfReihe->addWidget(m_ergebnis);
    body->addWidget(kopf);

    // The category row.
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(2);
    for (int k = 1; k <= 5; ++k) {
        auto* radio = new QRadioButton(m_body);
        radio->setObjectName(QStringLiteral("kategorie%1").arg(k));
        // aktualisiere alone decides which button is checked. With auto-exclusive buttons Qt would
        // not let it uncheck the current one by hand, as it must after a click that an edited
        // entry does not accept.
        radio->setAutoExclusive(false);
        auto* label = new QPushButton(QString::fromUtf8(kKategorieLabels[k - 1]), m_body);
        label->setObjectName(QStringLiteral("kategorieLabel%1").arg(k));
        label->setCursor(Qt::PointingHandCursor);
        m_radios[static_cast<std::size_t>(k - 1)] = radio;
        m_labels[static_cast<std::size_t>(k - 1)] = label;
        // clicked comes from the user only, so the setChecked calls in aktualisiere do not lead
        // back into waehleKategorie.
        connect(radio, &QRadioButton::clicked, this, [this, k] { waehleKategorie(k, false); });
        connect(label, &QPushButton::clicked, this, [this, k] { waehleKategorie(k, true); });
        reihe->addWidget(radio);
        reihe->addWidget(label);
        reihe->addSpacing(10);
    }
    reihe->addWidget(plainLabel(QStringLiteral("    für Sprachen "), m_body));
    m_sprachSchalter = new ToggleSwitch(m_body);
    m_sprachSchalter->setObjectName(QStringLiteral("sprachSchalter"));
    m_sprachSchalter->setChecked(m_sprache != 0);
    connect(m_sprachSchalter, &ToggleSwitch::clicked, this, [this](bool an) { setSprache(an); });
    reihe->addWidget(m_sprachSchalter);
    reihe->addStretch(1);
    m_einstellungen = new QPushButton(m_body);
    m_einstellungen->setObjectName(QStringLiteral("einstellungen"));
    m_einstellungen->setIcon(lineIcon(LineIcon::Settings, LightTheme::theme().primaryColor, 16));
    m_einstellungen->setLayoutDirection(Qt::RightToLeft);
    m_einstellungen->setCursor(Qt::PointingHandCursor);
    m_einstellungen->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px;"
                                                  " padding: 3px 6px; background: white; }")
                                       .arg(palette::grey400.name()));
    connect(m_einstellungen, &QPushButton::clicked, this, &FixeNoteEintragen::einstellungen);
    reihe->addWidget(m_einstellungen);
    body->addLayout(reihe);
    auto* linie = new QFrame(m_body);
    linie->setFrameShape(QFrame::HLine);
    linie->setFixedHeight(1);
    linie->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(palette::grey300.name()));
    body->addWidget(linie);

    m_fehler = plainLabel(QString(), m_body);
    m_fehler->setObjectName(QStringLiteral("fehler"));
    m_fehler->setWordWrap(true);
    setTextColor(m_fehler, palette::errorRed);
    m_fehler->hide();
    body->addWidget(m_fehler);

    m_seitenLayout = new QVBoxLayout;
    m_seitenLayout->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_seitenLayout, 1);
    // Only now does the scroll area get the body, complete with its layout; its size is fixed
    // later by passeGroesseAn.
    m_scroll->setWidget(m_body);
    outer->addWidget(m_scroll);

    // activated is sent for a choice by the user, not for setCurrentIndex, so showing the weight
    // in aktualisiere does not write it back.
    connect(m_gewichtWahl, &QComboBox::activated, this,
            [this](int index) { setGewicht(kGewichte[std::clamp(index, 0, 9)]); });
    connect(m_datumButton, &QPushButton::clicked, this, [this] {
        // The picker starts at the class's lesson day, not at the day shown.
        const auto lesson = read(settingsBox(), klassekeys::kDatum);
        const QDate start = lesson ? lesson->date() : appNow().date();
        // A cancelled picker returns no day, and the one shown stays.
        if (const auto tag = showDatePicker(this, start, QDate(2020, 1, 1), QDate(2080, 1, 1)))
            setDatum(*tag);
    });
    // A click on the result switches between two heights, 495 and 522. The difference shows only
    // on the "nur Note" page with its descriptions on; the other pages ignore m_hoch.
    connect(m_ergebnis, &QPushButton::clicked, this, [this] {
        m_hoch = !m_hoch;
        aktualisiere();
    });

    // The sliders know nothing of this widget: they write into tempbox, and the watch turns that
    // into a refresh. It is connected after the constructor's own writes, and the first refresh is
    // called directly below.
    m_watch->watch(temp);
    m_watch->watch(settings);
    connect(m_watch, &BoxWatch::changed, this, &FixeNoteEintragen::aktualisiere);
    // The window is the dialog around this widget, so the parent must already sit in it when this
    // runs.
    if (QWidget* w = window())
        w->installEventFilter(this);
    aktualisiere();
}

// Left to the base class, the page would be deleted only after this class's own members are gone.
FixeNoteEintragen::~FixeNoteEintragen()
{
    // The rating pages' sliders write their flags while the boxes are open.
    delete m_seite;
    m_seite = nullptr;
}

QString FixeNoteEintragen::titel() const
{
    return m_artLabel + (m_editKey ? QStringLiteral(" bearbeiten") : QStringLiteral(" eintragen"));
}

// Gives a dash when nothing can be rated, points in the upper school and a grade with its tendency
// elsewhere: a note of 1 reads "1 Punkt", 11 reads "11 Punkte", and 2 with "-" reads "Note 2-".
QString FixeNoteEintragen::ergebnisText() const
{
    if (m_ohneQuote)
        return QStringLiteral("–");
    if (read(settingsBox(), klassekeys::kOberstufe))
        return QString::number(m_note) + (m_note == 1 ? QStringLiteral(" Punkt") : QStringLiteral(" Punkte"));
    return QStringLiteral("Note ") + QString::number(m_note) + m_tendenz;
}

QString FixeNoteEintragen::fehler() const
{
    // isHidden asks whether the label itself was hidden, so a message is also reported while the
    // dialog is not on screen yet.
    return m_fehler->isHidden() ? QString() : m_fehler->text();
}

// Takes the inputs from tempbox, the settings and the stored entry, and leaves the result in the
// fields that the header shows and the save methods copy. If one of the boxes is not to be had,
// the last result stays.
void FixeNoteEintragen::berechneNeu()
{
    const auto settings = m_watch->box<wisp::Value>(boxnames::kSettingsboxKlasse);
    const auto temp = m_watch->box<wisp::Value>(boxnames::kTempbox);
    if (!settings || !temp)
        return;
    const muendlich::Eingabe eingabe =
        muendlich::leseEingabe(m_kategorie, m_sprache, temp, settings, m_editKey ? m_gespeichert.get() : nullptr);
    const muendlich::Ergebnis e = muendlich::berechne(eingabe, m_prozente);
    m_ohneQuote = e.ohneQuote;
    // Without a quota, note, tendency and ratings keep their earlier values; m_ohneQuote tells the
    // readers not to use them.
    if (e.ohneQuote)
        return;
    m_note = e.note;
    // A result without a tendency leaves the present one untouched, which is not the same as a
    // result with an empty one.
    if (e.tendenz)
        m_tendenz = *e.tendenz;
    for (int i = 0; i < e.kriterien; ++i) {
        m_r[static_cast<std::size_t>(i)] = e.r[static_cast<std::size_t>(i)];
        m_m[static_cast<std::size_t>(i)] = e.m[static_cast<std::size_t>(i)];
    }
}

// For a new entry each click changes both the page and the stored choice. For an edited one the
// page stays: its label "Abgabe" only sets the category of the next new entry, and "Referat" does
// nothing.
void FixeNoteEintragen::waehleKategorie(int kategorie, bool perLabel)
{
    // "nur Note" and "Abgabe" by their labels remember the choice also
    // while an entry is edited; an edited entry keeps its category.
    const bool immer = perLabel && (kategorie == muendlich::kNurNote || kategorie == muendlich::kProdukt);
    if (m_editKey && !immer) {
        // The click has already toggled the radio button, so the refresh is needed to put the
        // check marks right again.
        aktualisiere();
        return;
    }
    try {
        write(settingsBox(), klassekeys::kRadioNote, kategorie);
    } catch (const std::exception& e) {
        // The choice only starts the next dialog; this one goes on.
        appLogger().warning(QStringLiteral("radioNote not stored: ") + QString::fromUtf8(e.what()));
    }
    if (!m_editKey)
        m_kategorie = kategorie;
    aktualisiere();
}

// Only "Beobachtung" has a page of its own for languages. On the other pages the switch leaves the
// page in place, but "Abfrage" and "Referat" still save the flag in the record's variante.
void FixeNoteEintragen::setSprache(bool an)
{
    m_sprache = an ? 1 : 0;
    try {
        write(settingsBox(), klassekeys::kIsSprache, m_sprache);
    } catch (const std::exception&) {
        // The switch still changes this dialog's page.
    }
    aktualisiere();
}

void FixeNoteEintragen::setGewicht(double gewicht)
{
    m_gewicht = gewicht;
    // The scratch copy is where a weight slider without a preset starts, so the choice carries
    // over to one made later.
    schreibeTemp(tempBox(), tempkeys::kGewichtEinschaetzung.name, wisp::Value(gewicht));
    aktualisiere();
}

void FixeNoteEintragen::setDatum(const QDate& tag)
{
    m_datum = tag;
    aktualisiere();
}

// Rebuilds the page only if the category or the language variant has changed. aktualisiere comes
// here on each slider step, and a rebuild then would destroy the slider under the mouse and reset
// the ratings.
void FixeNoteEintragen::zeigeSeite()
{
    // Outside "Beobachtung" the variant is taken as 0, so flipping the switch there does not count
    // as a change of page.
    const int sprache = m_kategorie == muendlich::kBeobachtung ? m_sprache : 0;
    if (m_seite && m_seitenKategorie == m_kategorie && m_seitenSprache == sprache)
        return;
    // The old page goes first, so its sliders mark their criteria before the new ones start.
    delete m_seite;
    m_seite = nullptr;
    m_seitenKategorie = m_kategorie;
    m_seitenSprache = sprache;
    if (m_kategorie == muendlich::kNurNote) {
        auto* seite = new UBkurzWidget(
            m_artLabel, [this](const QString& b, int k) { return schnellSpeichern(b, k); }, m_editKey, m_gewichtSlider,
            m_art == 2, m_body);
        connect(seite, &UBkurzWidget::fertig, this, &FixeNoteEintragen::schliessen);
        // The dialog closes only after a successful delete; otherwise it stays open with the error
        // message.
        connect(seite, &UBkurzWidget::loeschenGewuenscht, this, [this] {
            if (loeschen())
                emit schliessen();
        });
        m_seite = seite;
    } else {
        // The context carries the switch itself, not the page variant: for "Abfrage" with the
        // switch on, the page is chosen with 0 while the context gets 1.
        BewertungsSeitenKontext kontext{m_artLabel,
                                        [this](const QString& b) { return bewertungSpeichern(b); },
                                        [this] { return loeschen(); },
                                        [this] { emit schliessen(); },
                                        m_editKey,
                                        m_kategorie == muendlich::kProdukt ? 0 : m_sprache};
        m_seite = new BewertungsSeite(bewertung::varianteFuer(m_kategorie, sprache), kontext, m_body);
    }
    m_seitenLayout->addWidget(m_seite);
    m_seite->show();
}

// The one place that brings the display in line with the fields; it can be called at any time and
// as often as needed. The page comes before the calculation, because new rating sliders write
// their start values into tempbox and berechneNeu reads them there.
void FixeNoteEintragen::aktualisiere()
{
    zeigeSeite();
    berechneNeu();
    m_ergebnis->setText(ergebnisText());
    const bool schnell = m_kategorie == muendlich::kNurNote;
    // For an "Einschätzung" entered directly, the weight comes from the page's slider, so the box
    // in the header would be a second control for the same value.
    m_gewichtBox->setVisible(!(schnell && m_art == 2));
    // A weight that is not in the table leaves the box on its last row; m_gewicht keeps the value
    // and is what gets saved.
    for (int i = 0; i < 10; ++i)
        if (kGewichte[i] == m_gewicht)
            m_gewichtWahl->setCurrentIndex(i);
    m_datumButton->setText(QStringLiteral(" Datum: ") + m_datum.toString(QStringLiteral("dd.MM.yy")) +
                           QStringLiteral("   "));
    // Style sheets only when the category changed: they are dear, and this
    // runs on every slider step.
    if (m_gefaerbt != m_kategorie) {
        m_gefaerbt = m_kategorie;
        const QColor akzent = LightTheme::theme().primaryColor;
        for (int k = 1; k <= 5; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            const QColor farbe = k != m_kategorie           ? palette::grey
                                 : k == muendlich::kReferat ? akzent.darker(120)
                                                            : akzent;
            m_labels[i]->setStyleSheet(flacherKnopf(farbe));
        }
    }
    for (int k = 1; k <= 5; ++k)
        m_radios[static_cast<std::size_t>(k - 1)]->setChecked(k == m_kategorie);
    m_sprachSchalter->setChecked(m_sprache != 0);
    const bool breit = dialogFenster(this).width() >= 866;
    // Text and font are touched only when the window crosses the limit of 866, not at each
    // refresh.
    if (m_breit != int(breit)) {
        m_breit = int(breit);
        m_einstellungen->setText(breit ? QStringLiteral(" Einstellungen ") : QStringLiteral("Einstellungen"));
        setzeSchrift(m_einstellungen, breit ? 13 : 10);
    }
    passeGroesseAn();
}

// Fixes the body at its full size and the scroll area at what fits. With a rating page in a window
// of 900 by 700, the body gets 630 (0.9 of 700, within 555 to 666), 622 of it are visible, and the
// width is held to 820, so it scrolls both ways.
void FixeNoteEintragen::passeGroesseAn()
{
    const QSize fenster = dialogFenster(this);
    int hoehe = 450;
    if (m_kategorie != muendlich::kNurNote) {
        // A window 600 high would give 540, which is raised to 555; one of 1000 would give 900,
        // which is cut to 666.
        hoehe = std::clamp(static_cast<int>(std::lround(fenster.height() * 0.9)), 555, 666);
    } else if (read(settingsBox(), klassekeys::kNotenBeschreibungZeigen)) {
        // With descriptions on, a window 700 high allows 595, so the fixed 495 or 522 applies;
        // only lower windows shrink the page. Without descriptions it stays at 450.
        hoehe = std::min(static_cast<int>(std::lround(fenster.height() * 0.85)), m_hoch ? 522 : 495);
    }
    m_body->setFixedSize(911, hoehe);
    // The body scrolls inside what the window leaves beside the backdrop's margins.
    const int sichtbar = std::min(hoehe, std::max(150, fenster.height() - 48 - 30));
    // Room for the vertical scroll bar when the body scrolls, so it does not sideways too.
    const int leiste = sichtbar < hoehe ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int breite = std::min(911 + leiste, std::max(200, fenster.width() - 80));
    m_scroll->setFixedSize(breite, sichtbar);
}

// Only listens: the events go on to their receivers, since the base class does not consume them.
bool FixeNoteEintragen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        passeGroesseAn();
    if (watched == m_body && event->type() == QEvent::MouseButtonPress) {
        // A tap beside the fields takes the focus from the remark.
        if (QWidget* f = focusWidget())
            f->clearFocus();
        aktualisiere();
    }
    return QWidget::eventFilter(watched, event);
}

void FixeNoteEintragen::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

// Builds a fresh record even for an edit, so whatever is not set here or by the caller is not
// carried over from the stored entry. Callers must run berechneNeu first, because note and
// tendency are copied from the fields.
std::shared_ptr<NotenEintrag> FixeNoteEintragen::neuerEintrag(const QString& bemerkung) const
{
    auto e = std::make_shared<NotenEintrag>();
    // Day, pupil and kind make up the key, so changing the date of an edited entry also changes
    // its place in the box.
    const QString key = notenKey(m_datum, m_sid, m_art);
    e->datum = RecordDateTime::startOfDay(m_datum);
    e->sid = m_sid;
    e->art = m_art;
    e->note = m_note;
    e->bemerkung = bemerkung;
    e->tendenz = m_tendenz;
    e->gewichtung = m_gewicht;
    e->geloescht = false;
    e->notenID = key;
    return e;
}

// Expects notenID to be set, as neuerEintrag does. Returns false and shows the error if the store
// throws; m_editKey stays as it is, so another attempt goes through the same steps.
bool FixeNoteEintragen::speichere(const std::shared_ptr<NotenEintrag>& eintrag)
{
    const QString key = *eintrag->notenID;
    try {
        const auto noten = notenBox();
        // The new record first: should the store refuse it, the old one is still there.
        noten.put(key.toStdString(), eintrag);
        // With an unchanged key the put has already replaced the old record, and deleting it would
        // remove the one just saved.
        if (m_editKey && *m_editKey != key)
            noten.deleteKey(m_editKey->toStdString());
    } catch (const std::exception& e) {
        m_fehler->setText(QStringLiteral("Die Note konnte nicht gespeichert werden: ") + QString::fromUtf8(e.what()));
        m_fehler->show();
        return false;
    }
    m_fehler->hide();
    return true;
}

// Recomputes first, so the last slider step counts even if its refresh has not come yet.
bool FixeNoteEintragen::schnellSpeichern(const QString& bemerkung, int kategorie)
{
    berechneNeu();
    if (m_art == 2) {
        if (!m_editKey) {
            // The weight shown on the slider, which the weight box of this page does not show.
            if (m_gewicht == 1.0)
                m_gewicht = m_gewichtSlider->gewicht();
        } else if (m_gewichtSlider->bewegt()) {
            m_gewicht = m_gewichtSlider->gewicht();
        }
    }
    auto e = neuerEintrag(bemerkung);
    e->kategorie = kategorie;
    // This flag makes the constructor reopen the entry on the "nur Note" page; the category given
    // by the page is kept beside it.
    e->direkt = true;
    e->variante = 0;
    return speichere(e);
}

bool FixeNoteEintragen::bewertungSpeichern(const QString& bemerkung)
{
    berechneNeu();
    // Without a quota m_note is left over from an earlier calculation, so nothing is saved.
    if (m_ohneQuote)
        return false;
    auto e = neuerEintrag(bemerkung);
    e->kategorie = m_kategorie;
    e->direkt = false;
    // The constructor reads this back into m_sprache, so the entry reopens with the page variant
    // it was rated on.
    e->variante = m_kategorie == muendlich::kProdukt ? 0 : m_sprache;
    e->wert1 = m_r[0];
    e->wert2 = m_r[1];
    e->wert3 = m_r[2];
    e->wert4 = m_r[3];
    e->wert5 = m_r[4];
    // The maxima are saved with the ratings because an edit reads them too: a 0 here reopens its
    // criterion switched off.
    e->max1 = m_m[0];
    e->max2 = m_m[1];
    e->max3 = m_m[2];
    e->max4 = m_m[3];
    e->max5 = m_m[4];
    // For the other categories the sixth pair stays unset, which the constructor does not take for
    // switched off.
    if (m_kategorie == muendlich::kBeobachtung) {
        e->wert6 = m_r[5];
        e->max6 = m_m[5];
    }
    return speichere(e);
}

// Deletes under the key the entry was opened with, so a date changed in the dialog does not
// matter. A new entry has nothing to delete and gives false. Closing is left to the page.
bool FixeNoteEintragen::loeschen()
{
    if (!m_editKey)
        return false;
    try {
        notenBox().deleteKey(m_editKey->toStdString());
    } catch (const std::exception& e) {
        m_fehler->setText(QStringLiteral("Die Note konnte nicht gelöscht werden: ") + QString::fromUtf8(e.what()));
        m_fehler->show();
        return false;
    }
    return true;
}

// Returns when a dialog ends without asking for a successor. A successor always starts a new
// entry, even if the first dialog edited one.
void popUpFixeNoteEintragen(QWidget* context, qint64 sid, int art, const std::optional<QString>& edit)
{
    std::optional<QString> key = edit;
    for (;;) {
        // Lives for one pass, so the old dialog and its sliders are gone, with their flags
        // written, before the next one reads tempbox.
        BackdropDialog dialog(context);
        dialog.setObjectName(QStringLiteral("popUpFixeNoteEintragen"));
        dialog.setPanelRadius(4);
        dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
        dialog.panelLayout()->setSpacing(0);
        auto* inhalt = new FixeNoteEintragen(sid, art, key, dialog.panel());
        dialog.panelLayout()->addWidget(inhalt);
        QObject::connect(inhalt, &FixeNoteEintragen::schliessen, &dialog, &QDialog::accept);
        // The key dialog over this one; once it is saved or left by its arrows
        // this dialog gives way to a new one for the same pupil, which reads
        // the new key.
        std::optional<int> neueArt;
        // Capturing neueArt by reference works because exec returns before the pass ends. Any
        // other outcome of the key dialog leaves this one open as it was.
        QObject::connect(inhalt, &FixeNoteEintragen::einstellungen, &dialog, [&dialog, inhalt, &neueArt] {
            if (popUpSettingsUBlang(&dialog, inhalt->sprache()) != SchluesselErgebnis::NeuerNotenDialog)
                return;
            // The button pressed in the key dialog decides the kind of the next entry: 2 for an
            // "Einschätzung", otherwise 1 for a "Note".
            const qint64 gedrueckt = read(settingsBox(), klassekeys::kGedrueckt);
            neueArt = gedrueckt == klassekeys::kGedruecktEinschaetzung ? 2 : 1;
            dialog.accept();
        });
        DialogRunner::exec(dialog);
        if (!neueArt)
            return;
        art = *neueArt;
        // Without this the next dialog would open the old entry for editing again, possibly under
        // the other kind.
        key.reset();
    }
}

} // namespace kobrix

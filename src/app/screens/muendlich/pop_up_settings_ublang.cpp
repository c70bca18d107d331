/*
 * Lets the user set a class's oral grading key: the percentages from which grades or points are
 * given, or the maximum value of each criterion shown for a category. popUpSettingsUBlang opens
 * one frame after another and picks the next from the result code of the last; each frame builds a
 * fresh form, which reads its values from the class settings box in its constructor. Saving runs
 * through the shared base: check the fields, parse them, write key by key, then report success and
 * emit fertig. The order of m_felder ties both ends together, since speichern finds a value by its
 * field's position.
 */
#include "screens/muendlich/pop_up_settings_ublang.h"

#include "models/box_keys.h"
#include "models/is_numeric.h"
#include "models/shortest_decimal.h"
#include "screens/muendlich/plume_sliders.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_text_field.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace schluessel {

// This form has no row for key 5, which the language variant shows as "Inhalt". Saving still
// writes that key back with the value read, or with 8 where none was stored.
const MaxFormular kEditSettings{"EditSettings",
                                "Schülerbeobachtung",
                                klassekeys::kUBlangKatVal,
                                {{"Qualität der Unterrichtsbeiträge", 0},
                                 {"Arbeitsweise", 1},
                                 {"Mitarbeit", 2},
                                 {"Fachsprache", 3},
                                 {"Vorbereitung", 4}},
                                {8, 2, 2, 2, 2, 8},
                                true};
// Same keys and defaults as kEditSettings under other labels: key 0 is "Sprache" here and
// "Qualität der Unterrichtsbeiträge" there, so both forms edit one stored value. Rows need not
// follow the key order: "Inhalt" stands second but edits key 5.
const MaxFormular kEditSettingsSprache{
    "EditSettingsSprache",
    "Schülerbeobachtung",
    klassekeys::kUBlangKatVal,
    {{"Sprache", 0}, {"Inhalt", 5}, {"Arbeitsweise", 1}, {"Mitarbeit", 2}, {"Fachsprache", 3}, {"Vorbereitung", 4}},
    {8, 2, 2, 2, 2, 8},
    true};
// Key 0 has no row, so its maximum (10 when absent) cannot be changed here, yet it is written back
// on saving.
const MaxFormular kEditSettingsAbfrage{
    "EditSettingsAbfrage",
    "Abfrage",
    klassekeys::kAbfrageKatVal,
    {{"Reproduktion", 1}, {"Transfer", 2}, {"Sprache und Ausdruck", 3}, {"Gesamteindruck", 4}},
    {10, 4, 4, 4, 4},
    false};
// Shares its keys with kEditSettingsAbfrage, so a maximum saved in one form appears in the other:
// key 1 is "Sprachbeherrschung" here and "Reproduktion" there.
const MaxFormular kEditSettingsAbfrageSprache{
    "EditSettingsAbfrageSprache",
    "Abfrage",
    klassekeys::kAbfrageKatVal,
    {{"Sprachbeherrschung", 1}, {"Inhalt / Sachwissen", 2}, {"Aussprache", 3}, {"Gesamteindruck", 4}},
    {10, 4, 4, 4, 4},
    false};
// Here row r edits key r, and the five defaults match the five rows, so no value is written back
// unseen.
const MaxFormular kEditSettingsReferat{"EditSettingsReferat",
                                       "Referat",
                                       klassekeys::kReferatKatVal,
                                       {{"Inhalt & Struktur", 0},
                                        {"Kreativität & Aufwand", 1},
                                        {"Darbietung & Medien", 2},
                                        {"Organisation & Vorbereitung", 3},
                                        {"Gesamteindruck", 4}},
                                       {10, 5, 5, 5, 5},
                                       false};
const MaxFormular kEditSettingsProdukt{"EditSettingsProdukt",
                                       "Abgabe",
                                       klassekeys::kProduktKatVal,
                                       {{"Erfüllen der Vorgaben", 0},
                                        {"konkrete Umsetzung", 1},
                                        {"Kreativität", 2},
                                        {"Zuverlässigkeit", 3},
                                        {"Gesamteindruck", 4}},
                                       {10, 5, 5, 5, 5},
                                       false};

// An unset issprache counts as no language, because nothing but the value 1 picks a language
// variant, and those exist for 2 and 3 alone. The reference returned is to a table that lives as
// long as the program; EditSettingsMaxima relies on that, as it keeps the reference.
const MaxFormular& maxFormularFuer(qint64 radioNote, std::optional<int> issprache)
{
    const bool sprache = issprache == 1;
    switch (radioNote) {
    case 2:
        return sprache ? kEditSettingsSprache : kEditSettings;
    case 3:
        return sprache ? kEditSettingsAbfrageSprache : kEditSettingsAbfrage;
    case 4:
        return kEditSettingsReferat;
    default:
        return kEditSettingsProdukt;
    }
}

// Emptiness is tested first so that an empty field reads "fehlt" and not "keine Zahl". Both
// speichern methods dereference parseNumber's result right after this check, so a text passed here
// has to be one that parseNumber can read.
QString feldFehler(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("fehlt");
    if (!isNumeric(text))
        return QStringLiteral("keine Zahl");
    return {};
}

} // namespace schluessel

namespace {

// The percentages the form shows for a missing key (points 5 to 2 differ
// from the class defaults).
constexpr double kProzentFehlendOS[16] = {0, 20, 26, 33, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95};

// The form in a framed area of its own size, which scrolls where the window
// leaves less (beside the backdrop's margins and the title bar). The area is
// at least as high as the form with a message under `meldungen` fields in a
// column, so that a refused save moves nothing out of sight.
QWidget* rahmen(QWidget* inhalt, QSize groesse, int meldungen, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::Box);
    scroll->setWidget(inhalt);
    // Resizable lets the form grow with the area, while the fixed width and minimum height set
    // below stop it from being squeezed, so a small window scrolls instead.
    scroll->setWidgetResizable(true);
    QFont klein = inhalt->font();
    klein.setPixelSize(12);
    // Room for one message in the 12 pixel font. With a line spacing of 15 and 5 fields in a
    // column, the form gets 5 * 17 = 85 pixels on top of its size hint, unless the height asked
    // for is larger anyway.
    const int meldung = QFontMetrics(klein).lineSpacing() + 2;
    groesse.setHeight(std::max(groesse.height(), inhalt->sizeHint().height() + meldungen * meldung));
    // As wide as the area, so only a low window scrolls, and that only up and down.
    inhalt->setFixedWidth(groesse.width());
    inhalt->setMinimumHeight(groesse.height());
    const QSize fenster = dialogFenster(parent);
    // A window of 600 x 400 leaves 520 x 322 here; the lower bounds keep the area usable in a tiny
    // window.
    const QSize platz(std::max(200, fenster.width() - 80), std::max(150, fenster.height() - 48 - 30));
    // The frame takes its width from the area on both sides. Without adding it, the viewport would
    // be smaller than the form and would scroll even in a large window.
    const int rand = 2 * scroll->frameWidth();
    QSize flaeche = groesse + QSize(rand, rand);
    // A low window scrolls up and down: the bar gets its own room beside the form.
    if (flaeche.height() > platz.height())
        flaeche.rwidth() += scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Decided after the vertical bar's room has been added, so the comparison uses the final
    // width. A form 555 wide in the 520 left by a 600 pixel window may scroll sideways; one that
    // fits never shows the bar.
    scroll->setHorizontalScrollBarPolicy(flaeche.width() > platz.width() ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
    scroll->setFixedSize(flaeche.boundedTo(platz));
    return scroll;
}

// Chooses where the success message appears. The key dialog closes right after a successful save,
// so the message is hung on a screen widget and not on the form: the one held by
// startUnterrichtScreenKey if there is one, otherwise the mounted screen.
QWidget* nachrichtenFlaeche()
{
    if (QWidget* hub = myGlobals().startUnterrichtScreenKey.currentWidget())
        return hub;
    return myGlobals().mountedScreen();
}

} // namespace

SchluesselFormBasis::SchluesselFormBasis(QWidget* parent) : QWidget(parent) {}

// Asks isHidden and not isVisible, because a label inside a form that is not on screen yet counts
// as invisible even when its message is set to show.
QString SchluesselFormBasis::fehlerText() const
{
    return m_fehler && !m_fehler->isHidden() ? m_fehler->text() : QString();
}

// Appends the field to m_felder, whose order pruefeAlle and speichern go by; the object names
// count along as feld0, feld1 and so on. The form is just the first parent: the callers move the
// field into the row or grid that shows it. The stored value is set before its text is taken as
// the starting point for the length check, or the first keystroke in a long value would be
// compared with an empty text.
FormTextField* SchluesselFormBasis::neuesFeld(double wert, int maxLaenge)
{
    FormTextFieldOptions o;
    o.hint = QStringLiteral("---");
    auto* feld = new FormTextField(o, this);
    feld->setObjectName(QStringLiteral("feld%1").arg(m_felder.size()));
    feld->setText(shortestDecimal(wert));
    QLineEdit* edit = feld->lineEdit();
    edit->setAlignment(Qt::AlignCenter);
    // Typing stops at the limit, yet a longer stored value shows whole and
    // can be shortened (a length limit of the line edit would cut it).
    auto bisher = std::make_shared<QString>(edit->text());
    // Refuses an edit that is both over the limit and longer than the text before it. With a limit
    // of 4 and a stored "33.33", typing a sixth character is undone, deleting down to "33.3" is
    // accepted, and a fifth character is then refused. The cursor moves back by the growth that
    // was undone.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, bisher, maxLaenge](const QString& neu) {
        if (neu.size() > maxLaenge && neu.size() > bisher->size()) {
            const int cursor = edit->cursorPosition() - int(neu.size() - bisher->size());
            // setText does not emit textEdited, so putting the old text back does not run this
            // handler again.
            edit->setText(*bisher);
            edit->setCursorPosition(std::max(0, cursor));
            return;
        }
        *bisher = neu;
    });
    m_felder.push_back(feld);
    return feld;
}

// Goes through the whole list without stopping at the first failure, so that each wrong field gets
// its message and a corrected one loses its old message through the empty text.
bool SchluesselFormBasis::pruefeAlle()
{
    bool gut = true;
    for (FormTextField* feld : m_felder) {
        const QString fehler = schluessel::feldFehler(feld->text());
        feld->setError(fehler);
        gut = gut && fehler.isEmpty();
    }
    return gut;
}

// Expects values already checked by pruefeAlle. A refused write arrives as an exception, and the
// return value tells speichern whether it may emit fertig. Since speichern builds the full list on
// each attempt, saving again also rewrites the keys that had gone through before a failure.
bool SchluesselFormBasis::schreibe(const std::vector<std::pair<DoubleKey, double>>& werte, const QString& erfolg)
{
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    for (const auto& [key, wert] : werte) {
        try {
            write(settings, key, wert);
        } catch (const std::exception& e) {
            // What came before stays written; the form stays and says why.
            m_fehler->setText(QStringLiteral("Nicht gespeichert: ") + QString::fromUtf8(e.what()));
            m_fehler->show();
            return false;
        }
    }
    m_fehler->hide();
    showSnackBar(nachrichtenFlaeche(), erfolg, std::nullopt, 5000);
    return true;
}

// Leaving emits the same fertig as a successful save, so the frame cannot tell the two apart and
// carries on the same way after both.
QWidget* SchluesselFormBasis::zurueckKnopf(QWidget* parent)
{
    QToolButton* zurueck = dialogBackButton(parent);
    connect(zurueck, &QToolButton::clicked, this, &SchluesselFormBasis::fertig);
    return zurueck;
}

// The click calls the virtual speichern, so this one button serves both kinds of form.
QWidget* SchluesselFormBasis::speichernKnopf(QWidget* parent)
{
    auto* save = new SaveButton([this] { speichern(); }, {}, parent);
    save->setObjectName(QStringLiteral("saveButton"));
    return save;
}

QWidget* SchluesselFormBasis::fuss(QWidget* parent)
{
    auto* fuss = new QWidget(parent);
    auto* reihe = new QHBoxLayout(fuss);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->addWidget(zurueckKnopf(fuss));
    reihe->addStretch(1);
    reihe->addWidget(speichernKnopf(fuss));
    return fuss;
}

// Reads the key and builds one of two layouts. m_punkte is fixed here for the life of the form,
// and speichern uses it to interpret m_felder, so the rows and speichern have to follow the same
// order.
EditProzent::EditProzent(QWidget* parent) : SchluesselFormBasis(parent)
{
    setObjectName(QStringLiteral("EditProzent"));
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    m_punkte = read(settings, klassekeys::kOberstufe);
    // The grade percentages are read in points mode too, although no field shows them, because
    // speichern writes them back in both modes.
    for (int i = 0; i < 5; ++i)
        m_noten[static_cast<std::size_t>(i)] = read(settings, klassekeys::kProzentKatVal[i]);
    // Pairs the stored key's name with this form's own default. Index 0 is read as well; it has no
    // field but is written back with the others.
    for (int p = 0; p <= 15; ++p)
        m_os[static_cast<std::size_t>(p)] =
            read(settings, DoubleKey{klassekeys::kProzentKatValOS[p].name, kProzentFehlendOS[p]});

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new QWidget;
    auto* v = new QVBoxLayout(inhalt);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(10);
    // Wide enough for the longer message, "keine Zahl", on one line under the
    // field (its text has 8 pixels of margin on each side).
    QFont klein = font();
    klein.setPixelSize(12);
    const int feldBreite = std::max(64, QFontMetrics(klein).horizontalAdvance(QStringLiteral("keine Zahl")) + 20);
    // Builds one row. Without a value it shows a fixed 0 and creates no field, so the lowest grade
    // or point count is neither checked nor counted in m_felder. Typed values have at most 4
    // characters, enough for "87.5".
    const auto zeile = [this, feldBreite](const QString& label, std::optional<double> wert, QWidget* parent) {
        auto* w = new QWidget(parent);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(plainLabel(label, w));
        if (wert) {
            FormTextField* feld = neuesFeld(*wert, 4);
            feld->setParent(w);
            feld->setFixedWidth(feldBreite);
            h->addWidget(feld);
        } else {
            QLabel* fest = plainLabel(QStringLiteral("      0"), w);
            fest->setFixedWidth(feldBreite);
            h->addWidget(fest);
        }
        h->addWidget(plainLabel(QStringLiteral(" % "), w));
        h->addStretch(1);
        return w;
    };
    if (!m_punkte) {
        QLabel* kopf = plainLabel(QStringLiteral("Notenschlüssel für mündliche Leistungen"), inhalt);
        kopf->setObjectName(QStringLiteral("kopf"));
        QFont f = kopf->font();
        f.setPixelSize(15);
        f.setWeight(QFont::DemiBold);
        kopf->setFont(f);
        setTextColor(kopf, LightTheme::theme().primaryColor);
        v->addWidget(kopf);
        for (int n = 1; n <= 5; ++n)
            v->addWidget(
                zeile(QStringLiteral("Note %1   ab    ").arg(n), m_noten[static_cast<std::size_t>(n - 1)], inhalt));
        v->addWidget(zeile(QStringLiteral("Note 6   ab    "), std::nullopt, inhalt));
        v->addStretch(1);
        v->addWidget(fuss(inhalt));
    } else {
        // Two columns: 15 to 08 points with the back arrow, 07 to 0 with the save button.
        auto* spalten = new QHBoxLayout;
        auto* links = new QVBoxLayout;
        auto* rechts = new QVBoxLayout;
        links->setSpacing(10);
        rechts->setSpacing(10);
        // Creates the fields from 15 points down to 1, which puts point p at index 15 - p of
        // m_felder: 15 at 0, 8 at 7 and 1 at 14. Changing this order means changing speichern too.
        for (int p = 15; p >= 1; --p) {
            const QString label = p == 1 ? QStringLiteral("01 Punkt   ab    ")
                                         : QStringLiteral("%1 Punkte   ab    ").arg(p, 2, 10, QLatin1Char('0'));
            (p >= 8 ? links : rechts)->addWidget(zeile(label, m_os[static_cast<std::size_t>(p)], inhalt));
        }
        rechts->addWidget(zeile(QStringLiteral("0 Punkte   ab    "), std::nullopt, inhalt));
        links->addWidget(zurueckKnopf(inhalt), 0, Qt::AlignLeft);
        rechts->addWidget(speichernKnopf(inhalt), 0, Qt::AlignRight);
        links->addStretch(1);
        rechts->addStretch(1);
        spalten->addLayout(links);
        spalten->addLayout(rechts);
        v->addLayout(spalten);
    }
    m_fehler = plainLabel(QString(), inhalt);
    m_fehler->setObjectName(QStringLiteral("fehler"));
    setTextColor(m_fehler, palette::errorRed);
    m_fehler->hide();
    v->addWidget(m_fehler);
    // The message count is that of the fullest column: 8 fields for 15 to 08 points, or 5 for the
    // grades.
    aussen->addWidget(rahmen(inhalt, QSize(555, 377), m_punkte ? 8 : 5, this));
}

// Nothing is taken over or written until the fields have passed together; this is also what allows
// parseNumber's result to be dereferenced below.
void EditProzent::speichern()
{
    if (!pruefeAlle())
        return;
    std::vector<double> werte;
    for (FormTextField* feld : m_felder)
        werte.push_back(*parseNumber(feld->text()));
    std::vector<std::pair<DoubleKey, double>> schreiben;
    if (!m_punkte) {
        for (int i = 0; i < 5; ++i)
            m_noten[static_cast<std::size_t>(i)] = werte[static_cast<std::size_t>(i)];
    } else {
        // The fields run from 15 points down to 1.
        for (int p = 15; p >= 1; --p)
            m_os[static_cast<std::size_t>(p)] = werte[static_cast<std::size_t>(15 - p)];
    }
    // Grade mode writes these 5 values alone; points mode writes them unchanged and then the 16
    // point values, 21 in all.
    for (int i = 0; i < 5; ++i)
        schreiben.emplace_back(klassekeys::kProzentKatVal[i], m_noten[static_cast<std::size_t>(i)]);
    if (m_punkte)
        for (int p = 0; p <= 15; ++p)
            schreiben.emplace_back(klassekeys::kProzentKatValOS[p], m_os[static_cast<std::size_t>(p)]);
    // fertig is emitted after a complete write. On a refusal the form stays open with its input
    // and the error text.
    if (schreibe(schreiben, QStringLiteral("Erfolgreich gespeichert. Der neue Schlüssel wird für alle kommenden "
                                           "Einträge verwendet.")))
        emit fertig();
}

// Keeps a reference to the table row, which therefore has to outlive the form. The table's fehlend
// needs one entry per key of gruppe, and the keys in zeilen index that same group.
EditSettingsMaxima::EditSettingsMaxima(const schluessel::MaxFormular& formular, QWidget* parent)
    : SchluesselFormBasis(parent), m_formular(formular)
{
    setObjectName(QString::fromLatin1(formular.name));
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    // Loads the whole group, including keys without a row, so that saving can write back what the
    // form does not show.
    for (std::size_t i = 0; i < formular.gruppe.size(); ++i)
        m_werte.push_back(read(settings, DoubleKey{formular.gruppe[i].name, formular.fehlend[i]}));

    const QSize fenster = dialogFenster(parent);
    const int breite = std::clamp(fenster.width() - 10, 333, 522);
    // The observation forms take their height from the window's width: 500 wide gives 490 x 490,
    // 400 wide gives 390 x 444, and 1200 wide stops at 522 x 555. The others are 333 high, before
    // rahmen adds room for messages.
    const int hoehe = formular.hoeheNachBreite ? std::clamp(fenster.width() - 10, 444, 555) : 333;
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new QWidget;
    auto* v = new QVBoxLayout(inhalt);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(10);
    auto* kopf = new QHBoxLayout;
    QLabel* titel = plainLabel(QString::fromUtf8(formular.titel), inhalt);
    titel->setObjectName(QStringLiteral("titel"));
    QFont tf = titel->font();
    tf.setPixelSize(15);
    tf.setWeight(QFont::DemiBold);
    titel->setFont(tf);
    kopf->addWidget(titel);
    kopf->addStretch(1);
    auto* schluesselKnopf = new QPushButton(QStringLiteral("  Schlüssel anpassen"), inhalt);
    schluesselKnopf->setObjectName(QStringLiteral("schluesselButton"));
    schluesselKnopf->setIcon(lineIcon(LineIcon::Lock, LightTheme::theme().primaryColor, 16));
    schluesselKnopf->setCursor(Qt::PointingHandCursor);
    schluesselKnopf->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px;"
                                                  " padding: 3px 8px; background: white; }")
                                       .arg(palette::grey400.name()));
    // Switches to the percent form without saving, so maxima typed but not saved are lost; the
    // form is built anew from the box on the way back.
    connect(schluesselKnopf, &QPushButton::clicked, this, &EditSettingsMaxima::zuProzent);
    kopf->addWidget(schluesselKnopf);
    v->addLayout(kopf);
    auto* raster = new QGridLayout;
    raster->setVerticalSpacing(10);
    // Creates the fields in row order, so m_felder[r] belongs to zeilen[r], while the value comes
    // from the key the row names.
    for (std::size_t r = 0; r < formular.zeilen.size(); ++r) {
        const schluessel::Zeile& z = formular.zeilen[r];
        QLabel* label = plainLabel(QString::fromUtf8(z.label), inhalt);
        label->setWordWrap(true);
        raster->addWidget(label, int(r), 0);
        QLabel* max = plainLabel(QStringLiteral("max. Wert:"), inhalt);
        QFont mf = max->font();
        mf.setBold(true);
        max->setFont(mf);
        raster->addWidget(max, int(r), 1);
        FormTextField* feld = neuesFeld(m_werte[static_cast<std::size_t>(z.key)], 30);
        feld->setParent(inhalt);
        feld->setFixedWidth(90);
        raster->addWidget(feld, int(r), 2);
    }
    v->addLayout(raster);
    v->addStretch(1);
    m_fehler = plainLabel(QString(), inhalt);
    m_fehler->setObjectName(QStringLiteral("fehler"));
    setTextColor(m_fehler, palette::errorRed);
    m_fehler->hide();
    v->addWidget(m_fehler);
    v->addWidget(fuss(inhalt));
    aussen->addWidget(rahmen(inhalt, QSize(breite, hoehe), int(formular.zeilen.size()), this));
}

void EditSettingsMaxima::speichern()
{
    if (!pruefeAlle())
        return;
    // Goes back from row to key: in the language observation form, row 1 ("Inhalt") fills
    // m_werte[5]. Values without a row keep what the constructor read.
    for (std::size_t r = 0; r < m_formular.zeilen.size(); ++r)
        m_werte[static_cast<std::size_t>(m_formular.zeilen[r].key)] = *parseNumber(m_felder[r]->text());
    std::vector<std::pair<DoubleKey, double>> schreiben;
    for (std::size_t i = 0; i < m_formular.gruppe.size(); ++i)
        schreiben.emplace_back(m_formular.gruppe[i], m_werte[i]);
    if (schreibe(schreiben, QStringLiteral("Erfolgreich gespeichert. Die neue Gewichtung wird für alle kommenden "
                                           "Einträge verwendet.")))
        emit fertig();
}

namespace {

// Runs one frame and returns its result code. The dialog lives on the stack and takes its form
// with it, so each call reads the stored values again. kFertig and kZuProzent are 2 and 3, apart
// from Qt's own 0 for rejected and 1 for accepted.
int zeigeSchluessel(QWidget* context, std::optional<int> issprache, bool prozentForm)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("popUpSettingsUBlang"));
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    QWidget* bar =
        dialogTitleBar(QStringLiteral("Mündliche Leistungen - Bewertungsschlüssel"), Qt::AlignLeft | Qt::AlignVCenter);
    bar->layout()->setContentsMargins(12, 0, 4, 0);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("schliessen"));
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, 20));
    close->setAutoRaise(true);
    // The × ends with the same code as the back arrow and does not count as a click beside the
    // frame.
    QObject::connect(close, &QToolButton::clicked, &dialog, [&dialog] { dialog.done(schluessel::kFertig); });
    bar->layout()->addWidget(close);
    dialog.panelLayout()->addWidget(bar);
    const qint64 radio = read(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kRadioNote);
    SchluesselFormBasis* form = nullptr;
    // Category 1 has no criterion maxima, so it gets the percent form even when that was not asked
    // for.
    if (prozentForm || radio == 1) {
        form = new EditProzent(dialog.panel());
    } else {
        auto* max = new EditSettingsMaxima(schluessel::maxFormularFuer(radio, issprache), dialog.panel());
        QObject::connect(max, &EditSettingsMaxima::zuProzent, &dialog,
                         [&dialog] { dialog.done(schluessel::kZuProzent); });
        form = max;
    }
    QObject::connect(form, &SchluesselFormBasis::fertig, &dialog, [&dialog] { dialog.done(schluessel::kFertig); });
    dialog.panelLayout()->addWidget(form);
    return DialogRunner::exec(dialog);
}

} // namespace

// Traced for category 2: the maximum form comes first, its key button returns kZuProzent and opens
// the percent form, finishing that leads back to the maximum form, and finishing there returns
// NeuerNotenDialog. A click beside any of these frames returns Daneben, but what was saved on the
// way stays stored.
SchluesselErgebnis popUpSettingsUBlang(QWidget* context, std::optional<int> issprache, std::optional<bool> prozent)
{
    bool prozentForm = prozent.value_or(false);
    // The percent form reached from a maximum form leads back to it.
    bool vonMaxForm = prozentForm;
    // Each pass shows one frame, which is gone before the next opens, so the dialogs never stack.
    for (;;) {
        const int ergebnis = zeigeSchluessel(context, issprache, prozentForm);
        if (ergebnis == schluessel::kZuProzent) {
            prozentForm = true;
            vonMaxForm = true;
        } else if (ergebnis == schluessel::kFertig && vonMaxForm) {
            prozentForm = false;
            vonMaxForm = false;
        } else if (ergebnis == schluessel::kFertig) {
            return SchluesselErgebnis::NeuerNotenDialog;
        } else {
            return SchluesselErgebnis::Daneben;
        }
    }
}

} // namespace kobrix

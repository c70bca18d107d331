/*
 * Builds one rating page from a variant's list of criteria and keeps switches, sliders and
 * headings in step. The constructor makes a panel for each criterion, then sets the switches from
 * tempbox and adds the bottom row with remark and buttons. m_panels, keyed by the criterion's
 * number, is the shared state: schalte changes a panel and records it in tempbox. The bottom row
 * is built again when the dialog's height crosses 650. Saving and deleting go through the
 * context's callbacks, and fertig is called only after they report success.
 */
#include "screens/muendlich/bewertungs_seite.h"

#include "models/box_keys.h"
#include "models/muendl_kategorien_texte.h"
#include "models/records/noten_eintrag.h"
#include "screens/muendlich/plume_sliders.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/delete_button.h"
#include "ui/form_text_field.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/toast.h"
#include "ui/toggle_switch.h"
#include "wisp/wisp_impl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kobrix {

namespace {

using bewertung::Kriterium;
using bewertung::TextSatz;

// The text set of a page, or none.
const QHash<QString, QString>* satz(const MuendlKatTexte& texte, TextSatz welcher, int sprache)
{
    // The result points into `texte` and is valid only as long as that object lives. The language
    // flag matters for Abfrage alone; the observation pages name their language set directly.
    switch (welcher) {
    case TextSatz::Beobachtung:
        return &texte.beobachtungTexte;
    case TextSatz::BeobachtungSprache:
        return &texte.beobachtungSpracheTexte;
    case TextSatz::Abfrage:
        return sprache != 0 ? &texte.abfrageSpracheTexte : &texte.abfrageTexte;
    case TextSatz::Keiner:
        break;
    }
    return nullptr;
}

// A null pointer gives an empty text. With ausSatz the string is a key into the set, and a key not
// found there gives an empty text too; without ausSatz, or without a set, the string itself is
// shown.
QString text(const char* textOderKey, bool ausSatz, const QHash<QString, QString>* texte)
{
    if (!textOderKey)
        return {};
    const QString s = QString::fromUtf8(textOderKey);
    return ausSatz && texte ? texte->value(s) : s;
}

} // namespace

ToggleSwitch* activeSwitch(const std::function<void(bool)>& geaendert, bool an, const QColor& farbe, QWidget* parent)
{
    auto* schalter = new ToggleSwitch(parent);
    schalter->setScale(0.7);
    schalter->setFixedSize(55, 22);
    schalter->setColors(
        {palette::withAlpha(farbe, 26), palette::withAlpha(farbe, 128), palette::black(18), palette::black(51)});
    // Set before the connection is made, so the initial state does not call geaendert.
    schalter->setChecked(an);
    QObject::connect(schalter, &ToggleSwitch::toggled, schalter, [geaendert](bool neu) { geaendert(neu); });
    return schalter;
}

BewertungsSeite::BewertungsSeite(const bewertung::Variante& variante, const BewertungsSeitenKontext& kontext,
                                 QWidget* parent)
    : QWidget(parent), m_variante(variante), m_kontext(kontext)
{
    setObjectName(QString::fromLatin1(variante.name));
    auto& store = wisp::Wisp();
    const auto settings = store.box(boxnames::kSettingsboxKlasse);
    std::shared_ptr<NotenEintrag> eintrag;
    // Only an edit has a stored entry. A new rating, or a key without an entry, starts with an
    // empty remark.
    if (kontext.editKey)
        eintrag = store.box<NotenEintrag>(boxnames::kNotenbox).get(kontext.editKey->toStdString());
    if (eintrag)
        m_bemerkungText = eintrag->bemerkung.value_or(QString());

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(8, 6, 8, 6);
    m_layout->setSpacing(6);
    // The first row holds one or two criteria, the others stand in pairs.
    std::vector<QHBoxLayout*> reihen;
    for (std::size_t i = 0; i < variante.kriterien.size(); ++i) {
        const Kriterium& k = variante.kriterien[i];
        const int erste = variante.ersteReihe;
        // With ersteReihe 1, criterion 0 fills row 0, criteria 1 and 2 row 1, and 3 and 4 row 2.
        // ersteReihe must be at least 1: the loop adds one row at a time, so the first criterion
        // has to land in row 0.
        const std::size_t reihe = int(i) < erste ? 0 : 1 + (int(i) - erste) / 2;
        if (reihe >= reihen.size()) {
            reihen.push_back(new QHBoxLayout);
            reihen.back()->setSpacing(8);
            m_layout->addLayout(reihen.back());
        }
        Panel panel;
        // Points into the variant's list, which therefore has to outlive the page.
        panel.kriterium = &k;
        // A weighting has the fixed maximum 2; the other criteria take theirs from the class
        // settings.
        const double maximum = k.gewichtung ? 2.0 : read(settings, k.maximum);
        panel.slider = new PlumeSliderPoints(maximum, QString::fromLatin1(k.bewertung), k.n, kontext.editKey,
                                             k.gruen ? std::optional<QColor>(palette::green) : std::nullopt,
                                             k.gewichtung ? QStringLiteral("▼") : QString());
        // Stored before baueKriterium runs, because that looks the panel up by its number, needs
        // its slider and fills in heading and switch.
        m_panels[k.n] = panel;
        reihen[reihe]->addWidget(baueKriterium(k), 1);
    }
    // Every slider is made, so for a new entry the switch flags are reset;
    // an edit and a page shown again take them from tempbox, which the
    // dialog wrote from the stored maxima.
    const auto temp = store.box(boxnames::kTempbox);
    for (auto& [n, panel] : m_panels) {
        // The flag in tempbox is inverted: true means switched off. With false as the fallback, a
        // criterion without a flag is on, and one that cannot be switched is always on.
        panel.an = !panel.kriterium->schaltbar || !boolOf(temp.get(tempkeys::active(n)), false);
        if (panel.schalter) {
            // Without the blocker this change would call schalte and write the flag just read back
            // to tempbox.
            const QSignalBlocker still(panel.schalter);
            panel.schalter->setChecked(panel.an);
        }
        panel.slider->slider()->setEnabled(panel.an);
        faerbe(panel);
    }
    m_layout->addStretch(1);
    // Must be known before baueUnten, which takes the remark's line count and the button height
    // from it.
    m_hoch = dialogFenster(this).height() > 650;
    baueUnten();
    if (parent && parent->window())
        parent->window()->installEventFilter(this);
}

QColor BewertungsSeite::farbe(const Kriterium& k) const
{
    return k.gruen ? palette::green : LightTheme::theme().primaryColor;
}

QWidget* BewertungsSeite::baueKriterium(const Kriterium& k)
{
    Panel& panel = m_panels[k.n];
    const MuendlKatTexte texte;
    const auto* menge = satz(texte, m_variante.texte, m_kontext.sprache);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("kriterium%1").arg(k.n));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    panel.kopf = new QWidget(box);
    // Needed for the heading's colour: faerbe sets only the palette, and a child widget does not
    // paint its window colour unless told to.
    panel.kopf->setAutoFillBackground(true);
    auto* kopf = new QHBoxLayout(panel.kopf);
    kopf->setContentsMargins(6, 2, 2, 2);
    // The leading blanks count as part of the centred text and so push the title to the right.
    panel.titel = plainLabel(QString(k.blanks, QLatin1Char(' ')) + text(k.titel, k.titelAusSatz, menge), panel.kopf);
    panel.titel->setObjectName(QStringLiteral("titel%1").arg(k.n));
    panel.titel->setAlignment(Qt::AlignCenter);
    kopf->addWidget(panel.titel, 1);
    if (k.schaltbar) {
        const int n = k.n;
        // Starts as on; the constructor sets the real state once all panels exist.
        panel.schalter = activeSwitch([this, n](bool an) { schalte(n, an); }, true, farbe(k), panel.kopf);
        panel.schalter->setObjectName(QStringLiteral("schalter%1").arg(k.n));
        kopf->addWidget(panel.schalter);
    }
    v->addWidget(panel.kopf);
    // A null first caption means the criterion has no captions. If only a later one is null, its
    // label stays empty and keeps its third of the width.
    if (k.stufen[0]) {
        auto* stufen = new QHBoxLayout;
        stufen->setSpacing(8);
        for (int i = 0; i < 3; ++i) {
            QLabel* l = plainLabel(text(k.stufen[i], k.stufenAusSatz, menge), box);
            l->setObjectName(QStringLiteral("stufe%1_%2").arg(k.n).arg(i));
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            QFont f = l->font();
            f.setPixelSize(11);
            l->setFont(f);
            stufen->addWidget(l, 1);
        }
        v->addLayout(stufen);
    }
    // The slider was made without a parent; from here on the box owns it.
    panel.slider->setParent(box);
    v->addWidget(panel.slider);
    return box;
}

void BewertungsSeite::faerbe(Panel& panel)
{
    const Kriterium& k = *panel.kriterium;
    const QColor c = farbe(k);
    QPalette kp = panel.kopf->palette();
    kp.setColor(QPalette::Window, panel.an ? palette::withAlpha(c, 26) : palette::black(8));
    panel.kopf->setPalette(kp);
    setTextColor(panel.titel, panel.an ? c.darker(130) : palette::grey);
    QFont f = panel.titel->font();
    f.setPixelSize(14);
    // Criteria 1 and 6 lose the bold type when switched off, while the others stay bold and only
    // turn grey.
    f.setBold(panel.an || (k.n != 1 && k.n != 6));
    panel.titel->setFont(f);
}

// An unknown number reads as off. The lookup uses find, since the index operator would add an
// empty panel with null pointers.
bool BewertungsSeite::istAn(int kriterium) const
{
    const auto it = m_panels.find(kriterium);
    return it != m_panels.end() && it->second.an;
}

// Null for a number the page does not have, so callers must check it.
PlumeSliderPoints* BewertungsSeite::slider(int kriterium) const
{
    const auto it = m_panels.find(kriterium);
    return it == m_panels.end() ? nullptr : it->second.slider;
}

QString BewertungsSeite::titel(int kriterium) const
{
    const auto it = m_panels.find(kriterium);
    return it == m_panels.end() ? QString() : it->second.titel->text();
}

// Serves both a tap on the switch and a call from code. Unknown numbers and criteria without a
// switch are ignored.
void BewertungsSeite::schalte(int kriterium, bool an)
{
    const auto it = m_panels.find(kriterium);
    if (it == m_panels.end() || !it->second.kriterium->schaltbar)
        return;
    Panel& panel = it->second;
    // Stored inverted, as the constructor reads it: switching on writes false.
    schreibeTemp(wisp::Wisp().box(boxnames::kTempbox), tempkeys::active(kriterium), wisp::Value(!an));
    panel.an = an;
    // After a tap the switch already shows the new state. Only a call from code has to move it,
    // silently, so that schalte is not entered again.
    if (panel.schalter && panel.schalter->isChecked() != an) {
        const QSignalBlocker still(panel.schalter);
        panel.schalter->setChecked(an);
    }
    panel.slider->slider()->setEnabled(an);
    faerbe(panel);
}

void BewertungsSeite::baueUnten()
{
    // The remark field is a child of m_unten and is deleted with it, so text typed so far is saved
    // first and put into the new field below. On the first run the stored remark is used.
    if (m_bemerkung)
        m_bemerkungText = m_bemerkung->text();
    delete m_unten;
    m_unten = new QWidget(this);
    m_unten->setObjectName(QStringLiteral("unten"));
    auto* reihe = new QHBoxLayout(m_unten);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(12);
    FormTextFieldOptions o;
    o.label = QString::fromUtf8(m_variante.bemerkung);
    o.lines = m_hoch ? m_variante.bemerkungZeilen : 1;
    m_bemerkung = new FormTextField(o, m_unten);
    m_bemerkung->setObjectName(QStringLiteral("bemerkung"));
    m_bemerkung->setText(m_bemerkungText);
    reihe->addWidget(m_bemerkung, 1);
    // Only a low dialog of a variant with flacheKnoepfe gets 30: at a height of 600 its buttons
    // are 30 high and the remark has one line, at 700 they are 40 high.
    const int hoehe = m_hoch || !m_variante.flacheKnoepfe ? 40 : 30;
    if (m_kontext.editKey) {
        auto* loeschen =
            new DeleteButton([this] { this->loeschen(); }, m_kontext.artLabel + QStringLiteral(" löschen"), m_unten);
        loeschen->setObjectName(QStringLiteral("loeschenButton"));
        loeschen->setFixedHeight(hoehe);
        reihe->addWidget(loeschen, 0, Qt::AlignBottom);
    }
    SaveButtonOptions so;
    so.text =
        m_kontext.editKey ? QStringLiteral("Änderung speichern") : m_kontext.artLabel + QStringLiteral(" eintragen");
    so.height = hoehe;
    auto* save = new SaveButton([this] { speichern(); }, so, m_unten);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setFixedHeight(hoehe);
    reihe->addWidget(save, 0, Qt::AlignBottom);
    m_layout->addWidget(m_unten);
}

// Rebuilds only when the limit is crossed: going from 640 to 660 builds the row once, going on to
// 700 does nothing. A height of exactly 650 counts as low.
bool BewertungsSeite::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == window()) {
        const bool hoch = dialogFenster(this).height() > 650;
        if (hoch != m_hoch) {
            m_hoch = hoch;
            baueUnten();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// When storing fails or no callback is set, the dialog stays open with everything entered, and no
// message appears.
void BewertungsSeite::speichern()
{
    if (!m_kontext.speichern || !m_kontext.speichern(m_bemerkung->text()))
        return;
    // The message stays over the window beneath the dialog, which closes now.
    QWidget* fenster = window();
    if (fenster && fenster->parentWidget())
        fenster = fenster->parentWidget()->window();
    ToastStyle stil;
    stil.textColor = Qt::black;
    stil.width = 170;
    stil.dim = false;
    stil.fontSize = 13;
    showToast(fenster,
              m_kontext.editKey ? QStringLiteral("Änderung gespeichert")
                                : m_kontext.artLabel + QStringLiteral(" eingetragen."),
              palette::green100, 1, stil);
    // Comes last, because closing the dialog may end this page, and the message above still needs
    // the context's texts.
    if (m_kontext.fertig)
        m_kontext.fertig();
}

// The order of the conditions matters: the entry is deleted first, and only a reported success
// closes the dialog. A deletion that does not go through leaves the page open.
void BewertungsSeite::loeschen()
{
    if (m_kontext.loeschen && m_kontext.loeschen() && m_kontext.fertig)
        m_kontext.fertig();
}

} // namespace kobrix

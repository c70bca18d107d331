/*
 * Builds the quick grade page, where a grade or point count is set by slider, described in words
 * and saved with a remark and a category. The scratch values in the temp box link its parts: the
 * constructor fills them, the sliders start from them, and a change there or in the class settings
 * brings aktualisiere, which sets the visible parts and texts from both boxes. The page does not
 * store the entry itself; it hands remark and category to the save function it was given and emits
 * fertig when that returns true.
 */
#include "screens/muendlich/ub_kurz_widget.h"

#include "models/box_keys.h"
#include "models/grades/muendl_berechnung.h"
#include "models/records/noten_eintrag.h"
#include "screens/muendlich/plume_sliders.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/delete_button.h"
#include "ui/form_text_field.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/box_watch.h"
#include "wisp/wisp_impl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Both texts are UTF-8. In merkmale a line feed separates the points and is turned into a line
// break for display by aktualisiere.
struct Band {
    const char* urteil;
    const char* merkmale;
};

// Index band - 1.
const Band kBaender[6] = {
    {"Die Leistung entspricht den Anforderungen in ganz besonderem Maße. ",
     "  • Unterrichtsfördernde Beiträge von hoher Qualität\n  • Sehr gut durchdachte und strukturierte "
     "Unterrichtsbeiträge.\n  • eigenständige gedankliche Leistung als Beitrag zur Problemlösung\n  • "
     "Konzentriertes, zielstrebiges und selbständiges Arbeiten\n  • Klare sprachliche Darstellung, souveräner "
     "Umgang mit der Fachsprache\n  • auch schwere Transferleistungen werden erbracht"},
    {"Die Leistung entspricht in vollem Umfang den Anforderungen. ",
     "  •  Durchgängiges Verständnis auch schwieriger Sachverhalte \n  •  Einordnung in den Gesamtzusammenhang "
     "des Themas\n  •  Unterscheidung zwischen Wesentlichem und Unwesentlichem \n  •  Konzentriertes, "
     "zielstrebiges und selbständiges Arbeiten \n  •  Fachsprache wird beherrscht\n  •  regelmäßige freiwillige "
     "Mitarbeit"},
    {"Die Leistung entspricht im Wesentlichen den Anforderungen. ",
     "  •  Meist richtige Wiedergabe einfacher Fakten / Zusammenhänge aus dem unmittelbar behandelten Stoff\n  •  "
     "Überwiegend konzentriertes, zielstrebiges und  selbstständiges Arbeiten\n  •  Regelmäßig fachlich richtige "
     "Aussagen im Unterricht\n  •  Verknüpfung mit Kenntnissen des Stoffes der gesamten Unterrichtsreihe\n  •  "
     "Fachsprache wird nicht durchgängig bzw. mit kleineren Fehlern benutzt"},
    {"Anforderungen im Wesentlichen erfüllt, weist aber Mängel auf. ",
     "  •  Wiedergabe einfacher Fakten und Zusammenhänge aus dem aktuellen Stoffgebiet im Wesentlichen richtig\n  "
     "•  Sprachliche Darstellung nicht immer angemessen\n   • selbständiges Arbeiten mit wenig Hilfe möglich\n   • "
     "unregelmäßige freiwillige Mitarbeit\n   • Transferleistungen werden nicht / kaum erbracht"},
    {"Leistung entspricht den Anforderungen nicht, Grundkenntnisse vorhanden.",
     "  • Grundkenntnisse vorhanden, aber nicht sicher\n  • Mängel in absehbarer Zeit behebbar\n  • Äußerungen "
     "nach Aufforderung sind nur teilweise richtig\n  • größere Mängel in der Fachsprache\n  • Keine freiwillige "
     "Mitarbeit im Unterricht"},
    {"Die Leistung entspricht den Anforderungen nicht.",
     "  • Selbst Grundkenntnisse sind so lückenhaft, dass die Mängel in absehbarer Zeit nicht behebbar sind \n  • "
     "Gravierende Mängel auch bei einfachen Fragestellungen \n  • keine Leistung erbracht"},
};

void faerbe(QWidget* w, const QColor& farbe)
{
    setTextColor(w, farbe);
}

// Changes a copy of the font passed in, so the widget keeps its family and other properties and
// takes on the new size when the caller sets the result.
QFont groesse(QFont f, int px, bool fett)
{
    f.setPixelSize(px);
    f.setBold(fett);
    return f;
}

} // namespace

// Maps a grade or a point count to a band from 1 (best) to 6. Grades are split at the halves, with
// the half itself going to the better band: 2.5 gives 2, 2.6 gives 3. Values outside the scale end
// in band 1 or 6.
int notenBand(double wert, bool oberstufe)
{
    if (oberstufe) {
        // Each limit reached improves the band by one: 8 points reach 1, 4 and 7, so 6 - 3 = 3; 0
        // points reach none and stay at 6, and 13 or more reach all five and give 1.
        const int grenzen[5] = {1, 4, 7, 10, 13}; // from band 5 up to band 1
        int band = 6;
        for (int g : grenzen)
            if (wert >= g)
                --band;
        return band;
    }
    if (wert > 5.5)
        return 6;
    if (wert > 4.5)
        return 5;
    if (wert > 3.5)
        return 4;
    if (wert > 2.5)
        return 3;
    if (wert > 1.5)
        return 2;
    return 1;
}

// The clamp keeps the array access in range: a band below 1 gets the first text, one above 6 the
// last.
QString bandUrteil(int band)
{
    return QString::fromUtf8(kBaender[std::clamp(band, 1, 6) - 1].urteil);
}

QString bandMerkmale(int band)
{
    return QString::fromUtf8(kBaender[std::clamp(band, 1, 6) - 1].merkmale);
}

// Comparing doubles exactly works here because 0.25, 0.5 and 0.75 have exact binary forms.
// Anything else, 1.0 included, reads as a whole grade.
QString gewichtText(double gewicht)
{
    if (gewicht == 0.25)
        return QStringLiteral("Gewichtung 1/4\nz.B. einzelner Beitrag");
    if (gewicht == 0.5)
        return QStringLiteral("Gewichtung:\nhalbe Note");
    if (gewicht == 0.75)
        return QStringLiteral("Gewichtung 3/4\nz.B. sehr gewichtiger Beitrag");
    return QStringLiteral("Gewichtung:\nganze Note");
}

// The weight slider is borrowed, may be null, and is handed back in the destructor. When no entry
// is found under editKey, eintrag stays null and the page acts as for a new one: default values,
// no delete button, and sliders without an edit key.
UBkurzWidget::UBkurzWidget(const QString& artLabel, std::function<bool(const QString&, int)> speichern,
                           const std::optional<QString>& editKey, PlumeSliderGewicht* gewicht, bool einschaetzung,
                           QWidget* parent)
    : QWidget(parent), m_artLabel(artLabel), m_speichern(std::move(speichern)), m_editKey(editKey), m_gewicht(gewicht),
      m_einschaetzung(einschaetzung), m_watch(new BoxWatch(this))
{
    setObjectName(QStringLiteral("UBkurzWidget"));
    auto& store = wisp::Wisp();
    const auto temp = store.box(boxnames::kTempbox);
    std::shared_ptr<NotenEintrag> eintrag;
    if (editKey)
        eintrag = store.box<NotenEintrag>(boxnames::kNotenbox).get(editKey->toStdString());
    // The scratch values the sliders start from.
    if (!eintrag) {
        // Both scales get a middle start value, because aktualisiere picks the one that counts by
        // the class setting.
        schreibeTemp(temp, tempkeys::kSchnelleNote, wisp::Value(3));
        schreibeTemp(temp, tempkeys::kSchnellePunkte, wisp::Value(8));
        schreibeTemp(temp, tempkeys::kSchnelleNoteTendenz, wisp::Value(""));
    } else {
        // The entry has one number for either scale, so it goes into both scratch keys; the slider
        // of the other scale is hidden and its value is not used for the description.
        const auto note = static_cast<std::int64_t>(eintrag->note);
        schreibeTemp(temp, tempkeys::kSchnellePunkte, wisp::Value(note));
        schreibeTemp(temp, tempkeys::kSchnelleNote, wisp::Value(note));
        schreibeTemp(temp, tempkeys::kSchnelleNoteTendenz,
                     wisp::Value(eintrag->tendenz.value_or(QString()).toStdString()));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    QLabel* titel = plainLabel(QStringLiteral("Festlegen der Note"), this);
    titel->setFont(groesse(titel->font(), 15, true));
    kopf->addWidget(titel);
    kopf->addStretch(1);
    m_wahl = new QComboBox(this);
    m_wahl->setObjectName(QStringLiteral("kategorieWahl"));
    m_wahl->setFont(groesse(m_wahl->font(), 13, false));
    m_wahl->addItems({QStringLiteral("Unterrichtsbeitrag"), QStringLiteral("Abfrage"), QStringLiteral("Referat"),
                      QStringLiteral("Abgabe")});
    // Stored categories 2 to 5 map to list places 0 to 3: 4 gives clamp(3, 1, 4) - 1 = 2,
    // "Referat". A larger value lands on the last item, while a missing one or one up to 1 leaves
    // the first item selected.
    if (eintrag && eintrag->kategorie && *eintrag->kategorie > 1)
        m_wahl->setCurrentIndex(static_cast<int>(std::clamp<qint64>(*eintrag->kategorie - 1, 1, 4)) - 1);
    kopf->addWidget(m_wahl);
    layout->addLayout(kopf);

    auto* sliderReihe = new QHBoxLayout;
    sliderReihe->setSpacing(24);
    // Both sliders are created whatever the class uses; aktualisiere shows one and hides the
    // other, so a changed setting needs no new page.
    m_punkte = new PlumeSliderNotenOberstufe(eintrag ? editKey : std::nullopt, this);
    m_noten =
        new PlumeSliderNoten(QString::fromLatin1(tempkeys::kSchnelleNote), eintrag ? editKey : std::nullopt, this);
    sliderReihe->addWidget(m_punkte, 3);
    sliderReihe->addWidget(m_noten, 3);
    if (m_einschaetzung && m_gewicht) {
        m_gewicht->setParent(this);
        // Qt hides a widget when its parent changes, so the slider has to be shown again
        // explicitly.
        m_gewicht->show();
        sliderReihe->addWidget(m_gewicht, 1);
    } else {
        // Takes the weight slider's share of the row, so the grade sliders keep their width on
        // pages without it.
        sliderReihe->addStretch(1);
    }
    layout->addLayout(sliderReihe);

    m_beschreibung = new QWidget(this);
    m_beschreibung->setObjectName(QStringLiteral("beschreibung"));
    auto* b = new QVBoxLayout(m_beschreibung);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(4);
    auto* erste = new QHBoxLayout;
    m_urteil = plainLabel(QString(), m_beschreibung);
    m_urteil->setObjectName(QStringLiteral("urteil"));
    m_urteil->setFont(groesse(m_urteil->font(), 12, true));
    faerbe(m_urteil, LightTheme::theme().primaryColor);
    erste->addWidget(m_urteil, 1);
    m_gewichtText = plainLabel(QString(), m_beschreibung);
    m_gewichtText->setObjectName(QStringLiteral("gewichtText"));
    m_gewichtText->setFont(groesse(m_gewichtText->font(), 13, true));
    m_gewichtText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    faerbe(m_gewichtText, palette::green);
    erste->addWidget(m_gewichtText);
    m_verbergen = new QToolButton(m_beschreibung);
    m_verbergen->setObjectName(QStringLiteral("beschreibungVerbergen"));
    m_verbergen->setIcon(lineIcon(LineIcon::ArrowUp, LightTheme::theme().primaryColor, 18));
    m_verbergen->setAutoRaise(true);
    erste->addWidget(m_verbergen);
    b->addLayout(erste);
    m_merkmale = new QLabel(m_beschreibung);
    m_merkmale->setObjectName(QStringLiteral("merkmale"));
    m_merkmale->setTextFormat(Qt::RichText);
    m_merkmale->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed height keeps the controls below in place when the slider moves to a band with more
    // or fewer points.
    m_merkmale->setFixedHeight(124);
    m_merkmale->setFont(groesse(m_merkmale->font(), 12, false));
    b->addWidget(m_merkmale);
    layout->addWidget(m_beschreibung);
    // Sits outside m_beschreibung, because that is hidden as a whole and this button has to remain
    // to bring it back.
    m_anzeigen = new QToolButton(this);
    m_anzeigen->setObjectName(QStringLiteral("beschreibungAnzeigen"));
    m_anzeigen->setIcon(lineIcon(LineIcon::ArrowDown, LightTheme::theme().primaryColor, 18));
    m_anzeigen->setToolTip(QStringLiteral("Notenbeschreibung anzeigen"));
    m_anzeigen->setAutoRaise(true);
    layout->addWidget(m_anzeigen, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // Both buttons store the negation, so the choice holds for the class's next grades.
    const auto umschalten = [] {
        const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
        try {
            write(settings, klassekeys::kNotenBeschreibungZeigen,
                  !read(settings, klassekeys::kNotenBeschreibungZeigen));
        } catch (const std::exception&) {
            // The page stays as it is; there is nothing to lose.
        }
    };
    connect(m_verbergen, &QToolButton::clicked, this, [this, umschalten] {
        umschalten();
        // Updates at once without waiting for the watch on the settings box. A second run does no
        // harm, as aktualisiere just sets what the boxes hold.
        aktualisiere();
    });
    connect(m_anzeigen, &QToolButton::clicked, this, [this, umschalten] {
        umschalten();
        aktualisiere();
    });

    auto* unten = new QHBoxLayout;
    unten->setSpacing(12);
    FormTextFieldOptions o;
    o.label = QStringLiteral("Bemerkungen");
    o.lines = 3;
    m_bemerkung = new FormTextField(o, this);
    m_bemerkung->setObjectName(QStringLiteral("bemerkung"));
    if (eintrag)
        m_bemerkung->setText(eintrag->bemerkung.value_or(QString()));
    unten->addWidget(m_bemerkung, 1);
    if (eintrag) {
        // The button merely emits a signal; deleting the entry is left to whoever receives it.
        auto* loeschen =
            new DeleteButton([this] { emit loeschenGewuenscht(); }, artLabel + QStringLiteral(" löschen"), this);
        loeschen->setObjectName(QStringLiteral("loeschenButton"));
        unten->addWidget(loeschen, 0, Qt::AlignBottom);
    }
    SaveButtonOptions so;
    so.text = eintrag ? QStringLiteral("Änderung speichern") : artLabel + QStringLiteral(" eintragen");
    auto* save = new SaveButton([this] { this->speichern(); }, so, this);
    save->setObjectName(QStringLiteral("saveButton"));
    unten->addWidget(save, 0, Qt::AlignBottom);
    layout->addLayout(unten);

    // aktualisiere gets both boxes through m_watch, so they are registered before its first call.
    // That call is needed because the scratch values were written before the watch began.
    m_watch->watch(temp);
    m_watch->watch(wisp::Wisp().box(boxnames::kSettingsboxKlasse));
    connect(m_watch, &BoxWatch::changed, this, &UBkurzWidget::aktualisiere);
    aktualisiere();
}

// Has to happen in this body, since the QWidget destructor that follows deletes the remaining
// children. The parent check leaves the slider alone if another page has already taken it over.
UBkurzWidget::~UBkurzWidget()
{
    // The weight slider belongs to the dialog and outlives the page.
    if (m_gewicht && m_gewicht->parentWidget() == this) {
        m_gewicht->hide();
        m_gewicht->setParent(nullptr);
    }
}

// Counts from 1 ("Unterrichtsbeitrag") to 4 ("Abgabe"), one less than the category number that is
// saved.
int UBkurzWidget::kategorieWahl() const
{
    return m_wahl->currentIndex() + 1;
}

// Passes on the remark and a category from 2 to 5: "Referat" has index 2, so kategorieWahl gives 3
// and the category is 4. The grade is not an argument, as it is held in the scratch values. When
// the function returns false, the page stays with its input.
void UBkurzWidget::speichern()
{
    if (m_speichern(m_bemerkung->text(), kategorieWahl() + 1))
        emit fertig();
}

// Derives the display from the boxes alone and keeps no state of its own, so it can run at any
// time and repeatedly. If either box is unavailable, the page stays as it was.
void UBkurzWidget::aktualisiere()
{
    const auto settings = m_watch->box<wisp::Value>(boxnames::kSettingsboxKlasse);
    const auto temp = m_watch->box<wisp::Value>(boxnames::kTempbox);
    if (!settings || !temp)
        return;
    const bool oberstufe = read(settings, klassekeys::kOberstufe);
    m_punkte->setVisible(oberstufe);
    m_noten->setVisible(!oberstufe);
    // An impression shows its description whatever the class setting says; the hide button then
    // goes away and the weight text takes its place beside the verdict.
    const bool zeigen = m_einschaetzung || read(settings, klassekeys::kNotenBeschreibungZeigen);
    m_beschreibung->setVisible(zeigen);
    m_anzeigen->setVisible(!zeigen);
    m_verbergen->setVisible(!m_einschaetzung);
    m_gewichtText->setVisible(m_einschaetzung);
    const double wert =
        muendlich::getDoubleOf(temp.get(oberstufe ? tempkeys::kSchnellePunkte : tempkeys::kSchnelleNote));
    const int band = notenBand(wert, oberstufe);
    m_urteil->setText(bandUrteil(band));
    const int zeilenhoehe = dialogFenster(this).height() >= 550 ? 150 : 110;
    // The text is escaped before line feeds become <br>; the other way round, the tags themselves
    // would be escaped and shown as text.
    m_merkmale->setText(QStringLiteral("<div style=\"line-height:%1%\">").arg(zeilenhoehe) +
                        bandMerkmale(band).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                        QStringLiteral("</div>"));
    // The weight comes from its scratch key and not from the slider, so the text follows through
    // the watch on the temp box.
    m_gewichtText->setText(gewichtText(read(temp, tempkeys::kGewichtEinschaetzung)));
}

} // namespace kobrix

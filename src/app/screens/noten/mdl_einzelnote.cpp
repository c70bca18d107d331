/*
 * Shows one oral grade of a pupil in a modal dialog and lets the user set, change or remove it.
 * The constructor loads the data into a list and a working state and then builds the page once;
 * the controls store through setNote and setNewNote. The page is not refreshed in place: a handler
 * that needs new data leaves a follow-up call in m_weiter and closes the dialog, and
 * mdlEinzelnoteWidget then opens the next one from the event loop. Follow-up calls copied from the
 * current one carry the same undo list, so the cross can take back steps of earlier dialogs too.
 */
#include "screens/noten/mdl_einzelnote.h"

#include "models/box_keys.h"
#include "models/grades/noten_schnitte.h"
#include "models/records/date_text.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "screens/muendlich/pop_up_fixenote_eintragen.h"
#include "screens/noten/auswahl_serie_mdl.h"
#include "screens/noten/mdl_einzelnote_liste.h"
#include "screens/noten/notenblatt_pupil.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/snack_bar.h"
#include "ui/tap_detector.h"
#include "wisp/wisp_impl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

struct Gewicht {
    double wert;
    const char* text;
};
// Multiples of a quarter are exact in binary, which is what lets details() find the current weight
// with a plain ==. A weight that is to show as selected has to be in this table.
constexpr Gewicht kGewichte[] = {{0.25, " 0.25 "}, {0.5, " 0.5 "}, {0.75, " 0.75 "}, {1.0, "1"},   {1.5, "1.5"},
                                 {2.0, "2"},       {2.5, "2.5"},   {3.0, "3"},       {3.5, "3.5"}, {4.0, "4"}};

const QString kRueckgaengigFehler = QStringLiteral("Die Änderungen konnten nicht zurückgenommen werden.");

class MdlDialog {
public:
    MdlDialog(QWidget* context, MdlAufruf aufruf) : m_context(context), m_a(std::move(aufruf)), m_dialog(context)
    {
        // The list must exist before anfangen() and blattzeile() copy the pointer, because the
        // working state, the grade sheet and schliessen() all have to work on the same list. A
        // follow-up call that already brings one keeps it.
        if (!m_a.undo)
            m_a.undo = std::make_shared<MdlUndoListe>();
        // Loading comes first, since bauen() reads m_l, m_z and the corrected m_a.
        anfangen();
        bauen();
    }

    // Runs the dialog; what follows once it is gone (a reopening or the next
    // pupil), if anything.
    std::optional<MdlAufruf> exec()
    {
        // The dialog's result code is not used; m_weiter alone decides. Saving accepts the dialog
        // without setting it and so ends the chain, just as the cross does.
        DialogRunner::exec(m_dialog);
        return m_weiter;
    }

private:
    // Loads the entry or the lists for a new grade, brings m_a into line with the stored entry and
    // fills m_z from both.
    void anfangen()
    {
        const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
        const Halbjahre h = Halbjahre::aus(settings);
        MdlArgumente args{m_a.sid, m_a.kategorie, m_a.notenID, m_a.newDate};
        m_l = aktualisiereListe(args);
        if (!m_l.vollstaendig) {
            // A new grade: its lists are bound to the reference day.
            RecordDateTime bezug = m_l.datum;
            // The boundary day itself counts to the second half-year. With a boundary on 1
            // February, view 1 is tied to 31 January and view 2 to 1 February; without a boundary,
            // or in another view, the day of the loaded list stays.
            if (const auto g = h.grenze(); g && h.hjZeigen == 1)
                bezug = RecordDateTime::startOfDay(g->date().addDays(-1));
            else if (g && h.hjZeigen == 2)
                bezug = RecordDateTime::startOfDay(g->date());
            mdlNeueNoteListen(m_l, m_a.sid, bezug);
        }
        // For a stored grade the entry outranks the call. This has to happen before m_z takes the
        // category below and before blattzeile() hands category and half-year to the sheet.
        if (m_l.eintrag) {
            m_a.kategorie = m_l.kategorie.value_or(m_a.kategorie);
            m_a.halbjahr = m_l.halbjahr;
        }
        // m_z is the state given to setNote and setNewNote. For a grade not yet stored it is also
        // where a chosen weight waits until a chip creates the entry.
        m_z.sid = m_a.sid;
        m_z.schuelerIndex = m_a.schuelerIndex;
        m_z.kategorie = m_a.kategorie;
        m_z.datum = m_l.datum;
        m_z.gewichtung = m_l.gewichtung;
        m_z.direkteNote = m_l.direkteNote;
        m_z.undo = m_a.undo;
    }

    // Builds the page once from m_l, m_a and m_z. The remark field exists only after details() has
    // run, so nothing called earlier from here may use zustand().
    void bauen()
    {
        m_dialog.setObjectName(QStringLiteral("MdlEinzelnote"));
        QVBoxLayout* layout = m_dialog.panelLayout();
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        QWidget* bar = dialogTitleBar(QStringLiteral("Mündliche Note eintragen"), Qt::AlignLeft | Qt::AlignVCenter);
        bar->setFixedHeight(30);
        auto* close = new QToolButton(bar);
        close->setObjectName(QStringLiteral("closeButton"));
        close->setAutoRaise(true);
        close->setIcon(lineIcon(LineIcon::Close, Qt::white, 18));
        // The cross goes through schliessen() and not straight to reject(), because the stored
        // steps have to be undone before the dialog closes.
        QObject::connect(close, &QToolButton::clicked, &m_dialog, [this] { schliessen(); });
        bar->layout()->addWidget(close);
        layout->addWidget(bar);

        const QSize fenster = fensterGroesse();
        const int breite = fenster.width();
        const int hoehe = fenster.height();
        auto* scroll = framelessScrollArea(QString(), m_dialog.panel(), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
        // The width is 88 % of the window, held between 670 and 800: a window of 1000 gives 880
        // and so 800, one of 700 gives 616 and so 670. The height is at most 444 and shrinks in
        // windows lower than about 520.
        scroll->setFixedSize(std::clamp(int(breite * 0.88), 670, 800), std::min(int(hoehe * 0.85), 444));
        auto* body = new QWidget;
        auto* spalten = new QVBoxLayout(body);
        spalten->setContentsMargins(10, 6, 10, 10);
        spalten->addLayout(kopfzeile(body));
        spalten->addLayout(blattzeile(body));
        auto* haupt = new QHBoxLayout;
        haupt->addLayout(linkeSpalte(body), 3);
        haupt->addLayout(chips(body), 3);
        haupt->addLayout(details(body, breite), 4);
        spalten->addLayout(haupt);
        spalten->addStretch(1);
        scroll->setWidget(body);
        layout->addWidget(scroll);
    }

    QHBoxLayout* kopfzeile(QWidget* body)
    {
        auto* row = new QHBoxLayout;
        std::shared_ptr<Pupil> p;
        // The sorted list is searched first and the pupil box, keyed by the sid as text, is the
        // fallback. If neither has the pupil, the name stays blank.
        for (const auto& q : m_l.pupilSorted)
            if (q && q->sid == m_a.sid)
                p = q;
        if (!p)
            p = wisp::Wisp().box<Pupil>(boxnames::kPupilbox).get(std::to_string(m_a.sid));
        QLabel* name =
            styledLabel(QStringLiteral("     ") +
                            (p ? p->vorname.value_or(QString()) + u' ' + p->nachname.value_or(QString()) : QString()),
                        {.weight = QFont::DemiBold}, body);
        name->setObjectName(QStringLiteral("name"));
        row->addWidget(name);
        row->addStretch(1);
        // The topic appears here only for a directly set grade; for a rated grade linkeSpalte()
        // prints it together with the remark.
        if (m_l.direkteNote && !m_l.stundenthema.isEmpty()) {
            QLabel* thema = plainLabel(m_l.stundenthema, body);
            thema->setObjectName(QStringLiteral("stundenthema"));
            thema->setStyleSheet(QStringLiteral("border: 1px solid grey; border-radius: 4px; padding: 2px;"));
            row->addWidget(thema);
        }
        return row;
    }

    QHBoxLayout* blattzeile(QWidget* body)
    {
        auto* row = new QHBoxLayout;
        const QSize fenster = fensterGroesse();
        NotenblattParameter p;
        p.infoAnsicht = false;
        p.sid = m_a.sid;
        p.fenster = fenster;
        p.notenID = m_a.notenID;
        p.spalte = m_a.spalte;
        p.kategorieNeueNote = m_a.kategorie;
        p.hjNeueNote = m_a.halbjahr;
        // The sheet gets the same undo list as this dialog.
        p.undo = m_a.undo;
        // A window width of 1000 gives 800, cut to 700; one of 600 gives 480, raised to 550.
        p.breite = std::clamp(int(0.8 * fenster.width()), 550, 700);
        auto* blatt = new NotenblattPupilWidget(std::move(p), body);
        blatt->setObjectName(QStringLiteral("notenblatt"));
        // A tap on one of its oral cells leads to the dialog of that cell.
        QObject::connect(blatt, &NotenblattPupilWidget::notenDialog, &m_dialog, [this](const MdlAufruf& a) {
            m_weiter = a;
            m_dialog.accept();
        });
        row->addWidget(blatt, 10);
        auto* spalte = new QPushButton(QStringLiteral("+ Spalte \nergänzen"), body);
        spalte->setObjectName(QStringLiteral("spalteErgaenzen"));
        QObject::connect(spalte, &QPushButton::clicked, &m_dialog, [this] { spalteErgaenzen(); });
        row->addWidget(spalte);
        row->addStretch(1);
        return row;
    }

    // Shows what the grade rests on. A rated grade lists its criteria, a direct grade the
    // impressions that came before it. A new grade without impressions gets a notice instead, and
    // a stored direct grade without them leaves the heading empty.
    QVBoxLayout* linkeSpalte(QWidget* body)
    {
        auto* col = new QVBoxLayout;
        QString kopf;
        if (!m_l.direkteNote)
            kopf = QStringLiteral("Für diese Note wurden folgende Kriterien bewertet:\n");
        else if (!m_l.einschaetzungen.empty())
            kopf = QStringLiteral("Der Note gingen folgende Einschätzungen voraus:\n");
        else if (!m_a.notenID)
            kopf = QStringLiteral("\nKeine Ein-\nschätzung seit letzter Note");
        QLabel* k = plainLabel(kopf, body);
        k->setObjectName(QStringLiteral("linksKopf"));
        k->setWordWrap(true);
        col->addWidget(k);
        // Gives "Note 2" or, in the upper level, "11 Punkte", followed by day and month on a
        // second line if the entry has a date.
        const auto notenzeile = [this](const NotenEintrag& e) {
            QString t = QStringLiteral("Note %1").arg(e.note);
            if (m_l.istOberstufe)
                t = QStringLiteral("%1 Punkte").arg(e.note);
            if (e.datum)
                t += QStringLiteral("\n ") + e.datum->toQDateTime().toString(QStringLiteral("dd.MM."));
            return t;
        };
        if (m_l.direkteNote) {
            for (const auto& e : m_l.einschaetzungen) {
                const MdlTitel titel = getTitle(*e, m_l.kategorie);
                QString text = notenzeile(*e) + QStringLiteral("   ") + titel.kursiv;
                for (const MdlDetail& d : titel.zeilen)
                    text += u'\n' + d.label + QStringLiteral(": ") + d.wert;
                // The impression in the oral grading dialog, under its key.
                const QString key =
                    e->datum ? dateTimeText(*e->datum) + QString::number(m_a.sid) + QStringLiteral("_2") : QString();
                // The key is the date text, the sid and "_2", so for sid 17 it ends in "17_2". An
                // impression without a date has an empty key, which bewertungOeffnen() passes on
                // as no key.
                col->addWidget(tippbar(styledLabel(text, {}, body, QStringLiteral("linksZeile")),
                                       [this, key] { bewertungOeffnen(2, key); }));
            }
        } else if (m_l.eintrag) {
            QString text = notenzeile(*m_l.eintrag);
            for (const MdlDetail& d : getNotenDetails(*m_l.eintrag, m_l.kategorie))
                text += u'\n' + d.label + QStringLiteral(": ") + d.wert;
            // A rated grade is opened under its own notenID, unlike the impressions above, whose
            // key is put together from date and pupil.
            col->addWidget(tippbar(styledLabel(text, {}, body, QStringLiteral("linksZeile")),
                                   [this] { bewertungOeffnen(1, m_a.notenID.value_or(QString())); }));
            const QString bem = m_l.eintrag->bemerkung.value_or(QString());
            col->addWidget(plainLabel(m_l.stundenthema.isEmpty()
                                          ? bem
                                          : QStringLiteral("Stundenthema:   \"%1\"\n\n%2").arg(m_l.stundenthema, bem),
                                      body));
        }
        col->addStretch(1);
        return col;
    }

    QVBoxLayout* chips(QWidget* body)
    {
        auto* col = new QVBoxLayout;
        col->addWidget(styledLabel(QStringLiteral("   Note auswählen\n"), {.weight = QFont::DemiBold}, body));
        auto* grid = new QGridLayout;
        for (std::size_t i = 0; i < m_l.chips.size(); ++i) {
            const MdlChip chip = m_l.chips[i];
            auto* b = new QPushButton(chip.label, body);
            b->setObjectName(QStringLiteral("chip%1").arg(i));
            b->setFixedSize(44, 28);
            // A chip is marked by comparing its label with the stored grade's text, so both must
            // be formatted alike. A new grade marks none.
            const bool gewaehlt = m_a.notenID && !m_l.notenText.isEmpty() && chip.label == m_l.notenText;
            b->setProperty("gewaehlt", gewaehlt);
            b->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;")
                                 .arg((gewaehlt ? palette::deepOrange100 : palette::grey200).name()));
            // Without a notenID the tap creates the entry, with one it overwrites it. Both use the
            // date and weight held in m_z, so a weight picked beforehand goes in with a new grade.
            QObject::connect(b, &QPushButton::clicked, &m_dialog, [this, chip] {
                if (!m_a.notenID)
                    folge(setNewNote(&m_dialog, m_z, chip.note, chip.tendenz, m_z.datum, m_z.gewichtung));
                else
                    folge(setNote(&m_dialog, m_z, chip.note, chip.tendenz, m_z.datum, *m_a.notenID, m_z.gewichtung));
            });
            // Three chips to a row: index 7 lands in row 2, column 1, both counted from 0.
            grid->addWidget(b, int(i / 3), int(i % 3));
        }
        col->addLayout(grid);
        // Removal needs a stored entry, so a new grade gets no such button; the handlers below may
        // therefore dereference notenID.
        if (m_a.notenID) {
            auto* weg = new QPushButton(QStringLiteral("Note entfernen"), body);
            weg->setObjectName(QStringLiteral("entfernen"));
            QObject::connect(weg, &QPushButton::clicked, &m_dialog, [this] {
                Confirmation c;
                c.title = QStringLiteral("Note löschen?");
                c.titleColor = Qt::red;
                c.text = QStringLiteral("Die Note wird endgültig entfernt. Möchtest du das?");
                c.noText = QStringLiteral("Nein");
                c.yesText = QStringLiteral("Ja");
                // Removal runs through setNote as well, with grade -1 and an empty tendency. The
                // result goes to folge() like that of any other change, so a failure leaves the
                // dialog open.
                if (confirm(&m_dialog, c))
                    folge(setNote(&m_dialog, m_z, -1, QString(), std::nullopt, *m_a.notenID, -1));
            });
            col->addWidget(weg);
        }
        col->addStretch(1);
        return col;
    }

    QVBoxLayout* details(QWidget* body, int fensterBreite)
    {
        auto* col = new QVBoxLayout;
        col->addWidget(styledLabel(QStringLiteral("Details zur Note"), {.weight = QFont::DemiBold}, body));
        col->addWidget(plainLabel(QStringLiteral(" Bemerkung"), body));
        auto* bemRow = new QHBoxLayout;
        m_bemerkung = new QPlainTextEdit(body);
        m_bemerkung->setObjectName(QStringLiteral("bemerkung"));
        // Room for four text lines plus 12 px: a line spacing of 16 gives 76.
        m_bemerkung->setFixedHeight(4 * m_bemerkung->fontMetrics().lineSpacing() + 12);
        if (m_l.eintrag)
            m_bemerkung->setPlainText(m_l.eintrag->bemerkung.value_or(QString()));
        bemRow->addWidget(m_bemerkung, 1);
        auto* sichern = new QToolButton(body);
        sichern->setObjectName(QStringLiteral("bemerkungSpeichern"));
        sichern->setIcon(lineIcon(LineIcon::Check, Qt::black, 18));
        // The remark is written into an existing entry, which is why a notenID is required. The
        // empty optionals and the weight -1 are passed for the fields this call does not set.
        QObject::connect(sichern, &QToolButton::clicked, &m_dialog, [this] {
            if (m_a.notenID)
                folge(setNote(&m_dialog, zustand(), std::nullopt, std::nullopt, std::nullopt, *m_a.notenID, -1));
        });
        bemRow->addWidget(sichern);
        col->addLayout(bemRow);

        auto* datumRow = new QHBoxLayout;
        datumRow->addWidget(plainLabel(QStringLiteral("Datum:"), body));
        auto* datum =
            new QPushButton(QLocale(QLocale::German).toString(m_z.datum.date(), QStringLiteral("ddd dd.MM.yy")), body);
        datum->setObjectName(QStringLiteral("datum"));
        datum->setFlat(true);
        QObject::connect(datum, &QPushButton::clicked, &m_dialog, [this] { datumWaehlen(); });
        datumRow->addWidget(datum);
        datumRow->addStretch(1);
        col->addLayout(datumRow);

        auto* gewichtRow = new QHBoxLayout;
        gewichtRow->addWidget(plainLabel(QStringLiteral("Gewichtung:"), body));
        auto* gewicht = new QComboBox(body);
        gewicht->setObjectName(QStringLiteral("gewichtung"));
        for (const Gewicht& g : kGewichte) {
            gewicht->addItem(QString::fromLatin1(g.text), g.wert);
            if (g.wert == m_z.gewichtung)
                gewicht->setCurrentIndex(gewicht->count() - 1);
        }
        // The activated signal comes only from a choice by the user, so the setCurrentIndex()
        // above stores nothing while the box is being filled.
        QObject::connect(gewicht, &QComboBox::activated, &m_dialog, [this, gewicht](int i) {
            const double wert = gewicht->itemData(i).toDouble();
            std::optional<MdlErgebnis> r;
            if (m_a.notenID)
                r = setNote(&m_dialog, zustand(), std::nullopt, std::nullopt, m_z.datum, *m_a.notenID, wert);
            // A stored grade has been written just above, with the new weight as an argument while
            // m_z still held the old one. A new grade only remembers the weight here, until a chip
            // creates the entry.
            m_z.gewichtung = wert;
            if (r)
                folge(*r);
        });
        gewichtRow->addWidget(gewicht);
        gewichtRow->addStretch(1);
        col->addLayout(gewichtRow);

        auto* knoepfe = new QHBoxLayout;
        SaveButtonOptions s;
        s.text = fensterBreite > 850 ? QStringLiteral("Speichern") : QStringLiteral("OK");
        s.tooltip = QStringLiteral("Speichern und zurück zur Übersicht");
        auto* speichern = new SaveButton([this] { m_dialog.accept(); }, s, body);
        speichern->setObjectName(QStringLiteral("speichern"));
        knoepfe->addWidget(speichern);
        SaveButtonOptions n;
        n.text = QStringLiteral("Nächster  ›");
        n.tooltip = QStringLiteral("Speichern und nächsten Schüler anzeigen");
        // Off for the last pupil: with 25 pupils, index 24 gives 25 < 25, which is false.
        n.enabled = std::size_t(m_a.schuelerIndex + 1) < m_l.pupilSorted.size();
        auto* naechster = new SaveButton([this] { naechsterSchueler(); }, n, body);
        naechster->setObjectName(QStringLiteral("naechster"));
        knoepfe->addWidget(naechster);
        col->addLayout(knoepfe);
        col->addStretch(1);
        return col;
    }

    // Sizes follow the window of the context; without one, 1000 x 600 is assumed so that the
    // layout still has numbers to work with.
    QSize fensterGroesse() const
    {
        QWidget* fenster = m_context ? m_context->window() : nullptr;
        return fenster ? fenster->size() : QSize(1000, 600);
    }

    // The state with the remark field's text, as the routines store it.
    MdlZustand& zustand()
    {
        // The field is read at the moment of the call, so a handler has to fetch the state anew
        // for each store to get the current text. The reference is to m_z itself, not to a copy.
        m_z.bemerkung = m_bemerkung->toPlainText();
        return m_z;
    }

    // Common end of the storing calls. An error is reported and the dialog stays open; a result
    // without a reopening request changes nothing here; otherwise the dialog closes and leaves the
    // call for its successor.
    void folge(const MdlErgebnis& r)
    {
        if (!r.fehler.isEmpty()) {
            showSnackBar(m_context ? m_context->window() : nullptr, r.fehler, std::nullopt,
                         failureDurationMs(r.fehler));
            return;
        }
        if (!r.wiederoeffnen)
            return;
        // Starting from a copy of m_a keeps the undo list, so the cross in the reopened dialog
        // still reaches the steps made in this one.
        MdlAufruf neu = m_a;
        neu.halbjahr = r.wiederoeffnen->halbjahr;
        neu.kategorie = r.wiederoeffnen->kategorie;
        neu.notenID = r.wiederoeffnen->notenID;
        neu.schuelerIndex = r.wiederoeffnen->schuelerIndex;
        neu.sid = r.wiederoeffnen->sid;
        neu.spalte = r.wiederoeffnen->spalte;
        // A day picked for a new grade has served its purpose by now and must not be carried into
        // the reopened dialog.
        neu.newDate.reset();
        m_weiter = neu;
        m_dialog.accept();
    }

    void schliessen()
    {
        try {
            // Takes back the steps on the shared list, which may include those of earlier dialogs
            // in the chain. The dialog closes only after this has gone through.
            m_a.undo->rueckgaengig();
        } catch (const wisp::WispError&) {
            // The dialog stays open with the steps not yet undone, so the
            // cross can be tried again.
            showSnackBar(&m_dialog, kRueckgaengigFehler, std::nullopt, failureDurationMs(kRueckgaengigFehler));
            return;
        }
        m_dialog.reject();
    }

    // Handles a picked day in two ways: a stored grade is rewritten with it, while a new grade has
    // nothing to write yet and reopens the dialog for that day.
    void datumWaehlen()
    {
        // The picker is limited to the half-year in view, by the same split at the boundary that
        // anfangen() uses.
        const MdlDatumsgrenzen g = mdlDatumsgrenzen();
        const std::optional<QDate> tag = showDatePicker(&m_dialog, m_z.datum.date(), g.erster, g.letzter);
        // A cancelled picker or the unchanged day ends here, so neither a store nor a reopening
        // follows.
        if (!tag || *tag == m_z.datum.date())
            return;
        const RecordDateTime neu = RecordDateTime::startOfDay(*tag);
        m_z.datum = neu;
        if (!m_a.notenID) {
            MdlAufruf a = m_a;
            // The new day may lie in the other half-year, so the half-year is worked out again
            // from it and not taken over from m_a.
            a.halbjahr = mdlIsNowHj(neu) ? 1 : 2;
            a.newDate = neu;
            m_weiter = a;
            m_dialog.accept();
            return;
        }
        folge(setNote(&m_dialog, zustand(), std::nullopt, std::nullopt, neu, *m_a.notenID, -1));
    }

    void naechsterSchueler()
    {
        const std::size_t i = std::size_t(m_a.schuelerIndex + 1);
        // Guards against an index past the end and against an empty slot in the list, since the
        // sid is read through the pointer further down.
        if (i >= m_l.pupilSorted.size() || !m_l.pupilSorted[i]) {
            // The dialog is accepted first and the message goes to the context's window, which
            // remains after the dialog has closed.
            m_dialog.accept();
            const QString text = QStringLiteral("Es ist ein Fehler aufgetreten, keine Schüler-ID vorhanden!");
            showSnackBar(m_context ? m_context->window() : nullptr, text, std::nullopt, failureDurationMs(text));
            return;
        }
        // Starts from an empty call and not from a copy of m_a: no notenID, column, day or undo
        // list goes along. The next pupil therefore opens on a new grade in the same category, and
        // the cross there does not undo what was stored for this one.
        MdlAufruf a;
        a.halbjahr = m_a.halbjahr;
        a.kategorie = m_a.kategorie;
        a.schuelerIndex = int(i);
        a.sid = m_l.pupilSorted[i]->sid;
        m_weiter = a;
        m_dialog.accept();
    }

    // A tappable line of the left column.
    // A line of the left column that `tap` answers.
    static QLabel* tippbar(QLabel* l, std::function<void()> tap)
    {
        l->setCursor(Qt::PointingHandCursor);
        new TapDetector(l, std::move(tap));
        return l;
    }

    // The oral grading dialog of an impression (kind 2) or of the rated
    // grade (kind 1). What it stores is not undone by the cross; when it
    // changed the grades, this dialog is built anew on them.
    void bewertungOeffnen(int art, const QString& key)
    {
        auto noten = wisp::Wisp().box<NotenEintrag>(boxnames::kNotenbox);
        // The flag is shared with the watch callback, so it stays valid however long the callback
        // is kept.
        auto geaendert = std::make_shared<bool>(false);
        // The watch starts before the inner dialog opens so that no change is missed. It reacts to
        // each event of the grade box, whichever entry it concerns.
        const auto abo = noten.watch([geaendert](const wisp::BoxEvent&) { *geaendert = true; });
        popUpFixeNoteEintragen(&m_dialog, m_a.sid, art, key.isEmpty() ? std::nullopt : std::optional<QString>(key));
        // The box can have been closed while the inner dialog was running, so the watch is removed
        // only if the box is still open.
        if (noten.isOpen())
            noten.unwatch(abo);
        if (!*geaendert)
            return;
        // The same call again, undo list included: the successor loads the changed grades, and
        // earlier steps of this dialog can still be taken back.
        m_weiter = m_a;
        m_dialog.accept();
    }

    void spalteErgaenzen()
    {
        const std::optional<qint64> k = auswahlSerieMdl(&m_dialog);
        // An empty result means the choice was cancelled. The range check keeps any number outside
        // the four oral categories from forming a settings key.
        if (!k || *k < 2 || *k > 5)
            return;
        auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
        const Halbjahre h = Halbjahre::aus(settings);
        // Only a half-year that counts as current gets the mark. The key uses the category plus
        // one: category 3 in half-year 1 writes the value 1 under tempSpalteNbKey(1, 4).
        for (int hj : {1, 2})
            if (h.isNowHj(hj))
                write(settings, IntKey{noten::tempSpalteNbKey(hj, int(*k) + 1), 0}, qint64(1));
    }

    // The context can be destroyed while the dialog is open; the pointer then turns null, and the
    // uses above test it first.
    QPointer<QWidget> m_context;
    MdlAufruf m_a;
    BackdropDialog m_dialog;
    MdlListe m_l;
    MdlZustand m_z;
    QPlainTextEdit* m_bemerkung = nullptr;
    // Set right before accept() by the handlers that want a successor; if it stays empty, the
    // chain ends.
    std::optional<MdlAufruf> m_weiter;
};

} // namespace

// Gives the days a grade may be dated to. With a boundary on 1 February, view 1 ends on 31 January
// and view 2 begins on 1 February; without a boundary, or in another view, the wide default range
// remains.
MdlDatumsgrenzen mdlDatumsgrenzen()
{
    const Halbjahre h = Halbjahre::aus(wisp::Wisp().box(boxnames::kSettingsboxKlasse));
    MdlDatumsgrenzen g{QDate(2020, 1, 1), QDate(2050, 1, 1)};
    if (const auto start = h.grenze()) {
        if (h.hjZeigen == 1)
            g.letzter = start->date().addDays(-1);
        else if (h.hjZeigen == 2)
            g.erster = start->date();
    }
    return g;
}

// Runs one dialog and, if it asks for a successor, schedules that one. The inner block destroys
// the finished dialog before anything else is opened.
void mdlEinzelnoteWidget(QWidget* context, MdlAufruf aufruf)
{
    QPointer<QWidget> ctx(context);
    std::optional<MdlAufruf> weiter;
    {
        MdlDialog dialog(context, std::move(aufruf));
        weiter = dialog.exec();
    }
    if (!weiter)
        return;
    // A context that is gone by then ends the chain.
    QTimer::singleShot(0, [ctx, ohne = context == nullptr, w = *weiter] {
        // A null ctx can mean that the context was destroyed or that there never was one; ohne
        // tells the two apart, so a chain begun without a context goes on. Coming from the timer,
        // the next dialog starts on a fresh call stack, and stepping through 25 pupils does not
        // nest 25 calls.
        if (ctx || ohne)
            mdlEinzelnoteWidget(ctx, w);
    });
}

} // namespace kobrix

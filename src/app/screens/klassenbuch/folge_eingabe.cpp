/*
 * Takes the date, time and remark of a follow-up entry and draws them from its members. Date and
 * time each have a value and a separate flag that says whether it counts; the buttons change these
 * and then call zeige, which turns them into texts, colours and visibility. datum() and zeit()
 * hand out a value only while its flag is set. folgeEingabeIn places the widget in an
 * EintragDialogRahmen, where the chosen option decides whether the date and time rows appear above
 * the remark.
 */
#include "screens/klassenbuch/folge_eingabe.h"

#include "models/german_dates.h"
#include "models/klassenbuch/konsequenz_massnahme.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "styles/palette.h"
#include "ui/date_picker.h"
#include "ui/form_text_field.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/time_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

const QDate kErsterTag(2020, 1, 1);
const QDate kLetzterTag(2040, 1, 1);

QPushButton* feldButton(const QString& name, QWidget* parent)
{
    auto* feld = new QPushButton(parent);
    feld->setObjectName(name);
    // A fixed width keeps the box from jumping when "opt." gives way to a date or time.
    feld->setFixedWidth(99);
    feld->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px; padding: 4px; text-align: center; }")
            .arg(palette::grey300.name()));
    return feld;
}

// A row of label, box and clear button.
QWidget* zeile(QLabel*& label, QPushButton*& feld, QToolButton*& loeschen, const QString& text, const QString& name,
               QWidget* parent)
{
    // The three parts go back to the caller through the reference parameters. The row is a widget
    // of its own so that zeige can hide it in one call. Names derive from the given one: "datum"
    // leads to "datumZeile" and "datumLoeschen".
    auto* w = new QWidget(parent);
    w->setObjectName(name + QStringLiteral("Zeile"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    label = styledLabel(text, {.size = 15}, w);
    row->addWidget(label);
    feld = feldButton(name, w);
    row->addWidget(feld);
    loeschen = new QToolButton(w);
    loeschen->setObjectName(name + QStringLiteral("Loeschen"));
    loeschen->setIcon(lineIcon(LineIcon::Close, palette::grey700, 14));
    loeschen->setAutoRaise(true);
    row->addWidget(loeschen);
    row->addStretch(1);
    return w;
}

void faerbe(QLabel* label, bool gesetzt)
{
    setTextColor(label, gesetzt ? Qt::black : palette::grey);
}

} // namespace

FolgeEingabe::FolgeEingabe(const FolgeStart& start, QWidget* parent)
    : QWidget(parent), m_start(start), m_datum(start.datum), m_zeit(start.zeit), m_datumGesetzt(start.datumGesetzt),
      m_zeitGesetzt(start.zeitGesetzt), m_eintragsdatum(start.eintragsdatum)
{
    setObjectName(QStringLiteral("eingabeSpalte"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_datumZeile =
        zeile(m_datumLabel, m_datumFeld, m_datumLoeschen, QStringLiteral("Datum:     "), QStringLiteral("datum"), this);
    m_zeitZeile =
        zeile(m_zeitLabel, m_zeitFeld, m_zeitLoeschen, QStringLiteral("Uhrzeit:    "), QStringLiteral("uhrzeit"), this);
    column->addWidget(m_datumZeile);
    column->addSpacing(10);
    column->addWidget(m_zeitZeile);
    column->addSpacing(20);
    m_bemerkung = textFeld(QStringLiteral("Bemerkung (opt.)"), 6, QStringLiteral("bemerkung"), this);
    column->addWidget(m_bemerkung);
    // Without an entry date this row is not built; zeige and sperren test the button pointer for
    // that reason.
    if (m_eintragsdatum) {
        column->addSpacing(15);
        auto* row = new QHBoxLayout;
        row->addWidget(styledLabel(QStringLiteral("Eintragsdatum: "), {.size = 15}, this));
        m_eintragsdatumFeld = feldButton(QStringLiteral("eintragsdatum"), this);
        row->addWidget(m_eintragsdatumFeld);
        row->addStretch(1);
        column->addLayout(row);
        connect(m_eintragsdatumFeld, &QPushButton::clicked, this, [this] {
            const QDate jetzt = m_eintragsdatum->date();
            // Picking the same day again keeps the stored time of day, another day starts at
            // midnight: an entry of the 14th at 10:25 stays as it is when the 14th is picked, and
            // becomes the 15th at 00:00 when the 15th is.
            if (const auto picked = showDatePicker(this, jetzt, kErsterTag, kLetzterTag); picked && *picked != jetzt)
                m_eintragsdatum = QDateTime(*picked, QTime(0, 0), Qt::LocalTime);
            zeige();
        });
    }
    column->addStretch(1);

    connect(m_datumFeld, &QPushButton::clicked, this, [this] {
        // The flag is set before the picker opens, so the tap alone makes the date count. If the
        // picker is cancelled, the date held so far is used.
        m_datumGesetzt = true;
        if (const auto picked = showDatePicker(this, m_datum, kErsterTag, kLetzterTag))
            m_datum = *picked;
        zeige();
    });
    connect(m_datumLoeschen, &QToolButton::clicked, this, [this] {
        // Only the flag falls. m_datum keeps its value, and the next tap on the box starts the
        // picker from it.
        m_datumGesetzt = false;
        zeige();
    });
    connect(m_zeitFeld, &QPushButton::clicked, this, [this] {
        m_zeitGesetzt = true;
        // Built from hour and minute alone, so a picked time has no seconds.
        if (const auto picked = showTimePicker(this, m_zeit))
            m_zeit = QTime(picked->hour(), picked->minute());
        zeige();
    });
    connect(m_zeitLoeschen, &QToolButton::clicked, this, [this] {
        m_zeitGesetzt = false;
        zeige();
    });
    zeige();
}

void FolgeEingabe::setNacharbeit(bool nacharbeit)
{
    m_nacharbeit = nacharbeit;
    zeige();
}

void FolgeEingabe::zeige()
{
    // Hiding the rows does not clear them: datum() and zeit() still return a set value, so whoever
    // saves has to look at the chosen option as well.
    m_datumZeile->setVisible(m_nacharbeit);
    m_zeitZeile->setVisible(m_nacharbeit);
    m_datumFeld->setText(m_datumGesetzt ? german_dates::weekdayShortDate(m_datum) : QStringLiteral("opt."));
    m_datumLoeschen->setVisible(m_datumGesetzt);
    faerbe(m_datumLabel, m_datumGesetzt);
    m_zeitFeld->setText(m_zeitGesetzt ? klassenbuch::uhrzeitText(m_zeit) + QStringLiteral(" Uhr")
                                      : QStringLiteral("opt."));
    m_zeitLoeschen->setVisible(m_zeitGesetzt);
    faerbe(m_zeitLabel, m_datumGesetzt);
    // The remark gets more lines when the date and time rows are hidden. At a line spacing of 18,
    // six lines give 6 * 18 + 12 = 120 pixels and fourteen give 264.
    const int zeilen = m_nacharbeit ? 6 : 14;
    m_bemerkung->input()->setFixedHeight(m_bemerkung->input()->fontMetrics().lineSpacing() * zeilen + 12);
    if (m_eintragsdatumFeld)
        m_eintragsdatumFeld->setText(u' ' + german_dates::shortDate(m_eintragsdatum->date()));
}

std::optional<QDate> FolgeEingabe::datum() const
{
    return m_datumGesetzt ? std::optional<QDate>(m_datum) : std::nullopt;
}

std::optional<QTime> FolgeEingabe::zeit() const
{
    return m_zeitGesetzt ? std::optional<QTime>(m_zeit) : std::nullopt;
}

QString FolgeEingabe::bemerkung() const
{
    return m_bemerkung->text();
}

void FolgeEingabe::setBemerkung(const QString& text)
{
    m_bemerkung->setText(text);
}

void FolgeEingabe::sperren()
{
    m_bemerkung->input()->setEnabled(false);
    if (m_eintragsdatumFeld)
        m_eintragsdatumFeld->setEnabled(false);
}

FolgeEingabe* folgeEingabeIn(EintragDialogRahmen* rahmen, const FolgeStart& start)
{
    auto* eingabe = new FolgeEingabe(start, rahmen);
    // Hidden until an option is chosen, since the option decides the layout. It appears only on
    // optionChanged, so a preset choice must be made with waehle after this call.
    eingabe->hide();
    rahmen->eingabe()->addWidget(eingabe);
    // With the widget as context, the connection ends when the widget is destroyed.
    QObject::connect(rahmen, &EintragDialogRahmen::optionChanged, eingabe, [rahmen, eingabe] {
        // Option 2 alone has date and time. waehle stores the number before it emits, so option()
        // is already the new one.
        eingabe->setNacharbeit(rahmen->option() == 2);
        eingabe->show();
    });
    return eingabe;
}

} // namespace kobrix

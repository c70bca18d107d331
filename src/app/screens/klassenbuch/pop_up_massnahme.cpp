#include "screens/klassenbuch/pop_up_massnahme.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/german_dates.h"
#include "models/klassenbuch/konsequenz_massnahme.h"
#include "platform/app_clock.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/form_text_field.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/time_picker.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

struct FolgeZeile {
    QWidget* zeile;
    QLabel* label;
    QPushButton* feld;
    QToolButton* loeschen;
};

FolgeZeile folgeZeile(const QString& label, const QString& name, QWidget* parent)
{
    FolgeZeile z;
    z.zeile = new QWidget(parent);
    z.zeile->setObjectName(name + QStringLiteral("Zeile"));
    auto* row = new QHBoxLayout(z.zeile);
    row->setContentsMargins(0, 0, 0, 0);
    z.label = plainLabel(label, z.zeile);
    QFont f = z.label->font();
    f.setPixelSize(15);
    z.label->setFont(f);
    row->addWidget(z.label);
    z.feld = new QPushButton(z.zeile);
    z.feld->setObjectName(name);
    z.feld->setFixedWidth(99);
    z.feld->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px; padding: 4px; text-align: center; }")
            .arg(palette::grey300.name()));
    row->addWidget(z.feld);
    z.loeschen = new QToolButton(z.zeile);
    z.loeschen->setObjectName(name + QStringLiteral("Loeschen"));
    z.loeschen->setIcon(lineIcon(LineIcon::Close, palette::grey700, 14));
    z.loeschen->setAutoRaise(true);
    row->addWidget(z.loeschen);
    row->addStretch(1);
    return z;
}

void faerbe(QLabel* label, bool gesetzt)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, gesetzt ? Qt::black : palette::grey);
    label->setPalette(pal);
}

} // namespace

void popupMassnahme(QWidget* context, const QDate& day, qint64 sid)
{
    auto& store = wisp::Wisp();
    auto settings = store.box("settingsboxKlasse");
    auto pupils = store.box<Pupil>("pupilbox");
    const wisp::Key pupilKey{std::int64_t(sid)};
    std::shared_ptr<Pupil> pupil = pupils.containsKey(pupilKey) ? pupils.get(pupilKey) : nullptr;
    if (!pupil) {
        pupil = std::make_shared<Pupil>();
        pupil->sid = sid;
    }
    klassenbuch::schreibeMassnahmeVorgaben(settings);

    // The follow-up date and time and whether each is set.
    QDate datum = klassenbuch::nacharbeitsDatum(appNow().date(), int(read(settings, klassekeys::kNacharbeitstag)));
    const auto gespeicherteZeit = read(settings, klassekeys::kNacharbeitszeit);
    QTime zeit = gespeicherteZeit ? gespeicherteZeit->toQDateTime().toLocalTime().time() : QTime(13, 45);
    zeit = QTime(zeit.hour(), zeit.minute());
    bool datumGesetzt = false;
    bool zeitGesetzt = false;

    const RahmenOptionen rahmen{QStringLiteral("Ordnungsmaßnahme eintragen"), 1.0, 488, 377, 2};
    QStringList labels;
    for (int i = 0; i < 3; ++i)
        labels << read(settings, klassekeys::kMassnahme[i]);
    labels << QStringLiteral("Sonstiges");

    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("popupMassnahme"));
    auto* frame = new EintragDialogRahmen(rahmen, schuelerName(sid), labels);

    auto* eingabe = new QWidget(frame);
    eingabe->setObjectName(QStringLiteral("eingabeSpalte"));
    auto* column = new QVBoxLayout(eingabe);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const FolgeZeile datumZeile = folgeZeile(QStringLiteral("Datum:     "), QStringLiteral("datum"), eingabe);
    const FolgeZeile zeitZeile = folgeZeile(QStringLiteral("Uhrzeit:    "), QStringLiteral("uhrzeit"), eingabe);
    column->addWidget(datumZeile.zeile);
    column->addSpacing(10);
    column->addWidget(zeitZeile.zeile);
    column->addSpacing(20);
    FormTextFieldOptions bemerkungOptionen;
    bemerkungOptionen.label = QStringLiteral("Bemerkung (opt.)");
    bemerkungOptionen.lines = 6;
    auto* bemerkung = new FormTextField(bemerkungOptionen, eingabe);
    bemerkung->setObjectName(QStringLiteral("bemerkung"));
    column->addWidget(bemerkung);
    column->addStretch(1);
    eingabe->hide();
    frame->eingabe()->addWidget(eingabe);

    const auto zeige = [&] {
        const bool nacharbeit = frame->option() == 2;
        datumZeile.zeile->setVisible(nacharbeit);
        zeitZeile.zeile->setVisible(nacharbeit);
        datumZeile.feld->setText(datumGesetzt ? german_dates::weekdayShortDate(datum) : QStringLiteral("opt."));
        datumZeile.loeschen->setVisible(datumGesetzt);
        faerbe(datumZeile.label, datumGesetzt);
        zeitZeile.feld->setText(zeitGesetzt ? klassenbuch::uhrzeitText(zeit) + QStringLiteral(" Uhr")
                                            : QStringLiteral("opt."));
        zeitZeile.loeschen->setVisible(zeitGesetzt);
        faerbe(zeitZeile.label, datumGesetzt);
        const int zeilen = nacharbeit ? 6 : 14;
        bemerkung->input()->setFixedHeight(bemerkung->input()->fontMetrics().lineSpacing() * zeilen + 12);
        eingabe->setVisible(frame->option() > 0);
    };
    zeige();

    QObject::connect(frame, &EintragDialogRahmen::optionChanged, &dialog, [&] { zeige(); });
    QObject::connect(datumZeile.feld, &QPushButton::clicked, &dialog, [&] {
        datumGesetzt = true;
        if (const auto picked = showDatePicker(&dialog, datum, QDate(2020, 1, 1), QDate(2040, 1, 1)))
            datum = *picked;
        zeige();
    });
    QObject::connect(datumZeile.loeschen, &QToolButton::clicked, &dialog, [&] {
        datumGesetzt = false;
        zeige();
    });
    QObject::connect(zeitZeile.feld, &QPushButton::clicked, &dialog, [&] {
        zeitGesetzt = true;
        if (const auto picked = showTimePicker(&dialog, zeit))
            zeit = QTime(picked->hour(), picked->minute());
        zeige();
    });
    QObject::connect(zeitZeile.loeschen, &QToolButton::clicked, &dialog, [&] {
        zeitGesetzt = false;
        zeige();
    });
    QObject::connect(frame, &EintragDialogRahmen::saveRequested, &dialog, [&] {
        klassenbuch::MassnahmeEingabe e;
        e.option = frame->option();
        if (datumGesetzt)
            e.datum = datum;
        if (zeitGesetzt)
            e.zeit = zeit;
        e.bemerkung = bemerkung->text();
        if (schreibeOderMelde(
                [&] {
                    return klassenbuch::saveMassnahme(wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"),
                                                      wisp::Wisp().box<TerminData>("terminbox"), settings, *pupil, day,
                                                      e);
                },
                QStringLiteral("Die Maßnahme konnte nicht gespeichert werden: "),
                [frame](const QString& text) { frame->zeigeFehler(text); }))
            dialog.accept();
    });
    setzeRahmen(dialog, frame, rahmen, context);
    DialogRunner::exec(dialog);
}

} // namespace kobrix

/*
 * Runs a dialog that changes the make-up date of one assessment. The date under edit is held in
 * one QDate that the picker's handler changes and the save handler reads, so the store stays
 * untouched until saving. Saving reads the assessment anew and writes changed copies, first of the
 * assessment, then of its marked entries. An ID the store does not know ends the function before a
 * dialog appears.
 */
#include "screens/lnw/datum_nachschrift.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/lnw/lnw_nachschrift.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/dialog_title_bar.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace kobrix {

namespace {

// Stores `tag` as the make-up date and as the date of the marked entries.
void speichern(const QString& lnwID, const QDate& tag)
{
    auto& store = wisp::Wisp();
    auto lnwbox = store.box<LNW>(boxnames::kLnwbox);
    const auto lnw = lnwbox.get(lnwID.toStdString());
    if (!lnw)
        return;
    const RecordDateTime datum = RecordDateTime::startOfDay(tag);
    // The record is copied before the change because the store hands out shared pointers: editing
    // through one would alter the record for its other holders without a put.
    auto kopie = std::make_shared<LNW>(*lnw);
    kopie->datumNT = datum;
    lnwbox.put(lnwID.toStdString(), kopie);
    auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> geaendert;
    // An entry counts only with the mark set to true. A mark that was never set compares unequal
    // to true and is skipped like a false one.
    for (const auto& [key, e] : schriftlich.toMap()) {
        if (!e || e->lnwID != lnwID || e->nachschrift != true)
            continue;
        auto k = std::make_shared<NotenSchriftlichEintrag>(*e);
        k->datum = datum;
        geaendert.emplace_back(key, std::move(k));
    }
    // The copies are collected first and written in one call, so the box is not changed during the
    // loop. With no marked entry there is no second write.
    if (!geaendert.empty())
        schriftlich.putAll(geaendert);
}

} // namespace

void datumNachschriftWidget(QWidget* context, const QString& lnwID)
{
    const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(lnwID.toStdString());
    if (!lnw)
        return;
    auto gewaehlt = std::make_shared<QDate>(nachschriftDatum(*lnw).date());

    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("DatumNachschrift"));
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dialogTitleBar(QStringLiteral("   Nachschrift bearbeiten"), Qt::AlignLeft | Qt::AlignVCenter));

    auto* content = new QWidget(dialog.panel());
    content->setFixedSize(400, 150);
    auto* inhalt = new QVBoxLayout(content);
    auto* zeile = new QHBoxLayout;
    auto* label = plainLabel(QStringLiteral("Datum der Nachschrift:        "), content);
    auto* datum = new QPushButton(german_dates::weekdayShortDate(*gewaehlt), content);
    datum->setObjectName(QStringLiteral("datumBox"));
    zeile->addWidget(label);
    zeile->addWidget(datum);
    zeile->addStretch(1);
    inhalt->addLayout(zeile);

    auto* fehler = plainLabel(QString(), content);
    fehler->setObjectName(QStringLiteral("fehler"));
    fehler->setWordWrap(true);
    setTextColor(fehler, palette::errorRed);
    fehler->hide();
    inhalt->addWidget(fehler);

    auto* knoepfe = new QHBoxLayout;
    QToolButton* zurueck = dialogBackButton(content);
    // The handler captures the locals by reference, which holds because the dialog runs inside
    // this function and ends before they do. It reads the date at the click, so it gets the latest
    // choice.
    auto* save = new SaveButton(
        [&] {
            try {
                speichern(lnwID, *gewaehlt);
                dialog.accept();
            } catch (const wisp::WispError& e) {
                // accept() was not reached when the store threw, so the dialog stays open with the
                // chosen date and saving can be tried again.
                fehler->setText(QString::fromUtf8(e.what()));
                fehler->show();
            }
        },
        {.text = QStringLiteral("Speichern")}, content);
    save->setObjectName(QStringLiteral("saveButton"));
    knoepfe->addWidget(zurueck);
    knoepfe->addStretch(1);
    knoepfe->addWidget(save);
    inhalt->addLayout(knoepfe);
    layout->addWidget(content);

    QObject::connect(zurueck, &QToolButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(datum, &QPushButton::clicked, &dialog, [&, gewaehlt] {
        const std::optional<QDate> neu = showDatePicker(&dialog, *gewaehlt, QDate(2020, 1, 1), QDate(2040, 1, 1));
        // No value means the picker gave no date. That and an unchanged date leave the button text
        // alone.
        if (!neu || *neu == *gewaehlt)
            return;
        *gewaehlt = *neu;
        datum->setText(german_dates::weekdayShortDate(*gewaehlt));
    });
    DialogRunner::exec(dialog);
}

} // namespace kobrix

#pragma once

// The boxes of an open class with the half-years of school year 2024/25
// (second half from 3 Feb 2025), and helpers that store oral grades,
// assessments and written results; one maker of oral records for them and
// the tests that keep records in memory.

#include "app/support/class_boxes_fixture.h"
#include "models/box_keys.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/record_keys.h"
#include "platform/app_clock.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include <functional>
#include <vector>

namespace kobrix::test {

// An oral grade (art 1) or impression (art 2) of category `kategorie`, not stored.
inline std::shared_ptr<NotenEintrag> muendlEintrag(qint64 sid, const RecordDateTime& datum, qint64 note,
                                                   qint64 kategorie, qint64 art = 1, double gewicht = 1.0,
                                                   const QString& tendenz = QString(), OptBool geloescht = false)
{
    auto e = std::make_shared<NotenEintrag>();
    e->sid = sid;
    e->art = art;
    e->note = note;
    e->datum = datum;
    e->kategorie = kategorie;
    e->gewichtung = gewicht;
    e->tendenz = tendenz;
    e->geloescht = geloescht;
    return e;
}

class NotenFixture : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        write(settings(), klassekeys::kHj1, tag(2024, 9, 9));
        write(settings(), klassekeys::kHj2, tag(2025, 2, 3));
        write(settings(), klassekeys::kOberstufe, false);
    }

    static RecordDateTime tag(int jahr, int monat, int tag, int stunde = 0, int minute = 0)
    {
        return RecordDateTime(QDateTime(QDate(jahr, monat, tag), QTime(stunde, minute)));
    }
    static wisp::Box<NotenEintrag> notenbox() { return wisp::Wisp().box<NotenEintrag>("notenbox"); }
    static wisp::Box<NotenSchriftlichEintrag> schriftlichbox()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    }
    static wisp::Box<LNW> lnwbox() { return wisp::Wisp().box<LNW>("lnwbox"); }

    // An oral grade (art 1) or impression (art 2) of category `kategorie`.
    static std::shared_ptr<NotenEintrag> muendlich(qint64 sid, const RecordDateTime& datum, qint64 note,
                                                   qint64 kategorie, qint64 art = 1, double gewicht = 1.0,
                                                   const QString& tendenz = QString())
    {
        auto e = muendlEintrag(sid, datum, note, kategorie, art, gewicht, tendenz);
        const QString key = datum.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                            QString::number(sid) + u'_' + QString::number(art);
        e->notenID = key;
        notenbox().put(key.toStdString(), e);
        return e;
    }

    // An assessment of size class art (1 large, 2 small) with two tasks of
    // two subtasks.
    static std::shared_ptr<LNW> lnw(const QString& id, const RecordDateTime& datum, qint64 art,
                                    const QString& kurz = QStringLiteral("SA"), double gewicht = 1.0)
    {
        auto l = std::make_shared<LNW>();
        l->lnwID = id;
        l->datum = datum;
        l->art = art;
        l->kurzbezeichnung = kurz;
        l->bezeichnung = art == 1 ? QStringLiteral("Schulaufgabe") : QStringLiteral("Stegreifaufgabe");
        l->gewichtung = gewicht;
        l->aufgaben = {{3.0, 2.0}, {4.0, 1.0}};
        lnwbox().put(id.toStdString(), l);
        return l;
    }

    static std::shared_ptr<NotenSchriftlichEintrag> ergebnis(const LNW& l, qint64 sid, qint64 note,
                                                             const QString& tendenz = QStringLiteral("  "))
    {
        auto e = std::make_shared<NotenSchriftlichEintrag>(*l.lnwID, l.datum, sid, l.art, note);
        e->tendenz = tendenz;
        e->einzelpunkte = NumberGrid{{-1.0, -1.0}, {-1.0, -1.0}};
        schriftlichbox().put(schriftlichKey(*l.lnwID, sid).toStdString(), e);
        return e;
    }
    static void speichere(const std::shared_ptr<NotenSchriftlichEintrag>& e)
    {
        schriftlichbox().put(schriftlichKey(*e->lnwID, *e->sid).toStdString(), e);
    }
};

// The oral dialogs' tests: Monday to Friday are teaching days, pupil 1 is
// Mia Adler, and no queued answer outlives a test.
class MdlFixture : public NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        auto box = wisp::Wisp().box("unterrichtstage");
        for (bool d : {true, true, true, true, true, false, false})
            box.add(d);
        addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        NotenFixture::TearDown();
    }
};

// The oral dialog's chains: four pupils (Mia Adler, Ole Berg, Ada Cem, Lea
// Dorn) on Tuesday 1 April 2025, answers that note the pupil each dialog
// showed.
class MdlDialogFixture : public MdlFixture {
protected:
    void SetUp() override
    {
        MdlFixture::SetUp();
        addPupil(2, QStringLiteral("Berg"), QStringLiteral("Ole"));
        addPupil(3, QStringLiteral("Cem"), QStringLiteral("Ada"));
        addPupil(4, QStringLiteral("Dorn"), QStringLiteral("Lea"));
    }
    // Queues an answer that acts on the dialog and notes what it showed.
    void dann(std::function<void(QDialog&)> tun)
    {
        DialogRunner::setNextAnswer([this, tun](QDialog& d) {
            gezeigt.push_back(d.findChild<QLabel*>(QStringLiteral("name"))->text());
            tun(d);
            return d.result();
        });
    }
    // Lets the reopenings queued by a closing dialog run.
    static void laufen()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    static void klick(QDialog& d, const QString& name) { d.findChild<QAbstractButton*>(name)->click(); }

    ScopedAppClock uhr{QDateTime(QDate(2025, 4, 1), QTime(10, 0))};
    std::vector<QString> gezeigt;
};

} // namespace kobrix::test

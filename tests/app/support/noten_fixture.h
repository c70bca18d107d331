#pragma once

// The boxes of an open class with the half-years of school year 2024/25
// (second half from 3 Feb 2025), and helpers that store oral grades,
// assessments and written results.

#include "app/support/class_boxes_fixture.h"
#include "models/box_keys.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/record_keys.h"
#include "wisp/wisp_impl.h"

namespace kobrix::test {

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
        auto e = std::make_shared<NotenEintrag>();
        e->sid = sid;
        e->art = art;
        e->note = note;
        e->datum = datum;
        e->kategorie = kategorie;
        e->gewichtung = gewicht;
        e->tendenz = tendenz;
        e->geloescht = false;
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

} // namespace kobrix::test

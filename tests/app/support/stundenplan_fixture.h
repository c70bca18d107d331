#pragma once

// The boxes of a school year that the timetable grid, the slot dialog and
// the appointment list read, in a store of its own: a bell schedule of
// lessons and breaks, classes, slots and appointments made in one line.

#include "models/records/klasse_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/termin_data.h"
#include "stundentafel_fixture.h"

#include <QWidget>

// Saves what a widget shows when KOBRIX_SHOT_DIR names a folder, for a look by eye.
inline void shoot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("KOBRIX_SHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
}

struct StundenplanStore : StundentafelStore {
    StundenplanStore()
    {
        plan = store.openBox<kobrix::StundenplanData>("stundenplanbox");
        klassen = store.openBox<kobrix::KlasseData>("klassenbox");
        settings = store.openBox<wisp::Value>("settingsbox");
        termine = store.openBox<kobrix::TerminData>("terminbox");
    }

    // Lesson 1 08:00-08:45, lesson 2 08:45-9:30, a break 9:30-9:45, lesson 3
    // 9:45-10:30, lesson 4 10:30-11:15, a lunch break 11:15-12:00, lesson 5
    // 12:00-12:45, lesson 6 13:00-13:45.
    void addDay() const
    {
        addRows({
            eintrag(1, "Stunde", "08:00", "08:45"),        // 0
            eintrag(2, "Stunde", "08:45", "9:30"),         // 1
            eintrag(-1, "Pause", "9:30", "9:45"),          // 2
            eintrag(3, "Stunde", "9:45", "10:30"),         // 3
            eintrag(4, "Stunde", "10:30", "11:15"),        // 4
            eintrag(-1, "Mittagspause", "11:15", "12:00"), // 5
            eintrag(5, "Stunde", "12:00", "12:45"),        // 6
            eintrag(6, "Stunde", "13:00", "13:45"),        // 7
        });
    }

    std::shared_ptr<kobrix::KlasseData> addKlasse(const char* name, const char* fach, const char* farbe) const
    {
        auto k = std::make_shared<kobrix::KlasseData>();
        k->klassenname = QString::fromUtf8(name);
        k->fach = QString::fromUtf8(fach);
        k->klassenID = k->klassenname.value() + u'§' + k->fach.value() + QStringLiteral("_1700000000000000");
        k->farbe = QString::fromUtf8(farbe);
        klassen.add(k);
        return k;
    }

    void putSlot(int key, const kobrix::OptText& klassenID, const char* dienst, const char* label,
                 const char* room = "") const
    {
        auto s = std::make_shared<kobrix::StundenplanData>();
        s->klassenID = klassenID;
        s->dienst = QString::fromUtf8(dienst);
        s->inhalt = QString::fromUtf8(label);
        s->raum = QString::fromUtf8(room);
        plan.put(key, s);
    }

    wisp::Box<kobrix::StundenplanData> plan;
    wisp::Box<kobrix::KlasseData> klassen;
    wisp::Box<wisp::Value> settings;
    wisp::Box<kobrix::TerminData> termine;
};

/*
 * Gives tests a store with the school year SJ24_25 open and shortcuts that fill and read its
 * boxes. SetUp runs the base's set-up, then a first start, then the change into the year. The
 * accessors look their box up in the global store on each call, so the store helpers and a test's
 * own reads meet in the same boxes.
 */
#pragma once

// A school year opened in a temporary data folder, with helpers that store
// classes, pupils, register entries and timetable slots in its boxes.

#include "app/support/folder_fixture.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/klassen/class_form_rules.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/stundenplan_data.h"

#include <array>
#include <initializer_list>

namespace kobrix::test {

// UTF-8 texts as a list.
inline QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

template <std::size_t N> QStringList strings(const std::array<QString, N>& texts)
{
    return QStringList(texts.begin(), texts.end());
}

class KlassenFixture : public FolderFixture {
protected:
    void SetUp() override
    {
        FolderFixture::SetUp();
        firstStart({QStringLiteral("SJ24_25")});
        changeToSchuljahr(schuljahr(QStringLiteral("SJ24_25")), nullptr, timer);
        // Drops what the first start and the change of year left here, so a test sees only what
        // its own steps add.
        homeScreens.clear();
    }

    static wisp::Box<KlasseData> klassen() { return wisp::Wisp().box<KlasseData>("klassenbox"); }
    static wisp::Box<Pupil> pupils() { return wisp::Wisp().box<Pupil>("pupilbox"); }
    static wisp::Box<KlassenbuchEintrag> klassenbuch()
    {
        return wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox");
    }
    static wisp::Box<StundenplanData> stundenplan() { return wisp::Wisp().box<StundenplanData>("stundenplanbox"); }

    // A class as the form makes it, stored under `key` (next free key when -1).
    static std::shared_ptr<KlasseData> storeKlasse(const QString& name, const QString& fach, qint64 key = -1,
                                                   const QString& farbe = QStringLiteral("#ff8bc34a"))
    {
        auto k = neueKlasse();
        k->klassenname = name;
        k->fach = fach;
        k->kurzbezeichnung = produceAbk(name, fach);
        k->farbe = farbe;
        // The key is added to a fixed number so that classes under different keys get different
        // numbers: key 3 gives 1700000000000003. A negative key counts as 0, so two such classes
        // with the same name and subject pass the same arguments.
        k->klassenID = newKlassenID(name, fach, 1700000000000000 + (key < 0 ? 0 : key));
        if (key < 0)
            klassen().add(k);
        else
            klassen().put(std::int64_t(key), k);
        return k;
    }

    // The sid is field and box key at once and also makes the surname: sid 7 gives Muster7.
    static void storePupil(qint64 sid, const QString& klassenID)
    {
        auto p = std::make_shared<Pupil>(klassenID, QStringLiteral("Muster%1").arg(sid), QStringLiteral("Eva"));
        p->sid = sid;
        pupils().put(std::int64_t(sid), p);
    }

    // A register entry of `sid` on `day`; a negative count is a reset carry.
    static QString storeEintrag(qint64 sid, const QDate& day, qint64 art, qint64 anzahl = 1)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
        e->anzahl = anzahl;
        // Day, pupil and kind form the key: 3 February 2025, sid 7 and art 2 give "2025-02-03 7
        // 2". The count is not part of it, so a carry and a normal entry with the same three share
        // one key.
        const QString key = QStringLiteral("%1 %2 %3").arg(day.toString(Qt::ISODate)).arg(sid).arg(art);
        klassenbuch().put(key.toStdString(), e);
        return key;
    }

    static void storeSlot(int key, const QString& klassenID)
    {
        auto s = std::make_shared<StundenplanData>();
        s->klassenID = klassenID;
        stundenplan().put(key, s);
    }

    static std::vector<std::int64_t> intKeys(const wisp::Box<KlasseData>& box)
    {
        std::vector<std::int64_t> keys;
        for (const wisp::Key& key : box.keys())
            keys.push_back(key.asInt());
        return keys;
    }

    // One text per class, name and subject with a space between; an unset field counts as empty
    // and the space stays.
    static QStringList names(const wisp::Box<KlasseData>& box)
    {
        QStringList out;
        for (const auto& k : box.values())
            out << k->klassenname.value_or(QString()) + u' ' + k->fach.value_or(QString());
        return out;
    }
};

} // namespace kobrix::test

#pragma once

// A school year for the tests of the class and timetable views: a data root
// in a temporary folder (FolderFixture), one school year opened as the home
// screen opens it, with a bell schedule of lessons and breaks, three classes,
// their pupils and timetable slots. A test opens a class by openClass, which
// goes through changeToClass as a tap on a class tile does.

#include "app/support/folder_fixture.h"
#include "models/folders/change_to_class.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/records/klasse_data.h"
#include "models/records/pupil.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace kobrix::test {

class YearFixture : public FolderFixture {
protected:
    static inline const QString kYear = QStringLiteral("SJ24_25");

    void SetUp() override
    {
        FolderFixture::SetUp();
        firstStart({kYear});
        changeToSchuljahr(schuljahr(kYear), nullptr, timer);
        homeScreens.clear();
        auto& store = wisp::Wisp();
        // Two lessons, a break, a lesson, the lunch break.
        auto tafel = store.box<StundentafelEintrag>("stundentafelbox");
        tafel.clear();
        tafel.addAll({row(1, "Stunde", "08:00", "08:45"), row(2, "Stunde", "08:45", "09:30"),
                      row(-1, "Pause", "09:30", "09:45"), row(3, "Stunde", "09:45", "10:30"),
                      row(-1, "Mittagspause", "12:00", "13:00")});
        classes = {addClass(QStringLiteral("5a"), QStringLiteral("Mathematik"), QStringLiteral("#ff2196f3")),
                   addClass(QStringLiteral("7b"), QStringLiteral("Deutsch"), QStringLiteral("#ffe91e63")),
                   addClass(QStringLiteral("10c"), QStringLiteral("Englisch"), QStringLiteral("#ff8bc34a"))};
        addPupils(classes[0], {{"Zander", "Paul"}, {"Özdemir", "Elif"}, {"von Berg", "Anna"}});
        addPupils(classes[1], {{"Ünal", "Deniz"}, {"Ostermann", "Lea"}, {"Müller", "Jonas"}, {"Adler", "Mia"}});
        // The third class has no pupils yet.
        // Monday: 5a in the first row, 7b in the second; Tuesday: a duty in the break.
        setSlot(100, classes[0], QStringLiteral("5a Mathe"), QStringLiteral("R101"));
        setSlot(101, classes[1], QStringLiteral("7b Deutsch"), QStringLiteral("R202"));
        auto duty = std::make_shared<StundenplanData>();
        duty->dienst = QStringLiteral("Aufsicht");
        duty->inhalt = QStringLiteral("Pausenhof");
        store.box<StundenplanData>("stundenplanbox").put(202, duty);
    }

    static std::shared_ptr<StundentafelEintrag> row(qint64 nummer, const char* art, const char* begin, const char* end)
    {
        auto e = std::make_shared<StundentafelEintrag>();
        e->nummer = nummer;
        e->art = QString::fromUtf8(art);
        e->begin = QString::fromLatin1(begin);
        e->end = QString::fromLatin1(end);
        return e;
    }

    std::shared_ptr<KlasseData> addClass(const QString& name, const QString& fach, const QString& farbe)
    {
        auto k = std::make_shared<KlasseData>();
        k->klassenID = name + u'§' + fach + QStringLiteral("_17123456789") + QString::number(classes.size());
        k->klassenname = name;
        k->fach = fach;
        k->farbe = farbe;
        k->kurzbezeichnung = fach.left(1) + u' ' + name;
        wisp::Wisp().box<KlasseData>("klassenbox").add(k);
        return k;
    }

    // Pupils (surname, first name) of a class, stored under their sid.
    void addPupils(const std::shared_ptr<KlasseData>& klasse,
                   const std::vector<std::pair<const char*, const char*>>& names)
    {
        auto pupils = wisp::Wisp().box<Pupil>("pupilbox");
        for (const auto& [nachname, vorname] : names) {
            auto p =
                std::make_shared<Pupil>(*klasse->klassenID, QString::fromUtf8(nachname), QString::fromUtf8(vorname));
            p->sid = nextSid++;
            pupils.put(static_cast<std::int64_t>(p->sid), p);
        }
    }

    void setSlot(int key, const std::shared_ptr<KlasseData>& klasse, const QString& inhalt, const QString& raum)
    {
        auto slot = std::make_shared<StundenplanData>();
        slot->klassenID = klasse->klassenID;
        slot->inhalt = inhalt;
        slot->raum = raum;
        wisp::Wisp().box<StundenplanData>("stundenplanbox").put(key, slot);
    }

    // Opens class `index` of `classes` (the store then stands in its folder).
    void openClass(std::size_t index) { changeToClass(nullptr, classes.at(index), timer); }

    std::vector<std::shared_ptr<KlasseData>> classes;
    qint64 nextSid = 1000;
};

} // namespace kobrix::test

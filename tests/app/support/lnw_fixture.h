#pragma once

// The boxes of an open class (grade scale 1 to 6, inactive pupils hidden)
// with one written assessment stored before any pupil, so it has no entries
// yet, and helpers that read and change its entries.

#include "app/support/class_boxes_fixture.h"
#include "models/lnw/create_lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/record_keys.h"

#include <functional>

namespace kobrix::test {

class LnwFixture : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        settings().put("oberstufe", false);
        settings().put("zeigeDeaktivierte", false);
        LnwFormDaten daten;
        daten.datum = RecordDateTime::startOfDay(QDate(2025, 3, 4));
        id = lnwSpeichern(daten, std::nullopt);
    }

    static wisp::Box<NotenSchriftlichEintrag> eintraege()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    }
    std::shared_ptr<NotenSchriftlichEintrag> von(qint64 sid) const
    {
        return eintraege().get(schriftlichKey(id, sid).toStdString());
    }
    // Stores a changed copy of the pupil's entry (a new one when it has none).
    void setze(qint64 sid, const std::function<void(NotenSchriftlichEintrag&)>& change) const
    {
        const std::string key = schriftlichKey(id, sid).toStdString();
        const auto alt = eintraege().get(key);
        auto e = alt ? std::make_shared<NotenSchriftlichEintrag>(*alt)
                     : std::make_shared<NotenSchriftlichEintrag>(id, std::nullopt, sid, 1, -1);
        change(*e);
        eintraege().put(key, e);
    }

    QString id;
};

} // namespace kobrix::test

#pragma once

// A store of its own in a temporary folder with the record adapters, and
// bell-schedule rows made in one line.

#include "models/records/record_adapters.h"
#include "models/records/stundentafel_eintrag.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

struct StundentafelStore {
    StundentafelStore()
    {
        kobrix::registerRecordAdapters(store);
        store.init(dir.path().toStdString());
        tafel = store.openBox<kobrix::StundentafelEintrag>("stundentafelbox");
    }

    void addRows(const std::vector<kobrix::StundentafelEintrag>& rows) const
    {
        for (const auto& row : rows)
            tafel.add(std::make_shared<kobrix::StundentafelEintrag>(row));
    }

    QTemporaryDir dir;
    wisp::WispImpl store;
    wisp::Box<kobrix::StundentafelEintrag> tafel;
};

inline kobrix::StundentafelEintrag eintrag(qint64 nummer, const char* art, const char* begin, const char* end)
{
    kobrix::StundentafelEintrag e;
    e.nummer = nummer;
    e.art = QString::fromUtf8(art);
    e.begin = QString::fromUtf8(begin);
    e.end = QString::fromUtf8(end);
    return e;
}

// The stored rows in position order as "number art begin end".
inline QStringList rowTexts(const wisp::Box<kobrix::StundentafelEintrag>& box)
{
    QStringList texts;
    for (const auto& row : box.values())
        texts << QStringLiteral("%1 %2 %3 %4")
                     .arg(row->nummer.value_or(-99))
                     .arg(row->art.value_or(QString()), row->begin.value_or(QString()), row->end.value_or(QString()));
    return texts;
}

#pragma once

// The pupils change notifier offered at the application root. It has no
// state of its own: on creation it only looks up the open pupilbox and
// piecebox (a box that is not open is simply not held).

#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "wisp/box/box.h"

#include <QObject>

namespace kobrix {

class PupilsProvider : public QObject {
    Q_OBJECT
public:
    explicit PupilsProvider(QObject* parent = nullptr);

    const wisp::Box<Pupil>& pupilbox() const { return m_pupilbox; }
    const wisp::Box<PieceData>& piecebox() const { return m_piecebox; }

signals:
    void changed();

private:
    wisp::Box<Pupil> m_pupilbox;
    wisp::Box<PieceData> m_piecebox;
};

} // namespace kobrix

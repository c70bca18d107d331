#pragma once

// The undo list of the task-scored points grids: per write of a cell a
// snapshot of the entry as it was, with the cell it changed.

#include "models/records/noten_schriftlich_eintrag.h"

#include <QString>

#include <deque>
#include <memory>

namespace kobrix {

struct Redo {
    QString eintragKey;
    // The entry before the change (a copy of its own).
    std::shared_ptr<NotenSchriftlichEintrag> eintrag;
    int aufgabe = 0;
    int teilaufgabe = 0;
    int zeile = -1;
};

class RedoListe {
public:
    // At most this many steps are kept; the oldest goes first.
    static constexpr std::size_t kSchritte = 21;

    void push(Redo redo);
    bool empty() const { return m_liste.empty(); }
    std::size_t size() const { return m_liste.size(); }
    // The newest step; the list must not be empty.
    const Redo& neuester() const { return m_liste.back(); }
    void pop() { m_liste.pop_back(); }

private:
    std::deque<Redo> m_liste;
};

} // namespace kobrix

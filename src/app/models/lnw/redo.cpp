/*
 * Drops the oldest step before adding one when the list is full.
 */
#include "models/lnw/redo.h"

namespace kobrix {

void RedoListe::push(Redo redo)
{
    if (m_liste.size() >= kSchritte)
        m_liste.pop_front();
    m_liste.push_back(std::move(redo));
}

} // namespace kobrix

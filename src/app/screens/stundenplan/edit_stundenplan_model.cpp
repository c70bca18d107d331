/*
 * Holds the working state of one timetable slot between opening the dialog and storing it. The
 * constructor unpacks the stored slot into a record, the linked class and the chosen tile; tapTile
 * and clear then change these three together through choose and unchoose. toStore builds a new
 * record from that state and the texts of the two fields and leaves the form unchanged. Tiles are
 * numbered with the classes first, then the empty places, then the duties in the last three.
 */
#include "screens/stundenplan/edit_stundenplan_model.h"

namespace kobrix {

namespace {

QString text(const OptText& value)
{
    return value.value_or(QString());
}

} // namespace

const QStringList& dienstArten()
{
    static const QStringList arten{QStringLiteral("Sprechstunde"), QStringLiteral("Aufsicht"),
                                   QStringLiteral("Bereitschaft")};
    return arten;
}

// With 4 classes the rest is 1, so 4 - 1 + 6 = 9 tiles: 0 to 3 classes, 4 and 5 empty, 6 to 8
// duties. Without classes only the duty row is left.
int slotTileCount(int klassen)
{
    const int rest = klassen % 3;
    return rest == 0 ? klassen + 3 : klassen - rest + 6;
}

QString slotDialogTitle(const QString& weekdayName, const StundentafelEintrag& row)
{
    const qint64 nummer = row.nummer.value_or(0);
    const QString art = text(row.art);
    // A break has no number: one blank after the comma, not the number's two.
    if (nummer < 0)
        return weekdayName + QStringLiteral(", ") + art + u' ';
    return weekdayName + QStringLiteral(", ") + QString::number(nummer) + u' ' + art + u' ';
}

SlotForm::SlotForm(const std::shared_ptr<StundenplanData>& stored, QList<std::shared_ptr<KlasseData>> klassen)
    : m_klassen(std::move(klassen)), m_tileCount(slotTileCount(static_cast<int>(m_klassen.size())))
{
    m_record.dienst = QString();
    m_record.inhalt = QString();
    m_record.raum = QString();
    if (stored) {
        m_record.klassenID = stored->klassenID;
        m_record.dienst = stored->dienst;
        m_record.raum = stored->raum;
        const QString label = text(stored->inhalt);
        // A linked "9c Physik" opens as "Physik"; an unlinked "AG Chor" keeps its blank and stays
        // whole.
        const qsizetype blank = label.indexOf(u' ');
        // Saving put the class name and a blank before the typed text.
        m_record.inhalt = stored->klassenID && blank >= 0 ? label.mid(blank + 1) : label;
    }
    // Runs after the label was cut, so a slot whose class is gone has already lost the class name
    // from its text.
    if (m_record.klassenID) {
        for (qsizetype i = 0; i < m_klassen.size(); ++i) {
            if (m_klassen[i] && m_klassen[i]->klassenID == m_record.klassenID) {
                m_klasse = m_klassen[i];
                m_chosen = static_cast<int>(i);
                break;
            }
        }
        // The class was deleted: the slot becomes a free entry when saved.
        if (!m_klasse)
            m_record.klassenID.reset();
    }
    // An empty duty is not in the list and gives -1. "Aufsicht" is 1, so with 9 tiles it ticks
    // tile 7; a duty found here overrides a class tile chosen above.
    const qsizetype duty = dienstArten().indexOf(text(m_record.dienst));
    if (duty >= 0)
        m_chosen = m_tileCount - 3 + static_cast<int>(duty);
}

SlotForm::TileKind SlotForm::tileKind(int tile) const
{
    if (tile >= 0 && tile < m_klassen.size())
        return TileKind::Klasse;
    if (tile >= m_tileCount - 3 && tile < m_tileCount)
        return TileKind::Dienst;
    return TileKind::Leer;
}

QString SlotForm::tileText(int tile) const
{
    switch (tileKind(tile)) {
    case TileKind::Klasse: {
        const KlasseData& k = *m_klassen[tile];
        return text(k.klassenname) + u' ' + text(k.fach);
    }
    case TileKind::Dienst:
        return dienstArten()[tile - (m_tileCount - 3)];
    case TileKind::Leer:
        break;
    }
    return {};
}

QString SlotForm::labelPrefix() const
{
    if (m_klasse)
        return QStringLiteral("  ") + text(m_klasse->klassenname) + u' ';
    return QStringLiteral("  ");
}

void SlotForm::tapTile(int tile)
{
    if (tileKind(tile) == TileKind::Leer)
        return;
    if (tile == m_chosen)
        unchoose();
    else
        choose(tile);
}

void SlotForm::clear()
{
    unchoose();
    m_record.raum = QString();
}

void SlotForm::choose(int tile)
{
    m_chosen = tile;
    if (tileKind(tile) == TileKind::Klasse) {
        m_klasse = m_klassen[tile];
        m_record.klassenID = m_klasse->klassenID;
        m_record.dienst = QString();
        m_record.inhalt = text(m_klasse->fach);
        return;
    }
    // Dropping the class here also keeps toStore from putting its name before the duty.
    const QString& dienst = dienstArten()[tile - (m_tileCount - 3)];
    m_klasse.reset();
    m_record.klassenID.reset();
    m_record.dienst = dienst;
    m_record.inhalt = dienst;
}

// Leaves the room alone; clear empties it on top of this.
void SlotForm::unchoose()
{
    m_chosen = -1;
    m_klasse.reset();
    m_record.klassenID.reset();
    m_record.dienst = QString();
    m_record.inhalt = QString();
}

// The texts come from the arguments, not from the record. "Physik" linked to 9c becomes "9c
// Physik", which the constructor takes apart again.
std::shared_ptr<StundenplanData> SlotForm::toStore(const QString& label, const QString& room) const
{
    if (label.isEmpty())
        return nullptr;
    auto slot = std::make_shared<StundenplanData>();
    slot->klassenID = m_record.klassenID;
    slot->dienst = m_record.dienst;
    slot->inhalt = m_klasse ? text(m_klasse->klassenname) + u' ' + label : label;
    slot->raum = room;
    return slot;
}

} // namespace kobrix

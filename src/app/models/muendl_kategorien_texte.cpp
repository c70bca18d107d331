/*
 * Fills the four lookup tables of German criterion texts when a MuendlKatTexte is constructed. The
 * constructor writes each table as a list of Kriterium rows, and fill turns a row into two name
 * entries and, if it has a dimension, three descriptions. Criteria and dimensions are numbered
 * separately, so the two numbers must not be swapped in a lookup: in the oral-test tables
 * criterion 2 belongs to dimension 1.
 */
#include "models/muendl_kategorien_texte.h"

#include <initializer_list>

namespace kobrix {

namespace {

// Criterion k: its name, short name and the three texts of dimension d
// (none when d is 0).
struct Kriterium {
    // Becomes part of the keys "u<k>" and "u<k>abk". It must be unique within a list, because
    // QHash::insert replaces the value of a key that is already there.
    int k;
    // The texts are UTF-8 string literals, which live as long as the program, so the bare pointers
    // need no owner.
    const char* name;
    const char* abk;
    // Must be unique within a list as well, except for 0. With 0 the three texts are not read and
    // may be null.
    int d;
    const char* wenig;
    const char* mittel;
    const char* hoch;
};

// The row {3, "Transfer", "Transfer", 2, ...} yields the keys u3, u3abk, dim2wenig, dim2mittel and
// dim2hoch. The texts are copied into QStrings, so the result does not depend on the list once the
// call is over.
QHash<QString, QString> fill(std::initializer_list<Kriterium> kriterien)
{
    QHash<QString, QString> texte;
    for (const Kriterium& c : kriterien) {
        const QString k = QString::number(c.k);
        texte.insert(u'u' + k, QString::fromUtf8(c.name));
        texte.insert(u'u' + k + QStringLiteral("abk"), QString::fromUtf8(c.abk));
        // Leaving here keeps the dimension keys out of the table altogether, so a lookup can tell
        // a criterion without descriptions from one whose text is empty. The names are already
        // stored at this point.
        if (c.d == 0)
            continue;
        const QString dim = QStringLiteral("dim") + QString::number(c.d);
        texte.insert(dim + QStringLiteral("wenig"), QString::fromUtf8(c.wenig));
        texte.insert(dim + QStringLiteral("mittel"), QString::fromUtf8(c.mittel));
        texte.insert(dim + QStringLiteral("hoch"), QString::fromUtf8(c.hoch));
    }
    return texte;
}

// The long names that stand after thirteen blanks.
#define EINGERUECKT "             "

} // namespace

// Adjacent literals are joined into one: the blanks of EINGERUECKT become part of the stored name,
// and a comparison or a measured width includes them. The short names carry no such blanks. Where
// a long description is split over two literals, the space between the words has to stand inside
// one of them. The four tables are independent, so the order of their initializers does not
// matter.
MuendlKatTexte::MuendlKatTexte()
    : beobachtungTexte(fill({
          {1, EINGERUECKT "Qualität der Unterrichtsbeiträge", "Qualität", 1,
           "falsche / nur teilweise richtige Äußerungen, Wiederholen bereits genannter Aspekte",
           "meist richtige Wiedergabe von Fakten und einfachen Zusammenhängen, gelegentlich Verknüpfung mit "
           "weitergehenden Aspekten",
           "Verständnis schwieriger Sachverhalte, Einordnen im Gesamtzusammenhang, eigenständiges Lösen schwerer "
           "Probleme, Kenntnisse über die Unterrichtsreihe hinaus"},
          {2, "Arbeitsweise", "Arbeitsweise", 2, "teils unaufmerksam, wenig zielstrebig",
           "meist aufmerksam und konzentriert", "sehr konzentriert, zielstrebig, selbständig"},
          {3, "Mitarbeit", "Mitarbeit", 3, "keine/seltene freiwillige Mitarbeit", "relativ regelmäßige Mitarbeit",
           "sehr häufige freiwillige Mitarbeit"},
          {4, "Fachsprache", "Fachsprache", 4, "kaum Fachsprache, mäßiger Ausdruck", "angemessene Darstellung",
           "klarer, differenzierter Ausdruck, sichere Fachsprache"},
          {5, "Vorbereitung", "Vorbereitung", 5, "häufig unvorbereitet, fehlende HA / Material",
           "in der Regel vorbereitet", "stets vollständig vorbereitet"},
      })),
      beobachtungSpracheTexte(fill({
          {1, EINGERUECKT "Sprachbeherrschung", "Sprache", 1,
           "unverständlich, schwacher Ausdruck, inhaltlich fehlerhaft", "durchschnittliche sprachliche Leistung",
           "Fehlerfreie und sehr gewandte sprachliche Darstellung"},
          {2, "Arbeitsweise", "Arbeitsweise", 2, "teils unaufmerksam, wenig zielstrebig",
           "meist aufmerksam und konzentriert", "sehr konzentriert, zielstrebig, selbständig"},
          {3, "Mitarbeit", "Mitarbeit", 3, "keine/seltene freiwillige Mitarbeit", "relativ regelmäßige Mitarbeit",
           "sehr häufige freiwillige Mitarbeit"},
          {4, "Aussprache/ Intonation", "Aussprache", 4, "schlechte Aussprache", "befriedigende Aussprache",
           "hervorragende Aussprache"},
          {5, "Vorbereitung", "Vorbereitung", 5, "häufig unvorbereitet, fehlende HA / Material",
           "in der Regel vorbereitet", "stets vollständig vorbereitet"},
          {6, EINGERUECKT "Inhalt", "Inhalt", 6, "falsche / nur teilweise richtige Äußerungen",
           "meist richtige Wiedergabe von Fakten", "fehlerfrei, Verständnis schwieriger Zusammenhänge"},
      })),
      abfrageTexte(fill({
          {1, "Schwerpunkt Reproduktion - Transfer", "Rep : Transfer", 0, nullptr, nullptr, nullptr},
          {2, "Reproduktion", "Reproduktion", 1, "kaum Erinnerung, auch einfache Fragen unsicher",
           "im Wesentlichen richtig", "sehr sichere Kenntnisse"},
          {3, "Transfer", "Transfer", 2, "keine / kaum Transferleistung", "mit Hilfe", "souveräne Transferleistungen"},
          {4, "Sprache und Ausdruck", "Sprache", 3, "kaum Fachsprache, mangelhafter Ausdruck",
           "angemessene sprachliche Darstellung", "klarer, differenzierter Ausdruck, sichere Fachsprache"},
          {5, "Gesamteindruck", "Eindruck", 4, "mangelhaft", "in Ordnung", "hervorragend"},
      })),
      abfrageSpracheTexte(fill({
          {1, "Schwerpunkt Sprache - Inhalt", "Spr. : Inhalt", 0, nullptr, nullptr, nullptr},
          {2, "Sprachbeherrschung", "Sprache", 1, "unverständlich, schlechter Ausdruck schwaches Vokabular",
           "befriedigender Ausdruck, Standardvokabular", "fehlerfrei, sehr variabler Ausdruck"},
          {3, "Inhalt/Sachwissen", "Inhalt", 2, "kein / kaum Sachwissen, auch falsche Inhalte",
           "wesentliche Kenntnisse vorhanden", "sehr sichere Kenntnisse"},
          {4, "Aussprache", "Aussprache", 3, "schlechte Aussprache", "Aussprache bis auf wenige Mängel in Ordnung",
           "hervorragende Aussprache"},
          {5, "Gesamteindruck", "Eindruck", 4, "mangelhaft", "in Ordnung", "hervorragend"},
      }))
{}

} // namespace kobrix

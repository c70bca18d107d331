#pragma once

// The German texts that name and describe the rating criteria of the lesson
// observation and the oral test, each in a standard variant and a variant
// for language subjects. "u<k>" names criterion k, "u<k>abk" is its short
// name, "dim<d>wenig", "dim<d>mittel" and "dim<d>hoch" describe a low,
// middle and high rating of dimension d. A key that is absent has no text.

#include <QHash>
#include <QString>

namespace kobrix {

class MuendlKatTexte {
public:
    MuendlKatTexte();

    QHash<QString, QString> beobachtungTexte;
    QHash<QString, QString> beobachtungSpracheTexte;
    QHash<QString, QString> abfrageTexte;
    QHash<QString, QString> abfrageSpracheTexte;
};

} // namespace kobrix

#pragma once

// The pupil info panel, in its two forms: with the pupil's grades (inside an
// open class) and without (the weekly report of the school year). One view
// and a table of what differs between the two.

#include "models/records/pupil.h"
#include "models/schueler/create_schuelerinfo.h"

#include <QWidget>

#include <array>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kobrix {

class DecoratedBox;

struct SchuelerInfoVariante {
    bool mitNoten;
    // The hint after "Klassenbucheinträge".
    const char* hinweis;
};

namespace schuelerinfo {
inline constexpr SchuelerInfoVariante kMitNoten{true, "  ansehen -  zurücksetzen - eintragen - löschen  "};
inline constexpr SchuelerInfoVariante kOhneNoten{false, "            Zählung zurücksetzen - eintragen - löschen  "};
} // namespace schuelerinfo

// The panel of pupil sid: name, (grades,) the six tiles of the register
// record with their count texts and entry lists, and "OK". A tap on a tile
// opens the register's dialog for its kind; a tap on a list line asks
// whether to delete that entry. The tiles follow klassenbuchbox.
class SchuelerInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit SchuelerInfoWidget(qint64 sid, QWidget* parent = nullptr);
    SchuelerInfoWidget(qint64 sid, const SchuelerInfoVariante& variante, QWidget* parent = nullptr);

    qint64 sid() const { return m_sid; }
    const SchuelerInfoVariante& variante() const { return m_variante; }
    int anzNoten() const { return m_anzNoten; }
    double basisSchrift() const { return m_basis; }
    // The count text of tile k (0 to 5) and its list lines.
    QString zaehlText(int k) const;
    QStringList zeilen(int k) const;

    // The count text of one kind, and the topic / homework lines of the
    // index-th listed absence / missed homework.
    QString getText(const QString& label, qint64 art) const;
    QString getFehltageThema(int index) const;
    QString getHaText(int index) const;
    // Asks, then deletes the index-th listed entry of tile `art`; on "Ja"
    // the panel asks to be closed and opened anew.
    void deleteEintrag(int index, qint64 art);
    // A tap on the tile of `art`.
    void kachelTap(qint64 art);

    // Builds the tiles from the box as it is now.
    void rebuild();

signals:
    void closeRequested();
    void reopenRequested();

private:
    struct KachelView {
        DecoratedBox* box = nullptr;
        QLabel* zaehl = nullptr;
        QWidget* liste = nullptr;
        QVBoxLayout* listLayout = nullptr;
        QStringList zeilen;
    };

    void build();
    void fillKachel(std::size_t k, const schuelerinfo::Zaehlung& z);
    QString klassenID() const;

    qint64 m_sid;
    SchuelerInfoVariante m_variante;
    int m_anzNoten = 0;
    double m_basis = 12;
    wisp::Box<KlassenbuchEintrag> m_klassenbuch;
    wisp::Box<Pupil> m_pupils;
    wisp::Box<Stundenthema> m_themen;
    std::array<KachelView, 6> m_kacheln;
    std::array<schuelerinfo::Zaehlung, 6> m_zaehlung;
};

// The panel without grades.
class SchuelerInfoWidgetOhneNoten : public SchuelerInfoWidget {
    Q_OBJECT
public:
    explicit SchuelerInfoWidgetOhneNoten(qint64 sid, QWidget* parent = nullptr)
        : SchuelerInfoWidget(sid, schuelerinfo::kOhneNoten, parent)
    {}
};

} // namespace kobrix

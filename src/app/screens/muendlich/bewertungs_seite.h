#pragma once

// One rating page of the oral grade dialog, set up by its row of the table
// in bewertungs_seite_varianten.h: a panel per criterion (title with its
// switch, three level texts, the criterion slider), the remark field, delete
// (edit only) and save.

#include "screens/muendlich/bewertungs_kontext.h"
#include "screens/muendlich/bewertungs_seite_varianten.h"

#include <QWidget>

#include <map>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace kobrix {

class FormTextField;
class PlumeSliderPoints;
class ToggleSwitch;

// The small switch of a criterion: 0.7 of the usual size in a box of
// 55 x 11, thumb and track in the criterion's colour at 10 % and 50 % while
// on, black at 7 % and 20 % while off. A change calls `geaendert` with the
// new state.
ToggleSwitch* activeSwitch(const std::function<void(bool)>& geaendert, bool an, const QColor& farbe, QWidget* parent);

class BewertungsSeite : public QWidget {
    Q_OBJECT
public:
    BewertungsSeite(const bewertung::Variante& variante, const BewertungsSeitenKontext& kontext,
                    QWidget* parent = nullptr);

    const bewertung::Variante& variante() const { return m_variante; }
    bool istAn(int kriterium) const;
    // Switches a criterion on or off as its switch does.
    void schalte(int kriterium, bool an);
    PlumeSliderPoints* slider(int kriterium) const;
    QString titel(int kriterium) const;
    void speichern();
    void loeschen();
    // Whether the window counts as tall (above 650).
    bool hoch() const { return m_hoch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        const bewertung::Kriterium* kriterium = nullptr;
        QWidget* kopf = nullptr;
        QLabel* titel = nullptr;
        ToggleSwitch* schalter = nullptr;
        PlumeSliderPoints* slider = nullptr;
        bool an = true;
    };

    QWidget* baueKriterium(const bewertung::Kriterium& k);
    void faerbe(Panel& panel);
    void baueUnten();
    QColor farbe(const bewertung::Kriterium& k) const;

    const bewertung::Variante& m_variante;
    BewertungsSeitenKontext m_kontext;
    std::map<int, Panel> m_panels;
    QVBoxLayout* m_layout;
    QWidget* m_unten = nullptr;
    FormTextField* m_bemerkung = nullptr;
    QString m_bemerkungText;
    bool m_hoch = false;
};

} // namespace kobrix

#pragma once

// The substitution page of the home screen: the entries since the month of
// the last settlement (tap to change, swipe to delete, "+" for a new one)
// and the monthly balance with the hours that can be claimed.

#include "models/records/vertretung_data.h"
#include "wisp/box/box.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace kobrix {

class BilanzTabelle;
class BoxWatch;
class SwipeToDismiss;
class VertretungListe;

class VertretungScreen : public QWidget {
    Q_OBJECT
public:
    // Writes lastAbrechnung as `now` less 400 days when it is missing.
    explicit VertretungScreen(const QDateTime& now, QWidget* parent = nullptr);

    // The moment the months are counted from (the home screen's minute tick
    // hands it on) and the width of the window (month names from 700 on).
    void setNow(const QDateTime& now);
    void setWindowWidth(int width);

    // Builds both panels anew from the boxes.
    void rebuild();

    // The rows of the list, newest entry first: how many, the vID of row
    // `row`, its texts ("Datum", "Klasse", "Std."), and its row widget while
    // it is in sight (null otherwise).
    int zeilenAnzahl() const;
    qint64 zeilenID(int row) const;
    QStringList zeilenTexte(int row) const;
    SwipeToDismiss* zeile(int row) const;
    // The texts of balance row `row` ("Monat", "Bilanz", "vergütungsfähig")
    // and whether it is tinted.
    QStringList bilanzTexte(int row) const;
    bool bilanzGetoent(int row) const;
    int bilanzZeilen() const;
    QPushButton* abrechnungButton() const { return m_abrechnung; }
    QToolButton* neuButton() const { return m_neu; }

    // The settlement date button: the picker from 1 January 2020 to today.
    void waehleAbrechnung();
    void oeffne(qint64 vID);
    void loesche(qint64 vID);

private:
    QDateTime abrechnung() const;
    void baueListe(const std::vector<std::shared_ptr<VertretungData>>& alle);
    void baueBilanz(const std::vector<std::shared_ptr<VertretungData>>& alle);

    wisp::Box<wisp::Value> m_settings;
    wisp::Box<VertretungData> m_vertretungen;
    QDateTime m_now;
    int m_windowWidth = 1280;
    BoxWatch* m_watch = nullptr;

    QToolButton* m_neu = nullptr;
    QWidget* m_listenKopf = nullptr;
    VertretungListe* m_liste = nullptr;
    QPushButton* m_abrechnung = nullptr;
    QWidget* m_bilanzKopf = nullptr;
    BilanzTabelle* m_bilanz = nullptr;
};

} // namespace kobrix

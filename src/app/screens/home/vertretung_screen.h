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

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kobrix {

class BoxWatch;
class SwipeToDismiss;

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

    // The list rows, newest entry first, and the vID each shows.
    const std::vector<SwipeToDismiss*>& zeilen() const { return m_zeilen; }
    const std::vector<qint64>& zeilenIDs() const { return m_zeilenIDs; }
    // The texts of list row `row` ("Datum", "Klasse", "Std.").
    QStringList zeilenTexte(int row) const;
    // The texts of balance row `row` ("Monat", "Bilanz", "vergütungsfähig")
    // and whether it is tinted.
    QStringList bilanzTexte(int row) const;
    bool bilanzGetoent(int row) const;
    int bilanzZeilen() const { return int(m_bilanzLabels.size() / 3); }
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
    QVBoxLayout* m_liste = nullptr;
    std::vector<SwipeToDismiss*> m_zeilen;
    std::vector<qint64> m_zeilenIDs;
    QPushButton* m_abrechnung = nullptr;
    QWidget* m_bilanzKopf = nullptr;
    QGridLayout* m_bilanz = nullptr;
    std::vector<QLabel*> m_bilanzLabels;
    std::vector<bool> m_bilanzTon;
};

} // namespace kobrix

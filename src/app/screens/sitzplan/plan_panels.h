#pragma once

// The context slot of the seating plan's right column: the checklist
// editor of the modes 8 to 11, the notes of the grade modes, and the info
// box with the lesson's topic and the homework and reminder of the lesson
// before.

#include "models/sitzplan/plan_table.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kobrix {
class BoxWatch;
}

namespace kobrix::sitzplan {

// The checklist panel of tap mode k (8 to 11). Changes of the name and the
// reset call `changed`.
class ChecklistPanel : public QWidget {
    Q_OBJECT
public:
    ChecklistPanel(qint64 mode, std::function<void()> changed, QWidget* parent = nullptr);

    QComboBox* vorschlaege() const { return m_vorschlaege; }
    QLineEdit* feld() const { return m_feld; }
    QPushButton* zuruecksetzen() const { return m_reset; }
    // Stores the field's text as the checklist's name.
    void speichern();
    // The dates of the checklist cleared for every pupil of the class.
    void reset();

private:
    qint64 m_mode;
    std::function<void()> m_changed;
    QComboBox* m_vorschlaege;
    QLineEdit* m_feld;
    QPushButton* m_reset;
    QString m_vorher;
};

// The fixed notes of the modes 12 and 13.
QWidget* notenHinweis(qint64 mode, QWidget* parent = nullptr);

// The info box. `aufgeklappt` is the page's infoZeigen; the toggle and the
// lesson-topic dialog call back.
struct InfoBoxOptions {
    const PlanSpec* plan = nullptr;
    bool zeigen = true;
    QDate datum;
    QDate letzteStunde;
    std::function<void()> umschalten;
    std::function<void()> oeffnen;
};

class InfoBox : public QWidget {
    Q_OBJECT
public:
    explicit InfoBox(InfoBoxOptions options, QWidget* parent = nullptr);

    // The three texts shown (topic, homework, reminder), empty while off.
    QStringList texte() const;
    QWidget* schalter() const { return m_schalter; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fill();

    InfoBoxOptions m_options;
    QWidget* m_schalter;
    QWidget* m_body;
    std::vector<QWidget*> m_texte;
    QStringList m_inhalt;
    BoxWatch* m_watch = nullptr;
};

} // namespace kobrix::sitzplan

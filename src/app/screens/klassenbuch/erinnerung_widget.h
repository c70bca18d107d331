#pragma once

// A pupil's reminder list with its add button: the pupil's name, one row per
// open item (a tick or a swipe marks it done), "+" for a new reminder and
// "OK". It follows klassenbuchbox.

#include "models/klassenbuch/erinnerungen.h"

#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace kobrix {

class BoxWatch;

class ErinnerungWidget : public QWidget {
    Q_OBJECT
public:
    explicit ErinnerungWidget(qint64 sid, QWidget* parent = nullptr);

    // Fills the texts and keys anew from the box and the class's switches.
    void generateListItems(qint64 sid);
    const QStringList& texte() const { return m_liste.texte; }
    // Marks the item at `index` done; a store error shows in red.
    void abhaken(int index);
    // The add dialog for the pupil.
    void neueErinnerung();

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    qint64 m_sid;
    klassenbuch::ErinnerungsListe m_liste;
    BoxWatch* m_watch;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QLabel* m_fehler;
    QWidget* m_buttonRow;
    std::vector<QWidget*> m_rows; // the rows and the lines between them
};

} // namespace kobrix

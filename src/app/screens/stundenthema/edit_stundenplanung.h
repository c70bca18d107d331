#pragma once

// The dialog "Informationen zur Stunde": the topic, the homework and the
// reminder of the open class's lesson on the class hub's lesson date.

#include "models/records/stundenthema.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QSize>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kobrix {

class FormTextField;
class SaveButton;

// The form. It reads the lesson date and the class id once, shows the stored
// record of that day (empty fields without one) and stores all six fields on
// "Speichern" only.
class EditStundenplanungWidget : public QWidget {
    Q_OBJECT
public:
    explicit EditStundenplanungWidget(QWidget* parent = nullptr);

    QString key() const { return m_key; }
    FormTextField* thema() const { return m_thema; }
    FormTextField* hausaufgabe() const { return m_hausaufgabe; }
    FormTextField* erinnerung() const { return m_erinnerung; }
    QToolButton* zurueck() const { return m_zurueck; }
    SaveButton* speichern() const { return m_speichern; }

    // "Speichern": stores the record under the key and asks to be closed; a
    // failing write keeps the form open with the store's error.
    void saveForm();

signals:
    void finished(bool saved);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    wisp::Box<Stundenthema> m_themen;
    QDate m_datum;
    QString m_klassenID;
    QString m_key;
    FormTextField* m_thema = nullptr;
    FormTextField* m_hausaufgabe = nullptr;
    FormTextField* m_erinnerung = nullptr;
    QToolButton* m_zurueck = nullptr;
    SaveButton* m_speichern = nullptr;
    QLabel* m_fehler = nullptr;
};

// The form's size in a window of `window`: its width less 10 within 450 to
// 640, its width less 10 within 240 to 350 high.
QSize editPlanungSize(QSize window);

// Shows the dialog over the window of `context` (an open class) and returns
// when it closes; the close icon, the back arrow, Escape and a click beside
// it store nothing.
void createEditPlanungScreen(QWidget* context);

} // namespace kobrix

#pragma once

// The substitution form: records an extra lesson ("Mehrarbeit") or a
// cancelled own lesson ("Entfall") in vertretungsbox, or changes one.

#include "models/records/vertretung_data.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kobrix {

// The form. It works on a copy of the record given (or of a new one: no
// level or letter, now as its date, 1 hour of "Mehrarbeit") and stores only
// on the check mark.
class EditVertretung : public QWidget {
    Q_OBJECT
public:
    // `context` is the screen the form was opened from; its message goes there.
    EditVertretung(std::shared_ptr<VertretungData> ve, QWidget* context, QWidget* parent = nullptr);

    // The record as the form would store it now.
    const VertretungData& record() const { return *m_record; }
    bool istNeu() const { return !m_record->vID; }

    // The check mark: without a class level nothing happens; else the record
    // is stored (a new one under its own key), the message is shown for 2 s
    // on the screen beneath (the home screen, else the window of the screen
    // the form was opened from) and finished() comes. A failing write keeps the
    // form open with the store's error.
    void saveForm();
    // The date field: the picker from 2020 to 2050 on the date last picked.
    void pickDatum();

    QComboBox* stunden() const { return m_stunden; }
    QComboBox* stufe() const { return m_stufe; }
    QComboBox* buchstabe() const { return m_buchstabe; }
    QRadioButton* mehrarbeit() const { return m_mehrarbeit; }
    QRadioButton* entfall() const { return m_entfall; }
    QPushButton* datumFeld() const { return m_datum; }

signals:
    void finished();

private:
    void showDatum();

    std::shared_ptr<VertretungData> m_record;
    QPointer<QWidget> m_context;
    wisp::Box<VertretungData> m_box;
    QDate m_zuletztGewaehlt;
    QComboBox* m_stunden = nullptr;
    QRadioButton* m_mehrarbeit = nullptr;
    QRadioButton* m_entfall = nullptr;
    QComboBox* m_stufe = nullptr;
    QComboBox* m_buchstabe = nullptr;
    QPushButton* m_datum = nullptr;
    QToolButton* m_zurueck = nullptr;
    QToolButton* m_speichern = nullptr;
    QLabel* m_fehler = nullptr;
};

// Shows the form over the window of `context` and returns when it closes;
// `ve` is the entry to change, none for a new one.
void createVerteretung(QWidget* context, const std::shared_ptr<VertretungData>& ve = nullptr);

} // namespace kobrix

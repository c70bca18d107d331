#pragma once

// The appointment form: a new reminder or a stored one to change or delete.
// It edits a copy; only "Ok" (and deleting) changes terminbox.

#include "screens/termine/edit_termin_model.h"
#include "ui/backdrop_dialog.h"
#include "wisp/wisp_impl.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace kobrix {

class FormTextField;
class SmallClearButton;

class EditTermin : public QWidget {
    Q_OBJECT
public:
    // `termin` is the appointment to edit, null for a new one. Reads the open
    // year boxes terminbox, klassenbox and settingsbox.
    explicit EditTermin(const std::shared_ptr<TerminData>& termin, QWidget* parent = nullptr,
                        wisp::WispImpl& store = wisp::Wisp());

    const TerminForm& form() const { return m_form; }
    // The class choice's hint: "in Klasse" in a window wider than 300, else "Klasse".
    void setWindowWidth(int width);
    FormTextField* beschreibung() const { return m_beschreibung; }

    // The suggestion n (0 ... 5) replaces the description.
    void chooseVorschlag(int n);
    void pickDatum();
    void pickBegin();
    void pickEnd();
    // "Ok": stores the appointment, or shows why not and stays.
    void saveForm();
    // "  Termin löschen ": asks, then deletes the stored appointment.
    void askDelete();

signals:
    // The form is done (stored or deleted); the dialog closes.
    void finished();

private:
    void showFields();

    wisp::Box<TerminData> m_termine;
    TerminForm m_form;
    FormTextField* m_beschreibung;
    QComboBox* m_vorschlag = nullptr;
    QComboBox* m_klasse;
    SmallClearButton* m_klasseClear;
    QPushButton* m_datum;
    SmallClearButton* m_datumClear;
    QPushButton* m_begin;
    QLabel* m_bis;
    SmallClearButton* m_beginClear;
    QPushButton* m_end;
    SmallClearButton* m_endClear;
    QLabel* m_fehler;
};

// The dialog: a title bar in the primary colour over the form, 400 x 330
// (less in a small window). A click beside it or Escape closes it and keeps
// nothing of what was changed.
class EditTerminDialog : public BackdropDialog {
    Q_OBJECT
public:
    EditTerminDialog(const std::shared_ptr<TerminData>& termin, QWidget* parent = nullptr,
                     wisp::WispImpl& store = wisp::Wisp());

    EditTermin* form() const { return m_form; }

private:
    EditTermin* m_form;
};

// Shows the form over the window of `context` and returns when it has closed.
void createEditTermin(QWidget* context, const std::shared_ptr<TerminData>& termin = nullptr,
                      wisp::WispImpl& store = wisp::Wisp());

} // namespace kobrix

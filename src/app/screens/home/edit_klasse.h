#pragma once

// The class form: creates, edits and deletes one class ("Unterricht").

#include "models/records/klasse_data.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace kobrix {

class FormTextField;
class GewichtungRow;
class MySwitchFormField;

// The form's view: class name, subject and abbreviation on the left; colour,
// upper-school and language switches and the weights on the right; back,
// delete (only when editing) and save below. It works on a copy of the
// record given (none: a new class) and writes klassenbox only on save or
// delete. klassenbox (and, for deleting, pupilbox, klassenbuchbox and
// stundenplanbox) must be open.
class EditKlasse : public QWidget {
    Q_OBJECT
public:
    explicit EditKlasse(std::shared_ptr<KlasseData> klasse, QWidget* parent = nullptr);

    bool isNew() const { return m_isNew; }
    QColor farbe() const { return m_farbe; }
    int sprache() const { return m_sprache; }

    // "Speichern": checks the fields (their messages stay until the next
    // save), stores the class and asks to be closed with `stored` true for
    // a new class. A duplicate new class shows the red notice and stays.
    void save();
    // "Klasse löschen": asks, and on "Ja" deletes the class with its pupils,
    // their register entries and its slots and tells the home screen; the
    // form closes either way.
    void askDelete();
    // The swatch: lets the user pick the class colour.
    void pickFarbe();

signals:
    void closeRequested(bool stored);

private:
    void buildUi();
    void fill();
    // The subject changed: a language subject turns the language switch on.
    void detectSprache();
    void updateSwatch();

    std::shared_ptr<KlasseData> m_klasse;
    bool m_isNew;
    QColor m_farbe;
    int m_sprache = 0;
    QString m_fachBisher;

    FormTextField* m_name = nullptr;
    FormTextField* m_fach = nullptr;
    FormTextField* m_abk = nullptr;
    QLabel* m_speicherFehler = nullptr;
    QToolButton* m_swatch = nullptr;
    MySwitchFormField* m_oberstufe = nullptr;
    MySwitchFormField* m_spracheSwitch = nullptr;
    GewichtungRow* m_gewichtung = nullptr;
};

// The size of the form's content in a window of `window`.
QSize klassenFormSize(QSize window);

// Shows the class form over the window of `context` for `klasse` (nullptr: a
// new class); true after a new class was stored, none after an edit, a
// deletion or leaving it.
std::optional<bool> createClassScreen(QWidget* context, std::shared_ptr<KlasseData> klasse = nullptr);

} // namespace kobrix

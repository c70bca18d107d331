#pragma once

// The oral grading key dialog of a class: the percent form (the percentage
// from which each grade or point count is given) and the six criterion
// maximum forms, in one frame. A form ends by a result instead of closing
// other dialogs: the caller then opens a fresh grade dialog, or nothing.

#include "models/box_values.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <span>
#include <vector>

class QLabel;

namespace kobrix {

class FormTextField;

namespace schluessel {

// The frame's result codes (a click beside the frame rejects it).
inline constexpr int kFertig = 2;    // saved, back arrow or ×
inline constexpr int kZuProzent = 3; // the key button of a maximum form

// One row of a maximum form: its label and the index of its key in the group.
struct Zeile {
    const char* label;
    int key;
};

// A criterion maximum form.
struct MaxFormular {
    const char* name; // objectName
    const char* titel;
    std::span<const DoubleKey> gruppe; // the class keys written on saving, in this order
    std::vector<Zeile> zeilen;
    std::vector<double> fehlend; // shown for an absent key, per key of the group
    bool hoeheNachBreite;        // the observation forms: their height follows the window's width
};

extern const MaxFormular kEditSettings;
extern const MaxFormular kEditSettingsSprache;
extern const MaxFormular kEditSettingsAbfrage;
extern const MaxFormular kEditSettingsAbfrageSprache;
extern const MaxFormular kEditSettingsReferat;
extern const MaxFormular kEditSettingsProdukt;

// The form of a category (radioNote 2 to 5; any other value but 1 the
// product form) and language flag.
const MaxFormular& maxFormularFuer(qint64 radioNote, std::optional<int> issprache);

// The check of every field of these forms: "fehlt" for an empty text,
// "keine Zahl" for one that is no number (a decimal comma is none); empty
// when it passes.
QString feldFehler(const QString& text);

} // namespace schluessel

// The fields and the footer shared by the forms: a field takes at most
// `maxLaenge` typed characters, but a longer stored value shows whole.
class SchluesselFormBasis : public QWidget {
    Q_OBJECT
public:
    explicit SchluesselFormBasis(QWidget* parent = nullptr);
    const std::vector<FormTextField*>& felder() const { return m_felder; }
    QString fehlerText() const;

signals:
    void fertig();

protected:
    FormTextField* neuesFeld(double wert, int maxLaenge);
    // Checks every field at once; false, with the messages shown, when one fails.
    bool pruefeAlle();
    // Writes the values in order, each write returning before the next; on a
    // refusal it stops there and shows the error.
    bool schreibe(const std::vector<std::pair<DoubleKey, double>>& werte, const QString& erfolg);
    // The back arrow (leaving stores nothing) and the save button, and both in one row.
    QWidget* zurueckKnopf(QWidget* parent);
    QWidget* speichernKnopf(QWidget* parent);
    QWidget* fuss(QWidget* parent);

    std::vector<FormTextField*> m_felder;
    QLabel* m_fehler = nullptr;

    virtual void speichern() = 0;
};

// The percent form: grades 1 to 5 (and the fixed 0 of grade 6), or the
// points 15 to 1 (and the fixed 0 of 0 points) in two columns.
class EditProzent : public SchluesselFormBasis {
    Q_OBJECT
public:
    explicit EditProzent(QWidget* parent = nullptr);
    bool punkte() const { return m_punkte; }
    void speichern() override;

private:
    bool m_punkte;
    std::array<double, 5> m_noten{};
    std::array<double, 16> m_os{};
};

// A criterion maximum form, set up by its row of the table.
class EditSettingsMaxima : public SchluesselFormBasis {
    Q_OBJECT
public:
    explicit EditSettingsMaxima(const schluessel::MaxFormular& formular, QWidget* parent = nullptr);
    const schluessel::MaxFormular& formular() const { return m_formular; }
    void speichern() override;

signals:
    void zuProzent();

private:
    const schluessel::MaxFormular& m_formular;
    std::vector<double> m_werte;
};

enum class SchluesselErgebnis {
    Daneben,          // closed by a click beside it: the grade dialog stays as it was
    NeuerNotenDialog, // the grade dialog closes and a new one opens for its pupil
};

// Shows the key dialog over the window of `context`:
// `prozent` true asks for the percent form, else radioNote chooses (1 the
// percent form, 2 to 5 the category's maximum form, by `issprache` for
// observation and oral test). The percent form reached by a maximum form's
// key button leads back to that maximum form, read anew.
SchluesselErgebnis popUpSettingsUBlang(QWidget* context, std::optional<int> issprache = std::nullopt,
                                       std::optional<bool> prozent = std::nullopt);

} // namespace kobrix

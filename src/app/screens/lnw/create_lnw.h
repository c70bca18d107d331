#pragma once

// The assessment form: creates a written assessment of the open class with
// one empty result entry per pupil, or edits or deletes one.

#include "models/records/record_date_time.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kobrix {

// The body of the form: the large and the small kinds side by side, date
// and number, weight, and back, delete (editing only, when allowed) and
// save. It writes nothing but the hint setting and the picked date until
// save() or a confirmed delete.
class EditLNW : public QWidget {
    Q_OBJECT
public:
    // lnwID: the assessment to edit; none for a new one. settingsboxKlasse,
    // lnwbox, schriftlichbox and pupilbox must be open.
    explicit EditLNW(std::optional<QString> lnwID, bool deletePossible = true, QWidget* parent = nullptr);

    int art() const { return m_art; }
    qint64 nummer() const { return m_nummer; }
    const RecordDateTime& datum() const { return m_datum; }
    // The hint setting as read on opening.
    bool hinweisAbgewaehlt() const { return m_hinweisAbgewaehlt; }
    // The abbreviation stored by the last save.
    const QString& gespeichertesKurz() const { return m_gespeichertesKurz; }

    void setArt(int art);
    // A number picked by hand: the number rule stops for this opening.
    void setNummer(qint64 nummer);
    // A day picked in the date picker.
    void setDatum(const QDate& tag);
    // "Speichern": stores and asks to be closed with `saved` true; a weight
    // that is no finite number of 0 or more, or a failing store, shows its
    // message and stores nothing more.
    void save();
    // "LNW löschen": asks; "Ja" deletes and shows the green message. The
    // form closes however the question ends, unless the deletion failed.
    void askDelete();
    // The date box: opens the date picker.
    void pickDatum();

signals:
    void closeRequested(bool saved);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi(bool deleteButton);
    QWidget* buildGruppe(qint64 groesse);
    // Runs the number rule and brings every label, highlight and choice in
    // line with the state.
    void aktualisieren();

    std::optional<QString> m_lnwID;
    std::optional<qint64> m_gespeicherteNummer;
    int m_art = 1;
    qint64 m_nummer = 1;
    bool m_nummerGewaehlt = false;
    RecordDateTime m_datum;
    bool m_hinweisAbgewaehlt = false;
    QString m_gespeichertesKurz;

    QButtonGroup* m_arten = nullptr;
    std::array<QRadioButton*, 8> m_auswahl{};
    std::array<QWidget*, 8> m_kacheln{};
    QLineEdit* m_name4 = nullptr;
    QLineEdit* m_kurz4 = nullptr;
    QLineEdit* m_name8 = nullptr;
    QLineEdit* m_kurz8 = nullptr;
    QPushButton* m_datumButton = nullptr;
    QComboBox* m_nummerAuswahl = nullptr;
    QLabel* m_gewichtungText = nullptr;
    QLineEdit* m_gewichtung = nullptr;
    QLabel* m_gewichtungFehler = nullptr;
    QLabel* m_speicherFehler = nullptr;
    bool m_aktualisiert = false;
};

// The hint after saving, for the abbreviation `kurz`: "Ok" stores its check
// box under lnwCheckbox; any other way out stores nothing.
void zeigeLnwHinweis(QWidget* context, const QString& kurz);

// Shows the form over the window of `context` for assessment `lnwID` (none:
// a new one) and returns when it and the hint after a save are closed.
void createLNW(QWidget* context, std::optional<QString> lnwID = std::nullopt, bool deletePossible = true);

// Makes createLNW the class hub's "schriftlicher LNW".
void installLnwHooks();

} // namespace kobrix

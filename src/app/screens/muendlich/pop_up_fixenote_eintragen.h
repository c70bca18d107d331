#pragma once

// The oral grade dialog: one oral grade ("Note") or impression
// ("Einschätzung") of a pupil for a day, set directly on the quick grade
// page or worked out from criterion ratings on the rating pages through the
// class's oral grading key. It stores one NotenEintrag in notenbox under
// notenKey(day, sid, kind).

#include "models/grades/muendl_berechnung.h"
#include "screens/muendlich/bewertungs_kontext.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;

namespace kobrix {

class BoxWatch;
class NotenEintrag;
class PlumeSliderGewicht;
class ToggleSwitch;

class FixeNoteEintragen : public QWidget {
    Q_OBJECT
public:
    FixeNoteEintragen(qint64 sid, int art, const std::optional<QString>& edit, QWidget* parent = nullptr);
    ~FixeNoteEintragen() override;

    // The quick save (remark, category 2 to 5) and the rating save (remark):
    // each stores a new record and, when an edited entry moves to another key,
    // then deletes the old one. False, with the store's error shown and
    // nothing lost, when the store refused.
    bool schnellSpeichern(const QString& bemerkung, int kategorie);
    bool bewertungSpeichern(const QString& bemerkung);
    // Deletes the edited entry; false when the store refused.
    bool loeschen();

    // The category chosen by its radio button (fromLabel: by its label).
    void waehleKategorie(int kategorie, bool perLabel = false);
    void setSprache(bool an);
    void setGewicht(double gewicht);
    void setDatum(const QDate& tag);

    int kategorie() const { return m_kategorie; }
    int sprache() const { return m_sprache; }
    qint64 note() const { return m_note; }
    QString tendenz() const { return m_tendenz; }
    double gewicht() const { return m_gewicht; }
    QDate datum() const { return m_datum; }
    QString name() const { return m_name; }
    // The result display's text: "Note 2+", "12 Punkte", "–" without a grade.
    QString ergebnisText() const;
    bool speichernMoeglich() const { return !m_ohneQuote; }
    QString fehler() const;
    QWidget* seite() const { return m_seite; }
    PlumeSliderGewicht* gewichtSlider() const { return m_gewichtSlider; }

signals:
    void schliessen();
    void einstellungen();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void berechneNeu();
    void zeigeSeite();
    void aktualisiere();
    void passeGroesseAn();
    bool speichere(const std::shared_ptr<NotenEintrag>& eintrag);
    std::shared_ptr<NotenEintrag> neuerEintrag(const QString& bemerkung) const;
    QString titel() const;

    qint64 m_sid;
    int m_art;
    std::optional<QString> m_editKey;
    std::shared_ptr<NotenEintrag> m_gespeichert;
    QString m_artLabel;
    int m_kategorie = muendlich::kNurNote;
    int m_sprache = 0;
    qint64 m_note = 3;
    QString m_tendenz;
    QDate m_datum;
    QString m_name;
    muendlich::Prozente m_prozente;
    std::array<double, 6> m_r{};
    std::array<double, 6> m_m{};
    bool m_ohneQuote = false;
    double m_gewicht = 1.0;
    bool m_hoch = false;
    int m_seitenKategorie = 0;
    int m_seitenSprache = -1;
    int m_gefaerbt = 0; // the category the labels are coloured for
    int m_breit = -1;   // the settings button's form: 1 wide, 0 narrow

    PlumeSliderGewicht* m_gewichtSlider;
    QScrollArea* m_scroll;
    QWidget* m_body;
    QLabel* m_nameLabel;
    QWidget* m_gewichtBox;
    QComboBox* m_gewichtWahl;
    QPushButton* m_datumButton;
    QPushButton* m_ergebnis;
    std::array<QRadioButton*, 5> m_radios{};
    std::array<QPushButton*, 5> m_labels{};
    ToggleSwitch* m_sprachSchalter;
    QPushButton* m_einstellungen;
    QLabel* m_fehler;
    QVBoxLayout* m_seitenLayout;
    QWidget* m_seite = nullptr;
    BoxWatch* m_watch;
};

// Shows the dialog for pupil sid over the window of `context` and returns
// when it closes: kind 1 a grade, 2 an impression; `edit` is the notenbox key
// of the entry to edit. A click beside it closes it without saving.
void popUpFixeNoteEintragen(QWidget* context, qint64 sid, int art, const std::optional<QString>& edit = std::nullopt);

} // namespace kobrix

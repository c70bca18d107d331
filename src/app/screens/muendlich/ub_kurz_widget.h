#pragma once

// The quick grade page of the oral grade dialog: the grade (or points) set
// directly on one slider, the oral category it counts for, the description
// of the chosen level, a remark, save and, for an edited entry, delete.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kobrix {

class BoxWatch;
class FormTextField;
class PlumeSliderGewicht;
class PlumeSliderNoten;
class PlumeSliderNotenOberstufe;

// The level band (1 to 6) of a quick grade: on the grade scale tested on
// the grade from the top, each bound exclusive (above 5.5 band 6); on the
// points scale on the points from the bottom, each bound inclusive upwards
// (below 1 band 6, from 13 band 1).
int notenBand(double wert, bool oberstufe);
// The verdict line and the list of characteristics of a band.
QString bandUrteil(int band);
QString bandMerkmale(int band);
// The weight text of an impression for the weight in tempbox.
QString gewichtText(double gewicht);

class UBkurzWidget : public QWidget {
    Q_OBJECT
public:
    // `speichern` stores the entry (remark, category 2 to 5) and says whether
    // it was stored; `gewicht` is the dialog's weight slider, shown for an
    // impression and handed back when the page goes.
    UBkurzWidget(const QString& artLabel, std::function<bool(const QString&, int)> speichern,
                 const std::optional<QString>& editKey, PlumeSliderGewicht* gewicht, bool einschaetzung,
                 QWidget* parent = nullptr);
    ~UBkurzWidget() override;

    // 1 to 4: "Unterrichtsbeitrag", "Abfrage", "Referat", "Abgabe".
    int kategorieWahl() const;
    void speichern();

signals:
    // The entry was stored or deleted: the dialog closes.
    void fertig();
    void loeschenGewuenscht();

private:
    void aktualisiere();

    QString m_artLabel;
    std::function<bool(const QString&, int)> m_speichern;
    std::optional<QString> m_editKey;
    PlumeSliderGewicht* m_gewicht;
    bool m_einschaetzung;
    QComboBox* m_wahl;
    PlumeSliderNoten* m_noten;
    PlumeSliderNotenOberstufe* m_punkte;
    QWidget* m_beschreibung;
    QLabel* m_urteil;
    QLabel* m_merkmale;
    QLabel* m_gewichtText;
    QToolButton* m_verbergen;
    QToolButton* m_anzeigen;
    FormTextField* m_bemerkung;
    BoxWatch* m_watch;
};

} // namespace kobrix

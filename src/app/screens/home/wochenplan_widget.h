#pragma once

// The five day columns of the week plan. Each column lists one entry per
// class of that weekday: the planned topic (stored at every keystroke) and
// a check mark. Refreshing updates the entries in place: a field being typed
// in keeps its text and cursor.

#include "models/records/klasse_data.h"
#include "models/records/record_date_time.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/stundenthema.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QDate>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace kobrix {

// One class's entry on one day.
class WochenplanEintrag : public QWidget {
    Q_OBJECT
public:
    WochenplanEintrag(const QString& klassenID, QWidget* parent = nullptr);

    const QString& klassenID() const { return m_klassenID; }
    const QString& key() const { return m_key; }
    QPlainTextEdit* thema() const { return m_thema; }
    QToolButton* haken() const { return m_haken; }
    QLabel* kuerzel() const { return m_kuerzel; }

    // Shows the record of `key` for day `datum`; the text of a field being
    // typed in stays as it is while its key stays.
    void zeige(const KlasseData& klasse, const QColor& farbe, const QDate& datum, const QString& key,
               const std::shared_ptr<Stundenthema>& record, double schrift, bool dunkel);

    // Whether a divider to the next entry is drawn beneath the box.
    void setTrenner(bool trenner);
    bool trenner() const { return m_trenner; }

signals:
    // The check mark was switched and stored.
    void abgehakt();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kTrenner = 8;

    void getippt();
    void hakenGedrueckt();
    void passeSchriftAn();
    void speichere();

    QString m_klassenID;
    QString m_key;
    QDate m_datum;
    std::optional<RecordDateTime> m_datumWert;
    std::shared_ptr<Stundenthema> m_record;
    double m_schrift = 14;
    // The topic's length at the last fitting of its size.
    qsizetype m_textLaenge = 0;
    bool m_zeigt = false;
    bool m_trenner = false;
    QColor m_tint;
    QLabel* m_kuerzel;
    QPlainTextEdit* m_thema;
    QToolButton* m_haken;
};

class WochenplanWidget : public QWidget {
    Q_OBJECT
public:
    explicit WochenplanWidget(QWidget* parent = nullptr);

    void setMontag(const QDate& montag);
    void setWindowWidth(int width);
    // Reads the boxes anew and updates the columns in place.
    void refresh();

    QDate montag() const { return m_montag; }
    QLabel* kopf(int tag) const { return m_kopf[std::size_t(tag)]; }
    // The entries of weekday index `tag` (0 Monday to 4 Friday), in order.
    const std::vector<WochenplanEintrag*>& eintraege(int tag) const { return m_eintraege[std::size_t(tag)]; }

private:
    wisp::Box<StundenplanData> m_stundenplan;
    wisp::Box<StundentafelEintrag> m_stundentafel;
    wisp::Box<KlasseData> m_klassen;
    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Stundenthema> m_themen;
    QDate m_montag;
    int m_windowWidth = 1280;
    std::array<QLabel*, 5> m_kopf{};
    std::array<QVBoxLayout*, 5> m_listen{};
    std::array<std::vector<WochenplanEintrag*>, 5> m_eintraege;
};

} // namespace kobrix

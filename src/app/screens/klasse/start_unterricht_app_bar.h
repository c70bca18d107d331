#pragma once

#include "screens/klasse/start_unterricht_screen_model.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QIcon>
#include <QSize>
#include <QWidget>

#include <array>
#include <optional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace kobrix {

class CountdownRing;

// A framed tile of the hub's toolbar: an icon above a short label, round
// corners of radius 5 and a thin light frame; pink with a white frame while
// highlighted. A click anywhere on it is a click.
class HubToolTile : public QAbstractButton {
    Q_OBJECT
public:
    HubToolTile(const QIcon& icon, const QString& label, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return text(); }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void setFace(const QColor& face)
    {
        m_face = face;
        update();
    }
    // Another text in large letters above the label (the half-year button).
    void setTopText(const QString& text);
    QString topText() const { return m_topText; }
    void setFontPixelSize(double size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlighted = false;
    QColor m_face;
    QString m_topText;
    double m_fontSize = 11;
};

// The back button of the hub: the arrow picture turned to the left above
// " Stundenplan " on the classroom page and "zurück" on the others.
class HubBackButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HubBackButton(QWidget* parent = nullptr);
    void setOnClassroom(bool onClassroom);
    QSize sizeHint() const override { return {76, 60}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_arrow;
    bool m_onClassroom = true;
};

// The app bar of the class hub: the back button, the two title lines and
// the toolbar of the page shown, in the primary colour, a tenth of the
// window high. It shows what the hub gives it and reports what is asked for.
class StartUnterrichtAppBar : public QWidget {
    Q_OBJECT
public:
    struct State {
        int seite = hub::kKlassenzimmer;
        QSize media = QSize(1280, 800);
        QString titelOben;
        QString titelUnten;
        bool sitzplanDa = true; // piecebox is open
        bool sitzplanHervorgehoben = false;
        bool bearbeiten = false; // gedrueckt 16
        // Undo acts on the main plan only; while another plan is shown it
        // is shown disabled.
        bool rueckgaengigMoeglich = true;
        QDateTime aktDatum;
        hub::DatumsFarbe datumsFarbe = hub::DatumsFarbe::Heute;
        int aktIndex = -1;
        std::optional<hub::Countdown> countdown;
        qint64 hjZeigen = 0;
        std::optional<QDateTime> starthj2;
    };

    explicit StartUnterrichtAppBar(QWidget* parent = nullptr);

    void setState(const State& state);
    const State& state() const { return m_state; }

    CountdownRing* ring() const { return m_ring; }
    // The tile of page `seite` with that objectName (the page's row is built
    // for it when it was not yet).
    HubToolTile* tile(int seite, const QString& name);

signals:
    void zurueck();
    void neuerSchueler();
    void schuelerImportieren();
    void einstellungen();
    void sitzplan();
    void raumGruppe();
    void pdfSitzplan();
    void rueckgaengig();
    void datumZurueck();
    void datumVor();
    void datumWaehlen();
    void datumHeute();
    void neuerLnw();
    void muendlNote();
    void pdfNoten();
    void infoNoten();
    void infoCheckliste();
    void halbjahr();
    void starthj2Waehlen();

private:
    QWidget* buildRow(int seite);
    QWidget* titleBlock(int seite, QWidget* parent);
    HubToolTile* addTile(QHBoxLayout* row, QWidget* parent, const char* name, const QIcon& icon, const QString& label,
                         void (StartUnterrichtAppBar::*signal)());
    QWidget* buildDateArea(QWidget* parent);
    void applySizes();
    void ensureRow(int seite);
    void updateKlassenzimmer(double w, double h);
    void updateNoten(double w);

    State m_state;
    bool m_sized = false;
    std::array<bool, hub::kSeiten> m_built{};
    HubBackButton* m_back = nullptr;
    QStackedWidget* m_rows = nullptr;
    std::array<QLabel*, hub::kSeiten> m_oben{};
    std::array<QLabel*, hub::kSeiten> m_unten{};
    std::array<QHBoxLayout*, hub::kSeiten> m_layouts{};
    std::array<std::vector<HubToolTile*>, hub::kSeiten> m_tiles;
    // classroom
    QWidget* m_dateArea = nullptr;
    QWidget* m_navigator = nullptr;
    QAbstractButton* m_left = nullptr;
    QAbstractButton* m_right = nullptr;
    QLabel* m_weekday = nullptr;
    QLabel* m_date = nullptr;
    HubToolTile* m_undo = nullptr;
    QWidget* m_countdownArea = nullptr;
    CountdownRing* m_ring = nullptr;
    int m_ringRow = -2;
    // grades
    HubToolTile* m_hj = nullptr;
    QWidget* m_hjBox = nullptr;
    QLabel* m_hjDate = nullptr;
    QWidget* m_flexGap = nullptr;
};

} // namespace kobrix

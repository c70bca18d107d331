#pragma once

// The two choice dialogs of a pupil's register kind, one view with a table of
// what differs: after a seat tap on the day's entry ("Eintrag\nlöschen") and
// from the pupil info panel ("neuer \nEintrag"); both offer the reset of the
// counting and its undoing.

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;

namespace kobrix {
struct KlassenbuchWrite;
}

namespace kobrix {

struct AuswahlVariante {
    const char* kachel1; // the first tile's text
    bool seatTap;        // true: delete the tap's entry; false: a new entry
};

namespace auswahl {
inline constexpr AuswahlVariante kSitzplan{"Eintrag\nlöschen", true};
inline constexpr AuswahlVariante kInfoPanel{"neuer \nEintrag", false};
} // namespace auswahl

// The dialog's content: "Was möchtest du tun?" over three tiles ("tile1" to
// "tile3") tinted by the kind, and a red line for a store error ("fehler").
class AuswahlKlassenbuchContent : public QWidget {
    Q_OBJECT
public:
    AuswahlKlassenbuchContent(const AuswahlVariante& variante, qint64 sid, qint64 art, const QDate& day,
                              QWidget* parent = nullptr);

    // The tiles' actions.
    void eintragLoeschen();
    void kompensieren();
    void aufheben();
    void neuerEintrag();
    // The new entry on a picked day (simple kinds).
    void selectDate();

    QString fehler() const;

signals:
    void closeRequested();
    // Kind 6 asks for the follow-up dialog instead of a date.
    void folgeRequested();

private:
    void zeigeFehler(const QString& text);
    void schreibeUndSchliesse(const std::function<KlassenbuchWrite()>& schreibe, const QString& wasNicht);

    AuswahlVariante m_variante;
    qint64 m_sid;
    qint64 m_art;
    QDate m_day;     // the tap's lesson day
    QDate m_gemerkt; // the date picker's start
    QLabel* m_fehler;
};

// After a seat tap on the day's entry of a simple kind.
void auswahlSitzplanAuswahl(QWidget* context, qint64 sid, qint64 art, const QDate& day);
// From the pupil info panel, for kinds 1, 2, 4, 5, 18 and 6 (consequences and
// measures together).
void auswahlKlassenbuchRuecksetzen(QWidget* context, qint64 sid, qint64 art);

} // namespace kobrix

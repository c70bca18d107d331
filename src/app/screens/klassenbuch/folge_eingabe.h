#pragma once

// The input column that the measure and follow-up dialogs share: for the
// make-up option the follow-up date and time rows ("opt." until tapped, each
// with a clear button), the remark field (6 lines beside the rows, else 14),
// and in the follow-up dialog the entry date box. The values and their
// set-flags outlive a change of option.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace kobrix {

class EintragDialogRahmen;
class FormTextField;

struct FolgeStart {
    QDate datum;
    bool datumGesetzt = false;
    QTime zeit;
    bool zeitGesetzt = false;
    // The entry date box of the follow-up dialog; none in the measure dialog.
    std::optional<QDateTime> eintragsdatum;
};

class FolgeEingabe : public QWidget {
    Q_OBJECT
public:
    explicit FolgeEingabe(const FolgeStart& start, QWidget* parent = nullptr);

    // Shows the follow-up rows (the make-up option) or hides them.
    void setNacharbeit(bool nacharbeit);
    // The date and time as set; nothing while their flag is clear.
    std::optional<QDate> datum() const;
    std::optional<QTime> zeit() const;
    QString bemerkung() const;
    void setBemerkung(const QString& text);
    QDateTime eintragsdatum() const { return m_eintragsdatum.value_or(QDateTime()); }
    // Locks the remark and the entry date (the follow-up dialog's delete mode).
    void sperren();

private:
    void zeige();

    FolgeStart m_start;
    QDate m_datum;
    QTime m_zeit;
    bool m_datumGesetzt;
    bool m_zeitGesetzt;
    std::optional<QDateTime> m_eintragsdatum;
    bool m_nacharbeit = false;
    QWidget* m_datumZeile;
    QLabel* m_datumLabel;
    QPushButton* m_datumFeld;
    QToolButton* m_datumLoeschen;
    QWidget* m_zeitZeile;
    QLabel* m_zeitLabel;
    QPushButton* m_zeitFeld;
    QToolButton* m_zeitLoeschen;
    FormTextField* m_bemerkung;
    QPushButton* m_eintragsdatumFeld = nullptr;
};

// The column put into the frame's input side, hidden until an option is
// chosen; the follow-up rows show for option 2 (the make-up option).
FolgeEingabe* folgeEingabeIn(EintragDialogRahmen* rahmen, const FolgeStart& start);

} // namespace kobrix

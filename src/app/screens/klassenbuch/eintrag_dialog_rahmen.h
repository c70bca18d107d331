#pragma once

// The frame that the consequence, measure and follow-up dialogs share: title
// bar with a close button, the pupil's name, the option column at the left
// and the dialog's own input column at the right, and a bottom row with the
// back arrow and "Speichern" (enabled once an option is chosen). A store
// error shows in red above the bottom row; the dialog then stays open.

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kobrix {

class BackdropDialog;
struct KlassenbuchWrite;
class SaveButton;

struct RahmenOptionen {
    QString titel;
    double titelDeckkraft = 1.0; // of the primary colour
    int breite = 488;
    int maxHoehe = 433; // the panel is 90 % of the window height, at most this
    // The middle's share of the height below the header; the bottom row has one.
    int mitteAnteil = 2;
};

class OptionZeile;

class EintragDialogRahmen : public QWidget {
    Q_OBJECT
public:
    // `optionen`: the labels of the options 1, 2, ... in order.
    EintragDialogRahmen(const RahmenOptionen& rahmen, const QString& schueler, const QStringList& optionen,
                        QWidget* parent = nullptr);

    // The right-hand column for the dialog's own fields.
    QVBoxLayout* eingabe() const { return m_eingabe; }
    int option() const { return m_option; }
    // Chooses option n (1 ...), as a tap on its row does.
    void waehle(int n);
    void setOptionLabel(int n, const QString& label);
    // Taps on the options change nothing any more (the follow-up dialog's delete mode).
    void sperren() { m_gesperrt = true; }
    // Puts `button` into the bottom row before "Speichern", 14 apart.
    void addUntenButton(QWidget* button);
    void zeigeFehler(const QString& text);
    // Runs a store write of the dialog as schreibeOderMelde does: true when it
    // stored, otherwise its error shows in the frame.
    bool schreibe(const std::function<KlassenbuchWrite()>& schreibe, const QString& wasNicht);
    QString fehler() const;
    SaveButton* saveButton() const { return m_save; }

    // The panel size for a window of that size.
    static QSize panelGroesse(const RahmenOptionen& rahmen, const QSize& fenster);

signals:
    void optionChanged(int option);
    void saveRequested();
    void backRequested();

private:
    std::vector<OptionZeile*> m_zeilen;
    QVBoxLayout* m_eingabe;
    QLabel* m_fehler;
    SaveButton* m_save;
    QHBoxLayout* m_unten;
    int m_option = 0;
    bool m_gesperrt = false;
};

// Puts the frame into `dialog` under its title bar, scrolling when the window
// is smaller than the panel; back and close reject the dialog.
void setzeRahmen(BackdropDialog& dialog, EintragDialogRahmen* rahmen, const RahmenOptionen& optionen, QWidget* context);

} // namespace kobrix

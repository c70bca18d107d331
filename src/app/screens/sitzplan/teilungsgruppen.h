#pragma once

// The rooms and groups of a class: the dialog that chooses and names the
// four seating plans, the rename dialog of one plan, and the help text of
// the seating plans.

#include "ui/backdrop_dialog.h"

#include <QWidget>

#include <array>
#include <string>

class QLabel;

namespace kobrix {
class TapDetector;
}

namespace kobrix::sitzplan {

// One plan's tile in the rooms dialog: its name on light green. A tap
// (after the double-click interval) chooses the plan; a double tap or a
// long press renames it.
class RaumKachel : public QWidget {
    Q_OBJECT
public:
    RaumKachel(int nummer, QWidget* parent = nullptr);

    int nummer() const { return m_nummer; }
    QLabel* nameLabel() const { return m_name; }
    TapDetector* tapDetector() const { return m_tap; }
    void setName(const QString& name);

signals:
    void gewaehlt(int nummer);
    void umbenennen(int nummer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nummer;
    QLabel* m_name;
    TapDetector* m_tap;
};

// "Räume und Teilungsgruppen": the four plan tiles, plans 1 and 2 above,
// 3 and 4 below. Choosing a plan stores raumSitzplan and closes it.
class TeilungsgruppenDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit TeilungsgruppenDialog(QWidget* parent = nullptr);

    RaumKachel* kachel(int nummer) const { return m_kacheln[std::size_t(nummer - 1)]; }
    // Reads the four names again.
    void refreshNames();

private:
    std::array<RaumKachel*, 4> m_kacheln{};
};

// Shows the rooms dialog; returns when it is closed.
void teilungsgruppen(QWidget* context);

// The rename dialog of one plan (settings key "nameSitzplan" + n): the
// stored name in a field; "OK" stores the text as typed, the back button
// nothing. Returns whether a name was stored.
bool myForm(const std::string& key, QWidget* context);

// The help of the seating plans in two columns, sized by the window.
class InfoSitzplan : public QWidget {
    Q_OBJECT
public:
    explicit InfoSitzplan(QWidget* parent = nullptr);

    QLabel* left() const { return m_left; }
    QLabel* right() const { return m_right; }
    // One 48th of the window height, at most 16.
    static int fontSizeFor(int windowHeight);

protected:
    bool event(QEvent* event) override;

private:
    void fill();

    QLabel* m_left;
    QLabel* m_right;
    int m_size = 0;
};

// "So bearbeitest du den Sitzplan:" with the help and "OK".
void sitzplanHilfe(QWidget* context);

// Puts the rooms dialog into the class hub.
void installSitzplanHooks();

} // namespace kobrix::sitzplan

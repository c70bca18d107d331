#pragma once

// The view options of the pupil table and the checklist, kept per class in
// settingsboxKlasse (the text size, the compact rows and the menu are shared
// by both), and the option menu above either list.

#include "models/box_keys.h"
#include "wisp/box/box.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QSlider;

namespace kobrix {

struct PupilListOptions {
    bool menu = true;
    double fontSize = 35.0;
    bool kompakt = false;
    bool klasseZeigen = true;
    bool geburtZeigen = true;
    bool mailZeigen = true;
    bool zeigeDeaktivierte = false;
    bool checklisteDatum = false;
    bool checklisteHervorhebung = true;
};

// The options stored for the class; a missing value reads as its default.
PupilListOptions readPupilListOptions(const wisp::Box<wisp::Value>& settings);
// The defaults each list writes at its start where a value is missing.
void writePupilTableDefaults(const wisp::Box<wisp::Value>& settings);
void writeChecklistDefaults(const wisp::Box<wisp::Value>& settings);

// One control of the option menu.
struct PupilMenuEntry {
    enum Kind { Switch, CheckBox, Slider, Gap };
    Kind kind;
    QString label;
    // The switch's or box's key (the slider's is klassekeys::kSchuelerFontSize).
    BoolKey key = {nullptr, false};
    QString objectName;
};

// The bar, 30 high, right-aligned: on a light grey ground with rounded lower
// corners the entries and an arrow up that hides them (storing schuelerMenu
// false); hidden, only "Menü einblenden" and an arrow down. Each control
// stores its value at once; `changed` then tells the page to redraw.
class PupilListMenu : public QWidget {
    Q_OBJECT
public:
    PupilListMenu(wisp::Box<wisp::Value> settings, std::vector<PupilMenuEntry> entries, QWidget* parent = nullptr);

    // Shows the stored values (after a change made elsewhere).
    void sync();
    // Watches the settings box and the list's `boxes`: after a change of
    // any, the menu shows the stored values and emits `changed`. Nothing
    // while the settings box is closed: leaving the class closes its boxes
    // and opens the school year's before the page is gone.
    void follow(const std::vector<std::shared_ptr<wisp::BoxImpl>>& boxes);

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    template <class Key, class V> void store(const Key& key, V value);

    wisp::Box<wisp::Value> m_settings;
    std::vector<PupilMenuEntry> m_entries;
    QSlider* m_slider = nullptr;
    std::vector<std::pair<QAbstractButton*, BoolKey>> m_buttons;
    bool m_shown = true;
    QWidget* m_ground = nullptr;
};

} // namespace kobrix

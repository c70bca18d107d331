#pragma once

// The view options of the pupil table and the checklist, kept per class in
// settingsboxKlasse (the text size, the compact rows and the menu are shared
// by both), and the option menu above either list.

#include "wisp/box/box.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace kobrix {

namespace klassekeys {
// The id and the KlasseData of the open class, written by the move into it.
inline constexpr const char* kKlassenID = "klassenID";
inline constexpr const char* kKlasse = "klasse";
inline constexpr const char* kZeigeDeaktivierte = "zeigeDeaktivierte";
inline constexpr const char* kSchuelerMenu = "schuelerMenu";
inline constexpr const char* kSchuelerFontSize = "schuelerFontSize";
inline constexpr const char* kSchuelerKompakt = "schuelerKompakt";
inline constexpr const char* kKlasseZeigen = "klasseZeigen";
inline constexpr const char* kGeburtZeigen = "geburtZeigen";
inline constexpr const char* kMailZeigen = "mailZeigen";
inline constexpr const char* kChecklisteDatum = "checklisteDatum";
inline constexpr const char* kChecklisteHervorhebung = "checklisteHervorhebung";
} // namespace klassekeys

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
    const char* key = nullptr;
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

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void store(const char* key, const wisp::Value& value);

    wisp::Box<wisp::Value> m_settings;
    std::vector<PupilMenuEntry> m_entries;
    bool m_shown = true;
    QWidget* m_ground = nullptr;
};

} // namespace kobrix

#pragma once

// The option bar above a class's tables (pupil table, checklist, grade
// overview): display switches and boxes, the text-size slider and an arrow
// that hides them, each stored at once in the class settings.

#include "models/box_values.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QSlider;

namespace kobrix {

// One control of the bar.
struct OptionMenuEntry {
    enum Kind { Switch, CheckBox, Slider, Gap, Widget };
    Kind kind;
    QString label;
    // The switch's or box's key.
    BoolKey key = {nullptr, false};
    QString objectName;
    // The control shows the key's value negated and stores its own negated.
    bool negated = false;
    // The width of a gap.
    double gap = 40;
    // A control of the page's own, made at every rebuild of the bar in the
    // bar's font (the menu font size).
    std::function<QWidget*(QWidget* parent, const QFont& font)> widget = {};
};

// Where the bar keeps whether it is shown and the text size (20 to 50).
struct OptionMenuKeys {
    BoolKey menu;
    DoubleKey fontSize;
};

// The bar, 30 high, right-aligned: on a light grey ground with rounded lower
// corners the entries and an arrow up that hides them (storing the menu key
// false); hidden, only "Menü einblenden" and an arrow down. Where the entries
// are wider than the bar they scroll sideways (by the wheel, no bar shown).
// Each control stores its value at once; `changed` then tells the page to
// redraw.
class OptionMenu : public QWidget {
    Q_OBJECT
public:
    OptionMenu(wisp::Box<wisp::Value> settings, OptionMenuKeys keys, std::vector<OptionMenuEntry> entries,
               QWidget* parent = nullptr);

    // Shows the stored values (after a change made elsewhere).
    void sync();
    // Watches the settings box and the page's `boxes`: after a change of
    // any, the menu shows the stored values and emits `changed`. Nothing
    // while the settings box is closed: leaving the class closes its boxes
    // and opens the school year's before the page is gone.
    void follow(const std::vector<std::shared_ptr<wisp::BoxImpl>>& boxes);
    // Makes every control anew (a control of the page's own shows new data).
    void rebuild();
    // The ground of the shown bar (light grey by default).
    void setGround(const QColor& ground);
    // The text size in pixels of the open bar's labels; 0 (the default):
    // from the window's width, as the collapsed bar's label always is.
    // Changes the labels in place, so a control being dragged stays.
    void setLabelSize(double pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed();

protected:
    // Paints the ground behind the entries and turns the wheel into a
    // sideways scroll.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window, and with it the labels' size, is known once the bar shows.
    void showEvent(QShowEvent* event) override;

private:
    template <class Key, class V> void store(const Key& key, V value);
    bool shown() const;
    double fontSize() const;
    void applyLabelSizes();

    wisp::Box<wisp::Value> m_settings;
    OptionMenuKeys m_keys;
    std::vector<OptionMenuEntry> m_entries;
    QSlider* m_slider = nullptr;
    struct Button {
        QAbstractButton* button;
        BoolKey key;
        bool negated;
    };
    std::vector<Button> m_buttons;
    std::vector<QLabel*> m_labels;
    double m_labelSize = 0;
    bool m_shown = true;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_ground = nullptr;
    QColor m_groundColor;
};

} // namespace kobrix

#pragma once

// The four sliders of the oral grade dialog's pages, each a configuration
// of the painted StepSlider that writes its value into tempbox at once:
// the grade (tenths 0.5 to 6.4, best at the right), the points (0 to 15),
// the weight of an impression (quarters 0.25 to 1.0) and the rating of one
// criterion (tenths from 0 to its maximum). In edit mode they start from the
// stored entry under the edit key.

#include "ui/step_slider.h"
#include "wisp/box/box.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace kobrix {

class BoxWatch;

// The size of the window the oral grade dialog covers: the window beneath
// its backdrop, which the backdrop takes on only once it is shown.
QSize dialogFenster(const QWidget* widget);

// Writes a scratch value; a failing write is logged, never shown: tempbox
// only holds what the open dialog works with.
void schreibeTemp(const wisp::Box<wisp::Value>& temp, const std::string& key, const wisp::Value& value);

// The grade and tendency of a grade slider step in tenths (46 is 4.6 and
// reads "5+"): the grade is the nearest whole number, a half going up; the
// tenths .5 and .6 read "+", .2 to .4 "-".
struct NotenSchritt {
    qint64 note;
    QString tendenz;
};
NotenSchritt notenSchritt(int zehntel);
// Where the grade slider starts for a stored grade and tendency: on the
// tenth that reads as it ("3-" at 3.3, "2+" at 1.6, "4" at 4.0).
int notenStart(qint64 note, const QString& tendenz);

class PlumeSliderNoten : public QWidget {
    Q_OBJECT
public:
    // `key` names the grade in tempbox; its tendency goes under key + "_tendenz".
    PlumeSliderNoten(const QString& key, const std::optional<QString>& editKey, QWidget* parent = nullptr);
    StepSlider* slider() const { return m_slider; }
    // The label of the current grade, " 2-    " for 2.3.
    QString aktuellesLabel() const;

private:
    void zeige();
    void geaendert(int zehntel);

    std::string m_key;
    StepSlider* m_slider;
};

class PlumeSliderNotenOberstufe : public QWidget {
    Q_OBJECT
public:
    explicit PlumeSliderNotenOberstufe(const std::optional<QString>& editKey, QWidget* parent = nullptr);
    StepSlider* slider() const { return m_slider; }

private:
    void zeige();
    StepSlider* m_slider;
};

// The weight of an impression. It starts at the preset (a stored weight in
// edit mode) when that is above 0, else at gewichtEinschaetzung, else 1.0; a
// start outside 0.25 to 1.0 shows at the nearer end, and the weight shown is
// the current one.
class PlumeSliderGewicht : public QWidget {
    Q_OBJECT
public:
    PlumeSliderGewicht(double preset, QWidget* parent = nullptr);
    StepSlider* slider() const { return m_slider; }
    double gewicht() const { return m_gewicht; }
    double preset() const { return m_preset; }
    // Whether the teacher moved it since it was made.
    bool bewegt() const { return m_bewegt; }

private:
    void zeige();
    StepSlider* m_slider;
    double m_gewicht = 1.0;
    double m_preset;
    bool m_bewegt = false;
};

// The rating of criterion n (1 to 6) under `key`. Made, it writes half the
// maximum under the key and, for a new entry, all six criteria switched on;
// in edit mode it shows the stored rating. It is disabled while its
// criterion is switched off, and when it goes it marks all six criteria as
// not moved, so an edit opened later starts from the stored ratings.
class PlumeSliderPoints : public QWidget {
    Q_OBJECT
public:
    PlumeSliderPoints(double maximum, const QString& key, int kriterium, const std::optional<QString>& editKey,
                      const std::optional<QColor>& farbe = std::nullopt, const QString& glyph = {},
                      QWidget* parent = nullptr);
    ~PlumeSliderPoints() override;
    StepSlider* slider() const { return m_slider; }
    double wert() const { return m_slider->step() / 10.0; }

private:
    void folgeSchalter();
    void geaendert(int zehntel);

    std::string m_key;
    int m_kriterium;
    StepSlider* m_slider;
    BoxWatch* m_watch;
};

} // namespace kobrix

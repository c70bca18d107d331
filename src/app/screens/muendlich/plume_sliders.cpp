/*
 * Implements the sliders of the oral grade dialog, each a thin widget around a StepSlider that
 * works in whole steps. A constructor sets range and start step first and connects stepChanged
 * last, so taking up the start position does not count as a move. After that a move is turned into
 * a grade, points or weight, written to the tempbox and shown on the slider again. Stored entries
 * are read only to find the start position.
 */
#include "screens/muendlich/plume_sliders.h"

#include "models/box_keys.h"
#include "models/records/noten_eintrag.h"
#include "platform/app_logger.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/shell/box_watch.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

wisp::Box<wisp::Value> tempbox()
{
    return wisp::Wisp().box(boxnames::kTempbox);
}

// Null for a new entry as well as for a key without an entry, so callers keep their default start
// in both cases.
std::shared_ptr<NotenEintrag> gespeichert(const std::optional<QString>& editKey)
{
    if (!editKey)
        return nullptr;
    return wisp::Wisp().box<NotenEintrag>(boxnames::kNotenbox).get(editKey->toStdString());
}

StepSlider* einbetten(QWidget* owner)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new StepSlider(owner);
    slider->setObjectName(QStringLiteral("stepSlider"));
    layout->addWidget(slider);
    return slider;
}

} // namespace

// For a dialog with a parent, the size of the parent's window counts and not that of the dialog
// itself.
QSize dialogFenster(const QWidget* widget)
{
    const QWidget* fenster = widget ? widget->window() : nullptr;
    if (fenster && fenster->isWindow() && fenster->parentWidget())
        return windowSizeOf(fenster->parentWidget());
    return windowSizeOf(widget);
}

// A failed write is logged and dropped so that the slider stays usable. Only the put is covered;
// opening the box is up to the caller.
void schreibeTemp(const wisp::Box<wisp::Value>& temp, const std::string& key, const wisp::Value& value)
{
    try {
        temp.put(key, value);
    } catch (const std::exception& e) {
        appLogger().warning(QStringLiteral("tempbox: ") + QString::fromStdString(key) +
                            QStringLiteral(" not stored: ") + QString::fromUtf8(e.what()));
    }
}

// Splits tenths into grade and sign: 23 gives 2-, 25 and 26 give 3+, 27 to 31 a plain 3, and 32
// gives 3-. Adding 5 before the division rounds to the nearest grade.
NotenSchritt notenSchritt(int zehntel)
{
    const int rest = zehntel % 10;
    QString tendenz;
    if (rest >= 5 && rest < 7)
        tendenz = QStringLiteral("+");
    else if (rest >= 2 && rest < 5)
        tendenz = QStringLiteral("-");
    return {(zehntel + 5) / 10, tendenz};
}

// Picks a step that notenSchritt turns back into the same grade and sign: 3- becomes 33, 3+
// becomes 26.
int notenStart(qint64 note, const QString& tendenz)
{
    const int ganz = static_cast<int>(note) * 10;
    if (tendenz == QLatin1String("-"))
        return ganz + 3;
    if (tendenz == QLatin1String("+"))
        return ganz - 4;
    return ganz;
}

PlumeSliderNoten::PlumeSliderNoten(const QString& key, const std::optional<QString>& editKey, QWidget* parent)
    : QWidget(parent), m_key(key.toStdString()), m_slider(einbetten(this))
{
    setObjectName(QStringLiteral("PlumeSliderNoten"));
    // The ends are the outermost steps that still give a grade from 1 to 6: 5 is 1+, 64 is 6-.
    m_slider->setRange(5, 64);
    m_slider->setReversed(true);
    int start = 30;
    if (const auto eintrag = gespeichert(editKey))
        start = notenStart(eintrag->note, eintrag->tendenz.value_or(QString()));
    m_slider->setStep(start);
    zeige();
    connect(m_slider, &StepSlider::stepChanged, this, &PlumeSliderNoten::geaendert);
}

QString PlumeSliderNoten::aktuellesLabel() const
{
    for (const auto& label : m_slider->labels())
        if (label.hervorgehoben)
            return label.text;
    return {};
}

// Rebuilds the six labels, as the sign stands only at the current grade; aktuellesLabel relies on
// that one being highlighted.
void PlumeSliderNoten::zeige()
{
    const NotenSchritt jetzt = notenSchritt(m_slider->step());
    QVector<StepSlider::Label> labels;
    for (int k = 1; k <= 6; ++k) {
        const bool aktuell = k == jetzt.note;
        labels.push_back(
            {k * 10,
             QStringLiteral(" ") + QString::number(k) + (aktuell ? jetzt.tendenz : QString()) + QStringLiteral("    "),
             aktuell});
    }
    m_slider->setLabels(labels);
}

void PlumeSliderNoten::geaendert(int zehntel)
{
    const NotenSchritt s = notenSchritt(zehntel);
    const auto temp = tempbox();
    schreibeTemp(temp, m_key, wisp::Value(static_cast<std::int64_t>(s.note)));
    // An empty sign is written too, otherwise a move from 3+ to 3 would leave the old plus behind.
    schreibeTemp(temp, m_key + "_tendenz", wisp::Value(s.tendenz.toStdString()));
    zeige();
}

PlumeSliderNotenOberstufe::PlumeSliderNotenOberstufe(const std::optional<QString>& editKey, QWidget* parent)
    : QWidget(parent), m_slider(einbetten(this))
{
    setObjectName(QStringLiteral("PlumeSliderNotenOberstufe"));
    m_slider->setRange(0, 15);
    int start = 8;
    if (const auto eintrag = gespeichert(editKey))
        start = static_cast<int>(std::clamp<qint64>(eintrag->note, 0, 15));
    m_slider->setStep(start);
    zeige();
    connect(m_slider, &StepSlider::stepChanged, this, [this](int punkte) {
        schreibeTemp(tempbox(), tempkeys::kSchnellePunkte, wisp::Value(punkte));
        zeige();
    });
}

void PlumeSliderNotenOberstufe::zeige()
{
    QVector<StepSlider::Label> labels;
    for (int p = 0; p <= 15; ++p)
        labels.push_back({p, QString::number(p), p == m_slider->step()});
    m_slider->setLabels(labels);
}

PlumeSliderGewicht::PlumeSliderGewicht(double preset, QWidget* parent)
    : QWidget(parent), m_slider(einbetten(this)), m_preset(preset)
{
    setObjectName(QStringLiteral("PlumeSliderGewicht"));
    m_slider->setRange(1, 4);
    m_slider->setTrackColor(palette::green);
    // A positive preset wins over the weight in the tempbox.
    double start = preset > 0 ? preset : read(tempbox(), tempkeys::kGewichtEinschaetzung);
    if (!std::isfinite(start))
        start = 1.0;
    // Rounds to quarters within 0.25 to 1.0: 0.6 becomes step 2, a weight of 0.5. The finite check
    // above has to come first, since clamping does not remove a NaN.
    m_slider->setStep(static_cast<int>(std::lround(std::clamp(start, 0.25, 1.0) * 4)));
    m_gewicht = m_slider->step() / 4.0;
    zeige();
    connect(m_slider, &StepSlider::stepChanged, this, [this](int viertel) {
        m_gewicht = viertel / 4.0;
        m_bewegt = true;
        schreibeTemp(tempbox(), tempkeys::kGewichtEinschaetzung.name, wisp::Value(m_gewicht));
        zeige();
    });
}

void PlumeSliderGewicht::zeige()
{
    static const char* const texte[] = {"0.25", "0.5", "0.75", "1.0"};
    // The index relies on the range 1 to 4 set in the constructor.
    m_slider->setHandleText(QString::fromLatin1(texte[m_slider->step() - 1]), false);
}

PlumeSliderPoints::PlumeSliderPoints(double maximum, const QString& key, int kriterium,
                                     const std::optional<QString>& editKey, const std::optional<QColor>& farbe,
                                     const QString& glyph, QWidget* parent)
    : QWidget(parent), m_key(key.toStdString()), m_kriterium(kriterium), m_slider(einbetten(this)),
      m_watch(new BoxWatch(this))
{
    setObjectName(QStringLiteral("PlumeSliderPoints%1").arg(kriterium));
    // Steps are tenths of a point: a maximum of 5 gives 0 to 50 with marks at 0, 25 and 50. Zero
    // or less leaves a single step.
    const int zehntel = maximum > 0 ? static_cast<int>(std::lround(maximum * 10)) : 0;
    m_slider->setRange(0, zehntel);
    m_slider->setMarks({0, zehntel / 2, zehntel});
    m_slider->setTrackColor(farbe.value_or(LightTheme::theme().primaryColor));
    m_slider->setGlyph(glyph);
    const auto temp = tempbox();
    const double haelfte = maximum / 2;
    schreibeTemp(temp, m_key, wisp::Value(haelfte));
    double start = haelfte;
    // A new entry starts with all six flags false, which has to happen before folgeSchalter reads
    // them below. When editing, they are left as they are.
    if (!editKey) {
        for (int n = 1; n <= 6; ++n)
            schreibeTemp(temp, tempkeys::active(n), wisp::Value(false));
    } else if (const auto eintrag = gespeichert(editKey)) {
        const OptNumber werte[] = {eintrag->wert1, eintrag->wert2, eintrag->wert3,
                                   eintrag->wert4, eintrag->wert5, eintrag->wert6};
        // A criterion without a stored number keeps the half as its start.
        if (const OptNumber& w = werte[std::clamp(kriterium, 1, 6) - 1])
            start = *w;
    }
    m_slider->setStep(static_cast<int>(std::lround(start * 10)));
    m_slider->setHandleText(QString::number(m_slider->step() / 10.0, 'f', 1), true);
    m_watch->watch(temp);
    // Called once by hand, as the signal only reports later changes.
    folgeSchalter();
    connect(m_watch, &BoxWatch::changed, this, &PlumeSliderPoints::folgeSchalter);
    connect(m_slider, &StepSlider::stepChanged, this, &PlumeSliderPoints::geaendert);
}

// Sets the six flags back to true for the next page, undoing the false that geaendert writes on a
// move. The exception is caught because it must not leave a destructor.
PlumeSliderPoints::~PlumeSliderPoints()
{
    try {
        const auto temp = tempbox();
        for (int n = 1; n <= 6; ++n)
            schreibeTemp(temp, tempkeys::wasdragged(n), wisp::Value(true));
    } catch (const std::exception& e) {
        // The class was left while the page was open: nothing to mark.
        appLogger().warning(QStringLiteral("tempbox: ") + QString::fromUtf8(e.what()));
    }
}

// The flag works in reverse: true locks the slider, while false or a missing value leaves it
// movable.
void PlumeSliderPoints::folgeSchalter()
{
    const auto temp = m_watch->box<wisp::Value>(boxnames::kTempbox);
    if (temp)
        m_slider->setEnabled(!boolOf(temp.get(tempkeys::active(m_kriterium)), false));
}

void PlumeSliderPoints::geaendert(int zehntel)
{
    const auto temp = tempbox();
    schreibeTemp(temp, m_key, wisp::Value(zehntel / 10.0));
    // Once false the flag stays so until the page goes: no second write.
    const std::string flag = tempkeys::wasdragged(m_kriterium);
    const wisp::Value bisher = temp.get(flag);
    // A missing or non-boolean value counts as not yet marked and is overwritten.
    if (!bisher.isBool() || bisher.asBool())
        schreibeTemp(temp, flag, wisp::Value(false));
    m_slider->setHandleText(QString::number(zehntel / 10.0, 'f', 1), true);
}

} // namespace kobrix

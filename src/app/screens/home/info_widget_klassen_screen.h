#pragma once

#include "wisp/wisp_impl.h"

#include <QSize>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace kobrix {

class ShrinkToFitGroup;
class TapDetector;

// The info panel of the home screen's class overview. Outside the breaks it
// shows what `infobox` in `settingsbox` names: "analog" or "digital" clock,
// "facts" (today's special day), "quotes" (one quote, drawn when the panel is
// made), "leer" (nothing); any other value or none shows nothing and ignores
// taps. A tap moves on analog -> digital -> quotes -> leer -> analog, facts
// -> quotes, and stores the new mode at once. During a break it shows the
// teacher's duty of that break (label and room of its timetable slot), or
// the break notice when the break has no duty.
//
// `settingsbox` must be open when the panel is made. The panel sets no timer
// of its own: the screen that holds it calls rebuild() whenever it refreshes
// (a change of `settingsbox`, its minute tick); the panel rebuilds itself on
// a tap and when the window's size changes.
class InfoWidgetKlassenScreen : public QWidget {
    Q_OBJECT
public:
    // What a build showed.
    enum class Shown { Nothing, Analog, Digital, Facts, Quotes, Leer, Duty, Pause };

    explicit InfoWidgetKlassenScreen(QWidget* parent = nullptr, wisp::WispImpl& store = wisp::Wisp());
    ~InfoWidgetKlassenScreen() override;

    // Builds the content anew from the stored mode, the time and the break.
    void rebuild();

    Shown shown() const { return m_shown; }
    int quoteIndex() const { return m_quoteIndex; }
    QString quoteText() const;
    QString quoteAuthor() const;
    // The special days, "d.m.;name".
    const QStringList& factList() const;

    // The mode a tap stores after `mode`; empty when a tap does nothing.
    static QString nextMode(const QString& mode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString storedText(const char* key) const;
    bool isDark() const;
    void tap();
    // The duty notice or the break notice, when a break runs now.
    QWidget* buildBreak();
    QWidget* buildMode(const QString& mode);
    QWidget* buildAnalog();
    QWidget* buildDigital();
    QWidget* buildFacts();
    QWidget* buildQuotes();
    QWidget* longDateLine(QWidget* parent);
    QWidget* boxAround(QWidget* content, QWidget* parent);

    wisp::WispImpl& m_store;
    wisp::Box<wisp::Value> m_settings;
    void loadQuote() const;

    mutable QStringList m_factList;
    mutable bool m_factsLoaded = false;
    int m_quoteIndex = 0;
    mutable QString m_quoteText;
    mutable QString m_quoteAuthor;
    mutable bool m_quoteLoaded = false;
    ShrinkToFitGroup* m_sizeGroup;

    QVBoxLayout* m_layout;
    TapDetector* m_tap;
    QWidget* m_content = nullptr;
    Shown m_shown = Shown::Nothing;
    QString m_mode;
    QSize m_windowSize;
};

} // namespace kobrix

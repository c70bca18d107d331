#pragma once

// One legend tile of the seating plan's side column: the label of a tap
// mode, highlighted while that mode is the plan's.

#include <QColor>
#include <QWidget>

namespace kobrix {
class AdaptiveText;
}

namespace kobrix::sitzplan {

struct KachelLinksLook {
    bool aktiv = false;
    QString text;
    QFont::Weight weight = QFont::Normal;
    QColor color;
};

// The label followed by " !" when marked; semi-bold and the colour darkened
// by 0.5 while active or marked, else the colour darkened by 0.8 at half
// opacity.
KachelLinksLook kachelLinksLook(const QColor& tileColor, qint64 tileMode, qint64 currentMode, const QString& label,
                                bool marked);

class KachelLinks : public QWidget {
    Q_OBJECT
public:
    KachelLinks(const QColor& tileColor, qint64 tileMode, qint64 currentMode, const QString& label, bool marked,
                QWidget* parent = nullptr);

    void setState(qint64 currentMode, const QString& label, bool marked);
    const KachelLinksLook& look() const { return m_look; }
    AdaptiveText* text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    qint64 m_mode;
    KachelLinksLook m_look;
    AdaptiveText* m_text;
    // What the look was made from, so that a refresh that changes none of
    // it costs no colour work.
    bool m_aktiv = false;
    QString m_label;
    bool m_marked = false;
};

} // namespace kobrix::sitzplan

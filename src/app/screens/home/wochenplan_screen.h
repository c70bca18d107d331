#pragma once

// The week plan page of the home screen: a header and the five day columns
// of the week of the chosen date.

#include <QDate>
#include <QDateTime>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace kobrix {

class WochenplanWidget;

class WochenplanScreen : public QWidget {
    Q_OBJECT
public:
    explicit WochenplanScreen(QWidget* parent = nullptr);

    // Shows the week of `datum` (its Monday in calendar days) at the width of
    // the window, updating the columns in place.
    void setDatum(const QDateTime& datum, int windowWidth);

    QLabel* kopfzeile() const { return m_kopf; }
    WochenplanWidget* wochenplan() const { return m_widget; }

private:
    QLabel* m_kopf = nullptr;
    QWidget* m_seite = nullptr;
    WochenplanWidget* m_widget = nullptr;
};

} // namespace kobrix

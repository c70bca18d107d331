#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace kobrix {

class AdaptiveRichText;
class AdaptiveTextSitzkachel;
class RestartableTimer;

// The app bar of the home screen, one row of parts sharing the width by
// weight, in the primary colour and max(9 % of the window height, 46) high.
// Page 0: the logo menu, the product title, the page title and five
// buttons; pages 1 and 2: back arrow, title and the week navigator; page 3:
// back arrow, title and the two overtime options. The bar shows what the
// screen gives it and reports what the user asks for; it changes no state
// of its own.
class HomeAppBar : public QWidget {
    Q_OBJECT
public:
    struct State {
        int currentIndex = 0;
        QString titel;
        QString wochenText;
        QColor wochenFarbe = Qt::white;
        int freibetrag = 3;
        int freizeitausgleich = 3;
        // mediawidth × mediaheight
        QSize window = QSize(1280, 800);
    };

    // context and onChange go to the logo menu (onChange is the screen's newTime).
    HomeAppBar(QWidget* context, std::function<void()> onChange, RestartableTimer& timer, QWidget* parent = nullptr);

    void setState(const State& state);
    const State& state() const { return m_state; }

    // Items of the two overtime options, values 1 to 7.
    static QStringList freibetragItems();
    static QStringList freizeitausgleichItems();

signals:
    void backRequested();
    void weekBackRequested();
    void weekForwardRequested();
    void weekTodayRequested();
    void datePickRequested();
    void freibetragChosen(int value);
    void freizeitausgleichChosen(int value);
    void newClassRequested();
    void vertretungRequested();
    void settingsRequested();
    void backupRequested();
    void tourRequested();

private:
    QWidget* buildMainRow(QWidget* context, std::function<void()> onChange, RestartableTimer& timer);
    QWidget* buildWeekRow();
    QWidget* buildOvertimeRow();
    QToolButton* backArrow(QWidget* parent);
    QWidget* optionBox(QWidget* parent, const QString& label, const QStringList& items, const QString& name,
                       void (HomeAppBar::*chosen)(int));
    void applySizes();
    // Makes row 1 (week navigator) or 2 (overtime options) when it is missing.
    void ensureRow(int row);

    State m_state;
    bool m_sized = false;
    QStackedWidget* m_rows = nullptr;
    // page 0
    AdaptiveRichText* m_product = nullptr;
    double m_productSecondFactor = 1.2;
    QLabel* m_mainTitle = nullptr;
    QHBoxLayout* m_mainLayout = nullptr;
    QWidget* m_firstButton = nullptr;
    std::vector<QAbstractButton*> m_buttons;
    // pages 1 and 2
    QHBoxLayout* m_weekLayout = nullptr;
    QLabel* m_weekTitle = nullptr;
    AdaptiveTextSitzkachel* m_range = nullptr;
    QToolButton* m_weekInfo = nullptr;
    // page 3
    QHBoxLayout* m_overtimeLayout = nullptr;
    QLabel* m_overtimeTitle = nullptr;
    QComboBox* m_freibetrag = nullptr;
    QComboBox* m_freizeitausgleich = nullptr;
    QToolButton* m_overtimeInfo = nullptr;
    std::vector<QToolButton*> m_backArrows;
};

} // namespace kobrix

#pragma once

// The page the main window shows when start-up cannot open the data (a root
// box that cannot be read, or the data owned by another running kobrix).

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kobrix {

// A heading, the message (plain text) and two buttons: "Backup laden"
// ("backupLadenButton") makes the root boxes readable again and opens the
// restore of a school year (backupLadenNachFehler), and the message then says
// what was done; "Beenden" ("beendenButton") closes the main window and so
// ends the program. With Angebot::NurBeenden (another kobrix owns the data)
// there is only "Beenden". While it is shown, the page stands in for the
// start screen (its key), so the restore's dialogs and messages appear on it.
class StartFehlerScreen : public QWidget {
    Q_OBJECT
public:
    enum class Angebot { BackupLaden, NurBeenden };

    explicit StartFehlerScreen(const QString& message, QWidget* parent = nullptr,
                               Angebot angebot = Angebot::BackupLaden);
    ~StartFehlerScreen() override;

    // Once "Backup laden" has made the root boxes readable, "Weiter"
    // ("weiterButton") appears and calls `weiter` (start-up from the start).
    void setWeiter(std::function<void()> weiter);

    QLabel* messageLabel() const { return m_message; }
    // nullptr with Angebot::NurBeenden.
    QPushButton* backupLadenButton() const { return m_backupLaden; }
    QPushButton* beendenButton() const { return m_beenden; }
    // nullptr until setWeiter; hidden until the root boxes are readable.
    QPushButton* weiterButton() const { return m_weiterButton; }

private:
    void setMessage(const QString& message);
    void backupLadenClicked();

    QWidget* m_column;
    QHBoxLayout* m_buttons;
    QLabel* m_message;
    QPushButton* m_backupLaden = nullptr;
    QPushButton* m_beenden;
    QPushButton* m_weiterButton = nullptr;
    std::function<void()> m_weiter;
};

} // namespace kobrix

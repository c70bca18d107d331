#pragma once

// The page the main window shows when start-up cannot open the data (a root
// box that cannot be read, or kobrix open twice).

#include <QWidget>

class QLabel;
class QPushButton;

namespace kobrix {

// A heading, the message (plain text) and two buttons: "Backup laden"
// ("backupLadenButton") opens the restore of a school year, "Beenden"
// ("beendenButton") closes the main window and so ends the program.
class StartFehlerScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartFehlerScreen(const QString& message, QWidget* parent = nullptr);

    QLabel* messageLabel() const { return m_message; }
    QPushButton* backupLadenButton() const { return m_backupLaden; }
    QPushButton* beendenButton() const { return m_beenden; }

private:
    QLabel* m_message;
    QPushButton* m_backupLaden;
    QPushButton* m_beenden;
};

} // namespace kobrix

#include "screens/start/start_fehler_screen.h"

#include "screens/backup/backup_dialogs.h"
#include "screens/backup/backup_laden.h"
#include "styles/palette.h"
#include "ui/shell/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

StartFehlerScreen::StartFehlerScreen(const QString& message, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StartFehlerScreen"));
    // The restore's messages and its password prompt need their hooks even
    // without the root view.
    installMessageHooks();
    installBackupPrompt();

    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* column = new QWidget(this);
    column->setFixedWidth(600);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(16);

    auto* title = new QLabel(QStringLiteral("Die Daten konnten nicht geöffnet werden"), column);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, palette::errorRed);
    title->setPalette(titlePalette);
    layout->addWidget(title);

    m_message = new QLabel(message, column);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont messageFont = m_message->font();
    messageFont.setPixelSize(15);
    m_message->setFont(messageFont);
    layout->addWidget(m_message);
    // The centred column does not pass the wrapped height on: ask for it.
    const QMargins margins = layout->contentsMargins();
    m_message->setMinimumHeight(m_message->heightForWidth(column->width() - margins.left() - margins.right()));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_backupLaden = new QPushButton(QStringLiteral("Backup laden"), column);
    m_backupLaden->setObjectName(QStringLiteral("backupLadenButton"));
    m_beenden = new QPushButton(QStringLiteral("Beenden"), column);
    m_beenden->setObjectName(QStringLiteral("beendenButton"));
    m_beenden->setDefault(true);
    buttons->addWidget(m_backupLaden);
    buttons->addWidget(m_beenden);
    layout->addLayout(buttons);

    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(2);

    connect(m_backupLaden, &QPushButton::clicked, this, [this] { backupLaden(this); });
    connect(m_beenden, &QPushButton::clicked, this, [this] { window()->close(); });
}

} // namespace kobrix

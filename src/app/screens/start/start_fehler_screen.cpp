/*
 * Builds a centred column with an error message and its buttons, and keeps that message current
 * while a restore runs. The constructor attaches the page to the start screen's key and the
 * destructor detaches it. A click on the restore button runs backupLadenNachFehler, which sends
 * texts to setMessage and returns a report. The report's text then replaces the message, and its
 * rootReadable flag decides whether the button for going on appears.
 */
#include "screens/start/start_fehler_screen.h"

#include "screens/backup/backup_dialogs.h"
#include "screens/backup/backup_laden.h"
#include "styles/palette.h"
#include "ui/plain_label.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

StartFehlerScreen::StartFehlerScreen(const QString& message, QWidget* parent, Angebot angebot) : QWidget(parent)
{
    setObjectName(QStringLiteral("StartFehlerScreen"));
    // The restore's messages and its password prompt need their hooks even
    // without the root view.
    installMessageHooks();
    installBackupPrompt();

    myGlobals().startScreenKey.attach(this);

    auto* outer = new QVBoxLayout(this);
    // One share of the free height goes above the column and two below it, so with 300 px to spare
    // the column starts 100 px from the top.
    outer->addStretch(1);
    auto* column = new QWidget(this);
    m_column = column;
    column->setFixedWidth(600);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(16);

    auto* title = plainLabel(QStringLiteral("Die Daten konnten nicht geöffnet werden"), column);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    setTextColor(title, palette::errorRed);
    layout->addWidget(title);

    m_message = plainLabel(QString(), column);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont messageFont = m_message->font();
    messageFont.setPixelSize(15);
    m_message->setFont(messageFont);
    layout->addWidget(m_message);
    // Comes after the font, the word wrap and the column's width are set, because setMessage works
    // out the height from them.
    setMessage(message);

    auto* buttons = new QHBoxLayout;
    m_buttons = buttons;
    buttons->addStretch(1);
    if (angebot == Angebot::BackupLaden) {
        m_backupLaden = new QPushButton(QStringLiteral("Backup laden"), column);
        m_backupLaden->setObjectName(QStringLiteral("backupLadenButton"));
        buttons->addWidget(m_backupLaden);
        connect(m_backupLaden, &QPushButton::clicked, this, &StartFehlerScreen::backupLadenClicked);
    }
    m_beenden = new QPushButton(QStringLiteral("Beenden"), column);
    m_beenden->setObjectName(QStringLiteral("beendenButton"));
    m_beenden->setDefault(true);
    buttons->addWidget(m_beenden);
    layout->addLayout(buttons);

    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(2);

    // The window is looked up at the click, so the page may be moved into another window after it
    // was built.
    connect(m_beenden, &QPushButton::clicked, this, [this] { window()->close(); });
}

StartFehlerScreen::~StartFehlerScreen()
{
    myGlobals().startScreenKey.detach(this);
}

void StartFehlerScreen::setMessage(const QString& message)
{
    m_message->setText(message);
    // The centred column does not pass the wrapped height on: ask for it.
    const QMargins margins = m_column->layout()->contentsMargins();
    // The text's width is the column's less both side margins: with margins of 9 it wraps at 600 -
    // 18 = 582 px. This has to be repeated for each new text, or a longer message would keep the
    // smaller minimum.
    m_message->setMinimumHeight(m_message->heightForWidth(m_column->width() - margins.left() - margins.right()));
}

void StartFehlerScreen::setWeiter(std::function<void()> weiter)
{
    // A later call replaces the callback but makes no second button; the click handler reads
    // m_weiter only when it runs. Without the restore button nothing could reveal this one, so
    // none is made.
    m_weiter = std::move(weiter);
    if (m_weiterButton || !m_backupLaden)
        return;
    m_weiterButton = new QPushButton(QStringLiteral("Weiter"), m_column);
    m_weiterButton->setObjectName(QStringLiteral("weiterButton"));
    m_weiterButton->hide();
    m_buttons->addWidget(m_weiterButton);
    connect(m_weiterButton, &QPushButton::clicked, this, [this] {
        if (m_weiter)
            m_weiter();
    });
}

void StartFehlerScreen::backupLadenClicked()
{
    // The lambda and the lines below use this page, so it has to stay alive until the call
    // returns.
    const BackupLadenBericht bericht = backupLadenNachFehler(this, [this](const QString& text) { setMessage(text); });
    if (!bericht.text.isEmpty())
        setMessage(bericht.text);
    // The button is missing when setWeiter was not called, hence the second test. The default mark
    // moves along with it, so that only one of the two buttons carries it.
    if (bericht.rootReadable && m_weiterButton) {
        m_weiterButton->show();
        m_weiterButton->setDefault(true);
        m_beenden->setDefault(false);
    }
}

} // namespace kobrix

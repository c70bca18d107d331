/*
 * Lays out the start screen as an app bar over the school year tiles and starts the dialogs that
 * its buttons and menu offer. The constructor opens the box of school years, builds the bar and
 * the tile list, and then sizes them. All sizes in the bar derive from the window's height and are
 * worked out again by applySizes on every resize and show. The inactivity timer is held by
 * reference and passed on to the tile list and to the creation of a school year, so it has to
 * outlive the screen.
 */
#include "screens/start/start_screen.h"

#include "models/box_keys.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/records/schuljahr_data.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "screens/about/document_page.h"
#include "screens/about/kobrix_about_page.h"
#include "screens/backup/backup_dialogs.h"
#include "screens/backup/backup_laden.h"
#include "screens/start/create_schuljahr.h"
#include "screens/start/create_stundenschema.h"
#include "screens/start/schuljahr_widget.h"
#include "styles/adaptive_sizes.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/keyboard_activation.h"
#include "ui/line_icons.h"
#include "ui/logo_menu.h"
#include "ui/rounded_box.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

// One of the three large buttons of the app bar: filled with the primary
// colour, the icon taking one share of the width and the white label two.
class StartButton : public QAbstractButton {
public:
    // labelFactor is the label's share of the window height; the pixel size stays at its initial
    // 12 until applyWindowHeight is called.
    StartButton(const QString& label, LineIcon icon, double labelFactor, QWidget* parent)
        : QAbstractButton(parent), m_icon(lineIcon(icon, Qt::white, 32)), m_labelFactor(labelFactor)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        enableKeyboardActivation(this, 6);
    }

    // Height and label size for a window of height h.
    void applyWindowHeight(int h)
    {
        // The height grows with the window up to 54 px: a window of 500 gives 45, and from 600 on
        // it stays at 54. The label size below has no such cap.
        setFixedHeight(int(std::lround(std::min(0.09 * h, 54.0))));
        m_labelPx = toPixels(m_labelFactor * h);
        update();
    }
    int labelPixelSize() const { return m_labelPx; }

    // Both hints repeat the height fixed by applyWindowHeight, so a layout can squeeze or stretch
    // the button only in width.
    QSize sizeHint() const override { return {120, height()}; }
    QSize minimumSizeHint() const override { return {40, height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = LightTheme::theme().primaryColor;
        // The inset keeps the rim inside the widget, with one more pixel at the bottom for the
        // shadow that is shifted down by 1.5.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
        // A shadow and a lighter rim lift the button off the bar of the same colour.
        paintRoundedBox(p, r,
                        {.radius = 6,
                         .fill = isDown() ? primary.darker(115) : (underMouse() ? primary.lighter(108) : primary),
                         .border = palette::white(70),
                         .shadow = palette::black(60),
                         .shadowOffset = {0, 1.5}});

        // The icon is a square limited by both its third and the height. A button of 182 × 54
        // gives a box of 180 × 51 and a share of 60, so the side is the smaller of 48 and 35.7,
        // cut to 35.
        const double share = r.width() / 3;
        const int iconSide = int(std::min(share * 0.8, r.height() * 0.7));
        const QRect iconRect(int(r.left() + (share - iconSide) / 2), int(r.center().y() - iconSide / 2.0), iconSide,
                             iconSide);
        m_icon.paint(&p, iconRect);
        QFont f = font();
        f.setPixelSize(m_labelPx);
        p.setFont(f);
        p.setPen(Qt::white);
        // Without Qt::TextSingleLine in the flags, a line break in the label starts a second line.
        // The text begins where the icon's third ends.
        p.drawText(QRectF(r.left() + share, r.top(), 2 * share - 4, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
    }

private:
    QIcon m_icon;
    double m_labelFactor;
    int m_labelPx = 12;
};

} // namespace

StartScreen::StartScreen(RestartableTimer& timer, QWidget* parent) : QWidget(parent), m_timer(timer)
{
    setObjectName(QStringLiteral("StartScreen"));
    myGlobals().startScreenKey.attach(this);
    installSchuljahrForm();
    installMessageHooks();
    installBackupPrompt();
    // Already open at the root; a closed one is opened in the current folder.
    wisp::Wisp().openBox<SchuljahrData>(boxnames::kSchuljahrbox);
    setSavePath();

    const QColor primary = LightTheme::theme().primaryColor;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("appBar"));
    // A plain child widget does not paint its palette's window colour unless this is on; without
    // it the primary colour would not show.
    m_appBar->setAutoFillBackground(true);
    QPalette bar = m_appBar->palette();
    bar.setColor(QPalette::Window, primary);
    m_appBar->setPalette(bar);
    auto* row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(4, 0, 16, 0);
    row->setSpacing(0);
    row->addWidget(myPopMenu(this, m_savePath, m_timer));
    row->addSpacing(12);

    auto* title = new QLabel(m_appBar);
    title->setObjectName(QStringLiteral("productTitle"));
    title->setTextFormat(Qt::RichText);
    // The title has stretch 4 and the three buttons 2 each, so it gets about four tenths of the
    // width left beside the menu and the gaps, as long as the minimum widths allow it.
    row->addWidget(title, 4);

    auto* zeiten =
        new StartButton(QStringLiteral("Unterrichtszeiten \nfestlegen"), LineIcon::TimeLapse, 0.02, m_appBar);
    zeiten->setObjectName(QStringLiteral("zeitenButton"));
    connect(zeiten, &QAbstractButton::clicked, this, [this] { runLater(this, [this] { createStundenschema(this); }); });
    row->addWidget(zeiten, 2);
    row->addSpacing(16);
    auto* neu = new StartButton(QStringLiteral("neues Schuljahr"), LineIcon::AddBox, 0.02, m_appBar);
    neu->setObjectName(QStringLiteral("neuesSchuljahrButton"));
    connect(neu, &QAbstractButton::clicked, this,
            [this] { runLater(this, [this] { createAndOpenSchuljahr(this, m_timer); }); });
    row->addWidget(neu, 2);
    row->addSpacing(32);
    auto* video = new StartButton(QStringLiteral("So geht's!\nKurzanleitung"), LineIcon::Video, 0.019, m_appBar);
    video->setObjectName(QStringLiteral("kurzanleitungButton"));
    connect(video, &QAbstractButton::clicked, this, [this] { runLater(this, [this] { showKurzanleitung(this); }); });
    row->addWidget(video, 2);
    column->addWidget(m_appBar);

    m_schuljahre = new SchuljahrWidget(m_timer, this);
    column->addWidget(m_schuljahre, 1);
    // applySizes looks up the title and the buttons among the bar's children, so it has to run
    // after they were added.
    applySizes();
}

StartScreen::~StartScreen()
{
    myGlobals().startScreenKey.detach(this);
}

void StartScreen::setSavePath()
{
    // Cleared first, so a platform without preferences leaves the path empty instead of keeping an
    // earlier value; a missing entry gives an empty path too.
    m_savePath.clear();
    if (const Preferences* preferences = currentPlatform().preferences)
        m_savePath = preferences->getString(QStringLiteral("speichern_pfad")).value_or(QString());
}

void StartScreen::applySizes()
{
    // Inside a main window it is that window's height that counts, not the screen's own. At 800
    // the bar becomes 96 px high, while the buttons are already at their limit of 54.
    const int h = window() == this && !isVisible() ? height() : window()->height();
    m_appBar->setFixedHeight(int(std::lround(0.12 * h)));
    if (auto* title = m_appBar->findChild<QLabel*>(QStringLiteral("productTitle"))) {
        const int big = toPixels(0.035 * h);
        const int small = toPixels(0.028 * h);
        // The font sizes are part of the rich text, so the whole text is set anew whenever the
        // height changes.
        title->setText(QStringLiteral("<div style=\"color:white; font-size:%1px; font-weight:600;\">kobrix.</div>"
                                      "<div style=\"color:rgba(255,255,255,0.9); font-size:%2px;\">"
                                      "digitale Unterrichtsverwaltung.</div>")
                           .arg(big)
                           .arg(small));
    }
    // The menu button is also a QAbstractButton in the bar, so the cast picks out the
    // StartButtons. StartButton has no Q_OBJECT, so findChildren could not tell it from other
    // buttons by itself.
    for (auto* button : m_appBar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (auto* start = dynamic_cast<StartButton*>(button))
            start->applyWindowHeight(h);
}

void StartScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void StartScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Attached once more on each show, because StartFehlerScreen uses the same key for its page.
    myGlobals().startScreenKey.attach(this);
    // The constructor may have run before the screen was placed in its window, so the sizes are
    // taken again from the window it is shown in.
    applySizes();
}

QToolButton* myPopMenu(QWidget* context, const QString& savePath, RestartableTimer& timer)
{
    Q_UNUSED(savePath); // for the restore, which asks for its own folder
    // The entries keep the context pointer and a reference to the timer, so both have to live as
    // long as the button can be clicked.
    return logoMenuButton(
        context,
        {{0, LineIcon::AddBox, palette::green, QStringLiteral("neues Schuljahr anlegen"),
          [context, &timer] { createAndOpenSchuljahr(context, timer); }},
         {1, LineIcon::EditRoad, palette::blue, QStringLiteral("Unterrichtszeiten festlegen"),
          [context] { createStundenschema(context); }},
         {4, LineIcon::Restore, palette::pink, QStringLiteral("Backup laden"), [context] { backupLaden(context); }},
         {3, LineIcon::Info, palette::blueGrey, QStringLiteral("Über die App"),
          [context] { showKobrixAboutPage(context); }}});
}

QString kurzanleitungPath()
{
    // The leading ":/" makes this a Qt resource path, so no file of that name has to exist on
    // disk.
    return QStringLiteral(":/documents/kurzanleitung.md");
}

void showKurzanleitung(QWidget* context)
{
    const QSize window = windowSizeOf(context);
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("KurzanleitungDialog"));
    auto* layout = dialog.panelLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(dialogTitleBar(QStringLiteral("    Kurzanleitung"), Qt::AlignLeft | Qt::AlignVCenter));

    auto* content = new QLabel(dialog.panel());
    content->setObjectName(QStringLiteral("content"));
    // The text takes 400 × 150 where the window allows it, else the window's size less 10: a
    // window 320 wide gives 310.
    content->setFixedSize(window.width() >= 400 ? 400 : window.width() - 10,
                          window.height() >= 150 ? 150 : window.height() - 10);
    content->setAlignment(Qt::AlignCenter);
    content->setWordWrap(true);
    content->setContentsMargins(12, 8, 12, 8);
    content->setTextFormat(Qt::RichText);
    content->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this off, QLabel emits linkActivated for a click instead of handing the target to the
    // desktop. The href is therefore only a marker, and the handler below ignores it.
    content->setOpenExternalLinks(false);
    content->setText(QStringLiteral("<span style=\"color:black\">Schau dir </span>"
                                    "<a href=\"kurzanleitung\" style=\"color:%1\">diese kurze Anleitung</a>"
                                    "<span style=\"color:black\"> an, um dir einen Überblick über die Funktionen "
                                    "und die Arbeitsweise mit kobrix zu verschaffen.</span>")
                         .arg(palette::blue.name()));
    // The guide ships with the program and opens on a page over the dialog,
    // which stays open beneath it.
    QObject::connect(content, &QLabel::linkActivated, &dialog, [&dialog](const QString&) {
        // The dialog is captured by reference and is also the connection's context object, so the
        // handler cannot run after the dialog is gone.
        openMarkdownPage(QStringLiteral("Kurzanleitung"), kurzanleitungPath(), &dialog);
    });
    layout->addWidget(content);
    // The dialog is a local variable, so this call has to last until it is closed.
    DialogRunner::exec(dialog);
}

} // namespace kobrix

/*
 * Builds the dialogs around the four seating plans of a class: one to choose a plan, one to rename
 * it and one with help on editing. A tile only emits its number; TeilungsgruppenDialog decides
 * what follows, either storing the number and closing, or running myForm and then reading the
 * names again. The class settings box is the shared state, so the dialogs pass back no plan data,
 * and myForm reports only whether it stored a name. installSitzplanHooks has to run before the
 * class hub can open the rooms dialog through its hook.
 */
#include "screens/sitzplan/teilungsgruppen.h"

#include "models/box_keys.h"
#include "models/sitzplan/plan_rooms.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "screens/klasse/hub_hooks.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/seat_colors.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_text_field.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/tap_detector.h"
#include "wisp/wisp_impl.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix::sitzplan {

namespace {

wisp::Box<wisp::Value> settingsBox()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

// One run of help text. Line breaks are part of the text, since the runs are joined without any
// separator; a new entry must bring its own.
struct HilfeStueck {
    bool heading;
    const char* text;
};

constexpr HilfeStueck kLinks[] = {
    {true, "Vorlage wählen\n"},
    {false, "Erstelle schnell eine leere Vorlage für deinen Sitzplan (z.B. Reihen oder Hufeisen)"},
    {true, "\n\nBreite und Höhe"},
    {false, "\nPasse die Größe der Sitzkacheln im Sitzplan an.\n"},
    {true, "\nalle markieren"},
    {false, "\nAlle Sitzkacheln gleichzeitig verschieben oder alle löschen."},
    {true, "\n\nMehrere..."},
    {false, "\nWähle diesen Button, um im Anschluss mehrere Kacheln auszuwählen. Diese kannst du dann gemeinsam "
            "verschieben oder horizontal bzw. vertikal ausrichten."},
    {true, "\n\nZiehe Sitzplatz / Pult rein"},
    {false, "\nHalte gedrückt, ziehe in den Sitzplan und lasse dort los."},
};

constexpr HilfeStueck kRechts[] = {
    {true, "Namen eintragen"},
    {false, "\nKlicke eine Sitzkachel im Sitzplan einmal an und wähle dann den gewünschten Schüler aus.\nBeachte: "
            "wenn du gerade \"mehrere...\" gewählt hast, musst du da erst noch einmal draufdrücken, um den Modus zu "
            "wechseln.\n"},
    {true, "\nSitzkachel entfernen\n"},
    {false, "Um eine Kachel aus dem Sitzplan zu entfernen, ziehe sie einfach aus dem Sitzplan heraus und lasse sie "
            "dort los. Es wird natürlich nur die Kachel, nicht der Schüler selbst gelöscht."},
};

// Turns the pieces into one rich text string, with headings in the theme's primary colour. The
// array is taken by reference so that its length N is deduced and the loop covers the whole table.
template <std::size_t N> QString hilfeHtml(const HilfeStueck (&stuecke)[N])
{
    const QString primary = LightTheme::theme().primaryColor.name();
    QString html;
    for (const HilfeStueck& s : stuecke) {
        // Escaping must come before the line breaks are replaced, or the inserted br tags would be
        // escaped too and show up as text.
        QString text = QString::fromUtf8(s.text).toHtmlEscaped();
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (s.heading)
            html += QStringLiteral("<span style=\"color:%1; font-weight:600\">%2</span>").arg(primary, text);
        else
            html += QStringLiteral("<span style=\"color:black; font-weight:400\">%1</span>").arg(text);
    }
    return html;
}

} // namespace

RaumKachel::RaumKachel(int nummer, QWidget* parent) : QWidget(parent), m_nummer(nummer)
{
    setObjectName(QStringLiteral("raum%1").arg(nummer));
    setCursor(Qt::PointingHandCursor);
    // Plan 1 is the only one with a semi-bold name.
    m_name = styledLabel({}, {.size = 15, .weight = nummer == 1 ? QFont::DemiBold : QFont::Normal, .wrap = true}, this);
    m_name->setObjectName(QStringLiteral("raumName"));
    m_name->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_name);
    // The tile does not act on a tap itself. It passes its number on in a signal, and a long press
    // ends in the same signal as the second callback.
    m_tap = new TapDetector(
        this, [this] { emit gewaehlt(m_nummer); }, [this] { emit umbenennen(m_nummer); });
    m_tap->setOnLongPress([this] { emit umbenennen(m_nummer); });
}

void RaumKachel::setName(const QString& name)
{
    m_name->setText(name);
}

void RaumKachel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::grey, 1));
    p.setBrush(palette::seat::raumKachel);
    // Insetting by half the pen width keeps the one-pixel frame within the widget and on whole
    // pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

TeilungsgruppenDialog::TeilungsgruppenDialog(QWidget* parent) : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("TeilungsgruppenDialog"));
    setPanelRadius(4);
    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(8);

    QWidget* bar = dialogTitleBar(QStringLiteral("Räume und Teilungsgruppen"), Qt::AlignCenter);
    bar->setParent(panel());
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, palette::seat::raumTitel);
    bar->setPalette(pal);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("close"));
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, 18));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    bar->layout()->addWidget(close);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    layout->addWidget(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 4, 20, 0);
    body->setSpacing(6);
    body->addWidget(styledLabel(QStringLiteral("Sitzplan wählen (Räume/Teilgruppen)"),
                                {.size = 15, .weight = QFont::DemiBold, .wrap = true}, panel()));
    QLabel* erklaerung =
        styledLabel(QStringLiteral("Erstelle mehrere Sitzpläne für Unterricht in verschiedenen Räumen / Teilgruppen"),
                    {.size = 12, .wrap = true}, panel());
    erklaerung->setAlignment(Qt::AlignCenter);
    body->addWidget(erklaerung);
    body->addWidget(styledLabel(QStringLiteral("Doppelklick -> Benennen der Sitzpläne."),
                                {.size = 12, .weight = QFont::DemiBold, .wrap = true}, panel()));

    // A fifth of the window height, kept between 90 and 170: 800 gives 160, 400 would give 80 and
    // becomes 90, 1000 would give 200 and becomes 170. Without a parent it is 140.
    const int seite = std::clamp(parent ? parent->window()->height() / 5 : 140, 90, 170);
    auto* grid = new QGridLayout;
    grid->setSpacing(14);
    for (int n = 1; n <= 4; ++n) {
        auto* kachel = new RaumKachel(n, panel());
        kachel->setFixedSize(seite, seite);
        m_kacheln[std::size_t(n - 1)] = kachel;
        // Plans count from 1, array and grid from 0. Plan 3 therefore sits at index 2, in row 2 /
        // 2 = 1 and column 2 % 2 = 0.
        grid->addWidget(kachel, (n - 1) / 2, (n - 1) % 2);
        connect(kachel, &RaumKachel::gewaehlt, this, [this](int nummer) {
            // The choice is stored before the dialog closes, so code that runs after the dialog
            // can read the new plan from the settings.
            write(settingsBox(), sitzplankeys::kRaumSitzplan, nummer);
            accept();
        });
        connect(kachel, &RaumKachel::umbenennen, this, [this](int nummer) {
            // The rename dialog opens on top of this one, which stays open afterwards. The names
            // are read again only if one was stored.
            if (myForm(planRoom(nummer).nameKey(), this))
                refreshNames();
        });
    }
    body->addSpacing(6);
    body->addLayout(grid);
    body->setAlignment(grid, Qt::AlignHCenter);
    layout->addLayout(body);
    // Must come after the loop, because refreshNames dereferences all four tile pointers and they
    // are null until the loop has filled them.
    refreshNames();
}

void TeilungsgruppenDialog::refreshNames()
{
    const auto settings = settingsBox();
    for (RaumKachel* kachel : m_kacheln)
        kachel->setName(kachelText(settings, kachel->nummer()));
}

void teilungsgruppen(QWidget* context)
{
    TeilungsgruppenDialog dialog(context);
    // The result is ignored because a chosen plan has already been written to the settings by the
    // tile's handler.
    DialogRunner::exec(dialog);
}

// Runs modally on a local dialog and touches the settings only after it was accepted, so leaving
// by the back button keeps the old name.
bool myForm(const std::string& key, QWidget* context)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("raumUmbenennen"));
    dialog.setPanelRadius(6);
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(10);
    QLabel* hint = styledLabel(QStringLiteral("Benenne z.B. mit \"Raum 201\" oder \"Gruppe A\""),
                               {.size = 12, .italic = true, .wrap = true}, dialog.panel());
    setTextColor(hint, palette::grey);
    layout->addWidget(hint);

    const auto settings = settingsBox();
    FormTextFieldOptions fieldOptions;
    fieldOptions.label = QStringLiteral("Bezeichnung ");
    auto* field = new FormTextField(fieldOptions, dialog.panel());
    field->setObjectName(QStringLiteral("bezeichnung"));
    // The field stays empty if the key holds no string, for example when the plan has not been
    // named yet.
    if (const wisp::Value stored = settings.get(key); stored.isString())
        field->setText(QString::fromStdString(stored.asString()));
    field->setMinimumWidth(300);
    layout->addWidget(field);

    auto* row = new QHBoxLayout;
    QToolButton* back = dialogBackButton(dialog.panel());
    QObject::connect(back, &QToolButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(back);
    row->addStretch();
    SaveButtonOptions options;
    options.text = QStringLiteral("OK");
    options.tooltip = QStringLiteral("OK");
    auto* ok = new SaveButton([&dialog] { dialog.accept(); }, options, dialog.panel());
    ok->setObjectName(QStringLiteral("ok"));
    row->addWidget(ok);
    layout->addLayout(row);

    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return false;
    // The text is stored without trimming or checking, so an empty field stores an empty string
    // and still returns true. The field belongs to the dialog's panel and must be read before the
    // dialog goes out of scope.
    settings.put(key, field->text().toStdString());
    return true;
}

InfoSitzplan::InfoSitzplan(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoSitzplan"));
    const auto column = [this] {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        return label;
    };
    m_left = column();
    m_left->setObjectName(QStringLiteral("left"));
    m_right = column();
    m_right->setObjectName(QStringLiteral("right"));
    m_left->setText(hilfeHtml(kLinks));
    m_right->setText(hilfeHtml(kRechts));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    row->addWidget(m_left, 1, Qt::AlignTop);
    row->addWidget(m_right, 1, Qt::AlignTop);
    // Gives the labels a first size. Without a parent the widget is its own window here, so event
    // fits the font again later.
    fill();
}

int InfoSitzplan::fontSizeFor(int windowHeight)
{
    // The division drops the remainder: 800 / 48 gives 16, 480 / 48 gives 10. The lower bound of 1
    // matters because a font's pixel size must be greater than zero.
    return std::max(1, std::min(16, windowHeight / 48));
}

bool InfoSitzplan::event(QEvent* event)
{
    // Both events can change which window the widget belongs to or how high it is, and the font
    // size is derived from that height. The event is still passed on to QWidget.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        fill();
    return QWidget::event(event);
}

void InfoSitzplan::fill()
{
    const int size = fontSizeFor(window()->height());
    // Skips setting the fonts again, and the new layout that would cause, if the size is
    // unchanged. m_size starts at 0 and fontSizeFor returns at least 1, so the first call always
    // applies a size.
    if (size == m_size)
        return;
    m_size = size;
    for (QLabel* label : {m_left, m_right}) {
        QFont f = label->font();
        f.setPixelSize(size);
        label->setFont(f);
    }
}

void sitzplanHilfe(QWidget* context)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("sitzplanHilfe"));
    dialog.setPanelRadius(6);
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(12);
    QLabel* title = styledLabel(QStringLiteral("So bearbeitest du den Sitzplan:"),
                                {.size = 17, .weight = QFont::DemiBold, .wrap = true}, dialog.panel());
    title->setObjectName(QStringLiteral("title"));
    setTextColor(title, palette::blueGrey);
    layout->addWidget(title);
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("hilfe"), dialog.panel());
    // Created without a parent; setWidget takes ownership, and the change of parent makes the
    // widget fit its font again.
    auto* info = new InfoSitzplan;
    scroll->setWidget(info);
    const QSize window = context ? context->window()->size() : QSize(1280, 800);
    // Takes 70 % of the window's width and 60 % of its height, but at least 300 by 200. A 1280 by
    // 800 window gives 896 by 480. Multiplying before dividing keeps the integer result from
    // dropping to zero.
    scroll->setFixedSize(std::max(300, window.width() * 7 / 10), std::max(200, window.height() * 6 / 10));
    layout->addWidget(scroll);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog.panel());
    ok->setObjectName(QStringLiteral("okButton"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
    DialogRunner::exec(dialog);
}

void installSitzplanHooks()
{
    // The lambda captures nothing, so the hook depends on no object's lifetime. Installing it
    // again just assigns the same behaviour.
    hubHooks().teilungsgruppen = [](QWidget* context) { teilungsgruppen(context); };
}

} // namespace kobrix::sitzplan

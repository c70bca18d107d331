/*
 * Builds the panels beside the seating plan: the checklist's name and reset, a hint on grades, and
 * the box with lesson topic, homework and notes. ChecklistPanel writes the name to the class's
 * settings box under a key made from its mode, clears the pupils' dates on reset and reports each
 * change through its callback. InfoBox reads the lesson records by class and day and builds its
 * texts anew whenever the watched box changes. Both read the current class from the settings box
 * when they need it.
 */
#include "screens/sitzplan/plan_panels.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/records/pupil.h"
#include "models/records/record_keys.h"
#include "models/records/stundenthema.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/tile_look.h"
#include "styles/adaptive_text.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/line_icons.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/shell/box_watch.h"
#include "ui/shrink_to_fit_text.h"
#include "wisp/wisp_impl.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kobrix::sitzplan {

namespace {

constexpr int kNameLaenge = 10;

// Fetched at each use, so neither panel keeps a handle to the box as a member.
wisp::Box<wisp::Value> settingsBox()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

// Builds the coloured title bar shared by both panels. The layout makes `extra` a child of the
// bar, whatever parent it had before.
QWidget* kopfleiste(const QString& text, const QColor& color, QWidget* parent, QWidget* extra = nullptr)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("kopfleiste"));
    // A plain QWidget paints its palette's window colour only with this set; without it the white
    // title would stand on the panel's white ground.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(pal);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 2, 4, 2);
    QLabel* label = plainLabel(text, bar);
    QFont f = label->font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    row->addWidget(label);
    row->addStretch();
    if (extra)
        row->addWidget(extra);
    return bar;
}

// The one key for a mode's checklist name, used by the suggestions, the field and speichern():
// mode 7 gives "text7".
std::string textKey(qint64 mode)
{
    return "text" + std::to_string(mode);
}

} // namespace

ChecklistPanel::ChecklistPanel(qint64 mode, std::function<void()> changed, QWidget* parent)
    : QWidget(parent), m_mode(mode), m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("checklistPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(6);
    layout->addWidget(kopfleiste(QStringLiteral("Checkliste"), mode <= 9 ? palette::green : palette::teal, this));

    m_vorschlaege = new QComboBox(this);
    m_vorschlaege->setObjectName(QStringLiteral("vorschlaege"));
    m_vorschlaege->addItems({QStringLiteral("Abgabe SA"), QStringLiteral("Kurzarbeit"), QStringLiteral("Abgabe Test"),
                             QStringLiteral("Zettel"), QStringLiteral("Geld")});
    // Starts with no suggestion chosen, so that the first entry does not look like the stored
    // name.
    m_vorschlaege->setCurrentIndex(-1);
    layout->addWidget(m_vorschlaege);
    // activated comes only from the user's choice, also when the same entry is picked again;
    // setting the index in code stores nothing.
    connect(m_vorschlaege, &QComboBox::activated, this, [this](int index) {
        settingsBox().put(textKey(m_mode), m_vorschlaege->itemText(index).toStdString());
        if (m_changed)
            m_changed();
    });

    m_feld = new QLineEdit(this);
    m_feld->setObjectName(QStringLiteral("checklistName"));
    m_feld->setPlaceholderText(QStringLiteral("-- Checkliste --"));
    // A stored value that is not a string leaves the field empty.
    m_feld->setText(QString::fromStdString(
        settingsBox().get(textKey(mode)).isString() ? settingsBox().get(textKey(mode)).asString() : std::string()));
    // The last accepted text. The length check below falls back to it, so it has to start with the
    // stored name.
    m_vorher = m_feld->text();
    // At most 10 typed characters; a longer stored name stays as it is
    // until it is edited.
    connect(m_feld, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only growth beyond 10 is refused. With 10 characters, an 11th brings back the old text;
        // a stored name of 14 may shrink to 13, but then cannot grow to 14 again.
        if (text.size() > kNameLaenge && text.size() > m_vorher.size()) {
            // setText moves the cursor to the end, so the place is worked out first: the cursor
            // less the characters just refused. After a refused character typed at position 4 the
            // cursor is at 5 and goes back to 4. setText does not emit textEdited, so this handler
            // is not entered again.
            const int cursor = m_feld->cursorPosition() - int(text.size() - m_vorher.size());
            m_feld->setText(m_vorher);
            m_feld->setCursorPosition(std::max(0, cursor));
            return;
        }
        m_vorher = text;
    });
    QAction* save = m_feld->addAction(lineIcon(LineIcon::Check, palette::grey700, 18), QLineEdit::TrailingPosition);
    save->setObjectName(QStringLiteral("checklistSpeichern"));
    connect(save, &QAction::triggered, this, &ChecklistPanel::speichern);
    layout->addWidget(m_feld);

    m_reset =
        new QPushButton(lineIcon(LineIcon::Check, palette::teal, 18), QStringLiteral("Checkliste zurücksetzen"), this);
    m_reset->setObjectName(QStringLiteral("checklisteZuruecksetzen"));
    connect(m_reset, &QPushButton::clicked, this, [this] {
        Confirmation frage;
        frage.title = QStringLiteral("Checkliste zurücksetzen?");
        frage.text = QStringLiteral("Möchtest du die Checkliste zurücksetzen?");
        frage.noText = QStringLiteral("Abbrechen");
        frage.yesText = QStringLiteral("Ja");
        if (confirm(this, frage))
            reset();
    });
    layout->addWidget(m_reset);
    layout->addStretch();
}

// Stores the text as it stands, also an empty one, and then runs the callback, which thus finds
// the new name in the box. Reached through the check mark in the field.
void ChecklistPanel::speichern()
{
    m_feld->clearFocus();
    settingsBox().put(textKey(m_mode), m_feld->text().toStdString());
    if (m_changed)
        m_changed();
}

// Clears this mode's date for the pupils of the current class and leaves their other data alone.
// The question to the user is asked by the button, not here, so a direct call resets at once.
void ChecklistPanel::reset()
{
    const auto settings = settingsBox();
    const auto pupils = wisp::Wisp().box<Pupil>(boxnames::kPupilbox);
    for (const auto& pupil : klassenPupils(pupils, read(settings, klassekeys::kKlassenID))) {
        // A reference into the pupil's record: reset() below changes the record itself, which is
        // then put back under the pupil's sid. A copy would leave the stored date as it was.
        OptDateTime& datum = checklistDatum(*pupil, m_mode);
        // Pupils without a date are skipped, so only records that change are written.
        if (!datum)
            continue;
        datum.reset();
        pupils.put(static_cast<std::int64_t>(pupil->sid), pupil);
    }
    // Written on each reset, also when no pupil had a date, and before the callback runs.
    settings.put("test", "nix");
    if (m_changed)
        m_changed();
}

// Mode 12 gets the text on binding oral grades; every other mode gets the one on non-binding
// impressions, so the caller decides for which modes a hint is shown at all.
QWidget* notenHinweis(qint64 mode, QWidget* parent)
{
    const QString text =
        mode == 12 ? QStringLiteral("Verbindliche mündliche Note.\n\nIm Abschnitt \"Noten\" findest du eine Übersicht "
                                    "über alle Noten der Schüler*innen.")
                   : QStringLiteral("Unverbindliche Einschätzung eintragen.\n\nDie Eindrücke kannst du im Bereich "
                                    "\"Noten\" (unten) einsehen. \n\nSie erscheinen dort als Durchschnitt in grüner "
                                    "Farbe. \nBei Klick erhältst du die Details der zugrundeliegenden Einschätzungen.");
    QLabel* label = plainLabel(text, parent);
    label->setObjectName(QStringLiteral("notenHinweis"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setMargin(8);
    label->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid %1; font-size: 11pt; }")
                             .arg(palette::grey.name()));
    return label;
}

// Builds the title bar with its switch and then either the "ausgeschaltet" text or the live
// contents. The choice is made once from zeigen; umschalten only tells the owner and changes
// nothing in this box by itself.
InfoBox::InfoBox(InfoBoxOptions options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("infoBox"));
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    auto* schalter = new QToolButton(this);
    schalter->setObjectName(QStringLiteral("infoSchalter"));
    schalter->setIcon(lineIcon(LineIcon::Info, Qt::white, 18));
    schalter->setAutoRaise(true);
    connect(schalter, &QToolButton::clicked, this, [this] {
        if (m_options.umschalten)
            m_options.umschalten();
    });
    m_schalter = schalter;
    layout->addWidget(kopfleiste(QStringLiteral("Infobox"), LightTheme::theme().primaryColor, this, schalter));
    m_body = new QWidget(this);
    // Lets clicks on the texts fall through to the box, where mouseReleaseEvent opens the lesson.
    // The switch in the title bar lies outside the body and keeps its own clicks.
    m_body->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(0);
    layout->addWidget(m_body, 1);

    if (!m_options.zeigen) {
        QLabel* aus = plainLabel(QStringLiteral("\n  Infobox \n  ausgeschaltet"), m_body);
        aus->setObjectName(QStringLiteral("infoAus"));
        QFont f = aus->font();
        f.setItalic(true);
        aus->setFont(f);
        setTextColor(aus, palette::grey);
        body->addWidget(aus);
        body->addStretch();
        // Switched off, the box watches nothing and never fills, so texte() stays empty.
        return;
    }
    m_watch = new BoxWatch(this);
    m_watch->watch(std::string(boxnames::kStundenthemabox));
    connect(m_watch, &BoxWatch::changed, this, &InfoBox::fill);
    // The first contents are built here, as the signal only reports later changes.
    fill();
}

QStringList InfoBox::texte() const
{
    return m_inhalt;
}

// Rebuilds the whole body from the stored records. Runs once at construction and again on each
// change of the watched box, so it first has to remove what the last run left.
void InfoBox::fill()
{
    auto* body = static_cast<QVBoxLayout*>(m_body->layout());
    // Deleting a widget also takes it out of the layout. What remains for the loop below is the
    // stretch at the end, which would otherwise pile up with each run.
    for (QWidget* w : m_texte)
        delete w;
    m_texte.clear();
    while (body->count() > 0)
        delete body->takeAt(0);

    const QString klassenID = read(settingsBox(), klassekeys::kKlassenID);
    // With the box closed an empty handle is used, and record() then returns null for both days.
    // The headings still appear, with empty texts.
    const auto themen = wisp::Wisp().isBoxOpen(boxnames::kStundenthemabox)
                            ? wisp::Wisp().box<Stundenthema>(boxnames::kStundenthemabox)
                            : wisp::Box<Stundenthema>();
    const auto record = [&](const QDate& day) -> std::shared_ptr<Stundenthema> {
        if (!themen || !day.isValid())
            return nullptr;
        return themen.get(stundenthemaKey(klassenID, day).toStdString());
    };
    // Two records feed the three texts: the topic comes from the day shown, homework and reminder
    // from the lesson before. An invalid letzteStunde leaves the last two empty.
    const auto heute = record(m_options.datum);
    const auto vorher = record(m_options.letzteStunde);
    // The order must match koepfe and the plan's infoLines, as the loop below uses one index for
    // all three.
    m_inhalt = {heute ? heute->content.value_or(QString()) : QString(),
                vorher ? vorher->hausaufgabe.value_or(QString()) : QString(),
                vorher ? vorher->erinnerung.value_or(QString()) : QString()};
    const QStringList koepfe{QStringLiteral("Stundenthema"), QStringLiteral("\nHA auf heute"),
                             QStringLiteral("\nSonstiges")};
    const PlanSpec& plan = m_options.plan ? *m_options.plan : kHauptplanTabelle;
    // The largest font size follows the window's height: 1100 gives 20, while 300 gives 5 and is
    // raised to 7, the minSize set below. It is worked out on each fill, not on a resize.
    const int groesse = std::max(7, int(std::lround(window()->height() / 55.0)));
    for (int i = 0; i < 3; ++i) {
        QLabel* kopf = plainLabel(koepfe[i], m_body);
        QFont f = kopf->font();
        f.setPixelSize(12);
        f.setWeight(QFont::DemiBold);
        kopf->setFont(f);
        body->addWidget(kopf);
        // Headings are kept in m_texte along with the texts, so that the next fill deletes both.
        m_texte.push_back(kopf);
        QWidget* text = nullptr;
        if (plan.infoShrink) {
            ShrinkToFitOptions o;
            o.maxSize = groesse;
            o.minSize = 7;
            o.maxLines = plan.infoLines[std::size_t(i)];
            text = new ShrinkToFitText(m_inhalt[i], o, m_body);
        } else {
            AdaptiveTextOptions o;
            o.factor = 0.65;
            o.maxLines = plan.infoLines[std::size_t(i)];
            o.color = palette::black(222);
            text = new AdaptiveText(m_inhalt[i], o, m_body);
        }
        text->setObjectName(QStringLiteral("infoText%1").arg(i));
        body->addWidget(text);
        m_texte.push_back(text);
    }
    body->addStretch();
}

void InfoBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A press dragged off the box and released outside opens nothing. The callback is optional and
    // runs last, after the event has been handled.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_options.oeffnen)
        m_options.oeffnen();
}

} // namespace kobrix::sitzplan

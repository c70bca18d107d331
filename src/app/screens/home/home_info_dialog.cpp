/*
 * Holds the three help texts of the home screen and shows one of them in a modal dialog. A caller
 * passes a HomeInfo value to showHomeInfoDialog, which builds a HomeInfoDialog on the stack and
 * runs it; the constructor fetches title, text and box size from homeInfoText and lays them out
 * from top to bottom. The texts live in function-local statics that are shared by reference and
 * never changed, so a new topic needs an enumerator, a static and a case in the switch.
 */
#include "screens/home/home_info_dialog.h"

#include "styles/light_theme.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kobrix {

// All three statics are built on the first call, whichever topic is asked for, because they stand
// before the switch. They last until the program ends, so callers may keep the returned reference.
const HomeInfoText& homeInfoText(HomeInfo which)
{
    static const HomeInfoText kWochenplan{
        QStringLiteral("Wobei hilft mir der Wochenplan?"),
        QStringLiteral("Trage hier die Themen deiner Unterrichtsstunden für die Woche ein. Zuvor müssen die Stunden "
                       "im Stundenplan hinterlegt werden. \n\nDie Themen werden dann mit allen Einträgen in der "
                       "Klasse (Noten, Fehlstunden, ...) verknüpft und sind für dich als Information jederzeit "
                       "abrufbar. Wenn du die Stunde fertig geplant hast, kannst du den Haken setzen. \n\n"
                       "Unterrichtest du eine Klasse mehrfach an einem Tag, schreibe einfach alle Themen in das "
                       "Feld."),
        QSize(300, 190)};
    static const HomeInfoText kWochenbericht{
        QStringLiteral("Wobei hilft mir der Wochenbericht?"),
        QStringLiteral("Der Wochenbericht zeigt dir alle Klassenbucheinträge, die du in einer Woche vorgenommen "
                       "hast.\n\nDu hast hier beispielsweise die Möglichkeit, Einträge abzuhaken, zu denen "
                       "Schüler*innen etwas einreichen mussten.\nFalls Abgaben fehlen und du weitere Konsequenzen "
                       "verhängen möchtest, kannst du das mit einem Klick auf das + bei den Folgen tun.\nEin "
                       "mögliches Szenario wäre, dass jegliche Arten von Zusatzarbeiten / nachgereichten "
                       "Hausaufgaben gesammelt erst am Freitag kontrolliert werden.\n\nDoppelklick auf einen "
                       "Schüler führt dich zu seiner Statistik. Dort kannst du beispielsweise Zählungen "
                       "zurücksetzen.\n\nWenn du die Sortierreihenfolge ändern möchtest, klicke auf den "
                       "jeweiligen Spaltenkopf."),
        QSize(500, 255)};
    // The paragraphs marked with ">>" are broken by hand, and six spaces indent their second line.
    // These breaks stay put while the rest wraps by itself, so they have to suit the box width of
    // 500.
    static const HomeInfoText kMehrarbeit{
        QStringLiteral("Wie funktioniert die Abrechnung der Mehrarbeit?"),
        QStringLiteral("Du kannst Mehrarbeit in der Regel ab einer bestimmten Anzahl geleisteter "
                       "Mehrarbeitsstunden abrechnen.\nDiese Anzahl an Stunden stellst du oben in der Menüleiste "
                       "so ein, wie es in deinem Bundesland geregelt ist (z.B. Bayern: ab der 4. Stunde).\n\n"
                       "Zudem verringert sich oft die vergütungsfähige Mehrarbeit, wenn du in den folgenden "
                       "Monaten Entfallsstunden sammelst.\nDie Anzahl der Folgemonate, in denen dieser "
                       "Freizeitausgleich gegengerechnet wird, hängt vom Land ab und kann oben eingestellt werden "
                       "(z.B. Bayern: 3 Monate).\n\n>> Wenn für einen Monat vergütungsfähige Stunden "
                       "übrigbleiben, \n      werden sie dir in der Spalte \"vergütungsfähig\" angezeigt.\n\n>> "
                       "Formulare zur Abrechnung von Mehrarbeit findest du ggf. im Internet, \n      unter den "
                       "Formularen deines Bundeslandes."),
        QSize(500, 288)};
    // Without a default label, compilers that check enum switches can warn when a new enumerator
    // has no case.
    switch (which) {
    case HomeInfo::Wochenplan:
        return kWochenplan;
    case HomeInfo::Wochenbericht:
        return kWochenbericht;
    case HomeInfo::Mehrarbeit:
        break;
    }
    // Mehrarbeit leaves the switch by break and ends here, as would a value outside the enum, so
    // every path returns a valid reference.
    return kMehrarbeit;
}

HomeInfoDialog::HomeInfoDialog(HomeInfo which, QWidget* parent) : BackdropDialog(parent)
{
    const HomeInfoText& info = homeInfoText(which);
    setObjectName(QStringLiteral("HomeInfoDialog"));
    setPanelRadius(7);
    auto* layout = panelLayout();
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    auto* title = plainLabel(info.title, panel());
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    // Stretch 1 gives the title all the spare width, which keeps the icon at the right edge.
    titleRow->addWidget(title, 1);
    auto* icon = new QLabel(panel());
    icon->setPixmap(lineIcon(LineIcon::Info, LightTheme::theme().primaryColor, 34).pixmap(34, 34));
    titleRow->addWidget(icon);
    layout->addLayout(titleRow);

    // Made without a parent, since setWidget below hands the label to the scroll area, which then
    // owns and deletes it.
    auto* text = plainLabel(info.text);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont textFont = text->font();
    textFont.setPixelSize(13);
    text->setFont(textFont);
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("textScroll"), panel());
    scroll->setWidget(text);
    // The fixed size comes from the topic, for example 300 × 190 for Wochenplan. A longer text
    // therefore scrolls and does not enlarge the dialog.
    scroll->setFixedSize(info.textBox);
    layout->addWidget(scroll);

    auto* ok = new QPushButton(QStringLiteral("OK"), panel());
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setFlat(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void showHomeInfoDialog(QWidget* context, HomeInfo which)
{
    HomeInfoDialog dialog(which, context);
    // The dialog is a local object, so exec has to block until it is closed; its result is not
    // used.
    DialogRunner::exec(dialog);
}

} // namespace kobrix

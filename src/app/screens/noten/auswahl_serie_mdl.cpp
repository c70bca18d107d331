/*
 * Asks in a modal dialog which oral category to use and returns its number. Each tile closes the
 * dialog with a result code derived from its category, and once the dialog has ended the code is
 * looked up again through the same tile table. A result that matches no tile, such as the
 * rejection by the cross, comes back as an empty optional.
 */
#include "screens/noten/auswahl_serie_mdl.h"

#include "styles/noten_colors.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

struct Kachel {
    const char* text;
    qint64 kategorie;
};
// One table both builds the tiles, in this order, and translates the result back, so the two can't
// drift apart. The caller in mdl_einzelnote.cpp accepts only 2 to 5, so a category outside that
// range needs a change there as well.
constexpr Kachel kKacheln[] = {
    {"Unterrichts-\nbeobachtung", 2}, {"Abfrage", 3}, {"Referat", 4}, {"Abgabe/\nProdukt", 5}};

// The dialog's result code of category k.
int code(qint64 kategorie)
{
    // The offset keeps the codes clear of QDialog's own Rejected (0) and Accepted (1): category 2
    // becomes 102, category 5 becomes 105.
    return 100 + int(kategorie);
}

} // namespace

std::optional<qint64> auswahlSerieMdl(QWidget* context)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("AuswahlSerieMdl"));
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* bar = dialogTitleBar(QStringLiteral("Mündliche Noten"), Qt::AlignLeft | Qt::AlignVCenter);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoRaise(true);
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, 18));
    QObject::connect(close, &QToolButton::clicked, &dialog, &QDialog::reject);
    bar->layout()->addWidget(close);
    layout->addWidget(bar);

    const int fenster = context ? context->window()->height() : 400;
    auto* scroll = framelessScrollArea(QString(), dialog.panel(), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, false);
    // The area is lower than its content only in a window under 235 px: a height of 200 gives 170
    // and the body scrolls, while the fallback of 400 gives 340, cut to 199.
    scroll->setFixedSize(466, std::min(int(fenster * 0.85), 199));
    auto* body = new QWidget;
    // Four tiles of 99 and three gaps of 15 take 441 of the 442 px left between the margins, so a
    // wider tile or gap needs a wider body too.
    body->setFixedSize(466, 199);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 10, 12, 10);
    QLabel* frage = plainLabel(QStringLiteral("Spalte in welcher Kategorie ergänzen?"), body);
    QFont ff = frage->font();
    ff.setWeight(QFont::DemiBold);
    frage->setFont(ff);
    column->addWidget(frage);
    QLabel* hinweis = plainLabel(QStringLiteral("Wähle die Kategorie der mündlichen Noten"), body);
    QFont hf = hinweis->font();
    hf.setPixelSize(12);
    hf.setItalic(true);
    hinweis->setFont(hf);
    column->addWidget(hinweis);
    auto* row = new QHBoxLayout;
    row->setSpacing(15);
    for (const Kachel& k : kKacheln) {
        auto* tile = new QPushButton(QString::fromUtf8(k.text), body);
        tile->setObjectName(QStringLiteral("kategorie%1").arg(k.kategorie));
        tile->setFixedSize(99, 99);
        const QColor g = notencolors::kachelGrund;
        tile->setStyleSheet(QStringLiteral("QPushButton { background: rgb(%1, %2, %3); border: 1px solid grey;"
                                           " border-radius: 8px; font-size: 15px; }")
                                .arg(g.red())
                                .arg(g.green())
                                .arg(g.blue()));
        QObject::connect(tile, &QPushButton::clicked, &dialog, [&dialog, k] { dialog.done(code(k.kategorie)); });
        row->addWidget(tile);
    }
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll);

    const int result = DialogRunner::exec(dialog);
    for (const Kachel& k : kKacheln)
        if (result == code(k.kategorie))
            return k.kategorie;
    return std::nullopt;
}

} // namespace kobrix

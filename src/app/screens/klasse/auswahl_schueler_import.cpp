/*
 * Asks in a modal dialog where pupils are to be imported from and returns the answer as an
 * optional bool. Two tiles built by kachel() end the dialog with a result code of their own, and
 * the cross rejects it. The function blocks in DialogRunner::exec() and afterwards translates the
 * code, so the tiles' handlers and the final switch must agree on the two constants.
 */
#include "screens/klasse/auswahl_schueler_import.h"

#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// These codes keep clear of QDialog's own results, 0 for rejected and 1 for accepted, so closing
// the dialog cannot be taken for a choice.
constexpr int kAusKlasse = 10;
constexpr int kAusDatei = 11;

// A tile of the dialog: the icon over the text, which wraps at its blanks.
// The text is the tile's accessible name as well (tests read it there).
QToolButton* kachel(const QString& name, const QString& text, LineIcon icon, QWidget* parent)
{
    auto* tile = new QToolButton(parent);
    tile->setObjectName(name);
    tile->setAccessibleName(text);
    tile->setFixedSize(177, 155);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 4px; }"
                                       "QToolButton:hover { border-color: %3; }")
                            .arg(palette::blue50.name(), palette::grey.name(), palette::black(140).name()));
    // A QToolButton does not wrap its own text, so the picture and the text are labels in a layout
    // on top of the button.
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(8, 14, 8, 10);
    column->setSpacing(8);
    auto* bild = new QLabel(tile);
    bild->setPixmap(lineIcon(icon, palette::black(180), 44).pixmap(44, 44));
    bild->setAlignment(Qt::AlignCenter);
    auto* label = plainLabel(text, tile);
    label->setObjectName(QStringLiteral("text"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(15);
    label->setFont(font);
    for (QLabel* l : {bild, label}) {
        // Mouse events pass through the labels to the button beneath; otherwise a click on the
        // picture or the text could miss the tile.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }
    column->addWidget(bild);
    column->addWidget(label, 1);
    return tile;
}

} // namespace

std::optional<bool> auswahlSchuelerImport(QWidget* context)
{
    BackdropDialog dialog(context ? context->window() : nullptr);
    dialog.setObjectName(QStringLiteral("auswahlSchuelerImport"));
    dialog.setPanelRadius(7);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    QWidget* bar = dialogTitleBar(QStringLiteral("Schülerimport"), Qt::AlignLeft | Qt::AlignVCenter);
    bar->layout()->setContentsMargins(10, 0, 4, 0);
    // The handlers capture the local dialog by reference. That holds because exec() returns before
    // the dialog goes out of scope.
    addTitleBarClose(bar, [&dialog] { dialog.reject(); });
    dialog.panelLayout()->addWidget(bar);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ContentClass"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(14);
    auto* frage = new QLabel(QStringLiteral("Woher möchtest du die Schüler importieren?"), content);
    frage->setObjectName(QStringLiteral("frage"));
    QFont font = frage->font();
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    frage->setFont(font);
    column->addWidget(frage);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* links = kachel(QStringLiteral("ausKlasse"), QStringLiteral(" Schüler aus anderer Klasse übernehmen  "),
                         LineIcon::Copy, content);
    auto* rechts = kachel(QStringLiteral("ausDatei"), QStringLiteral(" Schüler aus Excelliste  \n (csv) importieren  "),
                          LineIcon::Download, content);
    // The stretches on both sides centre the tiles. With the gap they take 177 + 16 + 177 = 370 of
    // the 437 pixels between the margins, as long as no scroll bar needs room.
    row->addStretch(1);
    row->addWidget(links);
    row->addWidget(rechts);
    row->addStretch(1);
    column->addLayout(row);
    QObject::connect(links, &QToolButton::clicked, &dialog, [&dialog] { dialog.done(kAusKlasse); });
    QObject::connect(rechts, &QToolButton::clicked, &dialog, [&dialog] { dialog.done(kAusDatei); });

    auto* scroll = framelessScrollArea(QStringLiteral("auswahlScroll"), nullptr, Qt::ScrollBarAsNeeded,
                                       Qt::ScrollBarAsNeeded, false);
    // The scroll area takes ownership of content, which was created without a parent.
    scroll->setWidget(content);
    // The area is at most 244 pixels high. It gets lower in windows under 288 pixels, where the
    // content scrolls: a window height of 200 gives 170.
    const int hoehe = std::min(int(windowSizeOf(context).height() * 0.85), 244);
    scroll->setFixedSize(477, hoehe);
    dialog.panelLayout()->addWidget(scroll);

    switch (DialogRunner::exec(dialog)) {
    case kAusDatei:
        return true;
    case kAusKlasse:
        return false;
    // A result other than the two tile codes means that no choice was made.
    default:
        return std::nullopt;
    }
}

} // namespace kobrix

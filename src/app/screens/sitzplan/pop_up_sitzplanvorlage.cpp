/*
 * Keeps the choices of the template dialog in one record, m_wahl: each selector writes its part
 * and calls refresh(), which derives the captions, the visible block selectors and the preview
 * from it. The stored plan is left alone until anlegen() turns m_wahl, the window size and the
 * stored tile sizes and factors into a layout, stores it for the room shown and accepts the
 * dialog. The cross in the title bar ends in reject() and stores nothing.
 */
#include "screens/sitzplan/pop_up_sitzplanvorlage.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "styles/palette.h"
#include "ui/dialog_title_bar.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix::sitzplan {

namespace {

wisp::Box<wisp::Value> settingsBox()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

// A selector of 0 and 1 .. max: "  1  " to "  max  ", 0 as `leer`.
QComboBox* zahlWahl(const QString& hint, const QString& leer, int max, int value, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setPlaceholderText(hint);
    box->setToolTip(hint.trimmed());
    box->addItem(leer, 0);
    for (int i = 1; i <= max; ++i)
        box->addItem(QStringLiteral("  %1  ").arg(i), i);
    // The value serves as the index because 0 is added first and 1 to max follow without a gap: 3
    // selects the fourth entry, whose data is 3. The value has to lie in 0 .. max, and an extra
    // item in between would break the match.
    box->setCurrentIndex(value);
    return box;
}

} // namespace

SitzplanVorlageDialog::SitzplanVorlageDialog(QWidget* parent) : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("SitzplanVorlageDialog"));
    setPanelRadius(4);
    QVBoxLayout* layout = panelLayout();
    layout->setContentsMargins(0, 0, 0, 12);
    QWidget* bar = dialogTitleBar(QStringLiteral("Leere Vorlage für Sitzplan erstellen"), Qt::AlignCenter);
    bar->setParent(panel());
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("close"));
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, 18));
    close->setAutoRaise(true);
    bar->layout()->addWidget(close);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    layout->addWidget(bar);

    auto* body = new QWidget(panel());
    // At most 90 percent of the parent window's height is used: a window 500 high gives 450, one
    // 800 high the full 522.
    const int hoehe = parent ? std::min(522, int(parent->window()->height() * 0.9)) : 522;
    body->setFixedSize(533, hoehe);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(16, 8, 16, 8);
    v->addWidget(plainLabel(QStringLiteral("Art des Sitzplans"), body));
    m_art = new QComboBox(body);
    m_art->setObjectName(QStringLiteral("art"));
    // Set before the items are added: Qt selects the first item of an empty box by itself only
    // when there is no placeholder, so this box starts without a selection.
    m_art->setPlaceholderText(QStringLiteral("   Art "));
    m_art->addItem(QStringLiteral("  Reihen  "), 1);
    m_art->addItem(QStringLiteral("  Hufeisen  "), 2);
    v->addWidget(m_art);
    // Created empty, since the caption depends on the kind of plan; refresh() fills it in.
    m_breiteTitel = plainLabel(QString(), body);
    v->addWidget(m_breiteTitel);
    auto* row = new QHBoxLayout;
    row->setSpacing(22);
    const char* hints[] = {" Block 1 ", "  Block 2  ", "   Block 3  ", "   Block 4"};
    const char* leer[] = {"--", "   --  ", "    --   ", "   --   "};
    for (int i = 0; i < 4; ++i) {
        m_bloecke[std::size_t(i)] =
            zahlWahl(QString::fromUtf8(hints[i]), QString::fromUtf8(leer[i]), 10, m_wahl.bloecke[std::size_t(i)], body);
        m_bloecke[std::size_t(i)]->setObjectName(QStringLiteral("block%1").arg(i + 1));
        row->addWidget(m_bloecke[std::size_t(i)]);
    }
    row->addStretch();
    v->addLayout(row);
    m_laengeTitel = plainLabel(QString(), body);
    v->addWidget(m_laengeTitel);
    auto* reihenRow = new QHBoxLayout;
    m_reihen = zahlWahl(QStringLiteral("   Anzahl wählen "), QStringLiteral("--"), 15, m_wahl.reihen, body);
    m_reihen->setObjectName(QStringLiteral("reihen"));
    reihenRow->addWidget(m_reihen);
    reihenRow->addStretch();
    SaveButtonOptions save;
    save.text = QStringLiteral("Sitzplan anlegen");
    auto* anlegenButton = new SaveButton([this] { anlegen(); }, save, body);
    anlegenButton->setObjectName(QStringLiteral("anlegen"));
    reihenRow->addWidget(anlegenButton);
    v->addLayout(reihenRow);
    v->addWidget(plainLabel(QStringLiteral("Vorschau:"), body));
    m_vorschau = plainLabel(QString(), body);
    m_vorschau->setObjectName(QStringLiteral("vorschau"));
    QFont f = m_vorschau->font();
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    f.setStyleHint(QFont::Monospace);
    f.setFamily(QStringLiteral("monospace"));
    m_vorschau->setFont(f);
    m_vorschau->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    v->addWidget(m_vorschau, 1);
    layout->addWidget(body);

    // QComboBox::activated reports choices of the user only. Code that sets an index itself leaves
    // m_wahl and the preview as they were.
    connect(m_art, &QComboBox::activated, this, [this] {
        m_wahl.art = m_art->currentData().toInt();
        refresh();
    });
    for (int i = 0; i < 4; ++i)
        connect(m_bloecke[std::size_t(i)], &QComboBox::activated, this, [this, i] {
            m_wahl.bloecke[std::size_t(i)] = m_bloecke[std::size_t(i)]->currentData().toInt();
            refresh();
        });
    connect(m_reihen, &QComboBox::activated, this, [this] {
        m_wahl.reihen = m_reihen->currentData().toInt();
        refresh();
    });
    // Has to come last: refresh() uses both captions, the block selectors and the preview label,
    // which all exist only now.
    refresh();
}

// Brings the dialog in line with m_wahl and changes nothing in m_wahl itself, so it may run any
// number of times.
void SitzplanVorlageDialog::refresh()
{
    const bool hufeisen = m_wahl.art == 2;
    m_breiteTitel->setText(hufeisen ? QStringLiteral("Breite Hufeisen")
                                    : QStringLiteral("Sitzplätze nebeneinander mit Zwischengängen "));
    m_laengeTitel->setText(hufeisen ? QStringLiteral("\nLänge Hufeisen") : QStringLiteral("\nReihen hintereinander"));
    m_bloecke[0]->setPlaceholderText(hufeisen ? QStringLiteral("Anzahl") : QStringLiteral(" Block 1 "));
    // A horseshoe needs only the first selector. The hidden ones keep their numbers in m_wahl, so
    // they show the same choice again when the user returns to rows.
    for (int i = 1; i < 4; ++i)
        m_bloecke[std::size_t(i)]->setVisible(!hufeisen);
    m_vorschau->setText(getVorschau(m_wahl));
}

// The settings box supplies both the room shown and the sizes, so the layout is computed with the
// factors of the same room it is stored for.
void SitzplanVorlageDialog::anlegen()
{
    const auto settings = settingsBox();
    const PlanRoom& room = shownPlanRoom(settings);
    const QSize window = parentWidget() ? parentWidget()->window()->size() : QSize(1280, 800);
    // Without stored sizes a tile counts as 80 by 50, and without stored factors the room counts
    // as unscaled (1.0).
    const QSizeF tile(read(settings, DoubleKey{sitzplankeys::kPieceWidth, 80}),
                      read(settings, DoubleKey{sitzplankeys::kPieceHeight, 50}));
    const VorlagePlan plan =
        sitzplanVorlage(m_wahl, QSizeF(window), tile, read(settings, DoubleKey{room.faktorWidth, 1.0}),
                        read(settings, DoubleKey{room.faktorHeight, 1.0}));
    // Stored before accept(), so whoever waits for the dialog finds the new layout in place when
    // it returns.
    vorlageAnlegen(plan, room, settings);
    accept();
}

void popupSitzplanVorlage(QWidget* context)
{
    // The dialog may live on the stack because exec() returns only after it is closed. Its result
    // is not needed, as anlegen() has stored the plan by then.
    SitzplanVorlageDialog dialog(context);
    DialogRunner::exec(dialog);
}

} // namespace kobrix::sitzplan

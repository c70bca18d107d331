/*
 * Shows the dialog for one lesson of the timetable, in which the user picks a tile, adjusts label
 * and room, and saves. EditStudenplan runs an EditStundenplanDialog, which supplies the title and
 * a scroll area around ContentClass. ContentClass leaves the choice to m_form: a tap or a clear
 * changes the form first, and then fillFields and showTiles copy its state to the widgets. Typed
 * text stays in the fields until save passes it to the form's toStore and puts the result into the
 * box. The content ends with closeRequested, which the dialog turns into accept or reject.
 */
#include "screens/stundenplan/edit_stundenplan.h"

#include "models/box_keys.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_parts.h"
#include "ui/form_text_field.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace edit_stundenplan {

namespace {

const QColor& kBarGrey = palette::grey300;

// A grey bar with a heading and a tooltip.
QWidget* bar(const QString& text, const QString& toolTip, QWidget* parent, QWidget* right = nullptr)
{
    auto* b = new QWidget(parent);
    // Needed for the grey to show, since a plain child widget leaves its background to its parent.
    b->setAutoFillBackground(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, kBarGrey);
    b->setPalette(p);
    b->setToolTip(toolTip);
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(6, 2, 2, 2);
    // The stretch gives the heading all the spare width and so pushes the optional widget to the
    // right edge.
    row->addWidget(plainLabel(text, b, 13), 1);
    if (right)
        row->addWidget(right);
    return b;
}

} // namespace

// One tile: a tick box and its text; ticked in the primary colour when chosen.
class SlotTileButton : public QWidget {
    Q_OBJECT
public:
    // A tile with an empty text is inert: it keeps its place in the grid but shows the plain
    // arrow, paints nothing and emits no signal.
    SlotTileButton(const QString& text, bool duty, QWidget* parent) : QWidget(parent), m_text(text), m_duty(duty)
    {
        setFixedHeight(25);
        setCursor(text.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

    void setChosen(bool chosen)
    {
        // Changes only the look and emits nothing, so showTiles can call it for every tile without
        // setting off another tap.
        m_chosen = chosen;
        update();
    }
    bool chosen() const { return m_chosen; }
    QString text() const { return m_text; }

signals:
    // The class is declared in a source file, so the signal's body comes from the moc file
    // included at the end; without that include the program would not link.
    void tapped();

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_text.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = LightTheme::theme().primaryColor;
        const QColor line = m_duty ? palette::blueGrey : palette::black(138);
        // Centred in the height: at 25 px the top edge is at 5.5 + 0.5 = 6. The box ends at x =
        // 18.5, which leaves a gap before the text at 24.
        const QRectF box(4.5, (height() - 14) / 2.0 + 0.5, 14, 14);
        if (m_chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(primary);
            p.drawRoundedRect(box, 2, 2);
            QPen tick(Qt::white, 2);
            p.setPen(tick);
            p.drawPolyline(QPolygonF{box.topLeft() + QPointF(3, 7), box.topLeft() + QPointF(6, 10),
                                     box.topLeft() + QPointF(11, 4)});
        } else {
            p.setPen(QPen(line, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 2, 2);
        }
        QFont f = font();
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(m_duty ? palette::blueGrey : QColor(Qt::black));
        // 24 px on the left and 2 on the right are kept free; a longer text ends in an ellipsis at
        // that width.
        const QRectF textRect(24, 0, width() - 26, height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(m_text, Qt::ElideRight, static_cast<int>(textRect.width())));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Releasing the button outside the tile does not count, so a press can be called off by
        // dragging away. The tile does not tick itself; the receiver decides what is chosen.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !m_text.isEmpty())
            emit tapped();
    }

private:
    QString m_text;
    bool m_duty;
    bool m_chosen = false;
};

// m_form's first argument already reads from m_plan. Members are initialised in the order of their
// declaration, so m_plan has to be declared before m_form. The form starts from what the box holds
// under this weekday and row.
ContentClass::ContentClass(int weekday, int row, QWidget* parent, wisp::WispImpl& store)
    : QWidget(parent), m_weekday(weekday), m_row(row), m_plan(store.box<StundenplanData>(boxnames::kStundenplanbox)),
      m_form([&] { return m_plan.get(stundenplanKey(weekday, row)); }(),
             [&] {
                 // The classes are collected once, when the content is built, so one added later
                 // does not appear as a tile. Null values are skipped here, so the form gets only
                 // valid pointers.
                 QList<std::shared_ptr<KlasseData>> klassen;
                 for (const auto& k : store.box<KlasseData>(boxnames::kKlassenbox).values()) {
                     if (k)
                         klassen.append(k);
                 }
                 return klassen;
             }())
{
    setObjectName(QStringLiteral("EditStundenplanContent"));
    const QColor primary = LightTheme::theme().primaryColor;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->setSpacing(6);

    outer->addWidget(plainLabel(QStringLiteral("Wähle eine Klasse oder einen Eintrag zur Verknüpfung mit der Stunde.\n"
                                               "Die Bezeichnung im Stundenplan kannst du noch anpassen. \n"
                                               "Für individuelle Einträge brauchst du keine Auswahl."),
                                this, 12, true));

    auto* clearButton = new SmallClearButton(QStringLiteral("Auswahl löschen"), this);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    connect(clearButton, &QToolButton::clicked, this, [this] { clear(); });
    outer->addWidget(bar(QStringLiteral("Wähle aus:"),
                         QStringLiteral("Verknüpfe die Stunde mit einer Klasse für die automatische Hervorhebung im "
                                        "Stundenplan"),
                         this, clearButton));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Tiles fill rows of three from the left: tile 7 lands in row 2, column 1. The index i has to
    // mean the same in the form, in the grid and in m_tiles, because taps and ticks are matched by
    // it alone.
    for (int i = 0; i < m_form.tileCount(); ++i) {
        auto* tile = new SlotTileButton(m_form.tileText(i), m_form.tileKind(i) == SlotForm::TileKind::Dienst, this);
        tile->setObjectName(QStringLiteral("tile%1").arg(i));
        connect(tile, &SlotTileButton::tapped, this, [this, i] { tapTile(i); });
        grid->addWidget(tile, i / 3, i % 3);
        m_tiles.push_back(tile);
    }
    // Equal stretch shares the spare width evenly among the columns, whatever the length of their
    // texts.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    outer->addLayout(grid);

    outer->addWidget(bar(QStringLiteral("Bezeichnung anpassen:"),
                         QStringLiteral("Lege fest, wie die Stunde im Stundenplan heißen soll."), this));

    FormTextFieldOptions labelOptions;
    labelOptions.caption = QStringLiteral(" Bezeichnung im Stundenplan");
    labelOptions.prefix = QStringLiteral("  ");
    labelOptions.focusOutline = primary;
    m_label = new FormTextField(labelOptions, this);
    m_label->setObjectName(QStringLiteral("labelField"));
    FormTextFieldOptions roomOptions;
    roomOptions.caption = QStringLiteral(" Raum");
    roomOptions.prefix = QStringLiteral(" R  ");
    roomOptions.focusOutline = primary;
    m_room = new FormTextField(roomOptions, this);
    m_room->setObjectName(QStringLiteral("roomField"));
    m_label->setNextFocus(m_room->input());
    // Both fields in the primary colour at size 15, the prefix in weight 600.
    for (FormTextField* field : {m_label, m_room}) {
        QFont f = field->input()->font();
        f.setPixelSize(15);
        field->input()->setFont(f);
        QPalette p = field->input()->palette();
        p.setColor(QPalette::Text, primary);
        field->input()->setPalette(p);
        // The prefix is a label inside the field, reached by its object name; if there is none,
        // the field just keeps its look.
        if (auto* prefix = field->findChild<QLabel*>(QStringLiteral("prefix"))) {
            QFont pf = prefix->font();
            pf.setPixelSize(15);
            pf.setWeight(QFont::DemiBold);
            prefix->setFont(pf);
            setTextColor(prefix, primary);
        }
    }
    // Kept because the label's prefix changes with the choice; fillFields allows for it being
    // null.
    m_prefix = m_label->findChild<QLabel*>(QStringLiteral("prefix"));
    auto* fields = new QHBoxLayout;
    // The room field wide enough for a room's name such as "Pausenhof".
    fields->addWidget(m_label, 2);
    fields->addWidget(m_room, 1);
    outer->addLayout(fields);

    m_error = errorLabel("saveError", this, {.size = 12, .color = palette::red});
    outer->addWidget(m_error);
    outer->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(lineIcon(LineIcon::Back, primary, 22));
    back->setToolTip(QStringLiteral("Zurück"));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] { emit closeRequested(false); });
    buttons->addWidget(back);
    buttons->addStretch(1);
    // The button gets save as a callback instead of a connection to a clicked signal.
    auto* saveButton = new SaveButton([this] { save(); }, {}, this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    buttons->addWidget(saveButton);
    outer->addLayout(buttons);

    // Both calls need the fields and tiles made above. They show the stored entry's state before
    // the user touches anything.
    fillFields();
    showTiles();
}

void ContentClass::tapTile(int tile)
{
    // The cursor goes to the label field, so the user can adjust the name right after choosing.
    // fillFields then replaces whatever was typed in either field with the form's texts.
    m_label->input()->setFocus();
    m_form.tapTile(tile);
    fillFields();
    showTiles();
}

void ContentClass::clear()
{
    // Only the form and the widgets change here; the stored entry stays as it is until save.
    m_form.clear();
    fillFields();
    showTiles();
}

void ContentClass::fillFields()
{
    m_label->setText(m_form.label());
    m_room->setText(m_form.room());
    // Shown from their start: a text wider than its field is not cut at the front.
    for (FormTextField* field : {m_label, m_room})
        if (QLineEdit* edit = field->lineEdit())
            edit->setCursorPosition(0);
    if (m_prefix)
        m_prefix->setText(m_form.labelPrefix());
}

void ContentClass::showTiles()
{
    // The form's index is the only source, so at most one tile is ticked, and an index outside the
    // list leaves them all unticked.
    for (int i = 0; i < static_cast<int>(m_tiles.size()); ++i)
        m_tiles[i]->setChosen(i == m_form.chosenTile());
}

void ContentClass::save()
{
    // Losing the focus lets a field finish its editing, as QLineEdit emits editingFinished then,
    // before its text is read below.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    try {
        // The texts come from the fields, not from the form, so manual changes are what is stored.
        // toStore is inside the try as well, so an exception from it is shown in the same way.
        m_plan.put(key(), m_form.toStore(m_label->text(), m_room->text()));
    } catch (const std::exception& e) {
        // The box is as it was; the dialog stays open with the store's message.
        m_error->setText(QString::fromStdString(e.what()));
        m_error->show();
        return;
    }
    // Reached only when put did not throw, so true means that the entry was stored.
    emit closeRequested(true);
}

} // namespace edit_stundenplan

EditStundenplanDialog::EditStundenplanDialog(int row, int weekday, const QString& name, QWidget* parent,
                                             wisp::WispImpl& store)
    : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("EditStundenplanDialog"));
    panelLayout()->setContentsMargins(0, 0, 0, 0);
    panelLayout()->setSpacing(0);
    setPanelRadius(4);

    // Stays a default entry when the row is outside the table or its record is null, so the dialog
    // still opens and the title is built from the name and that empty entry.
    StundentafelEintrag tafelRow;
    const auto tafel = store.box<StundentafelEintrag>(boxnames::kStundentafelbox);
    if (row >= 0 && row < static_cast<int>(tafel.length())) {
        if (const auto r = tafel.getAt(row))
            tafelRow = *r;
    }
    panelLayout()->addWidget(dialogTitleBar(slotDialogTitle(name, tafelRow), Qt::AlignCenter));

    // The row serves twice: above as the index into the table of lesson times, and here with the
    // weekday as part of the timetable key.
    m_content = new edit_stundenplan::ContentClass(weekday, row, panel(), store);
    m_content->setFixedSize(440, 440);
    auto* scroll =
        framelessScrollArea(QStringLiteral("scroll"), panel(), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, false);
    scroll->setWidget(m_content);
    // The scroll area is 442 px each way, 2 more than the content, but leaves 20 px of the
    // window's width and 60 of its height. A window of 400 × 400 gives 380 × 340 with scroll bars,
    // and neither side goes below 200. Without a parent, 800 × 600 is assumed.
    const QSize window = parent ? parent->window()->size() : QSize(800, 600);
    scroll->setFixedSize(std::min(442, std::max(200, window.width() - 20)),
                         std::min(442, std::max(200, window.height() - 60)));
    panelLayout()->addWidget(scroll);
    // Saving accepts the dialog and going back rejects it, so the dialog's result tells a caller
    // whether something was stored.
    connect(m_content, &edit_stundenplan::ContentClass::closeRequested, this,
            [this](bool saved) { saved ? accept() : reject(); });
}

void EditStudenplan(QWidget* context, int row, int weekday, const QString& name, wisp::WispImpl& store)
{
    // The context becomes the dialog's parent and so also sets the size limits; the result of the
    // run is not passed on.
    EditStundenplanDialog dialog(row, weekday, name, context, store);
    DialogRunner::exec(dialog);
}

} // namespace kobrix

#include "edit_stundenplan.moc"

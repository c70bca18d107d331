/*
 * Runs the form for one school year and carries its values between the widgets and the record in
 * schuljahrbox. createSchuljahr puts an EditSchuljahr into a dialog and blocks until that closes;
 * installSchuljahrForm registers the same route for new school years. The constructor loads the
 * record into the text fields, m_hj1 and m_hj2, and edits stay there until save() has checked them
 * and saveSchuljahr() writes them back. Deleting runs from askDelete() through a confirmation into
 * deleteConfirmed(), whose outcome decides which of the two stacked dialogs close. The form never
 * closes itself: it emits closeRequested and the surrounding dialog reacts.
 */
#include "screens/start/create_schuljahr.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/create_schuljahr.h"
#include "models/folders/folder_move_hooks.h"
#include "models/folders/schuljahr_key.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stored_text.h"
#include "models/records/stundentafel_eintrag.h"
#include "screens/start/create_stundenschema.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/date_picker.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/keyboard_activation.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/shell/wisp_listener.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

// The range offered by the date picker for both half-year starts.
const QDate kFirstDate(2020, 1, 1);
const QDate kLastDate(2050, 1, 1);

// An unset text and an empty one become the same here, so the callers can fill fields and build
// messages without checking the optional.
QString text(const std::optional<QString>& t)
{
    return t.value_or(QString());
}

// Exactly two texts count as not filled in: the empty one and a single blank. Two blanks, or a
// blank before a letter, pass as content.
bool emptyOrBlank(const QString& t)
{
    return t.isEmpty() || t == QStringLiteral(" ");
}

// Drops the time of day and keeps "unset" as unset, so that a stored year without a half-year
// start shows an empty tile and is held back by save().
std::optional<QDate> dayOf(const OptDateTime& d)
{
    if (!d)
        return std::nullopt;
    return d->date();
}

// Works on a copy of the base font, so family and weight carry over. Leaving out the italic
// argument also turns an italic base upright.
QFont pixelFont(const QFont& base, int px, bool italic = false)
{
    QFont f = base;
    f.setPixelSize(px);
    f.setItalic(italic);
    return f;
}

// The note on the bell schedule of an existing school year: italic, at most
// two lines, the font going down from 12 to 8 until the text fits.
class ShrinkingNote : public QLabel {
public:
    ShrinkingNote(const QString& t, QWidget* parent) : QLabel(t, parent)
    {
        // Plain text, because resizeEvent measures the raw characters; markup would be drawn
        // differently from what was measured.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setFont(pixelFont(font(), 12, true));
    }

protected:
    // Starts again from 12 at each resize, so the text also grows back when the label gets wider.
    // The measuring rectangle is 10000 high, so wrapped lines are counted in full, and at least 1
    // wide for a label that has no width yet.
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        for (int px = 12; px >= 8; --px) {
            const QFont f = pixelFont(font(), px, true);
            const QFontMetrics fm(f);
            const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width()), 10000), Qt::TextWordWrap, text());
            // Size 8 is taken even when the text still needs more than two lines, so the loop
            // always ends with a font chosen.
            if (r.height() <= 2 * fm.lineSpacing() || px == 8) {
                // Setting a font makes the layout run again and can bring another resize event;
                // skipping an unchanged size keeps this from going round in circles.
                if (font().pixelSize() != px)
                    setFont(f);
                break;
            }
        }
    }
};

// The confirmation before a school year is deleted.
class DeleteSchuljahrDialog : public BackdropDialog {
public:
    // "Nein" closes the dialog directly, while "Ja" leaves it open and hands it to onYes, which
    // must accept it, reject it or keep it open according to how the deletion went.
    DeleteSchuljahrDialog(QWidget* parent, std::function<void(DeleteSchuljahrDialog&)> onYes) : BackdropDialog(parent)
    {
        setObjectName(QStringLiteral("DeleteSchuljahrDialog"));
        setPanelRadius(7);
        panel()->setMaximumWidth(460);
        auto* layout = panelLayout();
        layout->setContentsMargins(20, 18, 20, 12);
        layout->setSpacing(12);
        auto* title = plainLabel(QStringLiteral("Schuljahr unwiderruflich löschen?"), panel());
        title->setObjectName(QStringLiteral("title"));
        title->setFont(pixelFont(title->font(), 18));
        setTextColor(title, palette::red);
        layout->addWidget(title);
        auto* body = plainLabel(
            QStringLiteral("Wenn du das Schuljahr löscht, werden ALLE damit verknüpften Daten UNWIDERRUFLICH gelöscht, "
                           "auch alle Einträge zu den Klassen und Schüler dieses Schuljahres. Bist du dir wirklich "
                           "ganz SICHER, dass du das möchtest?"),
            panel());
        body->setObjectName(QStringLiteral("text"));
        body->setWordWrap(true);
        layout->addWidget(body);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* no = new QPushButton(QStringLiteral("Nein"), panel());
        no->setObjectName(QStringLiteral("nein"));
        auto* yes = new QPushButton(QStringLiteral("Ja"), panel());
        yes->setObjectName(QStringLiteral("ja"));
        row->addWidget(no);
        row->addWidget(yes);
        layout->addLayout(row);
        connect(no, &QPushButton::clicked, this, &QDialog::reject);
        // onYes is captured by value, since the parameter is gone by the time the button is
        // clicked.
        connect(yes, &QPushButton::clicked, this, [this, onYes] { onYes(*this); });
    }
};

} // namespace

// Joins the year and the last two digits of the next one: 2024 gives "2024/25", and 2099 gives
// "2099/00" because the digits are cut from the text "2100".
QString EditSchuljahr::yearText(int year)
{
    return QString::number(year) + u'/' + QString::number(year + 1).mid(2);
}

// Whether the year is new is read from m_schuljahr after the move, which works because m_schuljahr
// is declared before m_isNew. It has to be settled here: the body replaces a null record by a
// fresh one, after which the pointer no longer tells the two cases apart.
EditSchuljahr::EditSchuljahr(std::shared_ptr<SchuljahrData> schuljahr, std::function<void()> onDeleted, QWidget* parent)
    : QWidget(parent), m_schuljahr(std::move(schuljahr)), m_onDeleted(std::move(onDeleted)),
      m_isNew(m_schuljahr == nullptr)
{
    setObjectName(QStringLiteral("EditSchuljahr"));
    auto& store = wisp::Wisp();
    m_schuljahrbox = store.openBox<SchuljahrData>(boxnames::kSchuljahrbox);
    m_stundentafelbox = store.openBox<StundentafelEintrag>(boxnames::kStundentafelbox);

    const int year = QDate::currentDate().year();
    // Taken from today's date for an existing school year too; apart from prefilling the label of
    // a new one it serves as the example in the label's hint.
    m_yearText = yearText(year);
    QString labelText = m_yearText;
    QString schoolText;
    if (m_isNew) {
        m_schuljahr = std::make_shared<SchuljahrData>();
        m_schuljahr->bezeichnung = QString();
        m_schuljahr->schule = QString();
        // A new year starts with both dates filled in: opened during 2024, the form proposes 1
        // August 2024 and 1 February 2025.
        m_hj1 = QDate(year, 8, 1);
        m_hj2 = QDate(year + 1, 2, 1);
        // The check keeps the index from becoming -1 on an empty box. In an empty box the school
        // stays blank, the Bundesland unset and the label at yearText().
        if (m_schuljahrbox.isNotEmpty()) {
            // A new school year is most likely at the school of the latest one.
            if (auto latest = m_schuljahrbox.getAt(static_cast<std::int64_t>(m_schuljahrbox.length()) - 1)) {
                schoolText = text(latest->schule);
                m_bundesland = latest->bundesland;
            }
            // In 2024 this is 2025 % 2000 = 25, hence "2024/25", the same text yearText() gives
            // while the following year lies between 2010 and 2099.
            labelText = QString::number(year) + u'/' + QString::number((year + 1) % 2000);
        }
    } else {
        labelText = text(m_schuljahr->bezeichnung);
        schoolText = text(m_schuljahr->schule);
        m_hj1 = dayOf(m_schuljahr->hj1);
        m_hj2 = dayOf(m_schuljahr->hj2);
        m_bundesland = m_schuljahr->bundesland;
    }

    // The widgets must exist before they are filled. Setting the texts from code does not emit
    // textEdited, so it does not count as the user typing; the hints and tiles follow last, as
    // they read the members set above.
    buildUi();
    m_label->setText(labelText);
    m_school->setText(schoolText);
    updateHints(nullptr);
    updateDateTiles();
}

EditSchuljahr::~EditSchuljahr() = default;

// Needs m_isNew and m_stundentafelbox to be set already: they decide on the caption, the delete
// button and the row for the bell schedule. The text fields and date tiles are left without
// content for the constructor to fill.
void EditSchuljahr::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(8);

    auto* captionRow = new QHBoxLayout;
    auto* caption = plainLabel(m_isNew ? QStringLiteral("Gib hier die Daten des Schuljahres ein!")
                                       : QStringLiteral("Daten des Schuljahres bearbeiten"),
                               this);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setFont(pixelFont(caption->font(), 14, true));
    captionRow->addWidget(caption, 1);
    // A new school year has no key and no folder yet, so there is nothing deleteConfirmed() could
    // work on.
    if (!m_isNew) {
        auto* del = new QToolButton(this);
        del->setObjectName(QStringLiteral("deleteSchuljahr"));
        del->setText(QStringLiteral("Schuljahr löschen"));
        del->setIcon(lineIcon(LineIcon::Delete, palette::red, 20));
        del->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        del->setLayoutDirection(Qt::RightToLeft); // text first, then the icon
        del->setAutoRaise(true);
        QPalette dp = del->palette();
        dp.setColor(QPalette::ButtonText, palette::red);
        del->setPalette(dp);
        connect(del, &QToolButton::clicked, this, &EditSchuljahr::askDelete);
        captionRow->addWidget(del);
    }
    layout->addLayout(captionRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    m_label = new QLineEdit(this);
    m_label->setObjectName(QStringLiteral("bezeichnung"));
    m_school = new QLineEdit(this);
    m_school->setObjectName(QStringLiteral("schule"));
    for (QLineEdit* field : {m_label, m_school}) {
        // Sends the key presses and focus changes of both fields through eventFilter(), which
        // saves on Return and switches the hints.
        field->installEventFilter(this);
        // The complaint goes as soon as the fields are being filled in.
        connect(field, &QLineEdit::textEdited, this, [this] { setError(false); });
    }
    grid->addWidget(plainLabel(QStringLiteral("Schuljahr:"), this), 0, 0);
    grid->addWidget(m_label, 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Schule:"), this), 1, 0);
    grid->addWidget(m_school, 1, 1);

    grid->addWidget(plainLabel(QStringLiteral("Halbjahre"), this), 2, 0);
    auto* tiles = new QHBoxLayout;
    m_hj1Tile = new QPushButton(this);
    m_hj1Tile->setObjectName(QStringLiteral("hj1"));
    m_hj2Tile = new QPushButton(this);
    m_hj2Tile->setObjectName(QStringLiteral("hj2"));
    for (QPushButton* tile : {m_hj1Tile, m_hj2Tile}) {
        tile->setMinimumHeight(44);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; background: %1; border: 1px solid "
                           "%2; border-radius: 6px; padding: 2px 6px; }"
                           "QPushButton:hover { background: %3; }")
                .arg(palette::halbjahrKachel.name(), palette::grey400.name(), palette::halbjahrKachelHover.name()));
        tiles->addWidget(tile, 1);
    }
    // Return in a field saves; no tile of the dialog is its default button.
    for (QPushButton* tile : {m_hj1Tile, m_hj2Tile})
        tile->setAutoDefault(false);
    connect(m_hj1Tile, &QPushButton::clicked, this, [this] { pickDate(1); });
    connect(m_hj2Tile, &QPushButton::clicked, this, [this] { pickDate(2); });
    grid->addLayout(tiles, 2, 1);
    // The note spans both grid columns; the leading blanks move its text to the right, towards the
    // tiles it explains.
    auto* note =
        plainLabel(QStringLiteral("                                           z.B. für korrekte Notenzuordnung"), this);
    note->setFont(pixelFont(note->font(), 11, true));
    grid->addWidget(note, 3, 0, 1, 2);

    grid->addWidget(plainLabel(QStringLiteral("Unterrichtszeiten:"), this), 4, 0);
    if (m_isNew) {
        // The builder creates and connects the button when `current` is not a button yet and
        // otherwise just updates its text and colours. Creating it each time would throw away the
        // shown button, and connecting it each time would open the schedule several times per
        // click.
        auto* listener = new WispListener<StundentafelEintrag>(
            m_stundentafelbox,
            [this](const wisp::Box<StundentafelEintrag>& box, QWidget* current) -> QWidget* {
                auto* button = qobject_cast<QPushButton*>(current);
                if (!button) {
                    button = new QPushButton;
                    button->setObjectName(QStringLiteral("zeiten"));
                    button->setCursor(Qt::PointingHandCursor);
                    button->setAutoDefault(false);
                    connect(button, &QPushButton::clicked, this, [this] {
                        // Taking the focus away sends FocusOut through eventFilter(), so an empty
                        // field shows its hint again behind the schedule dialog.
                        m_label->clearFocus();
                        m_school->clearFocus();
                        createStundenschema(this);
                    });
                }
                // Red until the schedule has at least one row, green afterwards. This is a
                // reminder and no condition: save() does not look at the schedule.
                const bool hasRows = box.isNotEmpty();
                const QColor c = hasRows ? palette::green : palette::red;
                button->setText(hasRows ? QStringLiteral("Zeiten ändern")
                                        : QStringLiteral("Unterrichtszeiten festlegen"));
                QColor tint = c;
                tint.setAlphaF(0.12);
                // The fill is written with its alpha value (HexArgb), because the plain colour
                // name drops it and would paint the button in the full colour instead of a 12 %
                // tint.
                button->setStyleSheet(QStringLiteral("QPushButton { border: 1.5px solid %1; background: %2; "
                                                     "border-radius: 6px; padding: 6px 12px; }")
                                          .arg(c.name(), tint.name(QColor::HexArgb)));
                return button;
            },
            this);
        listener->setObjectName(QStringLiteral("zeitenListener"));
        grid->addWidget(listener, 4, 1, Qt::AlignLeft);
    } else {
        auto* hint = new ShrinkingNote(
            QStringLiteral("Wechsle in das Schuljahr, um die Unterrichtszeiten nachträglich zu ändern."), this);
        hint->setObjectName(QStringLiteral("zeitenHinweis"));
        grid->addWidget(hint, 4, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    // Two separate messages: setError() switches this one and typing hides it, whereas the
    // deletion message below stays until the next attempt to delete.
    m_errorLabel = plainLabel(QStringLiteral("Bitte alle Felder ausfüllen!"), this);
    m_errorLabel->setObjectName(QStringLiteral("error"));
    setTextColor(m_errorLabel, palette::red);
    m_errorLabel->setVisible(false);
    layout->addWidget(m_errorLabel, 0, Qt::AlignHCenter);
    m_deleteError = plainLabel(QString(), this);
    m_deleteError->setObjectName(QStringLiteral("deleteError"));
    m_deleteError->setWordWrap(true);
    setTextColor(m_deleteError, palette::red);
    m_deleteError->setVisible(false);
    layout->addWidget(m_deleteError);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* back = dialogBackButton(this);
    // Leaving this way needs no undo, as the edits so far live in the widgets and members and have
    // not touched the record.
    connect(back, &QToolButton::clicked, this, &EditSchuljahr::closeRequested);
    buttons->addWidget(back);
    buttons->addStretch(1);
    auto* saveButton = new SaveButton([this] { save(); }, {.text = QStringLiteral("Speichern")}, this);
    saveButton->setObjectName(QStringLiteral("save"));
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);
}

// Swallows just the activating key in the two text fields. Everything else goes on to the field,
// so typing and focus work as usual.
bool EditSchuljahr::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_label || watched == m_school) && event->type() == QEvent::KeyPress &&
        isActivateKey(*static_cast<QKeyEvent*>(event))) {
        // Like the save button; the dialog never sees the key.
        save();
        return true;
    }
    // When the focus moves from one field to the other, FocusOut arrives first and shows both
    // hints, then FocusIn clears the one of the newly focused field. The last call therefore
    // leaves the right state.
    if ((watched == m_label || watched == m_school) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        updateHints(event->type() == QEvent::FocusIn ? watched : nullptr);
    return QWidget::eventFilter(watched, event);
}

void EditSchuljahr::updateHints(const QObject* focused)
{
    // A hint gives way while its field is being typed in.
    if (focused == m_label)
        m_labelTouched = true;
    // The hint reads "z.B. 2024/25" at first and carries a trailing blank once the label has had
    // the focus; m_labelTouched is not reset afterwards.
    m_label->setPlaceholderText(focused == m_label ? QString()
                                                   : QStringLiteral("z.B. ") + m_yearText +
                                                         (m_labelTouched ? QStringLiteral(" ") : QString()));
    m_school->setPlaceholderText(focused == m_school ? QString() : QStringLiteral("Name deiner Schule"));
}

// Call it after each change of m_hj1 or m_hj2, since the tiles do not follow the members by
// themselves.
void EditSchuljahr::updateDateTiles()
{
    const auto tileText = [](const std::optional<QDate>& d, int halbjahr) {
        if (!d)
            return QStringLiteral("  Beginn %1. HJ").arg(halbjahr);
        // For 1 August 2024 the first tile shows "Beginn 1. Halbjahr" and, on a second line,
        // "01.08.24"; an unset date leaves the short single line above.
        return QStringLiteral("  Beginn %1. Halbjahr\n  %2").arg(halbjahr).arg(d->toString(QStringLiteral("dd.MM.yy")));
    };
    m_hj1Tile->setText(tileText(m_hj1, 1));
    m_hj2Tile->setText(tileText(m_hj2, 2));
}

// 1 stands for the first half-year and any other number for the second. The choice lands in the
// member alone, and the record follows on save.
void EditSchuljahr::pickDate(int halbjahr)
{
    m_label->clearFocus();
    m_school->clearFocus();
    std::optional<QDate>& value = halbjahr == 1 ? m_hj1 : m_hj2;
    const QDate today = QDate::currentDate();
    // Without a date yet, the second half-year opens about six months ahead: on 1 August 2024 the
    // picker starts at 28 January 2025.
    const QDate initial = value ? *value : (halbjahr == 1 ? today : today.addDays(180));
    // `value` refers to the member itself, so a choice is stored directly and a cancelled picker
    // leaves the former date, or none, in place.
    if (const auto chosen = showDatePicker(this, initial, kFirstDate, kLastDate, halbjahr == 1 ? m_hj1Tile : m_hj2Tile))
        value = *chosen;
    updateDateTiles();
}

void EditSchuljahr::setError(bool error)
{
    m_error = error;
    m_errorLabel->setVisible(error);
}

void EditSchuljahr::save()
{
    // The complaint of an earlier attempt goes first, so that it stands for the present check
    // alone.
    setError(false);
    // A stored school year without a first half-year start cannot be placed
    // in time either; it is held back like a missing second one.
    if (emptyOrBlank(m_school->text()) || emptyOrBlank(m_label->text()) || !m_hj1 || !m_hj2) {
        setError(true);
        return;
    }
    saveSchuljahr();
    emit closeRequested();
}

// Both half-year starts must be set, as they are dereferenced unchecked; save() sees to that. The
// fields are written into the shared record object, so other holders of a stored record see the
// new values even before the put.
void EditSchuljahr::saveSchuljahr()
{
    // The form has no widget for this value: it is carried over from the record or, for a new
    // school year, from the latest one in the box.
    m_schuljahr->bundesland = m_bundesland;
    m_schuljahr->bezeichnung = m_label->text();
    m_schuljahr->schule = m_school->text();
    // The counterpart of dayOf(): stored as the start of the day and read back as the same date.
    m_schuljahr->hj1 = RecordDateTime::startOfDay(*m_hj1);
    m_schuljahr->hj2 = RecordDateTime::startOfDay(*m_hj2);

    // True once per school year. Saving the same form again finds the key set and overwrites the
    // entry instead of adding a second one.
    if (!m_schuljahr->schuljahrID) {
        // newSchuljahrID gets the text keys present in the box and the year of the first half-year
        // start. Keys of another type are passed over because asString() is meant for text.
        QStringList keys;
        for (const wisp::Key& key : m_schuljahrbox.keys())
            if (key.isString())
                keys.append(fromStoredUtf8(key.asString()));
        m_schuljahr->schuljahrID = newSchuljahrID(keys, m_hj1->year());
    }
    // The key never changes, and with it the school year's folder, even when
    // the first half-year has moved into another year.
    m_schuljahrbox.put(m_schuljahr->schuljahrID->toStdString(), m_schuljahr);
}

// The confirmation lives on the stack and exec blocks, so the callback runs while this function is
// still active. After a deletion the confirmation is accepted before the form asks to be closed,
// so the inner dialog ends ahead of the outer one.
void EditSchuljahr::askDelete()
{
    DeleteSchuljahrDialog confirm(this, [this](DeleteSchuljahrDialog& dialog) {
        switch (deleteConfirmed()) {
        case DeleteOutcome::Deleted:
            dialog.accept();
            emit closeRequested();
            break;
        case DeleteOutcome::Kept:
            // The form says why; the confirmation is answered.
            dialog.reject();
            break;
        case DeleteOutcome::Failed:
            break;
        }
    });
    DialogRunner::exec(confirm);
}

EditSchuljahr::DeleteOutcome EditSchuljahr::deleteConfirmed()
{
    const QString key = text(m_schuljahr->schuljahrID);
    const QString label = text(m_schuljahr->bezeichnung);
    m_deleteError->setVisible(false);
    // Fetched before the deletion and held, so that the handler below can put the same record
    // back.
    const std::shared_ptr<SchuljahrData> stored = m_schuljahrbox.get(key.toStdString());
    // The record leaves the box before the folder is dealt with. When deleteSchuljahr reports an
    // incomplete trash copy, the entry is therefore already gone and has to be restored from
    // `stored`.
    try {
        m_schuljahrbox.deleteKey(key.toStdString());
        deleteSchuljahr(key);
        m_schuljahrbox = wisp::Wisp().openBox<SchuljahrData>(boxnames::kSchuljahrbox);
    } catch (const TrashCopyIncomplete& e) {
        // Without a whole trash copy there would be no way back: the school
        // year stays, record and folder alike.
        try {
            if (stored)
                m_schuljahrbox.put(key.toStdString(), stored);
        } catch (...) {
            // A failure to put the record back is logged and not passed on, so the message about
            // the trash copy still appears and the outcome is still Kept.
            reportUnhandledError(std::current_exception());
        }
        m_deleteError->setText(
            QStringLiteral("Der Papierkorb-Eintrag ist unvollständig; das Schuljahr wurde nicht gelöscht.\nFehler: ") +
            e.message());
        m_deleteError->setVisible(true);
        return DeleteOutcome::Kept;
    } catch (...) {
        // Both dialogs stay open; the failure goes to the log.
        reportUnhandledError(std::current_exception());
        return DeleteOutcome::Failed;
    }
    // The message goes to the start screen, or to the mounted screen without one, because
    // askDelete() closes both dialogs as soon as this returns and a message inside them would
    // vanish.
    QWidget* screen = myGlobals().startScreenKey.currentWidget();
    showSnackBar(screen ? screen : myGlobals().mountedScreen(),
                 QStringLiteral("Du hast das Schuljahr ") + label + QStringLiteral(" erfolgreich gelöscht!       "),
                 palette::grey, 3000);
    // Runs while both dialogs are still open: askDelete() closes them after this method has
    // returned. An empty function is allowed.
    if (m_onDeleted)
        m_onDeleted();
    return DeleteOutcome::Deleted;
}

std::optional<bool> createSchuljahr(QWidget* context, std::shared_ptr<SchuljahrData> schuljahr,
                                    std::function<void()> onDeleted)
{
    const QSize window = windowSizeOf(context);
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("SchuljahrDialog"));
    dialog.setPanelRadius(7);
    // Leaves 10 of the window free within fixed limits: a 1000 x 800 window gives a 522 x 350
    // panel, a 400 x 300 one gives 390 x 290.
    dialog.panel()->setFixedSize(std::clamp(window.width() - 10, 144, 522), std::clamp(window.height() - 10, 144, 350));
    auto* layout = dialog.panelLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dialogTitleBar(QStringLiteral("Schuljahr anlegen"), Qt::AlignLeft | Qt::AlignVCenter,
                                     [&dialog] { dialog.reject(); }));

    // Created without a parent; setWidget() below hands it to the scroll area, which owns it from
    // then on and destroys it with the dialog.
    auto* form = new EditSchuljahr(std::move(schuljahr), std::move(onDeleted));
    // The form does not get narrower than 333. In a window 300 wide the panel is 290, and the form
    // scrolls sideways inside it.
    form->setFixedWidth(std::clamp(window.width() - 10, 333, 522));
    form->setMinimumHeight(311);
    // Saving, going back and deleting all arrive here as the same accept, so the dialog's result
    // does not tell them apart.
    QObject::connect(form, &EditSchuljahr::closeRequested, &dialog, &QDialog::accept);
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("formScroll"), dialog.panel(), Qt::ScrollBarAsNeeded);
    scroll->setWidget(form);
    layout->addWidget(scroll, 1);

    DialogRunner::exec(dialog);
    return std::nullopt;
}

// The null record makes the form start a new school year. Such a form has no delete button, so the
// empty onDeleted is never called.
void installSchuljahrForm()
{
    folderMoveHooks().createSchuljahr = [](QWidget* context) { return createSchuljahr(context, nullptr, [] {}); };
}

} // namespace kobrix

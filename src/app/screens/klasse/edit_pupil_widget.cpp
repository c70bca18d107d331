/*
 * Builds the pupil form, runs it in a dialog and goes on to further pupils for as long as the user
 * asks for them. Both save buttons go through validate, which marks the fields and fills the
 * check, and then store, which writes a copy; only after that is finished emitted, and
 * createEditScreen ends the dialog on it. What follows travels in m_next: saveFormNext sets it
 * before the signal, and the loop reads it once the dialog has returned. Texts, checks and records
 * follow the rules of the model functions, while this code handles widgets, focus and messages.
 */
#include "screens/klasse/edit_pupil_widget.h"

#include "models/box_keys.h"
#include "models/records/klasse_data.h"
#include "models/schueler/schueler_loeschen.h"
#include "models/user_hooks.h"
#include "screens/klasse/hub_message_screen.h"
#include "styles/light_theme.h"
#include "styles/pupil_list_colors.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_dialog.h"
#include "ui/form_text_field.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/message_dialogs.h"
#include "ui/my_switch_form_field.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "wisp/wisp_impl.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Null when no class record is found; the callers have to allow for that.
std::shared_ptr<KlasseData> openKlasse()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse).get(klassekeys::kKlasse).recordAs<KlasseData>();
}

// Looked up anew for each save and each search for the next pupil, so the form itself holds no
// box.
PupilBoxes pupilBoxes()
{
    auto& s = wisp::Wisp();
    return {s.box<Pupil>(boxnames::kPupilbox), s.box<LNW>(boxnames::kLnwbox),
            s.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox)};
}

// The row takes the switch over as its child through the layout. The stretch at the end keeps
// label and switch together on the left.
QWidget* switchRow(const QString& label, MySwitchFormField* field, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(label, row);
    layout->addWidget(text);
    layout->addWidget(field);
    layout->addStretch(1);
    return row;
}

// QColor::name() leaves out the alpha value by default, so translucent button colours are written
// for the style sheet this way.
QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

} // namespace

// A null pupil makes the form one for a new pupil: its fields are blank, deleting is switched off
// and a save adds a record.
EditPupilWidget::EditPupilWidget(std::shared_ptr<Pupil> pupil, std::vector<qint64> nachfolger, QWidget* parent)
    : QWidget(parent), m_pupil(std::move(pupil)), m_nachfolger(std::move(nachfolger))
{
    setObjectName(QStringLiteral("EditPupilWidget"));
    // Lets the form itself take the focus, which mousePressEvent uses to pull it out of a field.
    setFocusPolicy(Qt::ClickFocus);
    // Read once here: what this form saves belongs to the class that was open when it was made.
    if (const auto klasse = openKlasse())
        m_klassenID = klasse->klassenID.value_or(QString());
    const PupilFormInput shown = pupilFormInput(m_pupil.get());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 10);
    column->setSpacing(8);

    // Delete row.
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addStretch(1);
    m_deleteText = new QLabel(QStringLiteral("Schüler löschen"), this);
    m_deleteText->setObjectName(QStringLiteral("deleteText"));
    m_deleteText->setStyleSheet(QStringLiteral("color: %1;").arg(pupilcolors::deleteRed.name()));
    deleteRow->addWidget(m_deleteText);
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setAutoRaise(true);
    m_delete->setIcon(lineIcon(LineIcon::Delete, pupilcolors::deleteRed, 22));
    m_delete->setIconSize(QSize(22, 22));
    m_delete->setToolTip(QStringLiteral("Schüler*in löschen"));
    // A new pupil has nothing stored that could be deleted.
    m_delete->setEnabled(m_pupil != nullptr);
    // The text is part of the control: a click on it deletes as the icon does.
    if (m_pupil) {
        m_delete->setCursor(Qt::PointingHandCursor);
        m_deleteText->setCursor(Qt::PointingHandCursor);
        m_deleteText->setToolTip(m_delete->toolTip());
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release. For a new
        // pupil the filter is not installed and the text stays without effect.
        m_deleteText->installEventFilter(this);
    }
    connect(m_delete, &QToolButton::clicked, this, &EditPupilWidget::askDelete);
    deleteRow->addWidget(m_delete);
    m_error = plainLabel(QString(), this);
    m_error->setObjectName(QStringLiteral("errorLine"));
    m_error->setWordWrap(true);
    QFont errorFont = m_error->font();
    errorFont.setPixelSize(13);
    m_error->setFont(errorFont);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(pupilcolors::deleteRed.name()));
    deleteRow->addWidget(m_error);
    column->addLayout(deleteRow);

    // Data row.
    auto field = [this](const QString& hint, const QString& name, const QString& text, int lines = 1,
                        const QString& label = {}) {
        // Every text field is made here with the form as parent, which therefore also deletes it.
        FormTextFieldOptions o;
        o.hint = hint;
        o.label = label;
        o.lines = lines;
        auto* f = new FormTextField(o, this);
        f->setObjectName(name);
        f->setText(text);
        return f;
    };
    m_nachname = field(QStringLiteral("Nachname*"), QStringLiteral("nachnameField"), shown.nachname);
    m_vorname = field(QStringLiteral("Vorname*"), QStringLiteral("vornameField"), shown.vorname);
    m_geburt = field(QStringLiteral("Geburt"), QStringLiteral("geburtField"), shown.geburt);
    m_mail = field(QStringLiteral("Mail"), QStringLiteral("mailField"), shown.mail);
    auto* dataRow = new QHBoxLayout;
    dataRow->addWidget(m_nachname, 3);
    dataRow->addWidget(m_vorname, 3);
    dataRow->addWidget(m_geburt, 2);
    dataRow->addWidget(m_mail, 3);
    column->addLayout(dataRow);

    auto* heading = new QLabel(QStringLiteral("Besonderheiten des Schülers / der Schülerin:"), this);
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    column->addWidget(heading);

    // Special needs.
    m_zeitzuschlag = field({}, QStringLiteral("zeitzuschlagField"), shown.zeitzuschlag, 1,
                           QStringLiteral("Zeitzuschlag in Prozent"));
    auto makeSwitch = [this](bool value, const QString& name) {
        MySwitchFormFieldOptions o;
        o.initialValue = value;
        auto* s = new MySwitchFormField(o, this);
        s->setObjectName(name);
        return s;
    };
    m_lrs = makeSwitch(shown.lrs, QStringLiteral("lrsSwitch"));
    m_dys = makeSwitch(shown.dys, QStringLiteral("dysSwitch"));
    m_ads = makeSwitch(shown.ads, QStringLiteral("adsSwitch"));
    m_deaktiviert = makeSwitch(shown.deaktiviert, QStringLiteral("deaktiviertSwitch"));
    auto* needs = new QHBoxLayout;
    needs->addWidget(m_zeitzuschlag, 2);
    auto* switches = new QGridLayout;
    switches->addWidget(switchRow(QStringLiteral("LRS"), m_lrs, this), 0, 0);
    switches->addWidget(switchRow(QStringLiteral("DYS"), m_dys, this), 1, 0);
    switches->addWidget(switchRow(QStringLiteral("ADS/ADHS               "), m_ads, this), 0, 1);
    switches->addWidget(switchRow(QStringLiteral("Schüler deaktivieren"), m_deaktiviert, this), 1, 1);
    needs->addLayout(switches, 3);
    column->addLayout(needs);

    // Remarks and buttons.
    m_bemerkungen = field({}, QStringLiteral("bemerkungenField"), shown.bemerkungen, 5, QStringLiteral("Bemerkungen"));
    m_back = new QPushButton(QStringLiteral("Speichern und zurück"), this);
    m_back->setObjectName(QStringLiteral("saveBackButton"));
    m_nextButton = new QPushButton(QStringLiteral("Speichern und \nnächster"), this);
    m_nextButton->setObjectName(QStringLiteral("saveNextButton"));
    const QColor primary = LightTheme::theme().primaryColor;
    // Both buttons use the theme's primary colour and differ only in alpha: faint for going back,
    // strong for going on to the next pupil.
    QColor faint = primary;
    faint.setAlphaF(0.12F);
    QColor strong = primary;
    strong.setAlphaF(0.7F);
    m_back->setStyleSheet(QStringLiteral("QPushButton { color: black; background: %1; border: 1px solid grey;"
                                         " border-radius: 6px; padding: 6px 10px; }")
                              .arg(rgba(faint)));
    m_nextButton->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: 1px solid black;"
                                               " border-radius: 6px; padding: 4px 10px; }"
                                               "QPushButton:focus { background: %2; border: 2px solid black; }")
                                    .arg(rgba(strong), pupilcolors::focusGreen.name()));
    for (QPushButton* b : {m_back, m_nextButton}) {
        // In a QDialog push buttons are autoDefault unless told otherwise, and Enter in a field
        // could then press one. Here Enter has its own meaning, set in eventFilter.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_back, &QPushButton::clicked, this, &EditPupilWidget::saveForm);
    connect(m_nextButton, &QPushButton::clicked, this, &EditPupilWidget::saveFormNext);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_bemerkungen, 3);
    bottom->addStretch(1);
    bottom->addWidget(m_back, 0, Qt::AlignBottom);
    bottom->addWidget(m_nextButton, 0, Qt::AlignBottom);
    column->addLayout(bottom);

    // The keyboard road.
    m_nachname->setNextFocus(m_vorname->input());
    m_geburt->setNextFocus(m_mail->input());
    m_mail->setNextFocus(m_bemerkungen->input());
    m_zeitzuschlag->setNextFocus(m_bemerkungen->input());
    // Key events reach the inner input widget and not the field around it, so the filter sits on
    // the input. First name, remarks and the next button have key rules that setNextFocus does not
    // cover.
    m_vorname->input()->installEventFilter(this);
    m_bemerkungen->input()->installEventFilter(this);
    m_nextButton->installEventFilter(this);
    // The form is not on screen yet; Qt remembers the request and gives the focus when the window
    // becomes active.
    m_nachname->input()->setFocus();
}

bool EditPupilWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Counts as a click only if the left button is released over the text, so dragging off it
    // before letting go cancels, as on a button. The position is relative to the label, and so is
    // its rect().
    if (watched == m_deleteText && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        m_deleteText->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // Going through the button keeps one road to askDelete and respects its disabled state.
        m_delete->click();
        return true;
    }
    // Each key handled below returns true, which keeps it from the watched widget; otherwise the
    // remarks would also take the line break.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // The two names are the only fields that may not stay empty, so Tab leads from the first
        // name straight to saving and skips the optional ones.
        if (watched == m_vorname->input() && key == Qt::Key_Tab) {
            m_back->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == m_bemerkungen->input() && enter) {
            // No line break in the remarks: they wrap by themselves.
            m_nextButton->setFocus(Qt::TabFocusReason);
            return true;
        }
        // With autoDefault off, a push button cannot be relied on to react to Enter, so the key is
        // handled here.
        if (watched == m_nextButton && enter) {
            saveFormNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EditPupilWidget::mousePressEvent(QMouseEvent* event)
{
    // A click beside the fields takes the focus away from the one being edited.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

int EditPupilWidget::neededHeight(int width) const
{
    // Room for one line of text under the data row and the special needs
    // row, so that a refused field's message does not make the form scroll.
    const int message = QFontMetrics(m_zeitzuschlag->errorLabel()->font()).lineSpacing() + 2;
    // Wrapping texts make the height depend on the width, so the layout is asked for its height at
    // exactly this width; sizeHint() serves only a layout without that dependence.
    const int own = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    // With a line spacing of 15 a message takes 17, so a form of 380 asks for 414.
    return own + 2 * message;
}

QString EditPupilWidget::errorLine() const
{
    return m_error->text();
}

// Reads the widgets afresh on each call. validate and store both call it, so store has to follow
// validate directly, or the check would no longer belong to the texts.
PupilFormInput EditPupilWidget::input() const
{
    PupilFormInput in;
    in.nachname = m_nachname->text();
    in.vorname = m_vorname->text();
    in.geburt = m_geburt->text();
    in.mail = m_mail->text();
    in.zeitzuschlag = m_zeitzuschlag->text();
    in.bemerkungen = m_bemerkungen->text();
    // A switch without a value counts as off.
    in.lrs = m_lrs->value().value_or(false);
    in.dys = m_dys->value().value_or(false);
    in.ads = m_ads->value().value_or(false);
    in.deaktiviert = m_deaktiviert->value().value_or(false);
    return in;
}

bool EditPupilWidget::validate(PupilFormCheck& check)
{
    // Handed back to the caller, because store needs the parsed birthday and allowance from it.
    check = checkPupilForm(input());
    // Each wrong field says under it what is wrong: the line at the top
    // names only the required fields and the date.
    const auto mark = [](FormTextField* field, bool valid, const QString& text) {
        // Set for valid fields too, so that marks and messages of an earlier attempt disappear.
        field->setErrorState(!valid);
        field->setError(valid ? QString() : text);
    };
    mark(m_nachname, check.nachname, PupilFormCheck::kNachnameFehler);
    mark(m_vorname, check.vorname, PupilFormCheck::kVornameFehler);
    mark(m_geburt, check.geburt, PupilFormCheck::kGeburtFehler);
    mark(m_mail, check.mail, PupilFormCheck::kMailFehler);
    mark(m_zeitzuschlag, check.zeitzuschlag, check.zeitzuschlagFehler);
    return check.ok();
}

bool EditPupilWidget::store(const PupilFormCheck& check)
{
    // Made anew for each attempt. m_pupil stays as it was loaded, so after a failed write the form
    // can simply be saved again, and null here leads to a new pupil.
    const auto copy = pupilFromForm(m_pupil.get(), input(), check, m_klassenID);
    try {
        savePupil(pupilBoxes(), copy);
    } catch (const std::exception& e) {
        // The store's reason is shown and false returned; the callers then emit nothing, so the
        // form stays open with all that was typed.
        m_error->setText(QStringLiteral("Speichern fehlgeschlagen: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void EditPupilWidget::saveForm()
{
    // Removes the message of an earlier attempt before the new one is judged.
    m_error->clear();
    PupilFormCheck check;
    if (!validate(check)) {
        m_error->setText(kPflichtfelderFehler);
        return;
    }
    if (store(check))
        emit finished(true);
}

void EditPupilWidget::saveFormNext()
{
    PupilFormCheck check;
    if (!validate(check))
        return;
    const bool neu = m_pupil == nullptr;
    if (!store(check))
        return;
    if (neu) {
        // A Next without a pupil is not the same as no Next: createEditScreen opens another blank
        // form for it, so several new pupils can be entered in a row.
        m_next = Next{};
    } else if (auto next = nextPupilForm(pupilBoxes().pupils, m_nachfolger)) {
        // When no later pupil is stored any more, m_next stays unset and the dialog closes for
        // good, although the save itself succeeded.
        m_next = Next{next->pupil, next->nachfolger};
    }
    emit finished(true);
}

void EditPupilWidget::askDelete()
{
    if (!m_pupil)
        return;
    Confirmation c;
    c.title = loeschenFrage(*m_pupil);
    c.titleColor = pupilcolors::deleteRed;
    c.text = QStringLiteral("Wenn du den Schüler löscht, werden alle dazu gespeicherten Daten gelöscht. \nDu kannst "
                            "den Schüler alternativ auch nur deaktivieren. Bist du dir sicher, dass du den Schüler "
                            "löschen möchtest?");
    c.noText = QStringLiteral("Nein");
    c.yesText = QStringLiteral("Ja");
    c.focusYes = true;
    if (confirm(this, c)) {
        // The message has to outlast this form, which closes right after, so it is looked up from
        // the context the dialog was opened from. The form serves only when there is none.
        QWidget* screen = hubMessageScreen(m_context ? m_context.data() : this);
        try {
            schuelerLoeschen(m_pupil->sid);
            // m_pupil keeps the record alive in memory, so its name can still be shown after the
            // deletion.
            showSnackBar(screen, geloeschtMeldung(*m_pupil), pupilcolors::deletedMessage, 3000);
        } catch (const std::exception& e) {
            const QString text =
                QStringLiteral("Der Schüler konnte nicht vollständig gelöscht werden: ") + QString::fromUtf8(e.what());
            showSnackBar(screen, text, pupilcolors::deleteRed, failureDurationMs(text, 6000));
        }
    }
    // However the confirmation closed, the form closes without storing.
    emit finished(false);
}

void createEditScreen(QWidget* context, std::shared_ptr<Pupil> pupil, std::vector<qint64> nachfolger)
{
    // Each pass makes a fresh form and dialog, and the old ones are gone before the next pass
    // starts. However many pupils are edited in a row, dialogs do not pile up.
    for (;;) {
        // Without a context there is no window to measure, and 1280 x 800 is assumed.
        const QSize window = context ? context->window()->size() : QSize(1280, 800);
        auto* form = new EditPupilWidget(pupil, nachfolger);
        // The size is worked out in two steps. The width does not depend on the needed height, so
        // the first call supplies it; the form is measured at that width less 20, and the second
        // call fits the height. In a window of 1280 x 800 the form is measured at 620, and if it
        // needs 450 the size is 640 x 450.
        const QSize size = editPupilSize(window, form->neededHeight(editPupilSize(window).width() - 20));
        const bool neu = pupil == nullptr;
        const auto klasse = openKlasse();

        FormDialog dialog({.objectName = QStringLiteral("editPupilDialog"),
                           .title = editPupilTitle(klasse.get(), neu),
                           .titleAlignment = Qt::AlignLeft | Qt::AlignVCenter,
                           .titleClose = true,
                           .radius = 6},
                          context ? context->window() : nullptr);
        elideTitle(dialog.titleBar(), size.width() - 50);

        form->setContext(context);
        // Either outcome ends the exec below. Its result is not read: whether another form opens
        // depends on next() alone.
        QObject::connect(form, &EditPupilWidget::finished, &dialog,
                         [&dialog](bool saved) { saved ? dialog.accept() : dialog.reject(); });
        QScrollArea* scroll = framelessScrollArea(QStringLiteral("formScroll"), nullptr, Qt::ScrollBarAsNeeded);
        // The scroll area takes ownership of the form, which was made without a parent.
        scroll->setWidget(form);
        // The same 20 less as in the measurement above, so the form is laid out no narrower than
        // its height was calculated for.
        form->setMinimumSize(form->minimumSizeHint().expandedTo(QSize(size.width() - 20, 0)));
        scroll->setFixedSize(size);
        dialog.setBody(scroll, 0);

        DialogRunner::exec(dialog);
        // Read while the dialog still exists, since it ends with this pass of the loop. The copy
        // stays valid for the assignments below.
        const auto next = form->next();
        if (!next)
            return;
        // May be null after a new pupil was saved; the next pass then shows a blank form with the
        // title for adding.
        pupil = next->pupil;
        nachfolger = next->nachfolger;
    }
}

} // namespace kobrix

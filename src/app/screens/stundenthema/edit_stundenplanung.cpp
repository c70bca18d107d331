/*
 * Shows and stores what was noted for one lesson: its topic, the homework and a reminder. The form
 * takes the class id and the lesson date from the class settings box, builds one key from the two,
 * fills its fields from the record under that key and later writes back under the same key. It
 * reports its end through finished, and createEditPlanungScreen turns that into accepting or
 * rejecting the dialog. Since the key is fixed at construction, another date or class needs a new
 * form.
 */
#include "screens/stundenthema/edit_stundenplanung.h"

#include "models/box_keys.h"
#include "models/records/record_keys.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_text_field.h"
#include "ui/frameless_scroll_area.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace kobrix {

EditStundenplanungWidget::EditStundenplanungWidget(QWidget* parent)
    : QWidget(parent), m_themen(wisp::Wisp().box<Stundenthema>(boxnames::kStundenthemabox))
{
    setObjectName(QStringLiteral("EditStundenplanungWidget"));
    // With click focus a press on the bare form can take the focus away from a text field.
    setFocusPolicy(Qt::ClickFocus);
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    // The stored moment counts as a local day: 22:00 UTC on 3 May is already 4 May where clocks
    // run two hours ahead. Without a stored date m_datum stays invalid and goes into the key like
    // that.
    if (const auto datum = read(settings, klassekeys::kDatum))
        m_datum = datum->toQDateTime().toLocalTime().date();
    m_klassenID = read(settings, klassekeys::kKlassenID);
    m_key = stundenthemaKey(m_klassenID, m_datum);
    const auto stored = m_themen.get(m_key.toStdString());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    const auto field = [this](const QString& label, const char* name, int lines, const OptText& text) {
        FormTextFieldOptions o;
        o.label = label;
        o.lines = lines;
        auto* f = new FormTextField(o, this);
        f->setObjectName(QString::fromLatin1(name));
        f->setText(text.value_or(QString()));
        return f;
    };
    m_thema = field(QStringLiteral("Thema der Stunde"), "thema", 1, stored ? stored->content : OptText());
    m_hausaufgabe = field(QStringLiteral("Hausaufgaben für die nächste Stunde"), "hausaufgabe", 5,
                          stored ? stored->hausaufgabe : OptText());
    m_erinnerung =
        field(QStringLiteral("Erinnerung für's nächste Mal"), "erinnerung", 3, stored ? stored->erinnerung : OptText());
    m_thema->setNextFocus(m_hausaufgabe->input());
    column->addWidget(m_thema);
    column->addWidget(m_hausaufgabe);
    column->addWidget(m_erinnerung);

    m_fehler = errorLabel("fehler", this);
    column->addWidget(m_fehler);

    auto* unten = new QHBoxLayout;
    m_zurueck = dialogBackButton(this);
    connect(m_zurueck, &QToolButton::clicked, this, [this] { emit finished(false); });
    unten->addWidget(m_zurueck);
    unten->addStretch(1);
    m_speichern = new SaveButton([this] { saveForm(); }, {}, this);
    m_speichern->setObjectName(QStringLiteral("speichern"));
    unten->addWidget(m_speichern);
    column->addLayout(unten);
    column->addStretch(1);
}

void EditStundenplanungWidget::saveForm()
{
    // A fresh record, not the one read by the constructor, so a failing put leaves that object
    // unchanged. Fields left blank are stored as empty texts, even where the old record had none.
    auto record = std::make_shared<Stundenthema>();
    record->content = m_thema->text();
    record->datum = RecordDateTime::startOfDay(m_datum);
    record->klassenID = m_klassenID;
    record->erledigt = true;
    record->hausaufgabe = m_hausaufgabe->text();
    record->erinnerung = m_erinnerung->text();
    try {
        m_themen.put(m_key.toStdString(), record);
    } catch (const std::exception& e) {
        showMessage(m_fehler, QString::fromStdString(e.what()));
        return;
    }
    emit finished(true);
}

void EditStundenplanungWidget::mousePressEvent(QMouseEvent* event)
{
    // A tap beside the fields ends the typing.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QSize editPlanungSize(QSize window)
{
    // The width can exceed the window: 400 gives 390, which is raised to 450. The caller limits
    // the visible part.
    return {std::clamp(window.width() - 10, 450, 640), std::clamp(window.width() - 10, 240, 350)};
}

void createEditPlanungScreen(QWidget* context)
{
    BackdropDialog dialog(context ? context->window() : nullptr);
    dialog.setObjectName(QStringLiteral("createEditPlanungScreen"));
    dialog.setPanelRadius(4);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    const QSize window = windowSizeOf(context);
    const QSize size = editPlanungSize(window);
    QWidget* bar = dialogTitleBar(QStringLiteral("    Informationen zur Stunde"), Qt::AlignLeft | Qt::AlignVCenter);
    elideTitle(bar, std::min(size.width(), window.width() - 10) - 40);
    addTitleBarClose(bar, [&dialog] { dialog.reject(); });
    dialog.panelLayout()->addWidget(bar);
    auto* form = new EditStundenplanungWidget;
    // The scroll area owns the form from setWidget on.
    auto* scroll =
        framelessScrollArea(QStringLiteral("formScroll"), nullptr, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    scroll->setWidget(form);
    form->setMinimumSize(size);
    // The form keeps its full minimum size and only the view shrinks: in a window 400 wide, 390 of
    // the form's 450 show and the rest is reached by scrolling.
    scroll->setFixedSize(std::min(size.width(), window.width() - 10), std::min(size.height(), window.height() - 40));
    dialog.panelLayout()->addWidget(scroll);
    // The dialog opens with the homework field focused.
    form->hausaufgabe()->input()->setFocus();
    QObject::connect(form, &EditStundenplanungWidget::finished, &dialog,
                     [&dialog](bool saved) { saved ? dialog.accept() : dialog.reject(); });
    DialogRunner::exec(dialog);
}

} // namespace kobrix

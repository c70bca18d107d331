/*
 * Builds the title bar, tiles, labels and text fields that dialogs are put together from, and
 * wraps two recurring tasks, looking up a pupil and running a store write. The name helpers go
 * through one lookup that returns a record even for an unknown sid, so they need no null check.
 * The write wrapper turns a refusal and an exception alike into one message callback, which leaves
 * a dialog with either success or a text to show.
 */
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/pupil.h"
#include "styles/palette.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_text_field.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "wisp/wisp_impl.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kobrix {

QWidget* titelLeiste(const QString& title, QDialog* dialog, const QColor& color)
{
    QWidget* bar = dialogTitleBar(title, Qt::AlignLeft | Qt::AlignVCenter);
    // The default argument is an invalid colour, which leaves the bar with the palette it came
    // with.
    if (color.isValid()) {
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, color);
        bar->setPalette(pal);
    }
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("schliessen"));
    close->setIcon(lineIcon(LineIcon::Close, Qt::white, 20));
    close->setAutoRaise(true);
    QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
    bar->layout()->addWidget(close);
    return bar;
}

QPushButton* kachelButton(const QString& text, const QColor& tint, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setMinimumSize(120, 70);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 8px;"
                                         " padding: 8px; font-size: 14px; color: black; }"
                                         "QPushButton:hover { border-color: %3; }")
                              .arg(tint.name(), palette::grey300.name(), palette::grey700.name()));
    return button;
}

QLabel* fehlerLabel(QWidget* parent)
{
    return errorLabel("fehler", parent, {.color = palette::errorRed});
}

FormTextField* textFeld(const QString& label, int lines, const QString& name, QWidget* parent)
{
    FormTextFieldOptions options;
    options.label = label;
    options.lines = lines;
    auto* feld = new FormTextField(options, parent);
    feld->setObjectName(name);
    return feld;
}

std::shared_ptr<Pupil> schuelerOderLeer(qint64 sid)
{
    auto pupils = wisp::Wisp().box<Pupil>(boxnames::kPupilbox);
    const wisp::Key key{std::int64_t(sid)};
    // A missing key and a null record both fall through to the blank pupil below, so the result is
    // not null.
    if (auto pupil = pupils.containsKey(key) ? pupils.get(key) : nullptr)
        return pupil;
    auto leer = std::make_shared<Pupil>();
    // The blank record keeps the sid it was asked for; its names stay unset.
    leer->sid = sid;
    return leer;
}

QString schuelerName(qint64 sid)
{
    const auto pupil = schuelerOderLeer(sid);
    const QString name = pupil->vorname.value_or(QString()) + u' ' + pupil->nachname.value_or(QString());
    // Trimming removes the joining blank when one name is missing: a lone surname "Beck" is "
    // Beck" before it, and two missing names give an empty string.
    return name.trimmed();
}

QLabel* schuelerNameLabel(qint64 sid, int pixelSize, QWidget* parent)
{
    return styledLabel(schuelerName(sid), {.size = double(pixelSize), .weight = QFont::DemiBold}, parent,
                       QStringLiteral("name"));
}

bool schreibeOderMelde(const std::function<KlassenbuchWrite()>& schreibe, const QString& wasNicht,
                       const std::function<void(const QString&)>& melde)
{
    try {
        const KlassenbuchWrite w = schreibe();
        if (w.ok)
            return true;
        // A refusal is passed on as the store worded it; the wasNicht prefix goes before exception
        // texts.
        melde(w.fehler);
    } catch (...) {
        melde(wasNicht + exceptionText(std::current_exception()));
    }
    return false;
}

} // namespace kobrix

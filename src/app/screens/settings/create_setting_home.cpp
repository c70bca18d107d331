/*
 * Shows the app's settings in a scrolling form and writes them to two places: the settings box of
 * the store (info view, half-year starts, reminder texts) and the platform preferences (sign-in
 * lock, backup interval and folder). The constructor loads both into widgets and members, user
 * actions change those members, and refresh() redraws whatever depends on them. Most edits wait
 * for save(), which checks the backup password and then calls saveForm(); the info view and the
 * password are stored at once. A successful save emits saved, which closes the surrounding dialog.
 * createSettingsHome() gathers the device state and runs that dialog.
 */
#include "screens/settings/create_setting_home.h"

#include "models/backup/backup_password.h"
#include "models/box_keys.h"
#include "models/local_auth.h"
#include "models/preference_keys.h"
#include "models/records/stored_text.h"
#include "platform/app_clock.h"
#include "platform/pickers.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "screens/settings/backup_password_dialog.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/plain_tool_tip.h"
#include "ui/date_picker.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/my_alert_dialog.h"
#include "ui/my_switch_form_field.h"
#include "ui/plain_label.h"
#include "ui/rounded_box.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

// The largest backup interval the dialog shows as switched on, and what a
// missing interval reads as (so it shows as off).
constexpr qint64 kMaxWeeks = 100000000;
constexpr qint64 kWeeksMissing = 100000010;
// What a missing inactivity value counts as when the save compares the sign-in
// options before and after.
constexpr qint64 kMinutesMissingBefore = 60;

const QColor kGreen = palette::green;
const QColor kRed = palette::errorRed;
const QColor kGrey = palette::grey;

// Indexed by InfoChoice, and the radio buttons use the same numbers as their ids. A change of
// order here has to be made in infoLabels and infoNames as well, or a button would store another
// button's value.
const std::array<const char*, 4> kInfoValues = {"facts", "quotes", "analog", "leer"};

// Reads the stored info view. "digital" is accepted as a clock too, although a new choice of the
// clock is written as "analog". A missing value, one that is not a string and an unknown text all
// end as Leer.
EditSettingsHome::InfoChoice choiceOf(const wisp::Value& value)
{
    const std::string text = value.isString() ? value.asString() : std::string();
    if (text == "facts")
        return EditSettingsHome::Facts;
    if (text == "quotes")
        return EditSettingsHome::Zitate;
    if (text == "analog" || text == "digital")
        return EditSettingsHome::Uhr;
    return EditSettingsHome::Leer;
}

// A whole number as typed: blanks around it, an optional sign and digits.
struct WholeNumber {
    // Empty when the text is not a usable number; error then holds the message to show. On success
    // error stays empty.
    std::optional<qint64> value;
    QString error;
};

// Turns typed text into a number or a message. " +12 " gives 12, while "1.5" and an empty text
// give the error, which quotes the text as typed and not the trimmed form.
WholeNumber parseWholeNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    bool ok = false;
    // ok stays false when the pattern fails, since toLongLong is then not called. Digits alone are
    // not enough either: 99999999999999999999 matches the pattern but overflows 64 bits, so
    // toLongLong clears ok and the same error is returned.
    const qint64 value = pattern.match(trimmed).hasMatch() ? trimmed.toLongLong(&ok) : 0;
    if (!ok)
        return {std::nullopt, QStringLiteral("„%1“ ist keine ganze Zahl.").arg(text)};
    return {value, {}};
}

// `label` no wider than its text.
QLabel* narrow(QLabel* label)
{
    // Maximum makes the size hint the upper limit, so a row's spare width goes to its stretch and
    // not to the label.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return label;
}

QLineEdit* numberField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(QStringLiteral("Zeit"));
    field->setFixedWidth(48);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

// The box that shows the backup folder: a rounded frame, red while no folder
// is set; the text shrinks from 13 down to 8 to fit in at most two lines.
class FolderBox : public QAbstractButton {
public:
    explicit FolderBox(QWidget* parent) : QAbstractButton(parent)
    {
        // With the insets used when painting, this leaves 168 by 38 pixels for the text (180 - 12
        // and 42 - 4), which is the area the font size is fitted to.
        setFixedSize(180, 42);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintRoundedBox(p, frame,
                        {.radius = 5,
                         .fill = underMouse() ? palette::black(10) : QColor(Qt::transparent),
                         .border = text().isEmpty() ? kRed : kGrey});
        const QRect area = rect().adjusted(6, 2, -6, -2);
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QFont f = font();
        // Tries sizes from large to small and stops at the first one that fits, with f left at
        // that size for the drawing below. Size 8 is taken even if the text is still too tall, so
        // the loop always ends with a usable font.
        for (int size = 13; size >= 8; --size) {
            f.setPixelSize(size);
            const QFontMetrics metrics(f);
            const QRect needed = metrics.boundingRect(area, Qt::TextWrapAnywhere, text());
            if ((needed.height() <= area.height() && needed.height() <= 2 * metrics.lineSpacing()) || size == 8)
                break;
        }
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(area), text(), option);
    }
};

// One half-year box: the date in semi-bold, then the half-year in small italics.
QPushButton* halbjahrBox(const QString& name, QWidget* parent)
{
    // The button's own text stays empty; two child labels carry the content because a QPushButton
    // cannot mix fonts in its text. setHalbjahrText() finds them by their object names, so "date"
    // and "suffix" must stay the same in both functions.
    auto* box = new QPushButton(parent);
    box->setObjectName(name);
    box->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    auto* date = narrow(plainLabel(QString(), box));
    date->setObjectName(QStringLiteral("date"));
    QFont df = date->font();
    df.setPixelSize(14);
    df.setWeight(QFont::DemiBold);
    date->setFont(df);
    auto* suffix = narrow(plainLabel(QString(), box));
    suffix->setObjectName(QStringLiteral("suffix"));
    QFont sf = suffix->font();
    sf.setPixelSize(11);
    sf.setItalic(true);
    suffix->setFont(sf);
    // The labels cover most of the button and would otherwise be the widgets under the pointer.
    // Letting mouse events pass through leaves press, release and hover to the button.
    for (QLabel* l : {date, suffix})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(date);
    row->addWidget(suffix);
    return box;
}

void setHalbjahrText(QPushButton* box, const RecordDateTime& day, int halbjahr)
{
    box->findChild<QLabel*>(QStringLiteral("date"))->setText(day.toQDateTime().toString(QStringLiteral("dd.MM.yy")));
    box->findChild<QLabel*>(QStringLiteral("suffix"))->setText(QStringLiteral("    Beginn %1. HJ ").arg(halbjahr));
    // QPushButton computes its size hint from its own text, which is empty here, and ignores the
    // layout inside it. The minimum size is therefore taken from the layout, again after each
    // change of text.
    box->setMinimumSize(box->layout()->sizeHint());
}

// Messages go to the home screen's widget and not to this form, because the form's dialog closes
// on a successful save and a message is meant to be readable after that.
QWidget* messageScreen()
{
    return myGlobals().homeScreenKey.currentWidget();
}

} // namespace

// Loads the stored values first, then builds the rows from them, and calls refresh() last. That
// order matters: refresh() touches widgets from nearly every row, so it must not run before all of
// them exist.
EditSettingsHome::EditSettingsHome(Options options, QWidget* parent, wisp::WispImpl& store)
    : QWidget(parent), m_options(std::move(options)), m_settings(store.box<wisp::Value>(boxnames::kSettingsbox)),
      m_createdAt(appNow())
{
    setObjectName(QStringLiteral("EditSettingsHome"));
    // White like the dialog's panel, also behind the scrolling settings.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The school year's values.
    const auto readDay = [this](const char* key, const QDateTime& fallback) {
        const wisp::Value v = m_settings.get(key);
        return v.isDateTime() ? RecordDateTime(v.asDateTime()) : RecordDateTime(fallback);
    };
    m_hj1 = readDay("hj1", m_createdAt);
    // Both fallbacks derive from the single clock reading in m_createdAt. With nothing stored and
    // the form opened on 1 September of a year before a common year, the second half starts on 28
    // February, 180 days later. The fallbacks are only shown at first; saveForm() is what stores
    // them.
    m_hj2 = readDay("hj2", m_createdAt.addDays(180));
    m_infoChoice = choiceOf(m_settings.get(settingskeys::kInfobox.name));

    // The app-wide values.
    Preferences& prefs = *currentPlatform().preferences;
    const bool startOn = prefs.getBool(prefkeys::authenticateStart()).value_or(false);
    const qint64 minutes = prefs.getInt(prefkeys::authenticateInactivity()).value_or(prefkeys::kNoInactivityLock);
    const qint64 weeks = prefs.getInt(prefkeys::backupZeitraum()).value_or(kWeeksMissing);
    m_folder = prefs.getString(prefkeys::backupVerzeichnis()).value_or(QString());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("scroll"), this, Qt::ScrollBarAsNeeded);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("body"));
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(14);
    // Keeps the body at least as large as its rows need, so a small window makes the area scroll
    // where it would otherwise squeeze the fields.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    int row = 0;
    // Adds one caption and its content as the next grid row. row is captured by reference, and its
    // final value is used after the last call to place the stretch.
    const auto addRow = [&](const QString& label, QLayout* content) {
        QLabel* caption =
            narrow(styledLabel(label, {.weight = QFont::Bold, .alignment = Qt::AlignLeft | Qt::AlignVCenter}, body));
        caption->setMinimumWidth(100);
        grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addLayout(content, row, 1);
        ++row;
    };

    // 1. The info panel's view.
    auto* infoRow = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const std::array<const char*, 4> infoLabels = {"Facts", "Zitate", "Uhr", "leer"};
    const std::array<const char*, 4> infoNames = {"infoFacts", "infoZitate", "infoUhr", "infoLeer"};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(infoLabels[size_t(i)]), body);
        radio->setObjectName(QString::fromUtf8(infoNames[size_t(i)]));
        group->addButton(radio, i);
        infoRow->addWidget(radio);
        m_infoButtons[size_t(i)] = radio;
        // Connected to clicked, which a setChecked() call does not emit. refresh() can therefore
        // set the buttons without coming back into the handler and storing the value again.
        connect(radio, &QRadioButton::clicked, this, [this, i] { handleRadioValueChange2(InfoChoice(i)); });
    }
    infoRow->addStretch();
    addRow(QStringLiteral("Infobox"), infoRow);

    // 2. The half-year starts.
    auto* hjRow = new QHBoxLayout;
    m_hj1Box = halbjahrBox(QStringLiteral("hj1Box"), body);
    m_hj2Box = halbjahrBox(QStringLiteral("hj2Box"), body);
    connect(m_hj1Box, &QPushButton::clicked, this, [this] { pickHalbjahr(1); });
    connect(m_hj2Box, &QPushButton::clicked, this, [this] { pickHalbjahr(2); });
    hjRow->addWidget(m_hj1Box);
    hjRow->addWidget(m_hj2Box);
    hjRow->addStretch();
    addRow(QStringLiteral("Halbjahre"), hjRow);

    // 3. Sign-in. Without a sign-in on the device only the warning shows; the
    // switches stay (hidden), so a stored lock is saved as it was.
    auto* authColumn = new QVBoxLayout;
    authColumn->setSpacing(6);
    m_startSwitch = new MySwitchFormField({.initialValue = startOn}, body);
    m_startSwitch->setObjectName(QStringLiteral("startSwitch"));
    // The handler uses m_minutes and, through refresh(), widgets created further down, so it
    // relies on being called only once the constructor is done.
    m_inactivitySwitch = new MySwitchFormField({.initialValue = minutes < prefkeys::kInactivityLockOnBelow,
                                                .onChanged =
                                                    [this](bool on) {
                                                        // While the lock is off the hidden field may hold
                                                        // the stored "no lock" number. Switching on replaces
                                                        // it with 60, so the user starts from a sensible
                                                        // interval and not from that marker.
                                                        if (on)
                                                            m_minutes->setText(QStringLiteral("60"));
                                                        refresh();
                                                    }},
                                               body);
    m_inactivitySwitch->setObjectName(QStringLiteral("inactivitySwitch"));
    for (QWidget* w : {m_startSwitch, m_inactivitySwitch})
        w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_minutes = numberField(QStringLiteral("minutesField"), body);
    m_minutes->setText(QString::number(minutes));
    if (m_options.canAuthenticate) {
        auto* startRow = new QHBoxLayout;
        startRow->setSpacing(4);
        startRow->addWidget(narrow(plainLabel(QStringLiteral("bei Start der App "), body)));
        startRow->addWidget(m_startSwitch);
        startRow->addStretch();
        authColumn->addLayout(startRow);
        auto* inactivityRow = new QHBoxLayout;
        inactivityRow->setSpacing(4);
        inactivityRow->addWidget(narrow(plainLabel(QStringLiteral("nach Inaktivität "), body)));
        inactivityRow->addWidget(m_inactivitySwitch);
        // Groups the field with its two labels so that refresh() can show or hide them in one
        // step. It is created in this branch alone, which is why refresh() tests the pointer
        // first.
        m_minutesRow = new QWidget(body);
        auto* minutesLayout = new QHBoxLayout(m_minutesRow);
        minutesLayout->setSpacing(4);
        minutesLayout->setContentsMargins(0, 0, 0, 0);
        minutesLayout->addWidget(narrow(plainLabel(QStringLiteral("von  "), m_minutesRow)));
        m_minutes->setParent(m_minutesRow);
        minutesLayout->addWidget(m_minutes);
        minutesLayout->addWidget(narrow(plainLabel(QStringLiteral("  Minuten"), m_minutesRow)));
        inactivityRow->addWidget(m_minutesRow);
        inactivityRow->addStretch();
        authColumn->addLayout(inactivityRow);
    } else {
        auto* warning =
            narrow(plainLabel(QStringLiteral("       Auf deinem Gerät ist kein PIN/Biometrie eingerichtet.\n"
                                             "       Es wird dringend empfohlen, dein Gerät abzusichern!"),
                              body));
        warning->setObjectName(QStringLiteral("noAuthText"));
        authColumn->addWidget(warning);
        // The three widgets are in no layout here, so they are hidden to keep them from appearing
        // at the body's corner. They remain its children, and saveForm() still reads their values.
        for (QWidget* w : {static_cast<QWidget*>(m_startSwitch), static_cast<QWidget*>(m_inactivitySwitch),
                           static_cast<QWidget*>(m_minutes)})
            w->hide();
    }
    addRow(QStringLiteral("PIN/Biometrie"), authColumn);

    // 4. The weekly backup.
    auto* backupRow = new QHBoxLayout;
    backupRow->setSpacing(4);
    // On for 1 up to kMaxWeeks. A stored 2 shows as on, while a missing value is read as
    // 100000010, exceeds the limit and shows as off.
    m_backupSwitch = new MySwitchFormField({.initialValue = weeks >= 1 && weeks <= kMaxWeeks,
                                            .onChanged =
                                                [this](bool on) {
                                                    if (on)
                                                        m_weeks->setText(QStringLiteral("2"));
                                                    refresh();
                                                }},
                                           body);
    m_backupSwitch->setObjectName(QStringLiteral("backupSwitch"));
    m_backupSwitch->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_backupLabel = narrow(plainLabel(QString(), body));
    m_backupLabel->setObjectName(QStringLiteral("backupLabel"));
    // Reserves the width of the longer of the two states. Without it the widgets to the right
    // would shift between "aktiv " and "inaktiv ".
    m_backupLabel->setMinimumWidth(QFontMetrics(m_backupLabel->font()).horizontalAdvance(QStringLiteral("inaktiv ")));
    backupRow->addWidget(m_backupSwitch);
    backupRow->addWidget(m_backupLabel);
    m_backupDetails = new QWidget(body);
    auto* details = new QHBoxLayout(m_backupDetails);
    details->setSpacing(4);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(narrow(plainLabel(QStringLiteral(" alle "), m_backupDetails)));
    m_weeks = numberField(QStringLiteral("weeksField"), m_backupDetails);
    m_weeks->setText(QString::number(weeks));
    details->addWidget(m_weeks);
    details->addWidget(narrow(plainLabel(QStringLiteral("  Woche(n) in   "), m_backupDetails)));
    m_folderBox = new FolderBox(m_backupDetails);
    m_folderBox->setObjectName(QStringLiteral("folderBox"));
    connect(m_folderBox, &QAbstractButton::clicked, this, [this] { pickFolder(); });
    details->addWidget(m_folderBox);
    m_lock = new QToolButton(m_backupDetails);
    m_lock->setObjectName(QStringLiteral("passwordLock"));
    m_lock->setAutoRaise(true);
    m_lock->setIconSize(QSize(28, 28));
    m_lock->setCursor(Qt::PointingHandCursor);
    m_lock->setToolTip(QStringLiteral("Passwort zur Verschlüsselung notwendig"));
    connect(m_lock, &QToolButton::clicked, this, [this] { editPassword(); });
    details->addWidget(m_lock);
    backupRow->addWidget(m_backupDetails);
    backupRow->addStretch();
    addRow(QStringLiteral("automatische\nSicherung"), backupRow);

    // 5. The appointment suggestions, three rows of two.
    auto* optionsGrid = new QGridLayout;
    optionsGrid->setHorizontalSpacing(12);
    for (int i = 0; i < 6; ++i) {
        auto* field = new QLineEdit(body);
        field->setObjectName(QStringLiteral("terminOption%1").arg(i + 1));
        field->setPlaceholderText(QStringLiteral("---"));
        field->setMaxLength(30);
        field->setMinimumWidth(190);
        // The store keys count from 1 while the loop counts from 0: i = 3 reads "terminOption4"
        // and sits in grid row 1, column 1. saveForm() builds the same keys, so both places must
        // change together. A value that is not a string leaves the field empty, showing its
        // placeholder.
        const wisp::Value v = m_settings.get(QStringLiteral("terminOption%1").arg(i + 1).toStdString());
        if (v.isString())
            field->setText(fromStoredUtf8(v.asString()));
        optionsGrid->addWidget(field, i / 2, i % 2);
        m_terminOptions[size_t(i)] = field;
    }
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addLayout(optionsGrid);
    optionsRow->addStretch();
    addRow(QStringLiteral("häufige\nErinnerungen"), optionsRow);
    grid->setColumnStretch(1, 1);
    // After five rows row is 5, an index no row uses. Giving it the stretch collects the spare
    // height at the bottom and keeps the settings together at the top.
    grid->setRowStretch(row, 1);

    // Below the settings: back, the red hint, "Speichern".
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 8, 12, 10);
    auto* back = new QPushButton(QStringLiteral("Zurück"), this);
    back->setObjectName(QStringLiteral("backButton"));
    connect(back, &QPushButton::clicked, this, &EditSettingsHome::backRequested);
    m_hint = narrow(plainLabel(QString(), this));
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setWordWrap(true);
    // Undoes the Maximum policy set by narrow(): this label has to take the free width between the
    // two buttons and wrap inside it.
    m_hint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_hint->setAlignment(Qt::AlignCenter);
    QFont hf = m_hint->font();
    hf.setBold(true);
    m_hint->setFont(hf);
    setTextColor(m_hint, kRed);
    auto* saveButton = new SaveButton([this] { save(); }, {}, this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    bottom->addWidget(back);
    bottom->addWidget(m_hint, 1);
    bottom->addWidget(saveButton);
    outer->addLayout(bottom);

    refresh();
}

bool EditSettingsHome::startOn() const
{
    return m_startSwitch->value().value_or(false);
}

bool EditSettingsHome::inactivityOn() const
{
    return m_inactivitySwitch->value().value_or(false);
}

bool EditSettingsHome::backupOn() const
{
    return m_backupSwitch->value().value_or(false);
}

// Names one missing item at a time, the folder before the password, and nothing while the backup
// is off. With both missing the user sees the folder hint, and the password hint follows once a
// folder is chosen.
QString EditSettingsHome::hintText() const
{
    if (!backupOn())
        return {};
    if (m_folder.isEmpty())
        return QStringLiteral("Bitte lege das Sicherungsverzeichnis fest.");
    if (!m_options.passwordSet)
        return QStringLiteral("Bitte lege das Verschlüsselungspasswort für die Sicherungen fest!");
    return {};
}

// Brings the widgets in line with the members and switches. It writes nothing to the store or
// preferences and may be called as often as needed, so each handler simply ends with it.
void EditSettingsHome::refresh()
{
    for (int i = 0; i < 4; ++i) {
        QRadioButton* radio = m_infoButtons[size_t(i)];
        // In an exclusive button group Qt ignores setChecked(false) on the checked button. The old
        // choice is cleared when the new one is set to true, so the loop gives the right result in
        // either order.
        radio->setChecked(i == m_infoChoice);
        setTextColor(radio, i == m_infoChoice ? QColor(Qt::black) : kGrey);
    }
    setHalbjahrText(m_hj1Box, m_hj1, 1);
    setHalbjahrText(m_hj2Box, m_hj2, 2);
    if (m_minutesRow)
        m_minutesRow->setVisible(inactivityOn());
    m_backupLabel->setText(backupOn() ? QStringLiteral("aktiv ") : QStringLiteral("inaktiv "));
    m_backupDetails->setVisible(backupOn());
    m_folderBox->setText(m_folder);
    m_folderBox->setToolTip(plainToolTip(m_folder));
    m_folderBox->update();
    m_lock->setIcon(lineIcon(LineIcon::Lock, m_options.passwordSet ? kGreen : kRed, 28));
    m_hint->setText(hintText());
}

// Stores the choice immediately, so leaving the form with "Zurück" does not take it back.
// m_infoChanged remembers that the user touched the buttons, which save() needs for its tip. If
// the store throws, the message appears and the form still shows the new choice.
void EditSettingsHome::handleRadioValueChange2(InfoChoice choice)
{
    m_infoChanged = true;
    m_infoChoice = choice;
    try {
        m_settings.put(settingskeys::kInfobox.name, wisp::Value(kInfoValues[size_t(choice)]));
    } catch (const std::exception& e) {
        showMyAlertDialog(this, QString::fromStdString(e.what()));
    }
    refresh();
}

void EditSettingsHome::pickHalbjahr(int halbjahr)
{
    // The first half opens on its current start, the second on today.
    const QDate initial = halbjahr == 1 ? m_hj1.date() : appNow().date();
    // Offers dates from the start of 2020 to the start of 2050; a cancelled picker leaves the date
    // alone. The picked day is kept in the member, at the start of that day, until saveForm()
    // stores it.
    const std::optional<QDate> picked = showDatePicker(this, initial, QDate(2020, 1, 1), QDate(2050, 1, 1));
    if (!picked)
        return;
    (halbjahr == 1 ? m_hj1 : m_hj2) = RecordDateTime::startOfDay(*picked);
    refresh();
}

// A cancelled picker returns no value and keeps the previous folder. The new one lives in m_folder
// only and reaches the preferences when the form is saved with the backup switched on.
void EditSettingsHome::pickFolder()
{
    const std::optional<QString> folder =
        currentPlatform().folderPicker->pickFolder(this, QStringLiteral("Sicherungsverzeichnis wählen"));
    if (folder)
        m_folder = *folder;
    refresh();
}

void EditSettingsHome::editPassword()
{
    showBackupPasswordDialog(this, m_options.passwordSet);
    // Asks the store and not the dialog's result, so the lock colour reflects what is really kept.
    // The password dialog has already stored its text by now, independent of this form's own save.
    if (isBackupPasswordSet())
        m_options.passwordSet = true;
    refresh();
}

// Checks the password, shows the tip about switching views when it applies, and leaves the writing
// to saveForm().
void EditSettingsHome::save()
{
    if (backupOn()) {
        // Reads the password itself again, since passwordSet is only a remembered state from when
        // the form opened or was last edited. If it is missing or empty, refresh() turns the lock
        // red and the form stays open, so no automatic backup is switched on without one.
        const std::optional<QString> password = readBackupPassword();
        if (!password || password->isEmpty()) {
            m_options.passwordSet = false;
            refresh();
            return;
        }
    }
    if (m_infoChanged && m_infoChoice != Facts)
        showSnackBar(messageScreen(),
                     QStringLiteral("Klicke auf die Uhr / Zitate / Infobox um zwischen den Ansichten zu wechseln."),
                     kGreen, 3000);
    saveForm();
}

// Writes the preferences first and the store second, and returns at the first problem. saved is
// emitted only when all writes have gone through, so a false result means the dialog is still
// open.
bool EditSettingsHome::saveForm()
{
    Preferences& prefs = *currentPlatform().preferences;
    // Read before the first write, because the comparison at the end needs the values as they
    // were.
    const bool startBefore = prefs.getBool(prefkeys::authenticateStart()).value_or(false);
    const qint64 minutesBefore = prefs.getInt(prefkeys::authenticateInactivity()).value_or(kMinutesMissingBefore);

    // A preference that could not be written stops the save with a message,
    // so the dialog never closes as if it had saved.
    const auto written = [this](bool ok) {
        if (!ok)
            showMyAlertDialog(this, QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."));
        return ok;
    };

    if (!written(prefs.setBool(prefkeys::authenticateStart(), startOn())))
        return false;

    if (inactivityOn() && !m_minutes->text().isEmpty()) {
        const WholeNumber minutes = parseWholeNumber(m_minutes->text());
        if (!minutes.value) {
            showMyAlertDialog(this, minutes.error);
            return false;
        }
        if (*minutes.value < 1)
            return false;
        // Reached only with a whole number of at least 1; 0 and negative numbers have left the
        // function above.
        if (!written(prefs.setInt(prefkeys::authenticateInactivity(), *minutes.value)))
            return false;
    } else if (inactivityOn()) {
        if (m_options.canAuthenticate)
            return false;
        if (!written(prefs.setInt(prefkeys::authenticateInactivity(), prefkeys::kNoInactivityLock)))
            return false;
    } else if (!written(prefs.setInt(prefkeys::authenticateInactivity(), prefkeys::kNoInactivityLock))) {
        return false;
    }

    if (backupOn()) {
        if (m_weeks->text().isEmpty())
            return false;
        const WholeNumber weeks = parseWholeNumber(m_weeks->text());
        if (!weeks.value) {
            showMyAlertDialog(this, weeks.error);
            return false;
        }
        if (*weeks.value < 1)
            return false;
        // The interval passes the same steps as the minutes: not empty, a whole number, at least
        // 1. "2" is stored as 2, "zwei" brings up the message from parseWholeNumber().
        if (!written(prefs.setInt(prefkeys::backupZeitraum(), *weeks.value)))
            return false;
        if (!m_folder.isEmpty() && !written(prefs.setString(prefkeys::backupVerzeichnis(), m_folder)))
            return false;
    } else if (!written(prefs.setInt(prefkeys::backupZeitraum(), prefkeys::kBackupOff))) {
        return false;
    }

    // The store reports a failure by throwing, unlike the preferences, which return a bool. The
    // catch turns it into the same outcome: a message, and a form that stays open.
    try {
        m_settings.put("hj1", wisp::Value(m_hj1.toWisp()));
        m_settings.put("hj2", wisp::Value(m_hj2.toWisp()));
        for (int i = 0; i < 6; ++i)
            m_settings.put(QStringLiteral("terminOption%1").arg(i + 1).toStdString(),
                           wisp::Value(m_terminOptions[size_t(i)]->text().toStdString()));
    } catch (const std::exception& e) {
        showMyAlertDialog(this, QString::fromStdString(e.what()));
        return false;
    }

    // The dialog's accept() runs inside this emit, before the callback is called. The form itself
    // still exists afterwards, because the dialog is a local variable of createSettingsHome() and
    // is destroyed only after exec() returns.
    emit saved();
    if (m_options.callback)
        m_options.callback(0);

    // Compares the stored sign-in values with those from the start of the save. Going from 30 to
    // 45 minutes shows the message; saving 30 again, or changing only the backup or the dates,
    // does not.
    if (prefs.getBool(prefkeys::authenticateStart()).value_or(false) != startBefore ||
        prefs.getInt(prefkeys::authenticateInactivity()).value_or(kMinutesMissingBefore) != minutesBefore)
        showSnackBar(messageScreen(), QStringLiteral("Die Änderungen werden beim nächsten Start der App aktiv."),
                     kGreen, 6000);
    return true;
}

// Takes off 10 pixels for the dialog's margins of 5 on each side and keeps the width between 144
// and 666. A window of 500 by 700 gives 490 by 450, and one of 180 by 300 gives 170 by 290. The
// final max stops a very low, narrow window from giving a negative height.
QSize SettingsHomeDialog::bodySize(QSize windowSize)
{
    const int width = std::clamp(windowSize.width() - 10, 144, 666);
    const int height = windowSize.width() < 200 ? windowSize.height() - 10 : 450;
    return {width, std::max(0, height)};
}

SettingsHomeDialog::SettingsHomeDialog(QSize windowSize, EditSettingsHome::Options options, QWidget* parent,
                                       wisp::WispImpl& store)
    : BackdropDialog(parent), m_content(nullptr)
{
    setObjectName(QStringLiteral("SettingsHomeDialog"));
    setBarrierDismissible(false);
    setPanelRadius(4);
    layout()->setContentsMargins(5, 5, 5, 5);
    panelLayout()->setContentsMargins(0, 0, 0, 0);
    panelLayout()->setSpacing(0);

    auto* bar = dialogTitleBar(QStringLiteral("Einstellungen"), Qt::AlignLeft | Qt::AlignVCenter, [this] { reject(); });
    panelLayout()->addWidget(bar);

    m_content = new EditSettingsHome(std::move(options), panel(), store);
    // The size is worked out once from the window size passed in, and fixed; the settings scroll
    // inside it.
    m_content->setFixedSize(bodySize(windowSize));
    panelLayout()->addWidget(m_content);
    // Ties the form's two ways out to the dialog's results: "Zurück" rejects, like the close
    // action of the title bar, and a completed save accepts.
    connect(m_content, &EditSettingsHome::backRequested, this, &QDialog::reject);
    connect(m_content, &EditSettingsHome::saved, this, &QDialog::accept);
}

// Collects the password and sign-in state up front, since the form takes them as plain flags. The
// call returns when the dialog has closed; the callback runs, with 0, only after a successful
// save.
void createSettingsHome(QWidget* context, std::function<void(int)> callback, wisp::WispImpl& store)
{
    EditSettingsHome::Options options;
    options.callback = std::move(callback);
    options.passwordSet = isBackupPasswordSet();
    options.canAuthenticate = localAuth::canAuthenticate();
    SettingsHomeDialog dialog(windowSizeOf(context), std::move(options), context, store);
    DialogRunner::exec(dialog);
}

} // namespace kobrix

/*
 * Copies the pupils of one class into the open one. createImportAusKlasse builds a dialog around
 * an ImportAusKlassePicker; a choice in the picker's list fills the pupil table and passes the
 * class id through a callback into a local variable, which the copy button reads later. The dialog
 * runs to its end inside the function, so the handlers may refer to the function's locals. The
 * number of copied pupils is kept in an optional that outlives the dialog and becomes the closing
 * message.
 */
#include "screens/klasse/create_import_aus_klasse.h"

#include "models/box_keys.h"
#include "models/import/import_aus_klasse.h"
#include "models/records/klasse_data.h"
#include "screens/klasse/hub_message_screen.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace kobrix {

namespace {

// Width of the dialog body, and below it the gap between the class list and the pupil side.
constexpr int kBreite = 600;
constexpr int kLuecke = 44;

} // namespace

// gewaehlt must hold a function, because waehle calls it without a check. The classes are read
// once here; a class added to the box later does not appear.
ImportAusKlassePicker::ImportAusKlassePicker(const QString& eigeneKlassenID,
                                             std::function<void(const QString&)> gewaehlt, int listenHoehe,
                                             QWidget* parent)
    : QWidget(parent), m_gewaehlt(std::move(gewaehlt))
{
    setObjectName(QStringLiteral("ImportAusKlassePicker"));
    // What the two columns share once the body's side margins of 16 each and the gap are taken
    // off: 600 - 32 - 44 = 524. Integer division then gives the list 524 * 3 / 5 = 314 and the
    // pupil side 524 * 2 / 5 = 209.
    const int spalten = kBreite - 32 - kLuecke;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kLuecke);

    m_klassen = new QListWidget(this);
    m_klassen->setObjectName(QStringLiteral("klassenListe"));
    m_klassen->setFixedSize(spalten * 3 / 5, listenHoehe);
    m_klassen->setFrameShape(QFrame::NoFrame);
    m_klassen->setStyleSheet(QStringLiteral("QListWidget::item { padding: 6px 4px; color: black; }"
                                            "QListWidget::item:selected { background: %1; color: black; }")
                                 .arg(palette::lightBlue.name()));
    const QString eigene = eigeneKlassenID;
    for (const auto& klasse : wisp::Wisp().box<KlasseData>(boxnames::kKlassenbox).values()) {
        const QString id = klasse ? klasse->klassenID.value_or(QString()) : QString();
        const QString name =
            klasse ? klasse->klassenname.value_or(QString()) + u' ' + klasse->fach.value_or(QString()) : QString();
        // Each value of the box gets one id and one list item, even a null record, so that list
        // row i and m_ids[i] belong together. Leaving out an entry on one side only would make
        // waehle pick the wrong class.
        m_ids.push_back(id);
        auto* item = new QListWidgetItem(name, m_klassen);
        item->setData(Qt::UserRole, id);
        // The open class keeps its place in the list but takes no room.
        if (id == eigene)
            item->setHidden(true);
    }
    // Fires for the keyboard as well as the mouse, but not for a click on the row that is already
    // current. m_schueler and m_rechts do not exist yet at this point and waehle uses both, so no
    // row may be selected before the constructor has finished.
    connect(m_klassen, &QListWidget::currentRowChanged, this, &ImportAusKlassePicker::waehle);
    row->addWidget(m_klassen, 0, Qt::AlignTop);

    m_rechts = new QWidget(this);
    m_rechts->setObjectName(QStringLiteral("schuelerSeite"));
    m_rechts->setFixedWidth(spalten * 2 / 5);
    auto* column = new QVBoxLayout(m_rechts);
    column->setContentsMargins(0, 0, 0, 0);
    auto* kopf = styledLabel(QStringLiteral("\nSchülerinnen und Schüler"), {.size = 14, .wrap = true}, m_rechts);
    kopf->setStyleSheet(QStringLiteral("color: %1;").arg(LightTheme::theme().primaryColor.name()));
    column->addWidget(kopf);
    m_schueler = new QTableWidget(0, 2, m_rechts);
    m_schueler->setObjectName(QStringLiteral("schuelerListe"));
    m_schueler->setFixedHeight(333);
    m_schueler->horizontalHeader()->hide();
    m_schueler->verticalHeader()->hide();
    m_schueler->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows follow their content, which gives the first row the height for its leading line break.
    m_schueler->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_schueler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_schueler->setSelectionMode(QAbstractItemView::NoSelection);
    m_schueler->setFocusPolicy(Qt::NoFocus);
    m_schueler->setShowGrid(false);
    m_schueler->setFrameShape(QFrame::NoFrame);
    m_schueler->setStyleSheet(
        QStringLiteral("QTableWidget::item { border-bottom: 1px solid black; padding: 2px; font-size: 12px; }"));
    column->addWidget(m_schueler);
    column->addStretch(1);
    // Stays hidden until waehle has filled the table for a first choice.
    m_rechts->hide();
    row->addWidget(m_rechts, 0, Qt::AlignTop);
    row->addStretch(1);
}

// Reports the id of the chosen row first and then shows that class's pupils, so the callback has
// run before the table changes.
void ImportAusKlassePicker::waehle(int row)
{
    // The list sends -1 when it has no current row. The last reported id and the table then stay
    // as they are.
    if (row < 0 || row >= int(m_ids.size()))
        return;
    const QString id = m_ids[std::size_t(row)];
    m_gewaehlt(id);
    const auto paare = erzeugePupilSorted(wisp::Wisp().box<Pupil>(boxnames::kPupilbox), id);
    // Cuts off surplus rows when the previous class had more pupils. In the rows that remain,
    // setItem deletes the old item and takes ownership of the new one.
    m_schueler->setRowCount(int(paare.size()));
    for (int i = 0; i < int(paare.size()); ++i) {
        // The first row's texts begin with a line break, as under a heading.
        const QString vor = i == 0 ? QStringLiteral("\n") : QString();
        m_schueler->setItem(i, 0, new QTableWidgetItem(vor + paare[std::size_t(i)].first));
        m_schueler->setItem(i, 1, new QTableWidgetItem(vor + paare[std::size_t(i)].second));
    }
    m_rechts->show();
}

void createImportAusKlasse(QWidget* context)
{
    const QSize window = windowSizeOf(context);
    // Grows with the window up to 16: a height of 495 gives 15, and from 528 on it stays at 16.
    const double groesse = std::min(window.height() / 33.0, 16.0);
    auto& store = wisp::Wisp();
    const QString eigene = read(store.box(boxnames::kSettingsboxKlasse), klassekeys::kKlassenID);
    // Empty until the picker reports a choice; the copy button takes empty to mean that there is
    // nothing to copy.
    QString gewaehlt;

    BackdropDialog dialog(context ? context->window() : nullptr);
    dialog.setObjectName(QStringLiteral("createImportAusKlasse"));
    dialog.setPanelRadius(6);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    QWidget* bar =
        dialogTitleBar(QStringLiteral("    Schüler aus Klasse übernehmen"), Qt::AlignLeft | Qt::AlignVCenter);
    elideTitle(bar, kBreite - 40);
    addTitleBarClose(bar, [&dialog] { dialog.reject(); });
    dialog.panelLayout()->addWidget(bar);

    // Has no parent until the panel layout takes it in further down, which makes the panel its
    // owner.
    auto* body = new QWidget;
    body->setFixedWidth(kBreite);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* heading = styledLabel(QStringLiteral("Schüler aus bestehender Klasse übernehmen"),
                                {.size = double(groesse + 2), .weight = QFont::DemiBold, .wrap = true}, body);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(LightTheme::theme().primaryColor.name()));
    column->addWidget(heading);
    column->addSpacing(6);
    column->addWidget(
        styledLabel(QStringLiteral("Wähle aus, von welcher bestehenden Klasse die Schüler übernommen werden sollen: "),
                    {.size = double(groesse), .wrap = true}, body));
    auto* linie = new QFrame(body);
    linie->setFrameShape(QFrame::HLine);
    column->addWidget(linie);
    auto* picker = new ImportAusKlassePicker(
        eigene, [&gewaehlt](const QString& id) { gewaehlt = id; }, int(window.height() * 0.7), body);
    column->addWidget(picker);

    auto* fehler = plainLabel(QString(), body);
    fehler->setObjectName(QStringLiteral("fehler"));
    fehler->setWordWrap(true);
    fehler->setStyleSheet(QStringLiteral("color: %1;").arg(palette::errorRed.name()));
    // Takes no room in the column until a copy fails.
    fehler->hide();
    column->addWidget(fehler);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* abbrechen = new QPushButton(QStringLiteral("  Abbrechen    "), body);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    auto* uebernehmen = new QPushButton(QStringLiteral("Schüler aus der gewählten Klasse übernehmen"), body);
    uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    for (QPushButton* b : {abbrechen, uebernehmen}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 10px; }")
                             .arg(LightTheme::theme().primaryColor.name()));
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    QObject::connect(abbrechen, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Set only by a copy that returned. It tells a dialog closed without copying, which gets no
    // message, from a copy that brought over 0 pupils, which does get one.
    std::optional<int> uebernommen;
    // Captures by reference, which holds because the dialog is run and closed before these locals
    // end. Exceptions are caught here because Qt does not support throwing out of a slot.
    QObject::connect(uebernehmen, &QPushButton::clicked, &dialog, [&] {
        try {
            if (!gewaehlt.isEmpty())
                uebernommen = schuelerUebernehmen(store.box<Pupil>(boxnames::kPupilbox), gewaehlt, eigene);
            // Reached without a choice too: the dialog then closes and nothing is copied. A
            // throwing copy skips this line, so the dialog stays open with the error and the user
            // can choose again.
            dialog.accept();
        } catch (const std::exception& error) {
            fehler->setText(QStringLiteral("Die Schüler konnten nicht übernommen werden: ") +
                            QString::fromUtf8(error.what()));
            fehler->show();
        }
    });
    dialog.panelLayout()->addWidget(body);
    DialogRunner::exec(dialog);
    // The copy ends quietly otherwise: say how many pupils came over.
    if (uebernommen)
        showSnackBar(hubMessageScreen(context), QStringLiteral("%1 Schüler übernommen.").arg(*uebernommen),
                     palette::green, 4000);
}

} // namespace kobrix

/*
 * Edits the tasks of an assessment, their subtasks and the maximum of each subtask, for the main
 * or the second date. A choice in a selector is written to the store at once through one shared
 * function, and a watch on the two boxes then rebuilds the rows from what is stored. The selectors
 * are thus a view of the store and hold no unsaved state. OK marks the lists as fixed and closes,
 * while the back button just closes. A second dialog sets the numbering styles that the row labels
 * use.
 */
#include "screens/lnw/bepunktung_festlegen.h"

#include "models/box_keys.h"
#include "models/grades/get_aufgaben_bez.h"
#include "models/grades/noten_zahlen.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/punkte_raster.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/box_watch.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

// A task added by the selector starts with three subtasks of 3.0 each, so it raises the total by
// 9.0.
const NumberList kNeueAufgabe = {3.0, 3.0, 3.0};
constexpr double kNeueTeilaufgabe = 3.0;

// A selector: semi-bold black at `px`.
QComboBox* auswahl(const char* name, int px, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    QFont f = box->font();
    f.setPixelSize(px);
    f.setWeight(QFont::DemiBold);
    box->setFont(f);
    return box;
}

QString getonte(const QColor& farbe)
{
    // The name carries the alpha in front (#AARRGGBB), a form that Qt style sheets read; the plain
    // #RRGGBB name would lose the tint's transparency.
    return palette::withAlpha(farbe, 30).name(QColor::HexArgb);
}

// The tinted, framed block of a task's name and subtask count, painted
// directly (a style sheet would restyle every selector inside it).
class GetoenterBlock : public QWidget {
public:
    GetoenterBlock(const QColor& farbe, QWidget* parent) : QWidget(parent), m_farbe(farbe) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_farbe, 1));
        p.setBrush(palette::withAlpha(m_farbe, 30));
        // The 1 px pen is centred on the path, so the inset of half a pixel keeps the whole frame
        // inside the widget and sharp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    QColor m_farbe;
};

QString maximumText(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

BepunktungFestlegen::BepunktungFestlegen(const BepunktungVariante& variante, QString lnwID, QSize fenster,
                                         QWidget* parent)
    : QWidget(parent), m_variante(variante), m_lnwID(std::move(lnwID)), m_fenster(fenster), m_watch(new BoxWatch(this))
{
    // The closing rebuild() needs the count selector, the total label, the font size and the row
    // list, so it has to stay the last step here.
    setObjectName(QStringLiteral("BepunktungFestlegen"));
    m_watch->watch(boxnames::kLnwbox);
    m_watch->watch(boxnames::kSettingsboxKlasse);
    connect(m_watch, &BoxWatch::changed, this, &BepunktungFestlegen::rebuild);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(6);
    m_anzahlRow = new QWidget(this);
    layout->addWidget(m_anzahlRow);
    auto* anzahl = new QHBoxLayout(m_anzahlRow);
    anzahl->setContentsMargins(0, 0, 0, 0);
    anzahl->addWidget(plainLabel(QStringLiteral("Anzahl der Aufgaben:    "), m_anzahlRow, 15));
    // Scales with the window but never below 12: a height of 800 gives 20, and 480 or less gives
    // 12.
    const int gross = std::max(12, m_fenster.height() / 40);
    auto* anzahlAuswahl = auswahl("anzahlAufgaben", gross, m_anzahlRow);
    for (int n = 1; n <= 15; ++n)
        anzahlAuswahl->addItem(QString::number(n), n);
    anzahlAuswahl->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; padding: 2px 8px; }")
                                     .arg(getonte(m_variante.farbe), m_variante.farbe.name()));
    // `activated` fires on a user's choice and not on setCurrentIndex(). With currentIndexChanged,
    // rebuild() would write back the very value it had just read.
    connect(anzahlAuswahl, &QComboBox::activated, this,
            [this, anzahlAuswahl](int index) { setAnzahlAufgaben(anzahlAuswahl->itemData(index).toInt()); });
    anzahl->addWidget(anzahlAuswahl);
    anzahl->addStretch(1);
    m_gesamt = plainLabel(QString(), m_anzahlRow, 15);
    m_gesamt->setObjectName(QStringLiteral("gesamt"));
    anzahl->addWidget(m_gesamt);

    QLabel* heading = plainLabel(QStringLiteral("Festlegung und Bepunktung der Teilaufgaben "), this, 15);
    QFont hf = heading->font();
    hf.setWeight(QFont::DemiBold);
    heading->setFont(hf);
    layout->addWidget(heading);

    m_scroll =
        framelessScrollArea(QStringLiteral("aufgabenScroll"), this, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    layout->addWidget(m_scroll, 1);
    // Has to be set before the first row is made, as the rows take their font size from it. A
    // height of 800 gives 16, and below 650 it is 12.
    m_px = std::max(12, m_fenster.height() / 50);
    m_liste = new QWidget;
    m_liste->setObjectName(QStringLiteral("aufgabenZeilen"));
    m_liste->setMinimumWidth(int(m_fenster.width() * 1.1));
    auto* zeilen = new QVBoxLayout(m_liste);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(0);
    // This stretch stays the last item and pushes the rows to the top; zeile() inserts in front of
    // it.
    zeilen->addStretch(1);
    m_scroll->setWidget(m_liste);

    m_fehler = errorLabel("fehler", this);
    layout->addWidget(m_fehler, 0, Qt::AlignHCenter);

    auto* unten = new QHBoxLayout;
    auto* back = dialogBackButton(this);
    connect(back, &QToolButton::clicked, this, &BepunktungFestlegen::closeRequested);
    unten->addWidget(back);
    unten->addStretch(1);
    if (m_variante.nummerierung) {
        SaveButtonOptions options;
        options.text = QStringLiteral("Anpassen...");
        options.icon = lineIcon(LineIcon::Settings, Qt::white, 18);
        auto* anpassen = new SaveButton(
            [this] {
                nummerierungAnpassen(this);
                // The labels depend on the styles just chosen, so the rows are refreshed as soon
                // as the numbering dialog returns.
                rebuild();
            },
            options, this);
        anpassen->setObjectName(QStringLiteral("anpassen"));
        unten->addWidget(anpassen);
        unten->addSpacing(12);
    }
    SaveButtonOptions ok;
    ok.text = QStringLiteral("OK");
    ok.width = m_variante.okBreite;
    auto* okButton = new SaveButton([this] { saveForm(); }, ok, this);
    okButton->setObjectName(QStringLiteral("ok"));
    unten->addWidget(okButton);
    layout->addLayout(unten);
    rebuild();
}

// Returns a copy of the stored list. It is empty if the assessment is missing or has no list for
// this date, and rebuild() then shows no rows.
NumberGrid BepunktungFestlegen::aufgaben() const
{
    const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(m_lnwID.toStdString());
    const NumberGrid* liste = lnw ? terminListe(*lnw, m_variante.termin) : nullptr;
    return liste ? *liste : NumberGrid();
}

QString BepunktungFestlegen::gesPunkteText() const
{
    // Summed as whole hundredths, so that binary fractions cannot add up to a wrong digit. Maxima
    // of 3.0, 3.0 and 2.5 give 850, then 85 tenths, shown as "8.5".
    qint64 hundertstel = 0;
    for (const NumberList& aufgabe : aufgaben())
        for (double maximum : aufgabe)
            hundertstel += notenzahlen::hundertstel(maximum);
    const qint64 zehntel = notenzahlen::teileGerundet(hundertstel, 10);
    // In C++ the remainder takes the sign of the dividend, so without abs() a total of -15 tenths
    // would read "-1.-5".
    return QString::number(zehntel / 10) + u'.' + QString::number(std::abs(zehntel % 10));
}

// The one way by which the selectors change the lists. The order matters: the list is changed
// first, then the flag is set, and rasterAnpassen() comes last because it gets just the id and the
// date and has to find the new list in the store. An exception skips the steps after it and shows
// the message. Nothing is redrawn here; that comes from the watch on the boxes.
void BepunktungFestlegen::aendern(const std::function<void(NumberGrid&)>& change, bool festlegen)
{
    m_fehler->hide();
    try {
        lnwAendern(m_lnwID, [&](LNW& lnw) {
            if (NumberGrid* liste = terminListe(lnw, m_variante.termin))
                change(*liste);
        });
        const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
        const std::string festgelegt = klassekeys::bepunktungFestgelegtKey(m_lnwID);
        // Written just when it is not yet true, since the settings box is watched and a needless
        // write could set off another rebuild.
        if (festlegen && settings.get(festgelegt) != wisp::Value(true))
            settings.put(festgelegt, true);
        rasterAnpassen(m_lnwID, m_variante.termin);
    } catch (const std::exception&) {
        showMessage(m_fehler, QStringLiteral("Die Änderung konnte nicht gespeichert werden."));
    }
}

void BepunktungFestlegen::setAnzahlAufgaben(int n)
{
    // The same range as the selector offers. Tasks go and come at the end, so those in front keep
    // their maxima; a task that was removed and is added again starts from the default values.
    n = std::clamp(n, 1, 15);
    aendern(
        [n](NumberGrid& liste) {
            while (liste.size() > n)
                liste.removeLast();
            while (liste.size() < n)
                liste.append(kNeueAufgabe);
        },
        m_variante.festgelegtBeiAuswahl);
}

void BepunktungFestlegen::setAnzahlTeilaufgaben(int aufgabe, int m)
{
    // With maxima 3.0, 2.5 and 4.0, a choice of 2 leaves 3.0 and 2.5, and a choice of 4 appends
    // another 3.0.
    m = std::clamp(m, 1, 10);
    aendern(
        [aufgabe, m](NumberGrid& liste) {
            // The index comes from a row on screen, and the stored list may have become shorter
            // since that row was drawn.
            if (aufgabe < 0 || aufgabe >= liste.size())
                return;
            NumberList& teile = liste[aufgabe];
            while (teile.size() > m)
                teile.removeLast();
            while (teile.size() < m)
                teile.append(kNeueTeilaufgabe);
        },
        m_variante.festgelegtBeiAuswahl);
}

void BepunktungFestlegen::setMaximum(int aufgabe, int teilaufgabe, double maximum)
{
    aendern(
        [=](NumberGrid& liste) {
            // The order of the checks matters: the subtask's index is compared with its task's
            // size after the task's index is known to be valid.
            if (aufgabe >= 0 && aufgabe < liste.size() && teilaufgabe >= 0 && teilaufgabe < liste[aufgabe].size())
                liste[aufgabe][teilaufgabe] = maximum;
        },
        m_variante.festgelegtBeiAuswahl);
}

void BepunktungFestlegen::saveForm()
{
    m_fehler->hide();
    try {
        // The lists are already stored by now, so what is left is the flag. It is set here even if
        // the variant does not set it on a choice, so that default lists accepted unchanged count
        // as fixed too. The menu of the assessment reads this flag when it decides whether to keep
        // the lists.
        wisp::Wisp().box(boxnames::kSettingsboxKlasse).put(klassekeys::bepunktungFestgelegtKey(m_lnwID), true);
        rasterAnpassen(m_lnwID, m_variante.termin);
    } catch (const std::exception&) {
        showMessage(m_fehler, QStringLiteral("Die Änderung konnte nicht gespeichert werden."));
        // The dialog stays open with the message, and OK can be tried again.
        return;
    }
    emit closeRequested();
}

// Gives row `i` and first creates the rows missing up to it: with none there, zeile(2) makes 0, 1
// and 2. A new row has no subtasks and no texts; fuelleZeile() adds them. Use the reference just
// until the next row is added or removed.
BepunktungFestlegen::Zeile& BepunktungFestlegen::zeile(int i)
{
    while (int(m_zeilen.size()) <= i) {
        const int index = int(m_zeilen.size());
        Zeile z;
        z.widget = new QWidget(m_liste);
        z.widget->setObjectName(QStringLiteral("aufgabe%1").arg(index));
        z.layout = new QHBoxLayout(z.widget);
        z.layout->setContentsMargins(0, 6, 0, 6);
        z.layout->setSpacing(6);
        auto* block = new GetoenterBlock(m_variante.farbe, z.widget);
        block->setObjectName(QStringLiteral("block"));
        auto* blockRow = new QHBoxLayout(block);
        blockRow->setContentsMargins(8, 2, 8, 2);
        z.name = plainLabel(QString(), block, m_px);
        z.name->setObjectName(QStringLiteral("aufgabenName"));
        blockRow->addWidget(z.name);
        z.teile = auswahl("anzahlTeilaufgaben", m_px, block);
        // The entries carry their number as data and get their text later, because it depends on
        // the numbering style, which can change while the row exists.
        for (int n = 1; n <= 10; ++n)
            z.teile->addItem(QString(), n);
        // The handler captures the pointer and the index, not `z`, which is a local that is copied
        // into the list below. The index stays right because rows are removed from the end.
        QComboBox* teile = z.teile;
        connect(teile, &QComboBox::activated, this,
                [this, index, teile](int x) { setAnzahlTeilaufgaben(index, teile->itemData(x).toInt()); });
        blockRow->addWidget(z.teile);
        z.layout->addWidget(block);
        z.layout->addSpacing(10);
        z.layout->addStretch(1);
        z.linie = new QWidget(m_liste);
        z.linie->setFixedHeight(1);
        z.linie->setAutoFillBackground(true);
        QPalette lp = z.linie->palette();
        lp.setColor(QPalette::Window, palette::black12);
        z.linie->setPalette(lp);
        // Before the stretch at the end of the list.
        auto* liste = static_cast<QVBoxLayout*>(m_liste->layout());
        // A row takes two places in the layout, itself and its line: row 2 sits at 4 and its line
        // at 5. Another item per row would need a new factor here.
        liste->insertWidget(2 * index, z.widget);
        liste->insertWidget(2 * index + 1, z.linie);
        m_zeilen.push_back(z);
    }
    return m_zeilen[std::size_t(i)];
}

// Brings row `i` in line with the stored maxima: texts first, then subtasks added or removed at
// the end until the counts match, then labels and values. Both styles are passed in, so that
// rebuild() reads them once for all rows.
void BepunktungFestlegen::fuelleZeile(int i, const NumberList& maxima, qint64 stilAufgabe, qint64 stilTeil)
{
    Zeile& z = zeile(i);
    z.name->setText(QStringLiteral("Aufgabe ") + aufgabenBez(stilAufgabe, i + 1).value_or(QString()) +
                    QStringLiteral(":   "));
    for (int n = 1; n <= 10; ++n)
        z.teile->setItemText(n - 1, teilaufgabenRange(stilTeil, n).value_or(QString()));
    // findData() gives -1 for a count that is not among 1 to 10, which leaves the selector without
    // a selection and the stored list untouched.
    z.teile->setCurrentIndex(z.teile->findData(int(maxima.size())));
    while (z.maxima.size() < std::size_t(maxima.size())) {
        const int j = int(z.maxima.size());
        QLabel* bez = plainLabel(QString(), z.widget, m_px);
        bez->setObjectName(QStringLiteral("teilaufgabe%1").arg(j));
        QComboBox* maximum = auswahl("maximum", m_px, z.widget);
        maximum->setObjectName(QStringLiteral("maximum%1").arg(j));
        // Offers 0.0 to 24.0 in steps of 0.5, which makes 49 entries. Counting in whole halves
        // keeps the values exact, as halves have an exact binary form.
        for (int halbe = 0; halbe <= 48; ++halbe)
            maximum->addItem(maximumText(halbe / 2.0), halbe / 2.0);
        connect(maximum, &QComboBox::activated, this,
                [this, i, j, maximum](int x) { setMaximum(i, j, maximum->itemData(x).toDouble()); });
        // Each subtask is a label, its selector and a gap, before the stretch.
        const int vorStretch = z.layout->count() - 1;
        // The row starts with block, gap and stretch, so the first subtask goes to places 2, 3 and
        // 4 and the second to 5, 6 and 7. The stretch moves along and stays last.
        z.layout->insertWidget(vorStretch, bez);
        z.layout->insertWidget(vorStretch + 1, maximum);
        z.layout->insertSpacing(vorStretch + 2, 8);
        z.bezeichnungen.push_back(bez);
        z.maxima.push_back(maximum);
    }
    // The gap has no pointer of its own and is found as the item after the selector, so it must go
    // while the selector is still in the layout. takeAt() hands over the item, hence the delete.
    while (z.maxima.size() > std::size_t(maxima.size())) {
        // The label, the selector and the gap after it.
        delete z.layout->takeAt(z.layout->indexOf(z.maxima.back()) + 1);
        // Deferred, because a rebuild can come out of a selector's own signal, and its sender must
        // outlive the handler.
        z.bezeichnungen.back()->deleteLater();
        z.maxima.back()->deleteLater();
        z.layout->removeWidget(z.bezeichnungen.back());
        z.layout->removeWidget(z.maxima.back());
        // Without a parent the widget disappears at once and can no longer be found under the row
        // by a name that a new subtask may take over.
        z.bezeichnungen.back()->setParent(nullptr);
        z.maxima.back()->setParent(nullptr);
        z.bezeichnungen.pop_back();
        z.maxima.pop_back();
    }
    for (int j = 0; j < maxima.size(); ++j) {
        z.bezeichnungen[std::size_t(j)]->setText(buchstabe(stilTeil, j + 1).value_or(QString()) + QStringLiteral(". "));
        QComboBox* maximum = z.maxima[std::size_t(j)];
        // A stored maximum that the list does not offer, such as 2.25, leaves the selector without
        // a selection; the total still counts it.
        maximum->setCurrentIndex(maximum->findData(maxima[j]));
    }
}

// Reads everything from the store and not from the selectors, so it can run at any time after the
// constructor has built the controls, and running it twice changes nothing.
void BepunktungFestlegen::rebuild()
{
    const NumberGrid liste = aufgaben();
    if (auto* anzahl = m_anzahlRow->findChild<QComboBox*>(QStringLiteral("anzahlAufgaben")))
        anzahl->setCurrentIndex(anzahl->findData(int(liste.size())));
    m_gesamt->setText(QStringLiteral("gesamt: ") + gesPunkteText() + QStringLiteral(" BE"));

    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    const qint64 stilAufgabe = darstellungsStil(settings.get(klassekeys::kDarstellungAufgabe1.name));
    const qint64 stilTeil = darstellungsStil(settings.get(klassekeys::kDarstellungAufgabe2.name));
    // The rows stay and change in place: a change costs what it changes.
    for (int i = 0; i < liste.size(); ++i)
        fuelleZeile(i, liste[i], stilAufgabe, stilTeil);
    // Surplus rows go from the end, each with its line, which keeps the two places per row that
    // zeile() counts on. The entry is dropped last, since `z` refers to it.
    while (m_zeilen.size() > std::size_t(liste.size())) {
        Zeile& z = m_zeilen.back();
        for (QWidget* w : {z.widget, z.linie}) {
            m_liste->layout()->removeWidget(w);
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        m_zeilen.pop_back();
    }
}

// Each choice is written as it is made, so closing this dialog in whatever way keeps it.
void nummerierungAnpassen(QWidget* context)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("Nummerierung"));
    dialog.setPanelRadius(7);
    const QSize fenster = windowSizeOf(context);
    dialog.panel()->setFixedSize(std::max(300, fenster.width() / 2), 222);
    auto* layout = dialog.panelLayout();
    layout->setContentsMargins(16, 8, 16, 10);
    layout->addWidget(
        plainLabel(QStringLiteral("\nNummerierungsart von Aufgabe und Teilaufgabe\n"), dialog.panel(), 15));
    auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    const auto stilZeile = [&](const QString& label, const IntKey& key, const QStringList& stile) {
        auto* row = new QHBoxLayout;
        row->addWidget(plainLabel(label, dialog.panel(), 14));
        // The entry's data is its position plus 1, and this number is what gets stored. The order
        // of the texts must therefore match the labels made from it: " A, B, C, ..." is 3 for
        // tasks but 5 for subtasks.
        QComboBox* box = auswahl(key.name, 14, dialog.panel());
        for (int i = 0; i < stile.size(); ++i)
            box->addItem(stile[i], i + 1);
        try {
            if (!holds(settings, key))
                write(settings, key, 1);
        } catch (const std::exception&) {
            // Shown as 1 all the same; the labels read a missing style as 1.
        }
        box->setCurrentIndex(box->findData(int(darstellungsStil(settings.get(key.name)))));
        // Key and box are captured by value, because the handler runs after this helper has
        // returned. If the write fails, the selector goes back to the stored style.
        QObject::connect(box, &QComboBox::activated, box, [box, key, settings](int index) {
            try {
                write(settings, key, box->itemData(index).toLongLong());
            } catch (const std::exception&) {
                box->setCurrentIndex(box->findData(int(darstellungsStil(settings.get(key.name)))));
            }
        });
        row->addWidget(box);
        row->addStretch(1);
        layout->addLayout(row);
    };
    stilZeile(QStringLiteral("Aufgabe:   "), klassekeys::kDarstellungAufgabe1,
              {QStringLiteral(" 1, 2, 3, ..."), QStringLiteral(" I, II, III, ..."), QStringLiteral(" A, B, C, ...")});
    stilZeile(QStringLiteral("Teilaufgabe:   "), klassekeys::kDarstellungAufgabe2,
              {QStringLiteral(" a)  b)  c), ..."), QStringLiteral(" 1, 2, 3, ..."), QStringLiteral(" i, ii, iii, ..."),
               QStringLiteral(" I, II, III, ..."), QStringLiteral(" A, B, C, ...")});
    layout->addStretch(1);
    // Just closes the dialog; the styles are stored by then.
    auto* speichern = new SaveButton([&dialog] { dialog.accept(); }, {}, dialog.panel());
    speichern->setObjectName(QStringLiteral("speichern"));
    layout->addWidget(speichern, 0, Qt::AlignRight);
    DialogRunner::exec(dialog);
}

namespace {

void zeigeBepunktung(QWidget* context, const QString& lnwID, const BepunktungVariante& variante)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(variante.termin == Termin::Haupttermin ? QStringLiteral("BepunktungFestlegenNeu")
                                                                : QStringLiteral("BepunktungFestlegenNT"));
    dialog.setPanelRadius(7);
    const QSize fenster = windowSizeOf(context);
    // Below a window width of 1050 the variant's other share is used; at exactly 1050 the normal
    // one applies.
    const double anteil = fenster.width() < 1050 ? variante.breiteSchmal : variante.breite;
    dialog.panel()->setFixedSize(int(fenster.width() * anteil), 444 + 30);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    QWidget* titel = dialogTitleBar(QStringLiteral("Aufgaben und Bepunktung festlegen"), Qt::AlignCenter,
                                    [&dialog] { dialog.reject(); });
    QPalette tp = titel->palette();
    tp.setColor(QPalette::Window, variante.titelFarbe);
    titel->setPalette(tp);
    dialog.panelLayout()->addWidget(titel);
    auto* body = new BepunktungFestlegen(variante, lnwID, fenster, dialog.panel());
    dialog.panelLayout()->addWidget(body, 1);
    // OK and the back button end in accept(), the title bar in reject(). The result is not read,
    // so the two differ in nothing here.
    QObject::connect(body, &BepunktungFestlegen::closeRequested, &dialog, &QDialog::accept);
    DialogRunner::exec(dialog);
}

} // namespace

// Like its counterpart for the second date, it returns when the dialog has closed and reports
// nothing back; a caller that needs the new lists reads them from the store.
void createBepunktungFestlegenNeu(QWidget* context, const QString& lnwID)
{
    zeigeBepunktung(context, lnwID, bepunktung::haupttermin());
}

void createBepunktungFestlegenNT(QWidget* context, const QString& lnwID)
{
    zeigeBepunktung(context, lnwID, bepunktung::nachtermin());
}

} // namespace kobrix

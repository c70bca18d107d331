// The grade overview as a teacher meets it, saved as pictures: the page of a
// class of 30 pupils with grades, scrolled, a row and a cell under the
// pointer, the dates switched off, the compact rows, and the whole-class
// entry of an assessment. Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/noten_demo /tmp/noten

#include "models/box_values.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_keys.h"
#include "screens/home/home_screen.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/lnw/note_eintragen.h"
#include "screens/noten/mdl_einzelnote_speichern.h"
#include "screens/noten/noten_screen.h"
#include "support/demo_shots.h"
#include "support/school_year_demo.h"
#include "ui/fixed_column_table.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace kobrix;
using bench::settle;
using bench::shot;

namespace {

// Assessments for the stored results, impressions and grades of the other
// oral categories for some pupils.
void moreGrades()
{
    auto& store = wisp::Wisp();
    auto lnwbox = store.box<LNW>("lnwbox");
    const auto noten = store.box<NotenEintrag>("notenbox");
    // Finds the earliest dated grade. The date is invalid until one is met, so the first dated
    // grade is taken as it is and later ones only if they are earlier. The assessment dates count
    // from this day.
    QDate first;
    for (const auto& n : noten.values())
        if (n->datum && (!first.isValid() || n->datum->date() < first))
            first = n->datum->date();
    const QStringList kurz{QStringLiteral("SA"), QStringLiteral("Ex"), QStringLiteral("KA"), QStringLiteral("Test")};
    // Eight assessments two weeks apart, with even ids from LNW0 to LNW14. For g = 3 this gives
    // LNW6, 42 days after the first grade, with art 1 and the short name "Test"; art 1 falls on g
    // = 0, 3 and 6.
    for (int g = 0; g < 8; ++g) {
        auto l = std::make_shared<LNW>();
        l->lnwID = QStringLiteral("LNW%1").arg(g * 2);
        l->datum = RecordDateTime::startOfDay(first.addDays(g * 14));
        l->art = g % 3 == 0 ? 1 : 2;
        l->kurzbezeichnung = kurz[g % 4];
        l->bezeichnung = l->art == 1 ? QStringLiteral("Schulaufgabe") : QStringLiteral("Stegreifaufgabe");
        l->gewichtung = 1.0;
        lnwbox.put(l->lnwID->toStdString(), l);
    }
    // New grades are gathered here and written together after the loop, so the box is not changed
    // while its values are being walked.
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenEintrag>>> mehr;
    for (const auto& n : noten.values()) {
        if (n->kategorie != 2 || n->sid % 3 != 0)
            continue;
        const QDate day = n->datum->date().addDays(1);
        // A copy, so the stored grade keeps its own day and values.
        auto e = std::make_shared<NotenEintrag>(*n);
        e->datum = RecordDateTime::startOfDay(day);
        e->kategorie = 3 + int(n->sid % 3);
        // Tendency and weight follow from the grade itself, so the table shows a mix: a 3 gets "+"
        // and 2.0, a 4 gets "-" and 0.5, a 6 gets "-" and 2.0.
        e->tendenz = n->note % 2 ? QStringLiteral("+") : QStringLiteral("-");
        e->gewichtung = n->note % 3 == 0 ? 2.0 : 0.5;
        // The id doubles as the box key below, so it is built anew for the shifted day. With the
        // copied id, the new grade would be stored under the id of its source.
        e->notenID = notenKey(day, n->sid, 1);
        mehr.emplace_back(e->notenID->toStdString(), e);
        // Days divisible by five also get an entry with art 2 one day later, which takes category,
        // tendency and weight from the copy. A source grade of the 9th leads to a grade on the
        // 10th and this entry on the 11th.
        if (day.day() % 5 == 0) {
            auto i = std::make_shared<NotenEintrag>(*e);
            i->art = 2;
            i->datum = RecordDateTime::startOfDay(day.addDays(1));
            i->notenID = notenKey(day.addDays(1), n->sid, 2);
            mehr.emplace_back(i->notenID->toStdString(), i);
        }
        // Checked once per source grade, and each adds one or two entries, so the list ends with
        // 122 at most.
        if (mehr.size() > 120)
            break;
    }
    noten.putAll(mehr);
}

void hoverAt(FixedColumnTable* table, int row, int column)
{
    // The table is made of several views, so the event has to go to the viewport of the one that
    // holds the column. Sending it directly gives the hover look without moving the real pointer.
    QWidget* viewport = table->partFor(column)->viewport();
    const QPointF pos = table->cellRect(row, column).center();
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &move);
}

} // namespace

int main(int argc, char** argv)
{
    bench::SchoolYearDemo demo(argc, argv, QDateTime(QDate(2026, 12, 14), QTime(10, 10)));
    auto& year = demo.year;
    installHomeScreenHook();
    installClassHubHook();
    installNotenHooks();
    year.navigator->pushReplacement(new HomeScreen(year.timer, false));
    settle();
    auto* hub = bench::openFirstClass(year);
    if (!hub)
        return 1;
    // The extra grades go in before the page is opened, so the first picture already shows them.
    moreGrades();
    hub->barTapped(3);
    settle();
    auto* screen = hub->findChild<NotenScreen*>();
    if (!screen) {
        std::fputs("no grade page\n", stderr);
        return 1;
    }
    screen->build();
    shot(&year.window, "1_noten");
    FixedColumnTable* table = screen->table();
    hoverAt(table, 3, 12);
    shot(&year.window, "2_hover");
    // Both bars go to their maximum, which pictures the bottom right corner of the grades.
    table->body()->horizontalScrollBar()->setValue(table->body()->horizontalScrollBar()->maximum());
    table->body()->verticalScrollBar()->setValue(table->body()->verticalScrollBar()->maximum());
    shot(&year.window, "3_gescrollt");
    auto settings = wisp::Wisp().box("settingsboxKlasse");
    // Despite the key's name, true goes with the picture without dates here, and false brings the
    // dates back further down.
    write(settings, BoolKey{"mdlDatumZeigen", false}, true);
    write(settings, BoolKey{"notenKompakt", false}, true);
    // Undoes the scrolling of the previous picture.
    table->setScrollPosition({0, 0});
    shot(&year.window, "4_ohne_datum_kompakt");
    // Dates and compact rows are still as set above, so this picture differs from the last one by
    // the menu only.
    write(settings, BoolKey{"notenMenu", true}, false);
    shot(&year.window, "5_menue_aus");
    // All three settings return to their earlier values before the entry dialog is opened.
    write(settings, BoolKey{"notenMenu", true}, true);
    write(settings, BoolKey{"mdlDatumZeigen", false}, false);
    write(settings, BoolKey{"notenKompakt", false}, false);
    settle();

    // The whole-class entry from the first written cell of row 4.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        // This answer is set before the tap that opens the dialog, and it shows the dialog itself
        // so that there is something to picture.
        dialog.show();
        shot(&dialog, "6_note_eintragen");
        // The cast is unchecked, so the next dialog to open must be the whole-class entry.
        auto& d = static_cast<NoteEintragenDialog&>(dialog);
        d.knopf(QStringLiteral("2-"));
        d.knopf(QStringLiteral("3"));
        d.nachschrift(true);
        QTest::qWait(700);
        shot(&dialog, "7_note_eintragen_knoepfe");
        // Ends the dialog as cancelled, after the buttons were pressed only for the picture.
        return int(QDialog::Rejected);
    });
    // Looks for the first group column that is not oral. If there is none, the value stays -1, the
    // tap is left out and pictures 6 and 7 are not made.
    int column = -1;
    const auto& spalten = screen->model().tabelle().spalten;
    for (std::size_t i = 0; i < spalten.size(); ++i)
        if (spalten[i].typ == noten::Spalte::Gruppe && !noten::istMuendlich(spalten[i].art)) {
            column = int(i);
            break;
        }
    if (column >= 0)
        screen->cellTapped(4, column);
    std::printf("rows %d, columns %d\n", screen->model().rowCount(), screen->model().columnCount());

    // The questions of the oral dialog's date check and the notice, over
    // the grade page.
    const auto zeige = [](const char* name, int code) {
        // Prepares the answer for one dialog, so each call stands right before the dialog it
        // belongs to. The name is captured as a bare pointer, which holds because the callers pass
        // string literals.
        DialogRunner::setNextAnswer([name, code](QDialog& dialog) {
            dialog.show();
            shot(&dialog, name);
            return code;
        });
    };
    // Both questions are answered with a refusal; the notice after them is accepted.
    zeige("8_frage_note_vorhanden", int(QDialog::Rejected));
    getDialog(&year.window, QStringLiteral("Note vorhanden"),
              QStringLiteral("An diesem Tag ist bereits eine Note eingetragen. Zwei mündliche Noten am selben Tag sind "
                             "leider nicht möglich.\nSoll stattdessen das nächstliegende freie Datum ausgewählt "
                             "werden, an dem der Unterricht stattfindet?"),
              true, false);
    zeige("9_frage_kein_unterrichtstag", int(QDialog::Rejected));
    getDialog(&year.window, QStringLiteral("Kein Unterrichtstag"),
              QStringLiteral("An diesem Tag findet das Fach laut Stundenplan nicht statt.\nSoll der nächstliegende "
                             "Unterrichtstag ausgewählt werden?"),
              false, true);
    zeige("10_datum_angepasst", int(QDialog::Accepted));
    datumAngepasst(&year.window, RecordDateTime::startOfDay(QDate(2026, 12, 11)), true);
    zeige("11_notendetails", int(QDialog::Rejected));
    getDialog2(&year.window);
    return 0;
}

// The seat tiles, the pupil picker and the rooms dialog as a teacher sees
// them, saved as pictures: twelve seats in the tap modes 1, 8, 12 and 44,
// the picker of an occupied seat, the rooms dialog with a named plan, the
// plan page in its modes and an editing session, and all four plans.
// Run under Xvfb by hand:
//
//   xvfb-run -s "-screen 0 1280x800x24" build/test/bench/seat_demo /tmp/seat

#include "models/box_values.h"
#include "models/folders/box_sets.h"
#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"
#include "models/seating_history.h"
#include "models/sitzplan/plan_editor.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_looks.h"
#include "models/sitzplan/seat_taps.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "screens/sitzplan/pop_up_sitzplanvorlage.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/sitzplan_page.h"
#include "screens/sitzplan/sitzplan_schueler_auswahl.h"
#include "screens/sitzplan/teilungsgruppen.h"
#include "support/class_store.h"
#include "support/demo_shots.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kobrix;
using namespace kobrix::sitzplan;
using kobrix::bench::settle;
using kobrix::bench::shot;

namespace {

// Chooses the entry whose text without its blanks is `text`, as a click
// on it does.
void waehle(QComboBox* box, const QString& text)
{
    // The loop does not stop at a hit: a text found twice would be chosen twice and the last one
    // would stay. A text that is not found changes nothing and reports nothing.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).trimmed() == text) {
            box->setCurrentIndex(i);
            // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
            // user, so a handler connected to that signal would not run without this line.
            emit box->activated(i);
        }
}

const QString kKlasse = QStringLiteral("7b§Deutsch_1712345678901234");
// The register entries, the grades and the sa dates are counted back from this fixed day, which is
// also stored as the setting datum, so the data is the same at each run.
const QDate kHeute(2025, 2, 3);
// Entry mode - 1 becomes the setting text1 to text11, so the order counts: kTexte[7], "Abgabe SA",
// is the text of mode 8.
const char* const kTexte[] = {"abwesend", "zu spät",   "Joker",       "Hausaufgabe", "Material",   "Konsequenz",
                              "Maßnahme", "Abgabe SA", "Abgabe Test", "Checklist A", "Checklist B"};

// Puts one register entry for a pupil at the start of the given day. Unlike pupils and grades,
// which are put under a key made here, it goes through putKlassenbuchEintrag, which is given no
// key.
void eintrag(qint64 sid, const QDate& day, qint64 art, qint64 anzahl = 1, bool erledigt = false)
{
    auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
    e->anzahl = anzahl;
    e->erledigt = erledigt;
    StoreBoxAccess access(wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"));
    // The last argument is false for a negative anzahl; of the calls in fillClass that is the one
    // with -4.
    putKlassenbuchEintrag(access, e, anzahl >= 0);
}

void fillClass()
{
    auto& store = wisp::Wisp();
    auto settings = store.box("settingsboxKlasse");
    settings.put("klassenID", kKlasse.toStdString());
    settings.put("datum", RecordDateTime::startOfDay(kHeute).toWisp());
    // With their leading FF the values do not fit a signed 32-bit int; as std::int64_t they stay
    // positive. The loop below reads eleven of them, so the list must not get shorter.
    const std::int64_t farben[] = {0xFF80CBC4, 0xFFFFCC80, 0xFFB39DDB, 0xFFEF9A9A, 0xFF90CAF9, 0xFFA5D6A7,
                                   0xFFFFAB91, 0xFF80CBC4, 0xFF80CBC4, 0xFF80CBC4, 0xFF80CBC4};
    for (int mode = 1; mode <= 11; ++mode)
        settings.put("color" + std::to_string(mode), farben[mode - 1]);
    settings.put("color18", std::int64_t(0xFFFF581E));
    const char* namen[][2] = {{"Adler", "Ben"},        {"Berg", "Cleo"},         {"Cron", "Dora"},
                              {"Dietrich", "Emil"},    {"Engel", "Fatima"},      {"Fuchs", "Greta"},
                              {"Günther", "Hannes"},   {"Hoffmann", "Ida"},      {"Iwanow", "Jakob"},
                              {"Jäger", "Konstantin"}, {"Krause", "Lea-Sophie"}, {"Özdemir", "Mehmet"},
                              {"Zander", "Nora"},      {"berg", "Otto"}};
    auto pupils = store.box<Pupil>("pupilbox");
    // The index into namen is the sid and also the key in the pupil box. Pupils 12 and 13 get no
    // sitzplan flag, so the class has two more pupils than the twelve seats laid out later.
    for (int sid = 0; sid < 14; ++sid) {
        auto p = std::make_shared<Pupil>(kKlasse, QString::fromUtf8(namen[sid][0]), QString::fromUtf8(namen[sid][1]));
        p->sid = sid;
        p->sitzplan = sid < 12;
        p->beobachtet = sid == 3 || sid == 7;
        if (sid % 3 == 0)
            p->sa = RecordDateTime::startOfDay(kHeute.addDays(-2));
        pupils.put(sid, p);
    }
    // Pupil 1 has an entry on each of the ten days before kHeute, 24 January to 2 February, and
    // none on the day itself.
    for (int d = 1; d <= 10; ++d)
        eintrag(1, kHeute.addDays(-d), 1);
    // These fall 2, 4, 6 and 8 days back. The odd days stay free, so the entry with -4 one day
    // back has a date of its own.
    for (int d = 1; d <= 4; ++d)
        eintrag(2, kHeute.addDays(-d * 2), 1);
    eintrag(2, kHeute.addDays(-1), 1, -4);
    eintrag(2, kHeute, 1);
    eintrag(4, kHeute, 1);
    // Pupils 5 and 6 differ just in erledigt, so the picture of mode 44 has an open and a finished
    // entry of the same day side by side.
    eintrag(5, kHeute.addDays(-3), 44);
    eintrag(6, kHeute.addDays(-3), 44, 1, true);
    eintrag(7, kHeute.addDays(-4), 6);
    auto noten = store.box<NotenEintrag>("notenbox");
    for (int i = 0; i < 9; ++i) {
        auto n = std::make_shared<NotenEintrag>();
        // Pupils 0 to 2 have a grade of the day itself, the others one that is sid weeks old:
        // pupil 3 on 13 January, pupil 8 on 9 December 2024.
        const QDate day = i < 3 ? kHeute : kHeute.addDays(-7 * i);
        n->datum = RecordDateTime::startOfDay(day);
        n->sid = i;
        n->art = 1;
        noten.put(notenKey(day, i, 1).toStdString(), n);
    }
}

} // namespace

// The blocks share one store and build on what the earlier ones left in it: pieces, settings and
// flags stay when a window is gone. Moving a block changes the pictures after it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::startDemo(app, argc, argv);
    // Declared after app and before the windows, so the windows are destroyed first, then the
    // class store, then the application.
    bench::ClassStore classStore;
    auto& store = wisp::Wisp();
    fillClass();

    QWidget window;
    window.resize(1280, 800);
    QPalette weiss = window.palette();
    weiss.setColor(QPalette::Window, Qt::white);
    window.setPalette(weiss);
    window.setAutoFillBackground(true);
    QGraphicsScene scene(0, 0, 1240, 520);
    // The view lies on the stack although window is its parent. It is declared later, so it is
    // destroyed first and leaves the parent's list of children; in the other order window would
    // delete it as well.
    QGraphicsView view(&scene, &window);
    view.setGeometry(20, 20, 1240, 760);
    view.setFrameShape(QFrame::NoFrame);
    // The scene is 240 pixels lower than the view. Qt would centre it by default and move the
    // tiles down by 120 pixels.
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.show();

    std::vector<qint64> sids;
    for (qint64 sid = 0; sid < 12; ++sid)
        sids.push_back(sid);
    std::vector<PieceDraggable*> seats;
    for (std::size_t i = 0; i < 12; ++i) {
        auto* seat = new PieceDraggable(
            PieceDraggableOptions{qint64(i), false, QSizeF(120, 70), i == 11 ? -1 : sids[i], {}, {}});
        // Six tiles to a row; i / 6 is a whole-number division before the cast. Tile 7 is in
        // column 1 of row 1, at 170, 130. From addItem() on the scene owns the tile, and seats
        // merely points to it.
        seat->setPos(20 + double(i % 6) * 150, 20 + double(i / 6) * 110);
        scene.addItem(seat);
        seats.push_back(seat);
    }
    // This is 6 October 2024, before the oldest entry and grade that fillClass stores.
    const auto countSince = RecordDateTime::startOfDay(kHeute.addDays(-120));
    for (qint64 mode : {1, 8, 12, 44}) {
        const SeatLooks looks(store.box("settingsboxKlasse"), store.box<Pupil>("pupilbox"),
                              store.box<KlassenbuchEintrag>("klassenbuchbox"), store.box<NotenEintrag>("notenbox"),
                              sids, countSince);
        for (std::size_t i = 0; i < seats.size(); ++i)
            seats[i]->setLook(looks.look(PieceInput{i == 9, i == 11 ? -1 : sids[i], mode, QStringLiteral("Tür")}));
        shot(&window, ("tiles_mode" + std::to_string(mode)).c_str());
    }

    // The picker of Ben's seat and the rooms dialog with a named second plan.
    for (qint64 sid = 0; sid < 12; sid += 2)
        setPlatziert(store.box<Pupil>("pupilbox"), sid, kHauptplan, false);
    {
        // show() does not wait for an answer as exec() would, so the picture can be taken at once.
        // The braces destroy the dialog before the next one is made.
        SitzplanAuswahlDialog picker(0, &window);
        picker.show();
        shot(&picker, "picker");
    }
    store.box("settingsboxKlasse").put("nameSitzplan2", "Physiksaal");
    {
        TeilungsgruppenDialog rooms(&window);
        rooms.show();
        shot(&rooms, "rooms");
    }
    // The help as its dialog shows it in a window of 800 pixels' height.
    auto* info = new InfoSitzplan(&window);
    info->setGeometry(20, 240, 1100, 520);
    // A child made after its parent was shown stays hidden until it is shown itself. It then stays
    // in window, which is not photographed again.
    info->show();
    shot(&window, "info");

    // The page of the main plan with twelve seats, in modes 1 and 8.
    auto pieces = store.box<PieceData>("piecebox");
    for (int i = 0; i < 12; ++i) {
        auto piece = std::make_shared<PieceData>();
        piece->pieceID = i;
        piece->sid = i == 11 ? -1 : i;
        // Positions here are fractions, not pixels as for the tiles above: piece 7 is at 0.20,
        // 0.40.
        piece->x = 0.05 + (i % 6) * 0.15;
        piece->y = 0.15 + (i / 6) * 0.25;
        pieces.put(i, piece);
    }
    // The desk is a piece like the seats, told apart by its sid. Its key 12 follows the seats 0 to
    // 11; a lower one would replace a seat.
    auto desk = std::make_shared<PieceData>();
    desk->pieceID = 12;
    desk->sid = PieceData::kDeskSid;
    desk->x = 0.35;
    desk->y = 0.75;
    pieces.put(12, desk);
    store.box("settingsboxKlasse").put("timerOn", true);
    store.box("settingsboxKlasse").put("timerZeit", 600);
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenID = kKlasse;
    klasse->klassenname = QStringLiteral("7b");
    klasse->fach = QStringLiteral("Deutsch");
    klasse->farbe = QStringLiteral("#ff1a237e");
    store.box<KlasseData>("klassenbox").add(klasse);
    store.box("pfadbox").put("aktKlasse", kKlasse.toStdString());
    for (int mode = 1; mode <= 11; ++mode)
        store.box("settingsboxKlasse").put("text" + std::to_string(mode), kTexte[mode - 1]);
    store.box("settingsboxKlasse").put("text18", "Störung");
    store.box("settingsboxKlasse").put("color18", std::int64_t(0xFFFF581E));
    {
        QWidget hub;
        hub.resize(1280, 800);
        auto* page = new SitzplanPage(kHauptplanTabelle, nullptr, &hub);
        // No layout sizes the page, so it takes the hub's rectangle by hand, and the hub must have
        // its size before. The hub owns the page and deletes it at the end of the block.
        page->setGeometry(hub.rect());
        hub.show();
        settle();
        page->modusGewaehlt(1);
        shot(&hub, "page_mode1");
        page->modusGewaehlt(8);
        shot(&hub, "page_mode8");
        // The same mode a second time, on purpose: page_info is the picture of what the page does
        // then.
        page->modusGewaehlt(8);
        shot(&hub, "page_info");
        // The setting is written to the box and not through the page; settle() gives the page its
        // turn to follow before the picture.
        store.box("settingsboxKlasse").put("gedrueckt", 16);
        settle();
        shot(&hub, "page_edit");
    }
    // An editing session on an empty main plan: a template, pupils on
    // seats, a group moved and aligned, an undo, plan 2 and back.
    {
        auto pieces = store.box<PieceData>("piecebox");
        pieces.clear();
        store.box("settingsboxKlasse").put("raumSitzplan", 1);
        store.box("settingsboxKlasse").put("gedrueckt", 16);
        // The history is shared and outlives a page. Emptied here, it holds nothing from before
        // this session that the undo below could bring back.
        pieceHistory().clear();
        QWidget hub;
        hub.resize(1280, 800);
        auto* page = new SitzplanPage(kHauptplanTabelle, nullptr, &hub);
        page->setGeometry(hub.rect());
        hub.show();
        settle();
        shot(&hub, "edit_1_empty");
        // The template dialog: rows of 3, 3 and 3 in 4 rows.
        DialogRunner::setNextAnswer([](QDialog& dialog) {
            // The answer is registered before the click that opens the dialog. It is handed the
            // dialog, fills it in, takes its picture and returns the result in place of a user.
            auto* vorlage = dynamic_cast<SitzplanVorlageDialog*>(&dialog);
            waehle(vorlage->blockWahl(0), QStringLiteral("3"));
            waehle(vorlage->blockWahl(1), QStringLiteral("3"));
            waehle(vorlage->blockWahl(2), QStringLiteral("3"));
            waehle(vorlage->reihenWahl(), QStringLiteral("4"));
            settle();
            shot(&dialog, "edit_2_template");
            vorlage->anlegen();
            return int(QDialog::Accepted);
        });
        // Through the panel's button, which rebuilds the panel afterwards.
        page->findChild<QPushButton*>(QStringLiteral("vorlage"))->click();
        settle();
        settle();
        shot(&hub, "edit_3_laid_out");
        // The reference is used across the refresh() calls below, so a refresh must keep this
        // editor object.
        PlanEditor& editor = *page->editor();
        auto pupils = store.box<Pupil>("pupilbox");
        for (qint64 sid = 0; sid < 6; ++sid) {
            // The pupil on a seat and the pupil's own placed flag are stored apart, so each
            // placement takes both calls. Pupils 0 to 5 go to the seats of the same numbers.
            editor.update(sid, sid);
            setPlatziert(pupils, sid, kHauptplan, true);
        }
        // The page rebuilds after each editing action, as its panel and
        // drops do.
        page->refresh();
        settle();
        shot(&hub, "edit_4_pupils");
        // Seats 2, 0 and 1 selected, seat 0 dragged down and to the right.
        write(store.box("settingsboxKlasse"), sitzplankeys::kSelectMode, true);
        // The order counts: seat 2 is selected first and so is the one whose x the others take
        // when they are aligned.
        for (const qint64 key : {2, 0, 1})
            toggleSelection(store.box("settingsboxKlasse"), key);
        // Here null is the piece stored under key 0, not a null pointer. Its place is read before
        // the drag, as drop() is given the new place and not the distance.
        const auto null = pieces.get(0);
        editor.seatDragStarted(0);
        editor.drop(0, *null->x + 0.05, *null->y + 0.25);
        page->refresh();
        settle();
        shot(&hub, "edit_5_group_moved");
        // Seat 2 (the first of the list) gives its x to the others.
        editor.ausrichten(false);
        page->refresh();
        settle();
        shot(&hub, "edit_6_aligned");
        restoreLastSnapshot(pieces, pieceHistory());
        // The snapshot restores the pieces, but the placed flags are in the pupil box, so they are
        // matched to the restored pieces before the page is drawn again.
        syncSitzplanFlags(pieces, pupils, kKlasse);
        page->refresh();
        settle();
        shot(&hub, "edit_7_undone");
        store.box("settingsboxKlasse").put("raumSitzplan", 2);
        settle();
        shot(&hub, "edit_8_plan2");
        store.box("settingsboxKlasse").put("raumSitzplan", 1);
        settle();
        shot(&hub, "edit_9_back");
        // Leaves the editing mode, which would otherwise still be set when the pages of the last
        // loop are built.
        store.box("settingsboxKlasse").put("gedrueckt", 0);
    }
    // Thirty seats on every plan, at 1920 x 1080 and at 1024 x 600.
    for (const PlanSpec* plan : kPlanSpecs) {
        auto box = store.box<PieceData>(plan->room->pieceBox);
        for (int i = 0; i < 30; ++i) {
            auto piece = std::make_shared<PieceData>();
            piece->pieceID = i;
            piece->sid = i < 14 ? i : -1;
            // Six columns and five rows: the last seat, 29, is at 0.805, 0.72. Seats 14 to 29 have
            // no pupil, as the class has 14.
            piece->x = 0.03 + (i % 6) * 0.155;
            piece->y = 0.08 + (i / 6) * 0.16;
            box.put(i, piece);
        }
        // The stored room has to match the plan that the page is built for, so it is set before
        // the page is made.
        store.box("settingsboxKlasse").put("raumSitzplan", plan->room->nummer);
        for (const QSize size : {QSize(1920, 1080), QSize(1024, 600)}) {
            QWidget hub;
            hub.resize(size);
            auto* page = new SitzplanPage(*plan, nullptr, &hub);
            page->setGeometry(hub.rect());
            hub.show();
            settle();
            page->modusGewaehlt(plan->room->nummer == 1 ? 12 : 4);
            shot(&hub, ("plan" + std::to_string(plan->room->nummer) + "_" + std::to_string(size.width())).c_str());
        }
    }
    return 0;
}

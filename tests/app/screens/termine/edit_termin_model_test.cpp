/*
 * Checks the appointment form's logic without any widgets, by saving into a record box and reading
 * it back. Each test builds a TerminForm from a null pointer for a new appointment or from a
 * stored record for an edit, changes fields and then calls save with the description. Changes
 * gather in the form until save, which returns nullopt on success or the message for the user. The
 * last test uses its own store on a failing file system to show that a half-finished save is taken
 * back.
 */
#include "app/support/stundenplan_fixture.h"
#include "screens/termine/edit_termin_model.h"
#include "wisp/io/faulty_file_system.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

const QDate kToday(2024, 11, 14);

class TerminFormTest : public ::testing::Test {
protected:
    StundenplanStore s;
};

} // namespace

TEST_F(TerminFormTest, NewAppointmentIsStoredUnderItsOwnKey)
{
    // Keys 0 and 1 were given before; the next automatic key is 2.
    s.termine.add(std::make_shared<TerminData>());
    s.termine.add(std::make_shared<TerminData>());
    // Deleting key 0 leaves one record but must not free its key: a key derived from the length
    // would be 1 here and overwrite the record that is still stored.
    s.termine.deleteKey(0);
    TerminForm form(nullptr, kToday);
    EXPECT_TRUE(form.isNew());
    EXPECT_EQ(form.title(), str("    Erinnerung"));
    EXPECT_EQ(form.save(s.termine, str("Zettel einsammeln")), std::nullopt);
    ASSERT_EQ(s.termine.length(), 2u);
    const auto stored = s.termine.get(2);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->terminID, 2);
    EXPECT_EQ(stored->content, str("Zettel einsammeln"));
    // Fields the user never touched are written as empty text, while the date stays unset.
    EXPECT_EQ(stored->klasse, str(""));
    EXPECT_EQ(stored->begin, str(""));
    EXPECT_EQ(stored->end, str(""));
    EXPECT_FALSE(stored->datum.has_value());
    EXPECT_EQ(stored->merker, false);
    // A successful save turns the form into an edit form for the record it has just stored, so the
    // title changes with it.
    EXPECT_FALSE(form.isNew());
    EXPECT_EQ(form.title(), str("    Erinnerung bearbeiten.."));
}

TEST_F(TerminFormTest, AnEmptyDescriptionStoresNothing)
{
    TerminForm form(nullptr, kToday);
    form.setDatum(kToday);
    // The check comes before any write. A date alone does not make an appointment, and after the
    // refusal the form still counts as new, so the user can go on in it.
    EXPECT_EQ(form.save(s.termine, QString()), str("Bitte gib eine Terminbeschreibung ein!"));
    EXPECT_TRUE(s.termine.isEmpty());
    EXPECT_TRUE(form.isNew());
}

TEST_F(TerminFormTest, EditsStayInTheCopyUntilSaved)
{
    auto stored = std::make_shared<TerminData>();
    stored->content = str("Protokolle");
    stored->klasse = str("9c Physik");
    stored->begin = str("13:5");
    stored->end = QString();
    stored->merker = false;
    s.termine.add(stored);
    // The key is known only after add, so it is written into the record afterwards and the record
    // is put again under the same key.
    stored->terminID = 0;
    s.termine.put(0, stored);

    TerminForm form(s.termine.get(0), kToday);
    EXPECT_FALSE(form.isNew());
    EXPECT_EQ(form.klasse(), str("9c Physik"));
    // Begin as the register writes it opens the picker on 13:05; an empty end on 10:00.
    EXPECT_EQ(form.beginPickerTime(), QTime(13, 5));
    EXPECT_EQ(form.endPickerTime(), QTime(10, 0));
    form.setKlasse(str("7b Deutsch"));
    // The same time as before, but set through the picker: the text "13:5" becomes "13:05" on
    // saving because times are written with two digits each.
    form.setBegin(QTime(13, 5));
    form.setEnd(QTime(9, 0));
    form.setDatum(QDate(2024, 11, 20));
    EXPECT_EQ(form.pickerDate(), QDate(2024, 11, 20));
    // Nothing stored yet: the form was left without "Ok".
    EXPECT_EQ(s.termine.get(0)->klasse, str("9c Physik"));
    EXPECT_EQ(s.termine.get(0)->begin, str("13:5"));
    EXPECT_FALSE(s.termine.get(0)->datum.has_value());

    EXPECT_EQ(form.save(s.termine, str("Protokolle abgeben")), std::nullopt);
    // Still one record: an edit is put back under its old key 0 and not added as a second one.
    ASSERT_EQ(s.termine.length(), 1u);
    const auto saved = s.termine.get(0);
    EXPECT_EQ(saved->content, str("Protokolle abgeben"));
    EXPECT_EQ(saved->klasse, str("7b Deutsch"));
    EXPECT_EQ(saved->begin, str("13:05"));
    EXPECT_EQ(saved->end, str("09:00"));
    ASSERT_TRUE(saved->datum.has_value());
    // A chosen day is stored as the start of that day, with no time of day.
    EXPECT_EQ(saved->datum->toQDateTime(), QDateTime(QDate(2024, 11, 20), QTime(0, 0)));
}

TEST_F(TerminFormTest, ClearButtonsEmptyTheFields)
{
    auto stored = std::make_shared<TerminData>();
    stored->content = str("Test");
    stored->klasse = str("9c Physik");
    stored->datum = RecordDateTime::startOfDay(kToday);
    stored->begin = str("08:00");
    stored->end = str("08:45");
    stored->terminID = 7;
    // Stored under a chosen key, so the form has to take 7 from the record for both save and
    // remove.
    s.termine.put(7, stored);
    TerminForm form(s.termine.get(7), kToday);
    form.clearKlasse();
    form.clearDatum();
    form.clearBegin();
    form.clearEnd();
    // In the form a cleared class is no value at all; in the stored record it becomes empty text,
    // as the check after the save shows.
    EXPECT_EQ(form.klasse(), std::nullopt);
    form.save(s.termine, str("Test"));
    const auto saved = s.termine.get(7);
    EXPECT_EQ(saved->klasse, str(""));
    EXPECT_FALSE(saved->datum.has_value());
    EXPECT_EQ(saved->begin, str(""));
    EXPECT_EQ(saved->end, str(""));
    // The picker opens where it was last used, at first on today.
    EXPECT_EQ(form.pickerDate(), kToday);

    form.remove(s.termine);
    EXPECT_TRUE(s.termine.isEmpty());
}

TEST_F(TerminFormTest, SuggestionsAndClassChoices)
{
    s.settings.put("terminOption1", wisp::Value("Abgabe SA"));
    s.settings.put("terminOption5", wisp::Value("Aufsicht"));
    // There are always six entries, one per option number. Options 1 and 5 land at indexes 0 and
    // 4, and the unset ones stay as empty text so that the positions do not shift.
    EXPECT_EQ(terminVorschlaege(s.settings), (QStringList{str("Abgabe SA"), {}, {}, {}, str("Aufsicht"), {}}));
    s.addKlasse("9c", "Physik", "#ff000000");
    s.addKlasse("7b", "Deutsch", "#ff000000");
    // Name and subject joined by a space, in the order the classes were added and not sorted: 9c
    // comes before 7b.
    EXPECT_EQ(terminKlassen(s.klassen), (QStringList{str("9c Physik"), str("7b Deutsch")}));
}

TEST(TerminFormStore, AFailedOwnKeyWriteLeavesTheBoxAsItWas)
{
    QTemporaryDir dir;
    wisp::FaultyFileSystem files;
    wisp::WispImpl store;
    registerRecordAdapters(store);
    // The file system is set before init and openBox so that the box's writes run through it.
    // Directory and file system are declared before the store and therefore outlive it.
    store.setFileSystem(files);
    store.init(dir.path().toStdString());
    const auto box = store.openBox<TerminData>("terminbox");

    TerminForm form(nullptr, kToday);
    // The add is written, the put with the own key fails.
    files.failCall(2, wisp::FaultyFileSystem::Op::Write);
    EXPECT_THROW(form.save(box, str("Elternabend")), std::exception);
    files.heal();
    EXPECT_TRUE(box.isEmpty());
    // The form must not remember the key of the failed attempt, or the next save would treat the
    // record as an existing one.
    EXPECT_TRUE(form.isNew());
    // "Ok" again stores exactly one record.
    EXPECT_EQ(form.save(box, str("Elternabend")), std::nullopt);
    ASSERT_EQ(box.length(), 1u);
    const auto stored = box.getAt(0);
    // The key is read from the box instead of being expected as a fixed number, since the failed
    // attempt may have used one up.
    EXPECT_EQ(stored->terminID, box.keyAt(0).asInt());
    store.close();
}

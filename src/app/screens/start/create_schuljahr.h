#pragma once

// The dialog in which a school year is created, edited or deleted.

#include "models/records/schuljahr_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kobrix {

// The form of one school year: label, school, the starts of the two
// half-years and, for a new school year, the way into the bell schedule.
// The record given is the one stored in schuljahrbox and changes only on
// save; without one a new school year is made. schuljahrbox and
// stundentafelbox must be open (the start screen holds them).
class EditSchuljahr : public QWidget {
    Q_OBJECT
public:
    EditSchuljahr(std::shared_ptr<SchuljahrData> schuljahr, std::function<void()> onDeleted, QWidget* parent = nullptr);
    ~EditSchuljahr() override;

    bool isNew() const { return m_isNew; }
    std::optional<QDate> halbjahr1() const { return m_hj1; }
    std::optional<QDate> halbjahr2() const { return m_hj2; }
    // The save button: with an empty (or one-blank) label or school, or an
    // unset half-year start, shows "Bitte alle Felder ausfüllen!" and saves
    // nothing; otherwise saves and asks to be closed.
    void save();
    // Writes the form into the record and puts it into schuljahrbox; a new
    // school year receives its key first (newSchuljahrID), an existing one
    // keeps its key and so its folder.
    void saveSchuljahr();
    // The delete action: asks for confirmation; on "Ja" deletes the record
    // and the school year's folder, reports it at the bottom of the start
    // screen, calls onDeleted and asks to be closed. When the trash copy is
    // incomplete nothing is deleted and the form says so in red.
    void askDelete();

    static QString yearText(int year);

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void pickDate(int halbjahr);
    // Hints as they are while `focused` (one of the fields, or none) has the focus.
    void updateHints(const QObject* focused);
    void updateDateTiles();
    void setError(bool error);
    enum class DeleteOutcome {
        Deleted,
        Kept,   // the trash copy was incomplete; the form shows it in red
        Failed, // logged as an unhandled error
    };
    DeleteOutcome deleteConfirmed();

    std::shared_ptr<SchuljahrData> m_schuljahr;
    std::function<void()> m_onDeleted;
    bool m_isNew;
    wisp::Box<SchuljahrData> m_schuljahrbox;
    wisp::Box<StundentafelEintrag> m_stundentafelbox;
    std::optional<QDate> m_hj1;
    std::optional<QDate> m_hj2;
    std::optional<QString> m_bundesland;
    QString m_yearText;
    bool m_error = false;
    bool m_labelTouched = false;

    QLineEdit* m_label = nullptr;
    QLineEdit* m_school = nullptr;
    QPushButton* m_hj1Tile = nullptr;
    QPushButton* m_hj2Tile = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_deleteError = nullptr;
};

// Shows the school-year form over the window of `context` for `schuljahr`
// (nullptr: a new one) and returns when it closes, always without a value.
// `onDeleted` is called only after the school year was deleted.
std::optional<bool> createSchuljahr(QWidget* context, std::shared_ptr<SchuljahrData> schuljahr,
                                    std::function<void()> onDeleted);

// Lets createAndOpenSchuljahr show this form.
void installSchuljahrForm();

} // namespace kobrix

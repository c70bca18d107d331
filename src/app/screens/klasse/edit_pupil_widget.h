#pragma once

// The pupil form: a new pupil of the open class, or the data of one pupil,
// with its delete control. createEditScreen shows it as a modal dialog.

#include "models/records/pupil.h"
#include "screens/klasse/edit_pupil_model.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace kobrix {

class FormTextField;
class MySwitchFormField;

class EditPupilWidget : public QWidget {
    Q_OBJECT
public:
    // `pupil` as stored (none: a new pupil); `nachfolger` the sids of the rows
    // after it in the list the form was opened from, in that list's order.
    EditPupilWidget(std::shared_ptr<Pupil> pupil, std::vector<qint64> nachfolger, QWidget* parent = nullptr);

    // "Speichern und zurück" and "Speichern und nächster".
    void saveForm();
    void saveFormNext();
    // The delete control: the confirmation, the deletion, the message.
    void askDelete();

    // After save-and-next: the form to open now (a new pupil's empty form has
    // no pupil).
    struct Next {
        std::shared_ptr<Pupil> pupil;
        std::vector<qint64> nachfolger;
    };
    const std::optional<Next>& next() const { return m_next; }

    QString errorLine() const;
    // The height the form needs at `width`, with room for the fields' messages.
    int neededHeight(int width) const;
    // The widget the form was opened from: its window shows the messages
    // when no class hub is shown.
    void setContext(QWidget* context) { m_context = context; }

signals:
    // The form is done: saved, deleted, or closed without storing.
    void finished(bool saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PupilFormInput input() const;
    // Shows the checks' error states; true when every field is valid.
    bool validate(PupilFormCheck& check);
    // Writes the copy; false (with the store's error in the error line) when it failed.
    bool store(const PupilFormCheck& check);

    std::shared_ptr<Pupil> m_pupil;
    std::vector<qint64> m_nachfolger;
    std::optional<Next> m_next;
    QString m_klassenID;
    QPointer<QWidget> m_context;

    QLabel* m_error;
    QLabel* m_deleteText;
    QToolButton* m_delete;
    FormTextField* m_nachname;
    FormTextField* m_vorname;
    FormTextField* m_geburt;
    FormTextField* m_mail;
    FormTextField* m_zeitzuschlag;
    FormTextField* m_bemerkungen;
    MySwitchFormField* m_lrs;
    MySwitchFormField* m_dys;
    MySwitchFormField* m_ads;
    MySwitchFormField* m_deaktiviert;
    QPushButton* m_back;
    QPushButton* m_nextButton;
};

// Shows the pupil form over `context` and returns when it is closed; after
// "Speichern und nächster" it shows the next form (the next row's pupil, or
// an empty form after a new pupil) until one is closed otherwise.
void createEditScreen(QWidget* context, std::shared_ptr<Pupil> pupil = nullptr, std::vector<qint64> nachfolger = {});

} // namespace kobrix

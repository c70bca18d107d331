#pragma once

// The pages and actions of the class hub and the pupil info panel that come
// from other parts of the program (register, seating plans, grade book,
// assessments, printing). Each part installs its entries when it is there;
// an unset page is an empty page, an unset action does nothing.

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;

namespace kobrix {

class RestartableTimer;

struct HubHooks {
    // Page 1: the class register of the open class.
    std::function<QWidget*(QWidget* parent)> klassenbuchSeite;
    // Page 2: seating plan `raum` (1 the main plan with the timer, 2 the
    // second room, 3 room A, 4 room B, the last three titled "Deine Klasse").
    std::function<QWidget*(int raum, RestartableTimer& timer, QWidget* parent)> sitzplanSeite;
    // Page 3: the grade book.
    std::function<QWidget*(RestartableTimer& timer, QWidget* parent)> notenSeite;

    // The room and group dialog; returns when it closes.
    std::function<void(QWidget* context)> teilungsgruppen;
    // The PDF of the seating plan shown now, laid out for the given size.
    std::function<void(QWidget* context, double breite, double hoehe)> printSitzplan;
    // The grade overview PDF of the open class.
    std::function<void(QWidget* context)> printPdfNoten;
    // The dialog of a new written assessment.
    std::function<void(QWidget* context)> createLNW;
    // The assessment menu of one assessment (the grade overview's written
    // column heads).
    std::function<void(QWidget* context, const QString& lnwID, RestartableTimer& timer)> auswahlLnwMenue;
    // The oral single-grade dialog for pupil sid at position schuelerIndex of
    // the pupil order: half-year 1 or 2, oral category 2 to 5, the notenbox
    // key of the grade to edit (none: a new grade), the grade overview's
    // column (-1: none).
    std::function<void(QWidget* context, int halbjahr, qint64 kategorie, const std::optional<QString>& notenID,
                       int schuelerIndex, qint64 sid, int spalte)>
        mdlEinzelnoteWidget;
    // The category of a new oral grade column (2 to 5), nothing when closed.
    std::function<std::optional<qint64>(QWidget* context)> auswahlSerieMdl;

    // The pupil info panel's grade sheet (drawn at `skala` for a window of
    // size `fenster`, inside the panel) and grade chart.
    std::function<QWidget*(qint64 sid, double skala, QSize fenster, QWidget* parent)> notenblattPupil;
    std::function<QWidget*(qint64 sid, QWidget* parent)> notenChart;
    // The register's dialog for one pupil and kind: a new entry, a reset of
    // the counting or its undoing. Returns when it closes.
    std::function<void(QWidget* context, qint64 sid, qint64 art)> auswahlKlassenbuchRuecksetzen;
};

// The hooks of the process.
HubHooks& hubHooks();

} // namespace kobrix

#pragma once

// Who of an assessment's pupils writes at the make-up date, and the make-up
// fields of the assessment: the checks of the assessment menu and the step
// the evaluation host runs at every page choice. All work on the boxes of
// the open class and let the store's errors pass.

#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"

#include <QString>

namespace kobrix {

// Whether the entry's main grid holds a point (a cell of 0 or more); an
// entry without a grid holds none.
bool hatEinzelpunkte(const NotenSchriftlichEintrag& eintrag);

// The checks of the assessment menu, over the entries of the assessment
// that are not discarded: one of them holds a point; one has a grade of 0
// or more.
bool einzelpunkteVorhanden(const QString& lnwID);
bool notenVorhanden(const QString& lnwID);

// Whether an entry of the assessment, discarded ones included, is marked as
// written at the make-up date (what the evaluation host shows).
bool nachterminInAuswertung(const QString& lnwID);

// The make-up date of an assessment: its own, else the assessment's date.
RecordDateTime nachschriftDatum(const LNW& lnw);

// Marks every entry of the assessment (discarded ones included): without
// a point it writes at the make-up date and takes that date; an entry whose
// mark goes from true to false takes the assessment's date again. The
// changed entries are written in one write; returns how many are marked.
int nachschreiberMarkieren(const QString& lnwID);

// Prepares the make-up fields while "lnw_" + id is not true, or when an
// edit cleared the make-up task list or key: both become copies of the
// main ones, every entry's make-up grid is shaped like the copy (all -1.0
// the first time, keeping its points afterwards), and the key is set true.
// A marked entry without a make-up grid gets one of -1.0 in any case.
void nachterminVorbereiten(const QString& lnwID);

// The page-choice step of the evaluation host: marking, preparation, then
// the grades of both dates (of the tasks or of the exam parts) from their
// points, so that an entry whose mark changed has its date's grade before
// any page, statistics or document reads the entries.
void seitenwahl(const QString& lnwID, bool pruefungsteile);

} // namespace kobrix

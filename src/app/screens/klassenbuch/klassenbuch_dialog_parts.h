#pragma once

// Small pieces that the register's dialogs share.

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace kobrix {

class FormTextField;
struct KlassenbuchWrite;
class Pupil;

// The 30 high title bar with the title at the left and a white close button
// ("schliessen") that rejects `dialog`; in the primary colour unless given.
QWidget* titelLeiste(const QString& title, QDialog* dialog, const QColor& color = {});
// A tile of a choice dialog: the text centred on `tint`, round corners.
QPushButton* kachelButton(const QString& text, const QColor& tint, QWidget* parent);
// The red line that shows a store error ("fehler"), hidden while empty.
QLabel* fehlerLabel(QWidget* parent);
// A text field of `lines` lines under `label`, named `name`.
FormTextField* textFeld(const QString& label, int lines, const QString& name, QWidget* parent);
// First name and surname of pupil sid, joined by one blank; empty without one.
QString schuelerName(qint64 sid);
// Runs a store write of a dialog: true when it stored; otherwise `melde`
// gets the refusal, or `wasNicht` ("Der Eintrag konnte nicht gespeichert
// werden: ") and the store's error.
bool schreibeOderMelde(const std::function<KlassenbuchWrite()>& schreibe, const QString& wasNicht,
                       const std::function<void(const QString&)>& melde);

// The pupil record of sid, or an empty one with that sid when it is gone.
std::shared_ptr<Pupil> schuelerOderLeer(qint64 sid);

// That name as a semi-bold label ("name") of the given pixel size.
QLabel* schuelerNameLabel(qint64 sid, int pixelSize, QWidget* parent);

} // namespace kobrix

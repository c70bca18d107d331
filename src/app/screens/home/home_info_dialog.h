#pragma once

// The information dialogs of the home screen's app bars.

#include "ui/backdrop_dialog.h"

#include <QSize>
#include <QString>

namespace kobrix {

enum class HomeInfo { Wochenplan, Wochenbericht, Mehrarbeit };

struct HomeInfoText {
    QString title;
    QString text;
    QSize textBox;
};

const HomeInfoText& homeInfoText(HomeInfo which);

// The dialog of `which`: a title row (text size 16 and an "i" of size 34
// in the primary colour), the text scrolling in its box (size 13) and "OK",
// which closes it; corners of radius 7. Built completely before it shows.
class HomeInfoDialog : public BackdropDialog {
    Q_OBJECT
public:
    HomeInfoDialog(HomeInfo which, QWidget* parent = nullptr);
};

// Shows the dialog over the window of `context` and returns when it closes.
void showHomeInfoDialog(QWidget* context, HomeInfo which);

} // namespace kobrix

#pragma once

// The standard colours the screens use by name (the toolkit's usual palette
// shades), kept in one place.

#include <QColor>

namespace kobrix::palette {

inline const QColor pink = QColor::fromRgba(0xFFE91E63);
inline const QColor green = QColor::fromRgba(0xFF4CAF50);
inline const QColor red = QColor::fromRgba(0xFFF44336);
inline const QColor pureRed = QColor::fromRgba(0xFFFF0000);
inline const QColor blue = QColor::fromRgba(0xFF2196F3);
inline const QColor blueGrey = QColor::fromRgba(0xFF607D8B);
inline const QColor grey = QColor::fromRgba(0xFF9E9E9E);
inline const QColor errorRed = QColor::fromRgba(0xFFD32F2F);
// Shades of the hues above (the number is the toolkit's shade).
inline const QColor red100 = QColor::fromRgba(0xFFFFCDD2);
inline const QColor red300 = QColor::fromRgba(0xFFE57373);
inline const QColor red600 = QColor::fromRgba(0xFFE53935);
inline const QColor green100 = QColor::fromRgba(0xFFC8E6C9);
inline const QColor pink50 = QColor::fromRgba(0xFFFCE4EC);
inline const QColor pink900 = QColor::fromRgba(0xFF880E4F);
inline const QColor grey50 = QColor::fromRgba(0xFFFAFAFA);
inline const QColor grey200 = QColor::fromRgba(0xFFEEEEEE);
inline const QColor grey300 = QColor::fromRgba(0xFFE0E0E0);
inline const QColor grey400 = QColor::fromRgba(0xFFBDBDBD);
inline const QColor grey700 = QColor::fromRgba(0xFF616161);
inline const QColor teal = QColor::fromRgba(0xFF009688);
inline const QColor orangeAccent = QColor::fromRgba(0xFFFFAB40);
inline const QColor lightBlue = QColor::fromRgba(0xFFADD8E6);
// Pale grounds: the start screen's school-year tiles, the home pages.
inline const QColor faintBlue = QColor::fromRgba(0xFFEAF4FA);
// The half-year tiles of the new school-year form: ground, and ground under
// the pointer.
inline const QColor halbjahrKachel = QColor::fromRgba(0xFFF2F2F2);
inline const QColor halbjahrKachelHover = QColor::fromRgba(0xFFE8F1F5);
inline const QColor lightGrey = QColor::fromRgba(0xFFF1F1F1);
inline const QColor pinkTint = QColor::fromRgba(0xFFFCEEF3);
inline const QColor greenTint = QColor::fromRgba(0xFFF1F8E9);
// The ground of the short messages at a screen's bottom.
inline const QColor snackBarGround = QColor::fromRgba(0xFF323232);

// `color` with another alpha (0 .. 255).
inline QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}
// `color` at `opacity` (0 .. 1).
inline QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}
// Black and white with an alpha (0 .. 255): shadows, dimming, rims.
inline QColor black(int alpha)
{
    return QColor(0, 0, 0, alpha);
}
inline QColor white(int alpha)
{
    return QColor(255, 255, 255, alpha);
}

// The class hub: its bottom-bar items, the countdown ring's fills by the
// minutes left, and the past lesson date.
inline const QColor lightGreenAccent = QColor::fromRgba(0xFFB2FF59);
inline const QColor orange = QColor::fromRgba(0xFFFF9800);
inline const QColor lime = QColor::fromRgba(0xFFCDDC39);
inline const QColor pinkAccent = QColor::fromRgba(0xFFFF4081);
inline const QColor green200 = QColor::fromRgba(0xFFA5D6A7);
inline const QColor orange200 = QColor::fromRgba(0xFFFFCC80);
inline const QColor red200 = QColor::fromRgba(0xFFEF9A9A);
// The tiles of the pupil info panel: tints and text colours.
inline const QColor blue50 = QColor::fromRgba(0xFFE3F2FD);
inline const QColor blueGrey50 = QColor::fromRgba(0xFFECEFF1);
inline const QColor yellow50 = QColor::fromRgba(0xFFFFFDE7);
inline const QColor brown = QColor::fromRgba(0xFF795548);
inline const QColor orange50 = QColor::fromRgba(0xFFFFF3E0);
inline const QColor orange900 = QColor::fromRgba(0xFFE65100);
inline const QColor amber50 = QColor::fromRgba(0xFFFFF8E1);
inline const QColor deepOrange = QColor::fromRgba(0xFFFF5722);
// The chosen grade chip of an oral grade.
inline const QColor deepOrange100 = QColor::fromRgba(0xFFFFCCBC);
// Hints of the substitution form.
inline const QColor red900 = QColor::fromRgba(0xFFB71C1C);
// A class of the week plan without a class record.
inline const QColor amber = QColor::fromRgba(0xFFFFC107);
inline const QColor green700 = QColor::fromRgba(0xFF388E3C);

// Black at low opacities: the shades of lines, tracks, shadows and dimming.
inline const QColor black12 = QColor(0, 0, 0, 31);
inline const QColor black15 = QColor(0, 0, 0, 38);
inline const QColor black35 = QColor(0, 0, 0, 90);
inline const QColor black38 = QColor(0, 0, 0, 97);
inline const QColor black45 = QColor(0, 0, 0, 115);

inline const QColor yellow = QColor::fromRgba(0xFFFFEB3B);
inline const QColor lightGreen = QColor::fromRgba(0xFF8BC34A);
inline const QColor red50 = QColor::fromRgba(0xFFFFEBEE);
// The chosen kind of a small written assessment.
inline const QColor green50 = QColor::fromRgba(0xFFE8F5E9);

// The weekly timetable: a slot without a class of the school year (a duty, a
// free entry, a deleted class), break rows shown at full height, and the
// odd-numbered rows before 13 o'clock and from 13 o'clock on.
inline const QColor stundeOhneKlasse = QColor::fromRgba(0x7F85C785);
inline const QColor pausenZeile = QColor::fromRgba(0x5B214263);
inline const QColor ungeradeVormittag = QColor::fromRgba(0xFFF8F8F8);
inline const QColor ungeradeNachmittag = QColor::fromRgba(0x99F8F8F8);

} // namespace kobrix::palette

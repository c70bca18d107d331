#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kobrix {

// Small icons drawn with lines and shapes in one colour, for buttons and
// menu entries.
enum class LineIcon {
    TimeLapse,     // clock face with a filled sector
    AddBox,        // rounded square with a plus
    Add,           // plus alone
    Video,         // camera body with a lens cone
    Restore,       // circular arrow round a clock hand
    Info,          // circle with an "i"
    EditRoad,      // road with a pencil
    Delete,        // bin
    Back,          // arrow to the left
    Lock,          // filled padlock
    Home,          // house
    Today,         // calendar sheet with one day marked
    Groups,        // three people
    WrapText,      // lines of text, the last one wrapping round
    Class,         // open book with a bookmark
    Settings,      // gear wheel
    Tree,          // boxes joined like a family tree
    Edit,          // pencil
    Check,         // tick
    Lightbulb,     // light bulb
    Close,         // cross
    ArrowUp,       // arrow pointing up
    ArrowDown,     // arrow pointing down
    PersonAdd,     // a person with a plus
    GroupAdd,      // two people with a plus
    FormEdit,      // a form with a pencil
    SwapVert,      // two vertical arrows, up and down
    Print,         // a printer
    PageAdd,       // a page with a plus
    CommentAdd,    // a speech bubble with a plus
    Undo,          // an arrow turning back
    Analytics,     // bars in a frame
    Checklist,     // ticked lines
    Copy,          // two overlapping sheets
    Download,      // an arrow down onto a tray
    CheckBox,      // a rounded square with a tick
    CheckBoxBlank, // an empty rounded square
    Play,          // a triangle pointing right
};

// The icon in `color`, drawn at `size` pixels (and at twice that for sharp
// displays), each picture when it is first shown.
QIcon lineIcon(LineIcon kind, const QColor& color, int size = 48);

// The icon's picture of size × size at the pixel ratio `dpr`.
QPixmap lineIconPixmap(LineIcon kind, const QColor& color, int size, qreal dpr);

} // namespace kobrix

#pragma once

class QMainWindow;
class QWidget;

namespace wisp {
class WispImpl;
}

namespace kobrix {

class Unterricht;

struct StartUpResult {
    // The running root view (the main window's central widget), or nullptr
    // when opening the boxes failed and no view was started.
    Unterricht* root = nullptr;
    bool firstStart = false;
    // The page shown in place of the root view when start-up could not go
    // on (a root box that cannot be opened); nullptr otherwise.
    QWidget* errorPage = nullptr;
};

// Brings the application up in the main window, with the installed platform
// services, in this order: the window manager gets the window; the record
// adapters are registered with the store; the store is pointed at the root
// data folder; the window is maximised; the data folder's lock is taken
// (InstanceLock, held until the process ends); logging and the error hooks
// come up; the boxes are opened; the root view starts.
//
// When another process holds the data folder's lock, nothing is opened or
// written (not even the log) and the window shows only "Das Programm ist
// bereits geöffnet. Bitte wechsle zu dem geöffneten Fenster." with
// "Beenden" (errorPage); nothing is printed but one log line on the console.
//
// Boxes: when schuljahrbox names the school year last opened (pfadboxStart
// aktSchuljahr) and its folder exists, the store moves into that folder and
// opens the school-year boxes, and pfadbox receives root and aktSchuljahr.
// When schuljahrbox is empty, the preference defaults are written, the root's
// pfadboxStart (root = the root folder) and stundentafelbox are opened and the
// first-start flag is set; the backup password is removed from the secure
// store after the window's first paint, so the keyring never delays it. When
// school years exist but the one last opened is missing, unknown or without
// its folder, only pfadboxStart and stundentafelbox are opened in the root
// folder, nothing is written, and the start screen comes first. A true
// erstmal_oeffnen_pfadwechsel also makes a first start; every start writes
// it false.
//
// A box file that an opening cuts at a damaged frame is logged and named in
// a message on the next screen (installBoxRepairReport).
//
// A box that cannot be opened (content that cannot be read, a lock held by
// a second kobrix, a file error) is logged with its file and prints
// "exception" on the console; the boxes this start opened are closed and
// nothing is written. A school-year box (or a first screen that cannot read
// its data) leads to the start screen with the root's boxes and a message
// naming the year and the file, so the other years can still be opened. A
// root box, or any other failure ("exception", or "error" for what is no
// std::exception), shows a page with the message, "Backup laden" and
// "Beenden" in place of the root view; it is never an empty window.
StartUpResult startUp(QMainWindow& window, wisp::WispImpl& store);
StartUpResult startUp(QMainWindow& window);

} // namespace kobrix

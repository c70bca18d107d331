#pragma once

class QMainWindow;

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
};

// Brings the application up in the main window, with the installed platform
// services, in this order: the window manager gets the window; the record
// adapters are registered with the store; the store is pointed at the root
// data folder; the window is maximised; logging and the error hooks come up;
// the boxes are opened; the root view starts.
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
// A failure while opening the boxes or writing the options prints
// "exception" (or "error" for what is no std::exception) on the console and
// starts no view; the window stays empty.
StartUpResult startUp(QMainWindow& window, wisp::WispImpl& store);
StartUpResult startUp(QMainWindow& window);

} // namespace kobrix

#pragma once

#ifdef _WIN32

namespace kobrix::win {

// The calling thread as a single-threaded COM apartment for the lifetime of
// the object: the shell's dialogs, the printer dialog and the credential
// prompts need one on the UI thread. Built before the QApplication, ended
// after its event loop. A thread that already has an apartment keeps it.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // Whether this object initialised COM (and so uninitialises it).
    bool initialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};

} // namespace kobrix::win

#endif

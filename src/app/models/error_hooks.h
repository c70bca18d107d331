#pragma once

#include <QString>
#include <QtGlobal>

#include <exception>
#include <functional>

namespace kobrix {

// The text of an exception for the log: what() of a std::exception, else
// "unknown error".
QString exceptionText(std::exception_ptr error);

// An exception that escaped an event handler or a slot: logged severe under
// "AppLogger" as "Plume Error: " + its text.
void reportToolkitError(std::exception_ptr error);

// An exception nobody else caught (the guard around the event loop, a
// worker's result nobody waits for, std::terminate): logged severe under
// "AppLogger" as "Unhandled Async Error: " + its text.
void reportUnhandledError(std::exception_ptr error);

// Runs body inside the guard; an exception that escapes it is reported and
// gives the exit code 1.
int runGuarded(const std::function<int()>& body);

// Sends Qt's own messages to the log at their own level (debug → FINE,
// info → INFO, warning → WARNING, critical → SEVERE, fatal → SHOUT) under
// the message's category ("Qt" for the default one), without a prefix.
// Returns the handler it replaced.
QtMessageHandler installQtMessageHandler();

// Logs an exception that reaches std::terminate before the process aborts.
void installTerminateHandler();

// Sends exceptions thrown by box change subscribers to reportUnhandledError
// (the write that emitted the event stands).
void installStoreErrorHandler();

} // namespace kobrix

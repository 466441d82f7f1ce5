// The process-wide interrupt state through which an installation is cancelled
// cooperatively: a signal handler or the web interface's cancel requests it,
// the command runners and downloads acknowledge it to stop their child or
// transfer, and the next check point (Progress::checkInterrupt) raises it as
// the error "user_canceled".
#pragma once

namespace InterruptState {

enum State { idle = 0, requested = 1, acknowledged = 2, raised = 3 };

// The current state and the signal of the request (0 for the web cancel).
State state();
int signal();

// Moves requested or acknowledged to raised, keeping the signal; false in any
// other state, so the cancellation is raised once. Used by
// Progress::checkInterrupt.
bool raise();

}  // namespace InterruptState

// Idle -> requested, storing `signal`; ignored in any other state. Safe in a
// signal handler.
void requestInterrupt(int signal);
// Requested -> acknowledged; true for exactly one caller per request.
bool acknowledgeInterrupt();
// True once the cancellation has been raised as an error.
bool isInterrupted();
// Back to idle, before a new installation run.
void resetInterrupt();
// What a wait for input ended with; `failed` leaves poll's errno.
enum class InputWait { ready, interrupt, timedOut, failed };
// Waits until `fd` can be read (or has closed or failed: the read that follows
// tells which), an interrupt is requested, or `timeoutMs` pass (negative: no
// limit). A request made at any moment from any thread ends it, one made just
// before the wait began included: a plain blocking call would only see the
// signals that come while it blocks.
InputWait waitForInput(int fd, int timeoutMs);
// Back to idle from raised only: where a front end has caught and reported the
// cancellation and goes on, so that the next Ctrl+C cancels again. A request
// that has not been raised yet is kept.
void clearRaisedInterrupt();

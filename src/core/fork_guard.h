// Two children of the installer run library code after fork (the RPM
// transaction and the status server). A child made by fork holds copies of
// every lock as it was at that moment, so such a fork is safe only while no
// other thread of ours can be inside our code or a library holding a lock.
//
// Threads the installer starts beside the main thread count themselves in for
// their lifetime (OwnThread). A thread that waits in a known place, holding no
// lock and running nothing of ours until it wakes, marks that wait as parked
// (ParkedThread); the main thread counts as running unless it is parked. The
// code that forks such a child holds a ForkGuard across the fork: it raises
// unless the caller is the only thread of ours running, and while it is held
// no parked thread leaves its wait and no new thread counts itself in.
//
// So the web interface, whose installation runs in a background thread while
// the main thread serves the pages, starts the RPM transaction safely when the
// main thread parks itself (ParkedThread) while it waits for the next request.
#pragma once

// Counts the calling thread, started by the installer, as one of ours while
// the object lives. Make it first thing in the thread's function.
class OwnThread {
public:
    OwnThread();
    ~OwnThread();
    OwnThread(const OwnThread&) = delete;
    OwnThread& operator=(const OwnThread&) = delete;
};

// Marks the calling thread as parked while the object lives: it holds no lock
// and runs no code of ours or of a library that takes one. Leaving the section
// waits while a ForkGuard is held.
class ParkedThread {
public:
    ParkedThread();
    ~ParkedThread();
    ParkedThread(const ParkedThread&) = delete;
    ParkedThread& operator=(const ParkedThread&) = delete;
};

// Held across a fork whose child runs library code. Raises `error` (3, 1, 1, 3)
// naming `child` when another thread of ours is running (neither ended nor
// parked); then nothing is held. One guard at a time: a second waits.
class ForkGuard {
public:
    explicit ForkGuard(const char* child);
    ~ForkGuard();
    ForkGuard(const ForkGuard&) = delete;
    ForkGuard& operator=(const ForkGuard&) = delete;

    // Threads of ours that are running now, the caller included.
    static int runningThreads();
};

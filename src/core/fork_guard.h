// Two children of the installer run library code after fork (the RPM
// transaction and the status server). A child made by fork holds copies of
// every lock as it was at that moment, so such a fork is safe only while no
// other thread of ours can be inside our code or a library holding a lock.
//
// Every thread of the process counts as running (the kernel's list of the
// process's threads, /proc/self/task, tells how many there are; threads the
// installer starts also count themselves in, OwnThread, for when /proc cannot
// be read). A thread that waits in a known place, holding no lock and running
// nothing of ours until it wakes, marks that wait as parked (ParkedThread).
// The code that forks such a child holds a ForkGuard across the fork: it
// raises unless the caller is the only thread running, and while it is held
// no parked thread leaves its wait and no new thread counts itself in.
//
// So the web interface, whose installation runs in a background thread while
// the main thread serves the pages, starts the RPM transaction safely when the
// main thread parks itself (ParkedThread) while it waits for the next request.
#pragma once

#include <chrono>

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

// Held across a fork whose child runs library code. Waits up to `patience`
// for every other thread to end or park, then raises `error` (3, 1, 1, 3)
// naming `child` when one is still running; then nothing is held. One guard
// at a time: a second waits.
class ForkGuard {
public:
    explicit ForkGuard(const char* child,
                       std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~ForkGuard();
    ForkGuard(const ForkGuard&) = delete;
    ForkGuard& operator=(const ForkGuard&) = delete;

    // Threads of ours that are running now, the caller included.
    static int runningThreads();
};

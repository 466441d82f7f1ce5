// The installation of the web interface, run in one background thread while
// the backend keeps answering the pages: the installer resolves, downloads
// and installs, the micro-updates are applied, and every important log line
// is collected in the job's console buffer for the progress pages. The loop
// reads the job's flags once per command; the objects the job works on are
// the loop's and outlive it.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "core/console_messages.h"

class BuildManager;
class ComponentManager;
class Installer;
class MicroUpdateManager;
class Repository;

class InstallationThread {
public:
    // The console buffer collects from here on.
    InstallationThread(Installer* installer, ComponentManager* componentManager,
                       MicroUpdateManager* microUpdates, BuildManager* buildManager,
                       Repository* repository);
    // Waits for the thread when one was started.
    ~InstallationThread();
    InstallationThread(const InstallationThread&) = delete;
    InstallationThread& operator=(const InstallationThread&) = delete;

    // Runs do_job on a new thread.
    void start();
    // The installation; never lets an exception out. Sets success (when the
    // installation succeeded) and then `finished`, however it ends.
    void do_job();

    Log::ConsoleMessages console;
    std::atomic<bool> finished{false};
    std::atomic<bool> success{false};
    // Set by the loop once the pages have seen the final status.
    bool final_status_asked = false;

private:
    Installer* installer;
    ComponentManager* componentManager;
    MicroUpdateManager* microUpdates;
    BuildManager* buildManager;
    Repository* repository;
    std::unique_ptr<std::thread> thread;
};

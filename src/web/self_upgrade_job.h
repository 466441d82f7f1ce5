// The download of a newer installer in the background, started when a
// product of the catalogue needs one. While it runs the web pages are told to
// wait; when it is ready the backend restarts itself with it, keeping the
// wizard's state; a failure is answered to every later command.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "sys/source_url.h"

class SelfUpgradeJob {
public:
    enum State { running = 0, ready = 1, failed = 2 };

    // Starts the download from `source` (copied, so the thread never reads
    // the loop's state).
    explicit SelfUpgradeJob(const SourceUrl& source);
    // Waits for the download thread, so that it never outlives the record.
    ~SelfUpgradeJob();
    SelfUpgradeJob(const SelfUpgradeJob&) = delete;
    SelfUpgradeJob& operator=(const SelfUpgradeJob&) = delete;

    // Written by the thread; `text` and `errorClass` are complete before the
    // state says failed.
    std::atomic<int> state{running};
    SourceUrl source;
    std::string text;
    std::string errorClass;

private:
    void download();

    std::unique_ptr<std::thread> thread;
};

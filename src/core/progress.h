// Where the running installation stands, published stage by stage and step by
// step in a System V shared-memory record that the status query of a second
// installer and the status server read. Every access holds byte 2 of the lock
// file, so readers never see a half-written record. When shared memory cannot
// be had, the installer goes on with a record in its own memory.
#pragma once

#include <sys/ipc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/lock.h"

// The record as other processes read it (host byte order), 20564 bytes.
struct StatusRecord {
    std::uint32_t stage;
    std::uint32_t stage_count;
    char stage_id[80];
    char stage_title[4096];
    std::uint32_t step;
    std::uint32_t step_count;
    char step_id[80];
    char step_title[4096];
    std::uint8_t finished;
    std::uint8_t failed;
    char error_text[8096];
    char cookie[4096];
};

static_assert(sizeof(StatusRecord) == 20564);
static_assert(offsetof(StatusRecord, stage_title) == 88);
static_assert(offsetof(StatusRecord, step) == 4184);
static_assert(offsetof(StatusRecord, step_title) == 4272);
static_assert(offsetof(StatusRecord, finished) == 8368);
static_assert(offsetof(StatusRecord, error_text) == 8370);
static_assert(offsetof(StatusRecord, cookie) == 16466);

// Copies at most size - 1 bytes of `text` and a terminating NUL.
void copyTruncated(char* field, std::size_t size, const std::string& text);
template <std::size_t N>
void copyTruncated(char (&field)[N], const std::string& text) {
    copyTruncated(field, N, text);
}

// One attachment of the record, made on the stack for one access; holds
// byte 2 of the lock file for its whole life.
class ProgressSegment {
public:
    static constexpr key_t key = 321456;  // 0x4e7b0
    static constexpr std::size_t size = sizeof(StatusRecord);

    // Waits for byte 2 and attaches the segment, creating it (readable and
    // writable by its owner only) when missing. A segment that cannot be had
    // is logged and the process-local record used instead; a failed attach
    // raises `error`.
    ProgressSegment();
    ~ProgressSegment();
    ProgressSegment(const ProgressSegment&) = delete;
    ProgressSegment& operator=(const ProgressSegment&) = delete;

    StatusRecord& record();
    bool isAttached() const { return attached; }
    // Lets the system remove the segment once the last process detaches.
    void markForRemoval();

private:
    Lock lock;
    bool attached = false;
    int segment_id = -1;
    StatusRecord* address = nullptr;

    static std::unique_ptr<StatusRecord> local_record;
};

// The writer: each operation takes a ProgressSegment, changes the record and
// lets it go. Failures inside stage, step, finish and fail are logged and
// contained: progress reporting never stops an installation.
class Progress {
public:
    // Stages 0 to 4 get their identifier and title; other numbers keep the old ones.
    void stage(int stage, unsigned steps);
    void step(const std::string& id, const std::string& title);
    void finish();
    void fail(const std::string& text);
    // Lets errors through.
    void setCookie(const std::string& cookie);

    // A check point: raises "user_canceled" once a cancel was requested.
    static void checkInterrupt();
};

// Publishes a step and shows its text to the user (level 0).
void reportProgressStep(const std::string& id, const std::string& text);

// Tells the user (level 0: the console, the log and the web console) that the
// run is cancelled but waits for the package manager to finish its current
// step, which is never cut short.
void reportWaitForPackageManager();

// The status record in shared memory. The text's segment mode 0666 would let
// any local user forge the status and read the status server's cookie, so the
// segment is created for its owner only and a segment of another user is
// never used.
#include "core/progress.h"

#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"

// The fallback record used when the segment cannot be had. It is made once and shared by every
// later ProgressSegment, so stages and steps still add up within the process.
std::unique_ptr<StatusRecord> ProgressSegment::local_record;

// `size` must be at least 1. Example: an 80-byte field and a 100-byte text keep 79 bytes and a NUL
// at index 79; the bytes after the NUL are left as they were.
void copyTruncated(char* field, std::size_t size, const std::string& text) {
    const std::size_t length = std::min(size - 1, text.size());
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

namespace {

// The segment id, or -1 with errno set. A segment made by another user (it
// could be read and written by them) is refused; one of ours that is wider
// open than it should be (made by an older installer) is narrowed.
int ownSegment() {
    // Without IPC_EXCL, an existing segment is returned whatever its mode; 0600 applies only when
    // this call creates it.
    const int id = ::shmget(ProgressSegment::key, ProgressSegment::size, IPC_CREAT | 0600);
    if (id < 0) return -1;
    struct shmid_ds info {};
    if (::shmctl(id, IPC_STAT, &info) != 0) return -1;
    // Both the current owner and the creator must be this effective user, so a segment that
    // another user made and then handed over is refused too.
    if (info.shm_perm.uid != ::geteuid() || info.shm_perm.cuid != ::geteuid()) {
        errno = EPERM;
        return -1;
    }
    // Only the group and other bits are cleared: mode 0666 becomes 0600.
    if ((info.shm_perm.mode & 077) != 0) {
        info.shm_perm.mode &= 0700;
        if (::shmctl(id, IPC_SET, &info) != 0) return -1;
    }
    return id;
}

struct Stage {
    const char* id;
    const char* titleKey;
};

// Indexed by stage number, so the order must match the stages 0 to 4 passed to Progress::stage.
const Stage stages[] = {
    {"init", "progress_stage_init"},     {"prep", "progress_stage_prep"},
    {"resolv", "progress_stage_resolv"}, {"download", "progress_stage_download"},
    {"inst", "install_start"},
};

// Runs one record update. A std::exception or an error is logged at level 2 and swallowed; any
// other exception passes on.
template <class F>
void contained(const char* name, F update) {
    try {
        update();
    } catch (const std::exception&) {
        Log(2) << "Progress::" << name << "() was interrupted by exception" << std::endl;
    } catch (const error&) {
        Log(2) << "Progress::" << name << "() was interrupted by exception" << std::endl;
    }
}

}  // namespace

// `lock` is the first member, so byte 2 is held before the segment is touched. On destruction it
// is released only after the detach in the destructor body.
ProgressSegment::ProgressSegment() : lock(2, true) {
    segment_id = ownSegment();
    if (segment_id < 0) {
        // errno is saved first, because logging may change it.
        const int failure = errno;
        Log(0) << "Error: Can't create/access to shm segment: " << std::strerror(failure) << "\n"
               << "Remove status reporter feature will unavailable." << std::endl;
        if (!local_record) local_record = std::make_unique<StatusRecord>();
        return;
    }
    void* at = ::shmat(segment_id, nullptr, 0);
    // When the attach fails, the throw destroys the already built lock, which releases byte 2.
    if (at == reinterpret_cast<void*>(-1))
        throw error(4, 1, 1, 2) << "Can't access to shm segment: " << std::strerror(errno);
    address = static_cast<StatusRecord*>(at);
    attached = true;
}

ProgressSegment::~ProgressSegment() {
    if (attached && ::shmdt(address) != 0) {
        const int failure = errno;
        Log(0) << "Warning: shmdt error: " << std::strerror(failure) << std::endl;
    }
}

StatusRecord& ProgressSegment::record() { return attached ? *address : *local_record; }

void ProgressSegment::markForRemoval() {
    // IPC_RMID only marks the segment; processes still attached keep using it until they detach.
    if (attached && ::shmctl(segment_id, IPC_RMID, nullptr) != 0) {
        const int failure = errno;
        Log(0) << "Warning: can't set delete flag for shm: " << std::strerror(failure) << std::endl;
    }
}

// Starts a stage: the step counter and the step texts are cleared, and finished and failed are
// reset. stage_count is always 4.
void Progress::stage(int stage, unsigned steps) {
    contained("stage", [&] {
        ProgressSegment segment;
        StatusRecord& record = segment.record();
        record.stage = static_cast<std::uint32_t>(stage);
        record.stage_count = 4;
        record.finished = 0;
        record.failed = 0;
        record.step = 0;
        record.step_count = steps;
        copyTruncated(record.step_id, "");
        copyTruncated(record.step_title, "");
        if (stage >= 0 && stage <= 4) {
            copyTruncated(record.stage_id, stages[stage].id);
            copyTruncated(record.stage_title, Messages::getMessage(stages[stage].titleKey));
        }
        Log(3) << "Progress::stage: --- " << stage << "/" << record.stage_count << " (" << steps
               << " steps) " << record.stage_title << std::endl;
    });
}

// Steps counted past the announced total raise the total with them: with 3 steps announced, a
// fourth is shown as 4/4.
void Progress::step(const std::string& id, const std::string& title) {
    contained("step", [&] {
        ProgressSegment segment;
        StatusRecord& record = segment.record();
        ++record.step;
        if (record.step > record.step_count) record.step_count = record.step;
        copyTruncated(record.step_id, id);
        copyTruncated(record.step_title, title);
        Log(3) << "Progress::step: " << record.step << "/" << record.step_count << " " << title
               << std::endl;
    });
}

// Clearing failed lets a later finish override an earlier fail.
void Progress::finish() {
    contained("finish", [] {
        ProgressSegment segment;
        segment.record().finished = 1;
        segment.record().failed = 0;
    });
}

void Progress::fail(const std::string& text) {
    contained("fail", [&] {
        ProgressSegment segment;
        segment.record().finished = 1;
        segment.record().failed = 1;
        // The reason is cut to 8095 bytes plus the NUL.
        copyTruncated(segment.record().error_text, text);
    });
}

void Progress::setCookie(const std::string& cookie) {
    ProgressSegment segment;
    copyTruncated(segment.record().cookie, cookie);
}

void Progress::checkInterrupt() {
    // Returns without effect unless InterruptState::raise() reports a cancel. A signal number of 0
    // selects the message without a number.
    if (!InterruptState::raise()) return;
    const int signal = InterruptState::signal();
    if (signal != 0)
        Log(2) << "\n"
               << Messages::getMessage("Yarrowby")
               << " process has received termination signal and stopped working (signal number "
               << signal << ")." << std::endl;
    else
        Log(2) << "\n"
               << Messages::getMessage("Yarrowby")
               << " process has received termination signal and stopped working." << std::endl;
    // The log line is written first; the error then carries the user_canceled text up to the
    // caller.
    throw error(2, 2, 2, 1) << Messages::getMessage("user_canceled");
}

void reportProgressStep(const std::string& id, const std::string& text) {
    // The record is updated before the text reaches the user. A failure in the update is logged
    // and contained by step().
    Progress().step(id, text);
    Log(0) << text << std::endl;
}

void reportWaitForPackageManager() {
    Log(0) << "\n" << Messages::getMessage("wait_package_manager_step") << std::endl;
}

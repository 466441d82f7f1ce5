/*
 * Downloads a newer installer on a thread that the constructor starts and the destructor joins.
 * The result is ready on success; on failure the error's messages and class name are stored before
 * the state is set to failed.
 */
#include "web/self_upgrade_job.h"

#include "core/error.h"
#include "core/log.h"
#include "updates/self_upgrade.h"

SelfUpgradeJob::SelfUpgradeJob(const SourceUrl& source) : source(source) {
    thread = std::make_unique<std::thread>([this] { download(); });
}

SelfUpgradeJob::~SelfUpgradeJob() {
    if (thread && thread->joinable()) thread->join();
}

void SelfUpgradeJob::download() {
    try {
        SelfUpgrade::get_new_version(source);
        state = ready;
    } catch (const error& e) {
        Log(2) << "Error: " << e.get_messages() << "\n";
        text = e.get_messages();
        errorClass = e.get_class_name();
        state = failed;
    } catch (...) {
        text = "An unknown internal error has occurred.\n";
        errorClass = "internal";
        state = failed;
    }
}

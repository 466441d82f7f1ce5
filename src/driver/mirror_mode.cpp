#include "driver/mirror_mode.h"

#include <memory>
#include <vector>

#include "catalog/build_manager.h"
#include "core/error.h"
#include "core/messages.h"
#include "driver/installation_run.h"
#include "sources/mirror.h"
#include "sys/file_fetcher.h"
#include "sys/options.h"

namespace driver {

void mirrorRepository() {
    const Options& options = Options::instance();
    if (options.source.isLocal()) throw error(2, 1, 1, 2) << Messages::getMessage("err_mirr_src");
    std::vector<Mirror::Request> requested;
    for (const Options::MirrorTarget& target : options.mirrorTargets)
        requested.emplace_back(target.releaseId, target.osId);

    UnattendedQuestions nobody;
    InstallationRun run(nobody);
    run.source = options.source;
    run.target = options.target;
    run.readCatalogue(false);
    auto mirror = std::make_unique<Mirror>(*run.fetcher, requested);
    run.catalogue->accept(*mirror);
    mirror->commit();
    mirror.reset();
}

}  // namespace driver

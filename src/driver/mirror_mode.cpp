#include "driver/mirror_mode.h"

#include <memory>
#include <vector>

#include "catalog/build_manager.h"
#include "core/error.h"
#include "core/messages.h"
#include "sources/mirror.h"
#include "sources/mirror_update.h"
#include "sys/file_fetcher.h"
#include "sys/options.h"

namespace driver {

void mirrorRepository() {
    const Options& options = Options::instance();
    if (options.source.isLocal()) throw error(2, 1, 1, 2) << Messages::getMessage("err_mirr_src");
    std::vector<Mirror::Request> requested;
    for (const Options::MirrorTarget& target : options.mirrorTargets)
        requested.emplace_back(target.releaseId, target.osId);

    FileFetcher fetcher(options.source, options.target);
    // The catalogue too is part of the update: a run that fails leaves the
    // mirror's files, the catalogue's among them, as they were.
    MirrorUpdate update(fetcher);
    auto catalogue = std::make_unique<BuildManager>(fetcher, options.source.getFileName());
    auto mirror = std::make_unique<Mirror>(fetcher, requested);
    catalogue->accept(*mirror);
    mirror->commit();
    update.commit();
    mirror.reset();
    catalogue.reset();
}

}  // namespace driver

// The product directories of a run, named for the system's package managers.
#include "installers/product_repositories.h"

#include <memory>

#include "common/checked_pointer.h"
#include "core/error.h"
#include "packages/source.h"
#include "sources/source_manager.h"
#include "sources/source_tavik.h"
#include "sys/config_line_value.h"

// Maps a kind character to the word used in repository ids. For example, a build directory ('b')
// of release "r1" gets kind name "dist" and id "r1-dist". Any value not listed, including 0, falls
// through to "unkn".
const char* repositoryKindName(int kind) {
    switch (kind) {
        case 'b':
            return "dist";
        case 'u':
            return "updates";
        case 't':
            return "thirdparty";
        default:
            return "unkn";
    }
}

std::vector<ProductRepository> productRepositories(SourceManager* sources) {
    std::vector<ProductRepository> repositories;
    // Wrapping the manager in checked_pointer raises the null-pointer error before the list of
    // sources is read.
    for (const std::shared_ptr<Source>& source : checked_pointer<SourceManager>(sources)->sources) {
        const auto* tavik = dynamic_cast<const SourceTavik*>(source.get());
        // Only sources of type SourceTavik count. Updates directories are dropped here, so
        // "updates" never reaches a returned id.
        if (!tavik || tavik->getKind() == 'u') continue;
        ProductRepository repository;
        repository.releaseId = tavik->getReleaseId();
        repository.kindName = repositoryKindName(tavik->getKind());
        repository.id = repository.releaseId + "-" + repository.kindName;
        repository.url = tavik->getDirectoryUrl();
        // The checks run after every field is filled but before the push, so a rejected value
        // raises and no partial list comes back.
        requireConfigLineValue(repository.releaseId, "release id of a product repository");
        requireConfigLineValue(repository.url, "location of a product repository");
        repositories.push_back(std::move(repository));
    }
    return repositories;
}

// The product directories of a run, named for the system's package managers.
#include "installers/product_repositories.h"

#include <memory>

#include "common/checked_pointer.h"
#include "core/error.h"
#include "packages/source.h"
#include "sources/source_manager.h"
#include "sources/source_tavik.h"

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

void refuseControlCharacters(const std::string& what, const std::string& value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            throw error(1, 1, 1, 3) << "The " << what
                                    << " holds a line break or another control character, "
                                       "which cannot be written into a configuration line.";
    }
}

std::vector<ProductRepository> productRepositories(SourceManager* sources) {
    std::vector<ProductRepository> repositories;
    for (const std::shared_ptr<Source>& source : checked_pointer<SourceManager>(sources)->sources) {
        const auto* tavik = dynamic_cast<const SourceTavik*>(source.get());
        if (!tavik || tavik->getKind() == 'u') continue;
        ProductRepository repository;
        repository.releaseId = tavik->getReleaseId();
        repository.kindName = repositoryKindName(tavik->getKind());
        repository.id = repository.releaseId + "-" + repository.kindName;
        repository.url = tavik->getDirectoryUrl();
        refuseControlCharacters("release id of a product repository", repository.releaseId);
        refuseControlCharacters("location of a product repository", repository.url);
        repositories.push_back(std::move(repository));
    }
    return repositories;
}

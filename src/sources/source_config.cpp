// The packages of the build descriptions.
#include "sources/source_config.h"

#include "packages/repository.h"

bool SourceConfig::addPackage(Package* package) { return repository->addPackage(package, this); }

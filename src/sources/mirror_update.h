// One update of the repository mirror, made whole or not at all: every file
// that the mirror's fetcher brings while the update lives (catalogues, build
// and patch descriptions, packages, indexes, yum metadata) is staged inside
// the mirror directory and checked there; commit moves them all to their
// places. An update that fails, is cancelled or is killed leaves every file
// of the mirror as it was; the next update clears what it staged.
#pragma once

#include <memory>

#include "sys/fetch_staging.h"
#include "sys/file_fetcher.h"

class MirrorUpdate {
public:
    // Makes `fetcher` (and the copies made of it from now on) stage its
    // downloads; a staging directory that a killed update left goes. A local
    // products source is read where it lies: nothing is staged.
    explicit MirrorUpdate(FileFetcher& fetcher);
    // Without commit, the staged files go and the mirror stays as it was.
    ~MirrorUpdate();
    MirrorUpdate(const MirrorUpdate&) = delete;
    MirrorUpdate& operator=(const MirrorUpdate&) = delete;

    // Moves every staged file to its place. Then, in each yum repository
    // whose repomd.xml was replaced, removes the metadata files that the old
    // repomd.xml named and the new one does not: no file that the current
    // metadata names is ever removed, and nothing else is touched.
    void commit();

private:
    std::shared_ptr<FetchStaging> staging;
};

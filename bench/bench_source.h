// A package source for benchmarks: the packages are handed to the repository
// directly, so there is nothing to fetch or download.
#pragma once

#include "packages/source.h"

class BenchSource : public Source {
public:
    using Source::Source;
    void downloadPackage(const Package*) override {}

protected:
    void doGetBrief() override {}
    void doGetFull() override {}
};

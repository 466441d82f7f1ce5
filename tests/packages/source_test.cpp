/*
 * Tests the Source base class through CountingSource, a test source that counts its brief and full
 * loads and can be told to fail the brief one. They check four things. getFull runs the brief step
 * first, and each step runs only once after it succeeds. A failed brief step leaves briefLoaded
 * false, so it runs again. Destroying a source takes its packages out of the Repository and drops
 * it from the sources list. A source prints as a fixed prefix followed by its address.
 */
#include "packages/source.h"

#include <gtest/gtest.h>

#include <sstream>

#include "repository_support.h"
#include "support/caught.h"

using namespace yb::test;

TEST(SourceTest, LoadsEachListOnceBriefFirst) {
    Repository repository;
    CountingSource source(&repository);
    // The first getFull runs the brief load and then the full one; the later getFull and getBrief
    // calls find both loaded and run nothing.
    source.getFull();
    EXPECT_EQ(source.briefRuns, 1);
    EXPECT_EQ(source.fullRuns, 1);
    source.getFull();
    source.getBrief();
    EXPECT_EQ(source.briefRuns, 1);
    EXPECT_EQ(source.fullRuns, 1);
}

TEST(SourceTest, FailedBriefStepRunsAgain) {
    Repository repository;
    CountingSource source(&repository);
    source.failBrief = true;
    // The brief failure throws out of getFull before the full step, so fullRuns stays 0.
    caught([&] { source.getFull(); });
    EXPECT_FALSE(source.briefLoaded);
    EXPECT_EQ(source.fullRuns, 0);
    source.failBrief = false;
    // Once failBrief is cleared the brief step runs a second time, because the failed run did not
    // mark it loaded.
    source.getBrief();
    EXPECT_EQ(source.briefRuns, 2);
    EXPECT_TRUE(source.briefLoaded);
}

// A source takes its own packages with it, and those others marked removed;
// packages of other sources and the dummies stay.
TEST(SourceTest, DestructionRemovesExactlyItsPackages) {
    auto mine = makePackage("mine", "1"), marked = makePackage("marked", "1");
    auto theirs = makePackage("theirs", "1");
    Repository repository;
    CountingSource other(&repository);
    auto source = std::make_unique<CountingSource>(&repository);
    repository.addPackage(mine.get(), source.get());
    repository.addPackage(marked.get(), &other);
    repository.addPackage(theirs.get(), &other);
    // The remover dummy and the other source's marked package show what destruction must leave
    // alone and what it must also take: only theirs and the dummy remain listed.
    Package* remover = repository.addRemoverFor("mine");
    marked->setType('z');

    EXPECT_EQ(repository.sources, (std::vector<Source*>{&other, source.get()}));
    source.reset();
    EXPECT_EQ(repository.sources, (std::vector<Source*>{&other}));
    EXPECT_EQ(repository.pkgList, (std::vector<Package*>{theirs.get(), remover}));
    EXPECT_EQ(mine->type, 'z');
    // Both mine and marked, the package of type 'z', end among the removed packages.
    EXPECT_EQ(repository.removedPackages.size(), 2u);
    repository.pkgList.clear();
}

TEST(SourceTest, PrintsItsAddress) {
    Repository repository;
    CountingSource source(&repository);
    std::ostringstream text, address;
    text << source;
    address << "Package_source_" << static_cast<const void*>(&source);
    EXPECT_EQ(text.str(), address.str());
}

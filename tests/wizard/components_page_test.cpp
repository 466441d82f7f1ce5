// The components page on a small tree of the sample catalogue's Tavik: what a
// sub-group's line says against what opening it lists.
#include "wizard/components_page.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/build_manager.h"
#include "catalog/release.h"
#include "components/tree_fixture.h"
#include "console_streams.h"
#include "support/sample_repo.h"
#include "sys/file_fetcher.h"
#include "wizard/text_dlg_maker.h"

using yb::test::ConsoleStreams;
using yb::test::text;

namespace {

class ComponentsPage : public yb::test::TreeFixture {
protected:
    ComponentsPage()
        : fetcher(SourceUrl(yb::test::sampleRepo() + "/products.inf3"), "/nonexistent/"),
          catalogue(fetcher, "products.inf3") {
        for (const auto& release : catalogue.releases)
            release->selected = release->id == "tavik-10.0.0";
    }

    std::shared_ptr<YbComponent> legacy(const std::string& name, int status) {
        auto made = component(name, status);
        made->legacy = true;
        return made;
    }

    FileFetcher fetcher;
    BuildManager catalogue;
    ComponentManager manager;
};

// The page never lists a legacy component, so a group's mark and count leave
// it out too; else a group whose only child is legacy would read "1 of 1" and
// open empty.
TEST_F(ComponentsPage,
       AGroupCountsAndMarksWhatItListsElseALegacyOnlyGroupReadsOneOfOneAndOpensEmpty) {
    manager.roots = {component("base"), sub("other", {legacy("legacy-ui", 4)}),
                     sub("tools", {legacy("old-tool", 3), component("tool")})};
    ConsoleStreams console("2\n\nq\n");
    auto page = TextDlgMaker().makeComponents(&manager, &catalogue);
    page->productIds = {"tavik"};
    EXPECT_EQ(page->show(), Dialog::QUIT);
    const std::string out = console.out();
    EXPECT_NE(out.find(" 1.  *  base description\n"
                       " 2. [ ] <+> other title // 0 of 0 components selected\n"
                       " 3. [ ] <+> tools title // 0 of 1 components selected\n"),
              std::string::npos)
        << out;
    // Opened, the group lists nothing, as its line said.
    const size_t opened = out.find(text("components_page_hdr") + " / other\n");
    ASSERT_NE(opened, std::string::npos) << out;
    EXPECT_NE(out.find(text("components_page_body3") + "\n\n\n" +
                           text("components_page_bottom_head_group"),
                       opened),
              std::string::npos)
        << out;
}

}  // namespace

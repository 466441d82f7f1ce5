// The installation types per product.
#include "components/inst_types_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/error.h"
#include "support/caught.h"
#include "tree_fixture.h"

using yb::test::caught;

namespace {

// Builds come from the tree fixture's build(); the helpers below register types on them and read
// the stored order back.
class InstTypesDataTest : public yb::test::TreeFixture {
public:
    // What the build loader registers for a build: its own types, then the two built-in ones.
    void load(InstTypesData& data, const Build& b, const std::vector<InstTypesData::type_t>& own) {
        // The build's own types go in before the two built-ins, so a lookup by name finds a
        // declared type ahead of a built-in of the same name, as "FULL" returning "Everything"
        // shows below.
        for (const auto& t : own) data.addType(b, t);
        // The built-ins carry kinds 1 and 2 and no components; the declared types in these tests
        // use kind 0.
        data.addType(b, {"Full", "Install all components.", 1, {}});
        data.addType(b, {"Custom",
                         "Custom components selection. Recommended only for experienced users.",
                         2,
                         {}});
    }
    // Names are kept in stored order, so comparing the vectors checks the order as well as the
    // contents.
    static std::vector<std::string> typeNames(const InstTypesData::product_t& p) {
        std::vector<std::string> out;
        for (const auto& t : p.types) out.push_back(t.name);
        return out;
    }
};

TEST_F(InstTypesDataTest, ProductsAndTypesInTheirOrder) {
    InstTypesData data;
    load(data, *build("webloom"), {});
    load(data, *build("tavik"),
         {{"typical", "Typical installation", 0, {"base", "core"}},
          {"full", "Everything", 0, {"base"}}});
    ASSERT_EQ(data.products.size(), 2u);
    EXPECT_EQ(data.products[0].id, "webloom");
    EXPECT_EQ(data.products[0].name, "webloom product");
    // webloom declares no types of its own, so it holds only the two built-ins.
    EXPECT_EQ(typeNames(data.findProduct("webloom")), (std::vector<std::string>{"Full", "Custom"}));

    InstTypesData::product_t& tavik = data.findProduct("tavik");
    EXPECT_EQ(typeNames(tavik), (std::vector<std::string>{"typical", "full", "Full", "Custom"}));
    // Names match without regard to case; the declared "full" comes first.
    EXPECT_EQ(InstTypesData::findType(tavik, "FULL").description, "Everything");
    // "CUSTOM" reaches the built-in Custom, which is the only type with kind 2.
    EXPECT_EQ(InstTypesData::findType(tavik, "CUSTOM").kind, 2);
    EXPECT_EQ(InstTypesData::findType(tavik, "Typical").components,
              (std::vector<std::string>{"base", "core"}));

    // A second registration appends a second set.
    load(data, *build("webloom"), {});
    // Nothing is deduplicated: loading webloom again appends Full and Custom a second time, 2 + 2
    // = 4 types.
    EXPECT_EQ(data.findProduct("webloom").types.size(), 4u);
}

// All three lookups fail with the same error class 3, repeat 1, state 1 and support 3; only the
// message differs.
TEST_F(InstTypesDataTest, Failures) {
    InstTypesData data;
    load(data, *build("tavik"), {});
    struct Case {
        std::function<void()> action;
        std::string text;
    } cases[] = {
        {[&] { data.findProduct("ozrin"); }, "InstTypes data: can't get product by id='ozrin'"},
        {[&] { InstTypesData::findType(data.findProduct("tavik"), ""); },
         "InstTypes data: tname is empty in request"},
        {[&] { InstTypesData::findType(data.findProduct("tavik"), "fulll"); },
         "InstTypes data: can't get install type from product: tavik/fulll"},
    };
    for (const Case& c : cases) {
        // caught runs the action and returns the error it threw, so each case can inspect its
        // fields.
        error e = caught(c.action);
        // get_messages ends each message with a newline, so the expected text gets one appended.
        EXPECT_EQ(e.get_messages(), c.text + "\n");
        EXPECT_EQ(e.e_class, 3);
        EXPECT_EQ(e.e_repeat, 1);
        EXPECT_EQ(e.e_state, 1);
        EXPECT_EQ(e.e_support, 3);
    }
}

}  // namespace

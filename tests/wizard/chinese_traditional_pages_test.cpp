// Console pages under the Traditional Chinese catalogue: the answers stay the
// Latin letters and words that the pages compare, whatever the texts around
// them say.
#include <gtest/gtest.h>

#include <string>

#include "console_streams.h"
#include "core/messages.h"
#include "dialogs/dlg_maker.h"
#include "dialogs/simple_dialogs.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "wizard/packages_page.h"
#include "wizard/text_dlg_maker.h"

using yb::test::ConsoleStreams;

namespace {

// Switches to zh_TW for each test and restores en_US after it.
class ChineseTraditionalPages : public ::testing::Test {
protected:
    void SetUp() override { Messages::setLocale("zh_TW"); }
    void TearDown() override { Messages::setLocale("en_US"); }
};

struct StrictCase {
    const char* typed;
    int result;
    int refusals;
};

// Each case gets its own ConsoleStreams, so the leftover input or output of one case never reaches
// the next.
TEST_F(ChineseTraditionalPages, StrictQuestionTakesOnlyTheLatinYes) {
    const StrictCase cases[] = {
        // The Chinese word for yes and a lower-case "yes" are no answers.
        {"是\nyes\nYes\n", Dialog::YES, 2},
        {"\n", Dialog::NO, 0},
        {"No\n", Dialog::NO, 0},
        {"no\n", Dialog::NO, 0},
        {"n\n", Dialog::NO, 0},
        {"N\n", Dialog::NO, 0},
    };
    for (const StrictCase& c : cases) {
        ConsoleStreams console(c.typed);
        EXPECT_EQ(TextDlgMaker().makeStrongYesNo("您要繼續嗎？")->show(), c.result) << c.typed;
        EXPECT_EQ(console.count("\n您要繼續嗎？\n請鍵入 Yes 或 No：\n [N]: "), 1) << c.typed;
        // Each refusal writes the refusal line followed by the prompt again, so this pair counts
        // the refusals; in the first case 是 and yes make 2.
        EXPECT_EQ(console.count("請輸入所列的其中一個字元。\n請鍵入 Yes 或 No：\n [N]: "),
                  c.refusals)
            << c.typed;
    }
}

// Lower-case l is taken as L and returns BACK; a second page answered with just Enter takes the
// default N and returns NEXT.
TEST_F(ChineseTraditionalPages, PackagesPageCountsInsideItsSentenceAndGoesBackWithL) {
    Repository repository;
    Package* package = repository.own(new Package("libnew", "1.0-1"));
    package->setType('u');
    const std::vector<const Package*> list = {package};
    {
        // The scope ends this ConsoleStreams and so restores the real streams before the second
        // one is made for the Enter run.
        ConsoleStreams console("l\n");
        EXPECT_EQ(TextDlgMaker().makePackages(&list, &repository, false)->show(), Dialog::BACK);
        EXPECT_NE(console.out().find("有1個產品正常運作所需的套裝程式\n未在您的系統中找到。\n"),
                  std::string::npos)
            << console.out();
        // The menu and its [N] prompt must be the last text written, since the page then waits for
        // input.
        EXPECT_TRUE(console.out().ends_with("L) 返回主組件清單；\nQ) 取消安裝； \n選擇操作[N]: "))
            << console.out();
    }
    ConsoleStreams console("\n");
    EXPECT_EQ(TextDlgMaker().makePackages(&list, &repository, false)->show(), Dialog::NEXT);
}

}  // namespace

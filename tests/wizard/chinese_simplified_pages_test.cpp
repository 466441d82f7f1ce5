// Console pages under the Simplified Chinese catalogue: the strict question
// takes only the Latin word Yes, never the Chinese word for it, and the
// packages page reads each count inside one sentence and goes back with L.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Switches the message catalogue to zh_CN before each test and back to en_US after it, so tests
// that run later in the same process read English texts again.
class SimplifiedChinesePages : public ::testing::Test {
protected:
    void SetUp() override { Messages::setLocale("zh_CN"); }
    void TearDown() override { Messages::setLocale("en_US"); }
};

// One answer sequence: typed is the whole input, result is the Dialog value show() must return,
// and refusals is how often the refusal line must be written before that.
struct StrongCase {
    const char* typed;
    int result;
    int refusals;
};

class SimplifiedChineseStrongYesNo : public SimplifiedChinesePages,
                                     public ::testing::WithParamInterface<StrongCase> {};

TEST_P(SimplifiedChineseStrongYesNo, OnlyTheLatinWordYesIsYes) {
    ConsoleStreams console(GetParam().typed);
    EXPECT_EQ(TextDlgMaker().makeStrongYesNo("继续？")->show(), GetParam().result);
    // The question and its prompt appear exactly once whatever was refused, so a refusal never
    // writes this block again.
    EXPECT_EQ(console.count("\n继续？\n请键入 Yes 或 No：\n [N]: "), 1) << console.out();
    EXPECT_EQ(console.count("请输入所列的其中一个字符。\n"), GetParam().refusals) << console.out();
}

// Traced: in the second case 是 is refused once, then the empty line takes the default N and gives
// NO; in the first case 是 and lower-case yes are both refused before Yes.
INSTANTIATE_TEST_SUITE_P(Answers, SimplifiedChineseStrongYesNo,
                         ::testing::Values(StrongCase{"是\nyes\nYes\n", Dialog::YES, 2},
                                           StrongCase{"是\n\n", Dialog::NO, 1},
                                           StrongCase{"\n", Dialog::NO, 0},
                                           StrongCase{"Yes\n", Dialog::YES, 0}));

TEST_F(SimplifiedChinesePages, PackagesPageCountsInsideItsSentencesAndLGoesBack) {
    ConsoleStreams console("L\n");
    Repository repository;
    std::vector<const Package*> list;
    // Five packages, each set to type 'u'; the list keeps the pointers that own() returned, and
    // the page gets both the list and the repository by pointer.
    for (const char* name : {"liba", "libb", "libc", "libd", "libe"}) {
        Package* package = repository.own(new Package(name, "1.0-1"));
        package->setType('u');
        list.push_back(package);
    }
    auto page = TextDlgMaker().makePackages(&list, &repository, false);
    EXPECT_EQ(page->show(), Dialog::BACK);
    // Both counts sit inside their sentences: 5 for the five listed packages, and 0 in the upgrade
    // sentence.
    EXPECT_NE(console.out().find("有5个产品正常运行所需的程序包\n未在您的系统中找到。\n\n"
                                 "包括0为安装产品而需要升级\n的程序包。\n\n"),
              std::string::npos)
        << console.out();
    EXPECT_NE(console.out().find("L) 返回主组件列表；\nQ) 取消安装； \n选择操作[N]: "),
              std::string::npos);
}

}  // namespace

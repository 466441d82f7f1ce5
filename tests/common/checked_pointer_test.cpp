// Checked pointers: empty access throws the internal error, owning holders
// delete exactly what they own.
#include "common/checked_pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/caught.h"
#include "core/messages.h"

namespace {

// Counts its own destruction through a pointer the test keeps, so deletes can be seen after the
// object is gone.
struct Counted {
    explicit Counted(int* deletions) : deletions(deletions) {}
    ~Counted() { ++*deletions; }
    int* deletions;
    int value = 7;
};

// Every empty access, through -> or *, plain or owning, throws the same kind of error. Its message
// starts with a fixed text and names the header with the location given in each case; both owning
// forms share one location, and the report adds a blank line and the support text.
TEST(CheckedPointer, EmptyAccessThrowsTheInternalError) {
    const checked_pointer<Counted> plain;
    const checked_autoclean_pointer<Counted> owning;
    struct Case {
        std::function<void()> access;
        int line;
    };
    const Case cases[] = {
        {[&] { (void)plain->value; }, 19},
        {[&] { (void)(*plain).value; }, 46},
        {[&] { (void)owning->value; }, 106},
        {[&] { (void)(*owning).value; }, 106},
    };
    for (const Case& c : cases) {
        // Runs the access and returns the error it threw.
        const error e = caught(c.access);
        EXPECT_EQ(e.e_class, 3);
        EXPECT_EQ(e.e_repeat, 1);
        EXPECT_EQ(e.e_state, 0);
        EXPECT_EQ(e.e_support, 3);
        const std::string message = e.get_messages();
        // rfind from position 0 tests for a prefix.
        EXPECT_EQ(message.rfind("Try of use NULL pointer: ", 0), 0u) << message;
        EXPECT_NE(message.find("common/checked_pointer.h:" + std::to_string(c.line) + "\n"),
                  std::string::npos)
            << message;
        EXPECT_EQ(e.get_report(), message + "\n" + Messages::getMessage("error_supp_need"));
    }
    EXPECT_TRUE(plain.empty());
    EXPECT_TRUE(owning.empty());
    EXPECT_FALSE(plain);
}

// A copy points at the same object, so a write through one is read through the other. The single
// deletion is the object's own end of scope, so plain pointers never delete.
TEST(CheckedPointer, CopiesReferToTheSameObject) {
    int deletions = 0;
    {
        Counted object(&deletions);
        checked_pointer<Counted> a(&object);
        const checked_pointer<Counted> b = a;
        b->value = 9;
        EXPECT_EQ(a->value, 9);
        EXPECT_EQ(&*b, &object);
    }
    EXPECT_EQ(deletions, 1) << "only the object's own end";
}

// Resetting to a new object deletes the previous one; resetting to the object already held deletes
// nothing and keeps it usable.
TEST(CheckedAutocleanPointer, ResetDeletesTheOldObjectOnce) {
    int deletionsX = 0, deletionsY = 0;
    checked_autoclean_pointer<Counted> holder;
    holder.reset(new Counted(&deletionsX));
    Counted* y = new Counted(&deletionsY);
    holder.reset(y);
    EXPECT_EQ(deletionsX, 1);
    EXPECT_EQ(deletionsY, 0);
    EXPECT_EQ(holder.operator->(), y);
    holder.reset(y);  // the same object stays held
    EXPECT_EQ(deletionsY, 0);
    EXPECT_EQ(holder->value, 7);
}

// Destroying an empty holder deletes nothing. A checked_pointer made from a holder does not own,
// and a move leaves the source empty, so the object is deleted once.
TEST(CheckedAutocleanPointer, DestructionDeletesTheHeldObject) {
    int deletions = 0;
    { checked_autoclean_pointer<Counted> empty; }
    {
        checked_autoclean_pointer<Counted> holder(new Counted(&deletions));
        const checked_pointer<Counted> reference = holder;
        EXPECT_EQ(reference->value, 7);
        checked_autoclean_pointer<Counted> moved = std::move(holder);
        // What a move leaves behind is what is checked here.
        EXPECT_TRUE(holder.empty());  // NOLINT(bugprone-use-after-move)
    }
    EXPECT_EQ(deletions, 1);
}

}  // namespace

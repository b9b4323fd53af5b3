/*
 * Checks a list of callbacks in which each entry is bound under an owner object or a text id. That
 * key is what a second Bind is refused for and what UnBind and HasBinding look up. Raised hands
 * its values to the callbacks in the order they were bound.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "presets/Binder.h"

namespace {

using Tovak::Presets::Binder;

struct Owner {};

TEST(Binder, BindingTheSameObjectTwiceFailsAndLeavesTheList) {
    Binder<int> binder;
    Owner owner;
    binder.Bind([](const int&) {}, &owner);
    // The refusal comes before anything is stored, so the first binding stays in place and the
    // count stays at 1.
    EXPECT_THROW(binder.Bind([](const int&) {}, &owner), platform::InvalidOperationError);
    EXPECT_EQ(binder.Count(), 1u);
    EXPECT_TRUE(binder.HasBinding(&owner));
}

TEST(Binder, IdsAreKeysOfTheirOwn) {
    Binder<int> binder;
    binder.Bind([](const int&) {}, "first");
    // An id can be given as a literal or as a std::string; line by line, both are found again by
    // their text.
    binder.Bind([](const int&) {}, std::string("second"));
    EXPECT_THROW(binder.Bind([](const int&) {}, "first"), platform::InvalidOperationError);
    EXPECT_EQ(binder.Count(), 2u);
    binder.UnBind("first");
    EXPECT_FALSE(binder.HasBinding("first"));
    EXPECT_TRUE(binder.HasBinding("second"));
}

TEST(Binder, RaisedCallsEveryCallbackInInsertionOrder) {
    Binder<int> binder;
    Owner a, b;
    std::vector<std::string> calls;
    binder.Bind([&](const int& v) { calls.push_back("a" + std::to_string(v)); }, &a);
    // An entry without a callback is accepted, and Raised has to pass over it and go on.
    binder.Bind(nullptr, "no callback");
    binder.Bind([&](const int& v) { calls.push_back("id" + std::to_string(v)); }, "id");
    binder.Bind([&](const int& v) { calls.push_back("b" + std::to_string(v)); }, &b);
    binder.Raised(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "id7", "b7"}));

    calls.clear();
    binder.UnBind(&a);
    binder.Raised(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"id1", "b1"}));
}

TEST(Binder, ClearEmptyKeepsEntriesSomeoneCanUnbind) {
    Binder<int> binder;
    Owner owner;
    binder.Bind([](const int&) {}, &owner);
    binder.Bind([](const int&) {}, "named");
    binder.Bind([](const int&) {}, "");
    // Null owners are exempt from the duplicate check, so the second one does not throw.
    binder.Bind([](const int&) {}, nullptr);
    binder.Bind([](const int&) {}, nullptr);
    binder.ClearEmpty();
    ASSERT_EQ(binder.Count(), 2u);
    EXPECT_TRUE(binder.HasBinding(&owner));
    EXPECT_TRUE(binder.HasBinding("named"));
    binder.Clear();
    EXPECT_EQ(binder.Count(), 0u);
}

TEST(Binder, WiderBindersPassEveryValue) {
    Binder<int, std::string> two;
    Binder<int, float, bool> three;
    std::string seen;
    two.Bind([&](const int& i, const std::string& s) { seen += std::to_string(i) + s; }, "x");
    // The sum is 1 + 2 + 1 = 4, with true counting as 1, so a lost or swapped argument would show.
    three.Bind([&](const int& i, const float& f, const bool& b) { seen += std::to_string(i + static_cast<int>(f) + b); },
               "y");
    two.Raised(1, "a");
    three.Raised(1, 2.0f, true);
    EXPECT_EQ(seen, "1a4");
}

} // namespace

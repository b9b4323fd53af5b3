/*
 * Checks that an event calls its handlers in subscription order and that handlers may change the
 * subscriber list while a raise is walking it. Each handler appends a number to a vector, so
 * comparing that vector with an expected one checks both who ran and in what order. The tokens
 * returned by Subscribe are the handle for removal, and the later tests hold that a token stays
 * harmless once its subscriber is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Event.h"

using platform::Event;
using platform::Subscription;

TEST(EventTest, RaisesInSubscriptionOrderAndSkipsRemovedOnes) {
    Event<int> event;
    std::vector<int> calls;
    Subscription second;
    event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    event.Raise(1);
    event.Unsubscribe(second);
    event.Raise(2);
    // The tens digit is the raised value and the units digit the handler: 11 and 12 come from the
    // first raise, and 21 alone from the second.
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 21}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfOrALaterOneDuringARaise) {
    Event<> event;
    std::vector<int> calls;
    Subscription self, later;
    // Both tokens are captured by reference because they are assigned only after this lambda has
    // been built.
    self = event.Subscribe([&] { calls.push_back(1); event.Unsubscribe(self); event.Unsubscribe(later); });
    later = event.Subscribe([&] { calls.push_back(2); });
    event.Subscribe([&] { calls.push_back(3); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothing) {
    Event<int> event;
    event.Raise(5);
    EXPECT_TRUE(event.Empty());
}

// Removing most of a long list sweeps its gaps; the rest keep their order and
// their tokens, and a spent token never removes the subscriber that reuses its slot.
TEST(EventTest, ManyRemovalsKeepOrderAndSpentTokensStaySpent) {
    Event<> event;
    std::vector<int> calls;
    std::vector<Subscription> tokens;
    for (int i = 0; i < 100; ++i) tokens.push_back(event.Subscribe([&calls, i] { calls.push_back(i); }));
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        // Keeps 3, 10, 17 and so on up to 94: 14 survivors out of 100, and 15 subscribers once the
        // new one joins.
        if (i % 7 == 3)
            expected.push_back(i);
        else
            event.Unsubscribe(tokens[static_cast<std::size_t>(i)]);
    }
    auto reused = event.Subscribe([&calls] { calls.push_back(1000); });
    expected.push_back(1000);
    // Spent tokens: one removed above (its slot now reused) and one removed twice.
    event.Unsubscribe(tokens[0]);
    event.Unsubscribe(tokens[1]);
    event.Unsubscribe(Subscription{});
    EXPECT_EQ(event.Count(), expected.size());
    event.Raise();
    EXPECT_EQ(calls, expected);

    calls.clear();
    event.Unsubscribe(tokens[3]);
    event.Unsubscribe(reused);
    expected.erase(expected.begin());
    expected.pop_back();
    event.Raise();
    EXPECT_EQ(calls, expected);
}

TEST(EventTest, ClearDuringARaiseStopsTheRestAndOldTokensDoNothing) {
    Event<> event;
    std::vector<int> calls;
    auto first = event.Subscribe([&] { calls.push_back(1); event.Clear(); });
    event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    auto fresh = event.Subscribe([&] { calls.push_back(3); });
    // This token dates from before the Clear, so it must not remove the fresh subscriber.
    event.Unsubscribe(first);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(fresh);
    EXPECT_EQ(event.Count(), 1u);
}

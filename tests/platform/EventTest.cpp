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
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 21}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfOrALaterOneDuringARaise) {
    Event<> event;
    std::vector<int> calls;
    Subscription self, later;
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

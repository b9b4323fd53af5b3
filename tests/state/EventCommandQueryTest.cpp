/*
 * Checks three small callback holders: an event that notifies bound and subscribed listeners, a
 * command that runs an assigned action, and a query that returns its runner's answer. Arguments
 * travel as std::any or a shared pointer to a base type, so a callback must cast back to the exact
 * type that was passed.
 */
#include <gtest/gtest.h>

#include "state/Command.h"
#include "state/Event.h"
#include "state/Query.h"

namespace {

using namespace Tovak::ObjectEssentials::Scriptable;

struct Score : IEventArgs {
    explicit Score(int v) : value(v) {}
    int value;
};

TEST(ScriptableEventTest, RaiseRecordsCallerAndArgsThenNotifiesBindersBeforeSubscribers) {
    Event event;
    std::vector<std::string> calls;
    int binding = 0;
    event.Raised.Subscribe([&](Event& e) {
        calls.push_back("raised:" + std::to_string(std::static_pointer_cast<Score>(e.ArgsValue())->value));
    });
    // The subscriber and this base binding are registered before the typed one, yet the typed one
    // is expected first: the order comes from the event, not from registration.
    event.BaseBinder().Bind([&](const std::any& e) { calls.push_back(std::any_cast<IEvent*>(e) == &event ? "base" : "?"); },
                            &binding);
    event.GetBinder().Bind([&](IEvent* const& e) { calls.push_back(e == &event ? "typed" : "?"); }, &binding);
    event.Raise(std::string("board"), std::make_shared<Score>(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"typed", "base", "raised:3"}));
    EXPECT_EQ(std::any_cast<std::string>(event.Caller()), "board");
}

TEST(ScriptableCommandTest, ExecuteRunsTheAssignedActionWithItsArguments) {
    Command command;
    command.Execute(1);  // No action yet: nothing happens.
    int seen = 0;
    command.SetAction([&](Command& c) { seen = std::any_cast<int>(c.ArgsValue()); });
    command.Execute(7);
    EXPECT_EQ(seen, 7);
}

TEST(ScriptableQueryTest, RunAsksTheRunnerOrAnswersNothing) {
    Query query;
    // Without a runner the answer is an empty std::any, which must be tested before casting.
    EXPECT_FALSE(query.Run(2).has_value());
    query.SetRunner([](const std::any& a) { return std::any(std::any_cast<int>(a) * 2); });
    EXPECT_EQ(std::any_cast<int>(query.Run(21)), 42);
}

} // namespace

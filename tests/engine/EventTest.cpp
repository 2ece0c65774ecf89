/*
 * Checks that listeners run in the order they were added, that removing one by its id or clearing
 * the event stops the calls, and that a listener may remove itself while the event is being
 * invoked.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

using pictavo::Event;

TEST(EventTest, AddRemoveClearInvoke) {
    Event<int, const std::string&> ev;
    std::vector<std::string> seen;
    ev.Invoke(1, "nobody listens"); // nothing happens
    auto a = ev.Add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    ev.Add([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
    ev.Invoke(2, "x");
    ev.Remove(a);
    ev.Invoke(3, "y");
    ev.Clear();
    ev.Invoke(4, "z");
    EXPECT_EQ(seen, (std::vector<std::string>{"a2x", "b2x", "b3y"}));
}

TEST(EventTest, ListenerRemovingItselfDuringInvokeIsSafe) {
    Event<> ev;
    int calls = 0;
    // Declared ahead of the lambda, which captures it by reference: the id exists only once Add
    // has returned.
    Event<>::Id self = 0;
    self = ev.Add([&] { ++calls; ev.Remove(self); });
    ev.Add([&] { ++calls; });
    ev.Invoke();
    ev.Invoke();
    // Two calls in the first round and one in the second, when only the other listener is left.
    EXPECT_EQ(calls, 3);
}

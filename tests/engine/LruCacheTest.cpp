/*
 * Exercises a cache bounded by both entry count and total cost, observing what it lets go through
 * the callback given to its constructor. Each test builds its own cache and gathers the callback's
 * keys or values in a local, so the expected order or sum follows from that test's calls alone.
 */
#include "engine/LruCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pictavo::LruCache;

TEST(LruCacheTest, DropsTheLeastRecentlyUsedFirstAndReportsIt) {
    std::vector<std::string> dropped;
    LruCache<std::string, int> cache(3, 1000, [&](const std::string& k, int&) { dropped.push_back(k); });
    cache.Put("a", 1);
    cache.Put("b", 2);
    cache.Put("c", 3);
    ASSERT_NE(cache.Find("a"), nullptr); // a is now the most recent
    // Find moved a behind c, so the order from oldest is b, c, a and the fourth entry pushes out
    // b.
    cache.Put("d", 4);
    EXPECT_EQ(dropped, std::vector<std::string>{"b"});
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.size(), 3u);
    cache.Clear();
    // The successful Find after d went in made a the newest again, so Clear reports c, d, a.
    EXPECT_EQ(dropped, (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.cost(), 0u);
}

TEST(LruCacheTest, KeepsTheTotalCostUnderItsLimit) {
    int freed = 0;
    LruCache<int, int> cache(100, 10, [&](const int&, int& v) { freed += v; });
    cache.Put(1, 100, 4);
    cache.Put(2, 200, 4);
    EXPECT_EQ(cache.cost(), 8u);
    cache.Put(3, 300, 4); // 12 > 10: the oldest goes
    EXPECT_FALSE(cache.Contains(1));
    EXPECT_EQ(cache.cost(), 8u);
    EXPECT_EQ(freed, 100);
    // An entry over the limit on its own is still kept (it is about to be drawn) but alone.
    cache.Put(4, 400, 50);
    EXPECT_TRUE(cache.Contains(4));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(freed, 100 + 200 + 300);
}

TEST(LruCacheTest, ReplacingAKeyFreesTheOldValue) {
    std::vector<int> freed;
    LruCache<int, int> cache(4, 100, [&](const int&, int& v) { freed.push_back(v); });
    cache.Put(7, 1, 10);
    cache.Put(7, 2, 20);
    EXPECT_EQ(freed, std::vector<int>{1});
    EXPECT_EQ(*cache.Find(7), 2);
    // The old cost of 10 is taken off, not added to: 20 and not 30.
    EXPECT_EQ(cache.cost(), 20u);
    EXPECT_EQ(cache.size(), 1u);
}

// The object pool: reuse order (stack or queue), counts, fills, the maximum it keeps and the
// double-release check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/pool/ObjectPool.h"

namespace upshot {
namespace {

struct Item {
    int id;
    // Set by the get callback and cleared by the release callback, so it shows on the item itself
    // that the callback ran.
    bool out = false;
};

/// A pool of Items that writes down every callback ("create 1", "get 1", "release 1", "destroy 1").
struct Recorded {
    // Owns the items for the whole test. The destroy callback only writes a note, so pointers stay
    // valid after a "destroy", and they do not move when the vector grows.
    std::vector<std::unique_ptr<Item>> made;
    std::vector<std::string> calls;
    // Declared last, so it is built after the two lists its callbacks write to and goes away
    // before them.
    ObjectPool<Item*> pool;

    // The callbacks hold this object's address, so a Recorded must stay where it was built.
    Recorded(bool check, int maxSize, PoolOrder order = PoolOrder::LatestFirst)
        : pool([this] { return Make(); },
               [this](Item* i) {
                   i->out = true;
                   Note("get", i);
               },
               [this](Item* i) {
                   i->out = false;
                   Note("release", i);
               },
               [this](Item* i) { Note("destroy", i); }, check, 4, maxSize, order) {}

    Item* Make() {
        // The size is read before the new item is in the list, so the first id is 1.
        made.push_back(std::make_unique<Item>(Item{static_cast<int>(made.size()) + 1}));
        Note("create", made.back().get());
        return made.back().get();
    }
    void Note(const char* what, Item* i) {
        calls.push_back(std::string(what) + " " + std::to_string(i->id));
    }
    // Empties the list as well, so each check covers just the calls since the one before.
    std::string Calls() {
        std::string all;
        for (const auto& c : calls) all += (all.empty() ? "" : ", ") + c;
        calls.clear();
        return all;
    }
};

TEST(ObjectPoolTest, ReusesTheItemReleasedLastAndCountsWhatIsOut) {
    Recorded r(true, 10);
    Item* a = r.pool.Get();
    Item* b = r.pool.Get();
    EXPECT_EQ(r.Calls(), "create 1, get 1, create 2, get 2");
    EXPECT_TRUE(a->out);
    r.pool.Release(a);
    r.pool.Release(b);
    EXPECT_EQ(r.pool.Get(), b);  // most recently released first
    EXPECT_EQ(r.Calls(), "release 1, release 2, get 2");
    EXPECT_EQ(r.pool.CountAll(), 2);
    EXPECT_EQ(r.pool.CountActive(), 1);
    EXPECT_EQ(r.pool.CountInactive(), 1);
}

TEST(ObjectPoolTest, ReleasesBeyondTheMaximumAreDestroyed) {
    Recorded r(true, 2);
    // Three items are out at once although the maximum is 2: the maximum limits what the pool
    // keeps, not what it hands out.
    Item* items[3] = {r.pool.Get(), r.pool.Get(), r.pool.Get()};
    r.Calls();
    // The third release still gets its release callback before the pool finds itself full and
    // destroys the item, which also takes it off CountAll.
    for (Item* i : items) r.pool.Release(i);
    EXPECT_EQ(r.Calls(), "release 1, release 2, release 3, destroy 3");
    EXPECT_EQ(r.pool.CountInactive(), 2);
    EXPECT_EQ(r.pool.CountAll(), 2);
    r.pool.Get();
    // Item 2 is out again by now, so only item 1 is left inside to destroy.
    r.pool.Clear();
    EXPECT_EQ(r.Calls(), "get 2, destroy 1");
    EXPECT_EQ(r.pool.CountAll(), 1);  // the one still out
    EXPECT_EQ(r.pool.CountActive(), 1);
    EXPECT_EQ(r.pool.CountInactive(), 0);
}

TEST(ObjectPoolTest, DoubleReleaseIsRefusedWithOneErrorWhenChecked) {
    struct Case {
        const char* name;
        bool check;
        bool secondAccepted;
        int errors;
        int inactiveAfter;
    };
    const Case cases[] = {
        {"check on: refused", true, false, 1, 1},
        {"check off: kept twice", false, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        Recorded r(c.check, 10);
        Item* a = r.pool.Get();
        EXPECT_TRUE(r.pool.Release(a));
        // Drops the calls so far, leaving only what the second release does.
        r.Calls();
        EXPECT_EQ(r.pool.Release(a), c.secondAccepted);
        EXPECT_EQ(r.Calls(), c.secondAccepted ? "release 1" : "");
        EXPECT_EQ(Log::ErrorCount(), c.errors);
        // Unchecked, the pool holds the same item in two places and counts it as two.
        EXPECT_EQ(r.pool.CountInactive(), c.inactiveAfter);
        if (c.errors) {
            EXPECT_EQ(Log::Lines().back().text,
                      "Trying to release an object that has already been released to the pool.");
        }
    }
}

TEST(ObjectPoolTest, AQueueHandsOutTheOldestAndAFillKeepsNewItemsUpToTheMaximum) {
    Recorded r(true, 3, PoolOrder::OldestFirst);
    // New items pass through the release callback but not through get. Filling stops at the
    // maximum, so no item is made just to be destroyed.
    r.pool.Fill(5);  // only three fit
    EXPECT_EQ(r.Calls(), "create 1, release 1, create 2, release 2, create 3, release 3");
    EXPECT_EQ(r.pool.CountAll(), 3);
    Item* first = r.pool.Get();
    EXPECT_EQ(first->id, 1);
    EXPECT_FALSE(r.pool.Keeps(first));
    r.pool.Release(first);
    EXPECT_TRUE(r.pool.Keeps(first));
    EXPECT_EQ(r.pool.Get()->id,
              2);  // the queue goes on in order; the released one waits at the back
    EXPECT_EQ(r.pool.Get()->id, 3);
    EXPECT_EQ(r.pool.Get(), first);
}

TEST(ObjectPoolTest, AFillSkipsItemsTheCreateCallbackCouldNotMake) {
    int calls = 0;
    Item item{1};
    // Odd calls return the item and even calls return null. Four tries therefore keep two entries,
    // both the same item, which is why the double-release check is off.
    ObjectPool<Item*> pool([&]() -> Item* { return ++calls % 2 ? &item : nullptr; }, {}, {}, {},
                           false, 4, 10);
    pool.Fill(4);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.CountAll(), 2);
}

TEST(ObjectPoolTest, AMaximumBelowOneIsAnErrorAndKeepsOne) {
    Log::Clear();
    // A maximum of 0 is raised to 1 and reported once, and the pool goes on working.
    Recorded r(true, 0);
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(r.pool.maxSize(), 1);
}

}  // namespace
}  // namespace upshot

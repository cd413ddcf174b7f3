#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "core/EventHandler.h"

namespace upshot {
namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    int result;
    GameEvent<int(int)>* event = nullptr;
    Listener* victim = nullptr;  // unsubscribed by this one during a raise
    int OnPoint(int p) {
        calls->push_back(id);
        if (victim) event->Unsubscribe(victim, &Listener::OnPoint);
        return result + p;
    }
};

TEST(EventBusTest, RaiseUsesTheListItReadAndReturnsTheLastResult) {
    GameEvent<int(int)> addPoint;
    std::vector<int> calls;
    EXPECT_EQ(addPoint.Raise(5), 0);  // nobody listens

    Listener first{&calls, 1, 100}, second{&calls, 2, 200};
    addPoint.Subscribe(&first, &Listener::OnPoint);
    addPoint.Subscribe(&second, &Listener::OnPoint);
    EXPECT_EQ(addPoint.Raise(5), 205);  // the later subscriber's result
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    // The first removes the second during a raise: the second is still called in it.
    calls.clear();
    first.event = &addPoint;
    first.victim = &second;
    addPoint.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    first.victim = nullptr;
    addPoint.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(EventBusTest, SameHandlerTwiceRunsTwiceAndOneUnsubscribeRemovesOne) {
    GameEvent<int(int)> e;
    std::vector<int> calls;
    Listener l{&calls, 7, 0};
    e.Subscribe(&l, &Listener::OnPoint);
    e.Subscribe(&l, &Listener::OnPoint);
    e.Raise(0);
    EXPECT_EQ(calls.size(), 2u);
    e.Unsubscribe(&l, &Listener::OnPoint);
    calls.clear();
    e.Raise(0);
    EXPECT_EQ(calls.size(), 1u);
    e.Unsubscribe(&l, &Listener::OnPoint);
    e.Unsubscribe(&l, &Listener::OnPoint);  // not there any more: no error
    calls.clear();
    e.Raise(0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventBusTest, ManyComingAndGoingKeepTheOrderOfThoseLeft) {
    // Pooled objects come and go by the thousand: the removed ones leave gaps that are closed
    // later, and whoever is left is still called in the order it subscribed.
    GameEvent<int(int)> e;
    std::vector<int> calls;
    std::vector<Listener> pool;
    for (int i = 0; i < 300; ++i) pool.push_back({&calls, i, 0});
    for (auto& l : pool) e.Subscribe(&l, &Listener::OnPoint);
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i)
        if (i % 5 == 0)
            expected.push_back(i);
        else
            e.Unsubscribe(&pool[static_cast<size_t>(i)], &Listener::OnPoint);
    e.Subscribe(&pool[3], &Listener::OnPoint);  // back out of the pool: now the last
    expected.push_back(3);
    e.Raise(0);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(e.HandlerCount(), expected.size());

    // The first handler sends all the others back during a raise (the ball died): each of them
    // is still called in that raise, none in the next.
    GameEvent<int(int)> death;
    struct ClearAll {
        GameEvent<int(int)>* event;
        std::vector<Listener>* pool;
        int OnPoint(int) {
            for (auto& l : *pool) event->Unsubscribe(&l, &Listener::OnPoint);
            return 0;
        }
    } clearAll{&death, &pool};
    death.Subscribe(&clearAll, &ClearAll::OnPoint);
    for (auto& l : pool) death.Subscribe(&l, &Listener::OnPoint);
    calls.clear();
    death.Raise(0);
    EXPECT_EQ(calls.size(), pool.size());
    calls.clear();
    death.Raise(0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(death.HandlerCount(), 1u);
}

TEST(EventBusTest, ATicketRemovesItsOwnSubscriptionAndNoOther) {
    GameEvent<int(int)> e;
    std::vector<int> calls;
    std::vector<Listener> pool;
    for (int i = 0; i < 200; ++i) pool.push_back({&calls, i, 0});
    std::vector<GameEvent<int(int)>::Ticket> tickets;
    for (auto& l : pool) tickets.push_back(e.Subscribe(&l, &Listener::OnPoint));
    const auto again =
        e.Subscribe(&pool[0], &Listener::OnPoint);  // the same handler a second time, last

    // The first of the two goes by its ticket: the second stays, at the end.
    e.Unsubscribe(tickets[0]);
    std::vector<int> expected;
    for (int i = 1; i < 200; ++i)
        if (i % 3 == 0)
            expected.push_back(i);
        else
            e.Unsubscribe(
                tickets[static_cast<size_t>(i)]);  // enough to compact the list on the way
    expected.push_back(0);
    e.Unsubscribe(tickets[1]);  // already gone: no error, nobody else goes
    e.Unsubscribe(GameEvent<int(int)>::Ticket{});
    e.Raise(0);
    EXPECT_EQ(calls, expected);

    // During a raise the ticket's handler is still called in it; after a Clear an old ticket
    // names nobody, not the handler subscribed since.
    struct Remover {
        GameEvent<int(int)>* event;
        GameEvent<int(int)>::Ticket ticket;
        int OnPoint(int) {
            event->Unsubscribe(ticket);
            return 0;
        }
    } remover{&e, {}};
    e.Subscribe(&remover, &Remover::OnPoint);
    remover.ticket = e.Subscribe(&pool[0], &Listener::OnPoint);  // after the remover
    calls.clear();
    e.Raise(0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 0), 2);
    calls.clear();
    e.Raise(0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 0), 1);
    e.Clear();
    e.Subscribe(&pool[5], &Listener::OnPoint);
    e.Unsubscribe(again);
    e.Unsubscribe(remover.ticket);
    EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventBusTest, ConcurrentSubscribersLoseNoHandler) {
    GameEvent<int(int)> e;
    std::vector<int> calls;
    constexpr int kThreads = 4, kPerThread = 200;
    std::vector<std::vector<Listener>> listeners(kThreads);
    for (auto& group : listeners)
        for (int i = 0; i < kPerThread; ++i) group.push_back({&calls, i, 0});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (auto& l : listeners[static_cast<size_t>(t)]) e.Subscribe(&l, &Listener::OnPoint);
            // Half of them leave again, interleaved with the other threads' work.
            for (int i = 0; i < kPerThread; i += 2)
                e.Unsubscribe(&listeners[static_cast<size_t>(t)][static_cast<size_t>(i)],
                              &Listener::OnPoint);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(e.HandlerCount(), static_cast<size_t>(kThreads * kPerThread / 2));
}

TEST(EventBusTest, TheStaticBusRaisesWithArguments) {
    struct Rider {
        float lastRise = 0, lastLine = 0;
        void OnRise(float y, float deadLineY) { lastRise = y, lastLine = deadLineY; }
    } rider;
    EventHandler::ReturnMoveY.Subscribe(&rider, &Rider::OnRise);
    EventHandler::ReturnMoveY.Raise(42.5f, -3);
    EventHandler::ReturnMoveY.Unsubscribe(&rider, &Rider::OnRise);
    EventHandler::ReturnMoveY.Raise(1, 1);
    EXPECT_FLOAT_EQ(rider.lastRise, 42.5f);
    EXPECT_FLOAT_EQ(rider.lastLine, -3);
    EXPECT_EQ(EventHandler::AddPoint.Raise(3), 0);
}

}  // namespace
}  // namespace upshot

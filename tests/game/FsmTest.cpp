/*
 * Drives FsmSystem with a state that appends each callback to one shared string, so that order,
 * parameter counts and owner are checked by a single comparison. The string and the construction
 * counter outlive a test, so each test resets both first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FsmSystem.h"

namespace upshot {
namespace {

std::string gTrace;

struct Walk : BaseState {
    static inline int made = 0;
    Walk() { ++made; }
    void OnEnter(std::any, const StateParams& p) override { gTrace += "enter(" + std::to_string(p.size()) + ")"; }
    void OnExit(std::any, const StateParams& p) override { gTrace += "exit(" + std::to_string(p.size()) + ")"; }
    void OnUpdate(std::any owner, const StateParams& p) override {
        // The cast throws unless the owner holds exactly a std::string, hence std::string("hero")
        // below and not a bare literal.
        gTrace += "update(" + std::to_string(p.size()) + "," + std::any_cast<std::string>(owner) + ")";
    }
};
struct Sprint : BaseState {};

TEST(FsmTest, ChangesUpdatesAndReusesStates) {
    gTrace.clear();
    Walk::made = 0;
    FsmSystem fsm(std::string("hero"));
    fsm.Update();  // no state yet: nothing
    EXPECT_EQ(gTrace, "");
    fsm.ChangeState<Walk>({1, 2});
    // Both updates get the two parameters given to ChangeState.
    fsm.Update();
    fsm.Update();
    EXPECT_EQ(gTrace, "enter(2)update(2,hero)update(2,hero)");
    gTrace.clear();
    fsm.ChangeState<Walk>({1});  // the same class: exit and enter, both with the new parameters
    EXPECT_EQ(gTrace, "exit(1)enter(1)");
    // Still one construction: the second change reused the first instance.
    EXPECT_EQ(Walk::made, 1);
    EXPECT_EQ(fsm.currentStateName(), "Walk");
}

TEST(FsmTest, AddKeepsTheFirstAndRemoveLeavesTheCurrentRunning) {
    gTrace.clear();
    Walk::made = 0;
    FsmSystem fsm(std::string("hero"));
    auto first = std::make_shared<Walk>();
    fsm.Add(first);
    fsm.Add(std::make_shared<Walk>());
    fsm.ChangeState<Walk>();
    EXPECT_EQ(fsm.currentState(), first.get());
    fsm.Remove("Walk");
    gTrace.clear();
    fsm.Update();
    EXPECT_EQ(gTrace, "update(0,hero)");
    fsm.ChangeState<Walk>();  // a fresh one, since Walk is no longer registered
    EXPECT_NE(fsm.currentState(), first.get());
    // Two made by the test itself, one by ChangeState after the removal.
    EXPECT_EQ(Walk::made, 3);
    fsm.ChangeState<Sprint>();
    EXPECT_EQ(fsm.currentStateName(), "Sprint");
}

}  // namespace
}  // namespace upshot

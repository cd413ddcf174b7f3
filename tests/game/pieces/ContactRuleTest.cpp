#include <gtest/gtest.h>

#include "pieces/ContactRule.h"

namespace upshot {
namespace {

using R = ContactResult;
using T = Toucher;

const char* Name(R result) {
    switch (result) {
        case R::Ignored: return "Ignored";
        case R::Counted: return "Counted";
        case R::Bounced: return "Bounced";
        case R::Breaks: return "Breaks";
    }
    return "?";
}

// Every kind of toucher × double damage × invincible × hits left, for each family of obstacles.
TEST(ContactRule, EveryToucherDoubleDamageInvincibilityAndHitsLeftInEachFamily) {
    struct Row {
        const char* family;
        const ContactCounting& counting;
        Toucher by;
        bool doubleDamage, invincible;
        int hitCount, requiredCount;
        R result;
        int hitCountAfter;
    };
    const Row rows[] = {
        // Endless mode: one hit, two with double damage; the companion two; nothing else counts.
        {"endless", kEndlessCounting, T::Ball, false, false, 0, 3, R::Bounced, 1},
        {"endless", kEndlessCounting, T::Ball, false, false, 2, 3, R::Breaks, 3},
        {"endless", kEndlessCounting, T::Ball, true, false, 0, 3, R::Bounced, 2},
        {"endless", kEndlessCounting, T::Ball, true, false, 2, 3, R::Breaks, 4},
        {"endless", kEndlessCounting, T::Ball, false, true, 0, 15, R::Breaks, 1},
        {"endless", kEndlessCounting, T::Ball, true, true, 0, 15, R::Breaks, 2},
        {"endless", kEndlessCounting, T::Ball, false, false, 0, 0, R::Breaks,
         1},  // a count never set
        {"endless", kEndlessCounting, T::Ball, false, false, 5, 3, R::Breaks,
         6},  // already breaking
        {"endless", kEndlessCounting, T::Companion, false, false, 0, 3, R::Counted, 2},
        {"endless", kEndlessCounting, T::Companion, true, true, 0, 3, R::Counted,
         2},  // the ball's state is not its own
        {"endless", kEndlessCounting, T::Companion, false, false, 1, 3, R::Breaks, 3},
        {"endless", kEndlessCounting, T::Other, true, true, 2, 3, R::Ignored, 2},
        // The story: one hit a touch, whatever the ball carries; the companion is ignored.
        {"story", kStoryCounting, T::Ball, false, false, 0, 2, R::Bounced, 1},
        {"story", kStoryCounting, T::Ball, true, false, 0, 2, R::Bounced, 1},
        {"story", kStoryCounting, T::Ball, false, false, 1, 2, R::Breaks, 2},
        {"story", kStoryCounting, T::Ball, false, true, 0, 2, R::Breaks, 1},
        {"story", kStoryCounting, T::Ball, false, false, 0, -1, R::Breaks, 1},
        {"story", kStoryCounting, T::Companion, false, false, 1, 2, R::Ignored, 1},
        {"story", kStoryCounting, T::Other, false, true, 1, 2, R::Ignored, 1},
        // The releasing kinds: an invincible ball is thrown back like any other.
        {"releasing", kReleasingCounting, T::Ball, false, true, 0, 8, R::Bounced, 1},
        {"releasing", kReleasingCounting, T::Ball, true, true, 6, 8, R::Bounced, 7},
        {"releasing", kReleasingCounting, T::Ball, false, true, 7, 8, R::Breaks, 8},
        {"releasing", kReleasingCounting, T::Companion, false, false, 7, 8, R::Ignored, 7},
    };
    for (const Row& row : rows) {
        const ContactOutcome outcome = JudgeContact(
            row.counting,
            {row.by, row.doubleDamage, row.invincible, row.hitCount, row.requiredCount});
        SCOPED_TRACE(testing::Message()
                     << row.family << " toucher " << static_cast<int>(row.by) << " double "
                     << row.doubleDamage << " invincible " << row.invincible << " at "
                     << row.hitCount << " of " << row.requiredCount);
        EXPECT_STREQ(Name(outcome.result), Name(row.result));
        EXPECT_EQ(outcome.hitCount, row.hitCountAfter);
        const bool breaks = row.result == R::Breaks;
        const bool ballBreaks = breaks && row.by == T::Ball;
        // Only a break pays: one unit of energy, and points in endless mode at the death.
        EXPECT_EQ(outcome.energy, breaks ? 1 : 0);
        EXPECT_EQ(outcome.paysPoints, breaks && &row.counting == &kEndlessCounting);
        // Only the ball's break uses up a covered break and shakes the camera: the companion's is
        // silent.
        EXPECT_EQ(outcome.usesInvincibleBreak, ballBreaks);
        EXPECT_EQ(outcome.shakesCamera, ballBreaks);
    }
}

}  // namespace
}  // namespace upshot

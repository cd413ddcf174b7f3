/*
 * Judges one contact from plain values: the toucher becomes a number of hits, these raise the
 * count, and the count decides the result. It changes nothing itself; the caller gets the outcome
 * to act on.
 */
#include "pieces/ContactRule.h"

namespace upshot {

namespace {
constexpr int kBreakEnergy = 1;  // units of energy every break pays
constexpr int kCompanionHits = 2;
constexpr int kDoubleDamageHits = 2;
}  // namespace

ContactOutcome JudgeContact(const ContactCounting& counting, const Touch& touch) {
    ContactOutcome outcome;
    outcome.hitCount = touch.hitCount;
    int hits = 0;
    switch (touch.by) {
        case Toucher::Ball:
            hits = counting.doubleDamageCounts && touch.doubleDamage ? kDoubleDamageHits : 1;
            break;
        case Toucher::Companion: hits = counting.companionCounts ? kCompanionHits : 0; break;
        case Toucher::Other: break;
    }
    if (hits == 0) return outcome;
    outcome.hitCount += hits;
    const bool byBall = touch.by == Toucher::Ball;
    const bool breaksAnyway = byBall && counting.invincibleBreaks && touch.invincible;
    // With 2 of 4 hits taken, a counted double-damage ball reaches 4 and breaks; a plain one
    // reaches 3 and bounces.
    if (outcome.hitCount < touch.requiredCount && !breaksAnyway) {
        outcome.result = byBall ? ContactResult::Bounced : ContactResult::Counted;
        return outcome;
    }
    outcome.result = ContactResult::Breaks;
    // Set on every break by the ball, even when the count alone sufficed.
    outcome.usesInvincibleBreak = byBall;
    outcome.shakesCamera = byBall;
    outcome.energy = kBreakEnergy;
    outcome.paysPoints = counting.paysPoints;
    return outcome;
}

}  // namespace upshot

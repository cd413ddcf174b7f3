#pragma once
// The contact rule: what one touch does to an obstacle, decided in one place for the story's
// obstacles, endless mode's pieces and the bot's foresight. It only decides; the obstacle carries
// the verdict out through its own small steps (the sounds, the bounce, the shakes, the break
// animation, the explosion, the energy through EnergyMgr, the points at its death).
//
// A touch by the ball counts one hit (two with double damage where the family counts it); the
// companion counts two, silently, where the family counts it; nothing else counts. Below the
// required count the ball is thrown straight back; the touch that reaches the count (or any touch
// of an invincible ball, where the family lets invincibility break) breaks the obstacle. A touch
// on an obstacle already breaking breaks it again: the break steps run once more.

namespace upshot {

/// What touched the obstacle.
enum class Toucher {
    Ball,       ///< the ball (tag "Player")
    Companion,  ///< the ball's companion (tag "GR")
    Other,      ///< anything else: the attractor rain, another obstacle, a bound
};

/// How one family of obstacles counts a touch.
struct ContactCounting {
    bool doubleDamageCounts;  ///< a ball with double damage counts two hits
    bool companionCounts;     ///< the companion counts two hits
    bool invincibleBreaks;  ///< an invincible ball breaks at once (else it bounces like any other)
    bool paysPoints;        ///< a broken obstacle's points go to the score at its death
};

/// The story's obstacles: one hit a touch, only the ball, no points.
inline constexpr ContactCounting kStoryCounting{false, false, true, false};
/// The story's obstacles that release smaller ones: an invincible ball bounces off them too.
inline constexpr ContactCounting kReleasingCounting{false, false, false, false};
/// Endless mode's pieces: double damage and the companion count, points at the death.
inline constexpr ContactCounting kEndlessCounting{true, true, true, true};

/// One touch and the obstacle's count when it came.
struct Touch {
    Toucher by = Toucher::Other;
    bool doubleDamage = false;  ///< the ball has double damage
    bool invincible = false;    ///< the ball is invincible
    int hitCount = 0;           ///< hits the obstacle had counted before this touch
    int requiredCount = 0;      ///< hits that break it
};

/// What the touch came to.
enum class ContactResult {
    Ignored,  ///< not counted: nothing happens
    Counted,  ///< counted below the required count, nothing thrown back (the companion)
    Bounced,  ///< counted below the required count: the ball is thrown straight back
    Breaks,   ///< counted at or past the required count (or by an invincible ball): it breaks
};

/// The verdict on one touch.
struct ContactOutcome {
    ContactResult result = ContactResult::Ignored;
    int hitCount = 0;                  ///< the obstacle's count after the touch
    bool usesInvincibleBreak = false;  ///< the ball's invincibility covers one break fewer
    bool shakesCamera = false;         ///< the camera shakes (a break by the ball)
    int energy = 0;           ///< units the break pays now (EnergyMgr adds below its maximum)
    bool paysPoints = false;  ///< the obstacle's points go to the score at its death
};

/// The rule itself: a pure function of the family's counting and the touch.
ContactOutcome JudgeContact(const ContactCounting& counting, const Touch& touch);

}  // namespace upshot

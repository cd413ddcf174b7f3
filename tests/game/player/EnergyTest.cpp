/*
 * Tests the energy count and the five tanks that display it: the limits on gains and spends,
 * recovery over game time, and the redraw after a change. The tests write energyCount directly,
 * which bypasses AddEnergy and RemoveEnergy, so the tank tests usually call ShowEnergy as well to
 * bring the display to a known state. They then act through the manager, the ball or the clock and
 * check the count, the number of lit tanks, or both.
 */
#include "BallWorld.h"

#include "platform/anim/Animator.h"
#include "platform/base/Random.h"
#include "player/EnergyTankWnd.h"

namespace upshot {
namespace {

TEST_F(BallWorld, EnergyRulesKeepTheMaximumButNoFloor) {
    EnergyMgr* energy = EnergyMgr::Instance();
    struct Row {
        int start;
        int add, remove;
        int expected;
    };
    // A spend from exactly 0 changes nothing, but other spends may go below it: 1 - 2 gives -1,
    // and -1 - 1 gives -2. A zero under add or remove skips that call.
    const Row rows[] = {{5, 1, 0, 5},  {4, 1, 0, 5},   {0, 0, 1, 0},
                        {1, 0, 2, -1}, {-1, 0, 1, -2}, {-1, 1, 0, 0}};
    for (const Row& row : rows) {
        energy->energyCount = row.start;
        if (row.add) energy->AddEnergy(row.add);
        if (row.remove) energy->RemoveEnergy(row.remove);
        EXPECT_EQ(energy->energyCount, row.expected) << "from " << row.start;
    }
    energy->EnergyMax();
    EXPECT_EQ(energy->GetEnergyCount(), 5);
}

struct TankWorld : BallWorld {
    void SetUp() override {
        BallWorld::SetUp();
        GameObject* window = GameObject::Create("EnergyTankWnd");
        for (int i = 0; i < 5; ++i) {
            GameObject* tank = GameObject::Create("Tank", window->transform());
            tank->AddComponent<Animator>();
            tanksShown.push_back(tank);
        }
        tanks = window->AddComponent<EnergyTankWnd>();
        // The list is filled by hand in creation order, which gives ShowEnergy and Flicker their
        // tanks.
        for (GameObject* tank : tanksShown) tanks->Energies.emplace_back(tank);
    }
    int Lit() const {
        int n = 0;
        for (GameObject* tank : tanksShown) n += tank->activeSelf();
        return n;
    }
    std::vector<GameObject*> tanksShown;
    EnergyTankWnd* tanks = nullptr;
};

TEST_F(TankWorld, RecoveryGivesOneUnitEveryOneAndAHalfGameSeconds) {
    EnergyMgr::Instance()->energyCount = 2;
    tanks->ShowEnergy(2);
    EXPECT_EQ(Lit(), 2);
    // 1.45 s falls short of the 1.5 s period, and 0.1 s more passes it. The three periods after
    // that would take 3 to 6 without the cap.
    StepSeconds(1.45f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 2);
    StepSeconds(0.1f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 3);
    EXPECT_EQ(Lit(), 3);
    StepSeconds(1.5f * 3);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 5);  // never past the maximum
}

TEST_F(TankWorld, EveryGainAndSpendRedrawsTheTanksAtOnce) {
    EnergyMgr* energy = EnergyMgr::Instance();
    struct Row {
        const char* what;
        void (*change)(EnergyMgr*);
        int start, lit;
    };
    const Row rows[] = {
        {"a launch", [](EnergyMgr* e) { e->RemoveEnergy(1); }, 3, 2},
        {"a break", [](EnergyMgr* e) { e->AddEnergy(1); }, 3, 4},
        {"a break at full energy clears a flicker's colour", [](EnergyMgr* e) { e->AddEnergy(1); },
         5, 5},
        {"a death", [](EnergyMgr* e) { e->EnergyMax(); }, 1, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        energy->energyCount = row.start;
        // With every tank hidden first and no frame stepped, the tanks counted below can only have
        // been lit by the change itself.
        tanks->ShowEnergy(0);
        row.change(energy);
        EXPECT_EQ(Lit(), row.lit);
    }
}

TEST_F(TankWorld, AFailedRocketDashShowsItsCostAtOnce) {
    // Chance decides whether the dash goes up, so seeds are tried until one fails. Energy and
    // block are reset for each try because the previous dash may have changed them.
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Random::InitState(seed);
        EnergyMgr::Instance()->energyCount = 4;
        tanks->ShowEnergy(4);
        ball->block = false;
        ball->TakeRocket();
        if (ball->block) continue;  // the dash went up: nothing spent
        EXPECT_EQ(Lit(), 2);
        return;
    }
    FAIL() << "no failed dash in 40 seeds";
}

TEST_F(TankWorld, InSlowMotionAUnitTakesTwentyFiveRealSeconds) {
    EnergyMgr::Instance()->energyCount = 1;
    // At this scale 1.5 game seconds take 1.5 / 0.06 = 25 real seconds: 24.8 s gives 1.488, and
    // 25.2 s gives 1.512.
    Time::SetTimeScale(0.06f);
    StepSeconds(24.8f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 1);
    StepSeconds(0.4f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 2);
}

TEST_F(TankWorld, ACountBelowZeroHidesEveryTankAndFlickerOutsideIsIgnored) {
    tanks->ShowEnergy(-1);
    EXPECT_EQ(Lit(), 0);
    // 0 and 6 lie just outside the five tanks, which are numbered from 1 here.
    tanks->Flicker(0);
    tanks->Flicker(6);
    EXPECT_TRUE(Log::Lines().empty() || Log::Lines().back().level != LogLevel::Error);
}

}  // namespace
}  // namespace upshot

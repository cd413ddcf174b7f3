/*
 * Checks the energy count held by the single EnergyMgr and the tank window that shows and refills
 * it. Tests write the count directly, call the manager or the window, and step frames where
 * recovery time matters. The counting rules need only the plain ball world; the window tests add
 * five tanks to it.
 */
#include "BallWorld.h"

#include "platform/anim/Animator.h"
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
    // Removal is refused only at exactly 0. From 1, taking 2 gives -1, and from -1 taking 1 gives
    // -2.
    const Row rows[] = {{5, 1, 0, 5}, {4, 1, 0, 5}, {0, 0, 1, 0}, {1, 0, 2, -1}, {-1, 0, 1, -2}, {-1, 1, 0, 0}};
    for (const Row& row : rows) {
        energy->energyCount = row.start;
        if (row.add) energy->AddEnergy(row.add);
        if (row.remove) energy->RemoveEnergy(row.remove);
        EXPECT_EQ(energy->energyCount, row.expected) << "from " << row.start;
    }
    energy->EnergyMax();
    EXPECT_EQ(energy->GetEnergyCount(), 5);
}

// Builds the window by hand and keeps its own list of the tanks, so Lit counts what is really
// active.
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
    tanks->ReEnergyTank(2);
    EXPECT_EQ(Lit(), 2);
    StepSeconds(1.45f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 2);
    StepSeconds(0.1f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 3);
    EXPECT_EQ(Lit(), 3);
    // Three more intervals would give 3 + 3 = 6 without the maximum.
    StepSeconds(1.5f * 3);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 5);  // never past the maximum
}

TEST_F(TankWorld, InSlowMotionAUnitTakesTwentyFiveRealSeconds) {
    EnergyMgr::Instance()->energyCount = 1;
    Time::SetTimeScale(0.06f);
    // Steps count unscaled time here: 1.5 / 0.06 = 25 s. 24.8 s is 1.488 game seconds, and 25.2 s
    // is 1.512.
    StepSeconds(24.8f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 1);
    StepSeconds(0.4f);
    EXPECT_EQ(EnergyMgr::Instance()->energyCount, 2);
}

TEST_F(TankWorld, ACountBelowZeroHidesEveryTankAndFlickerOutsideIsIgnored) {
    // A count below zero does occur, for example after a failed rocket dash.
    tanks->ReEnergyTank(-1);
    EXPECT_EQ(Lit(), 0);
    // Tanks are numbered from 1 to 5 here, so 0 and 6 lie just outside either end.
    tanks->Flicker(0);
    tanks->Flicker(6);
    EXPECT_TRUE(Log::Lines().empty() || Log::Lines().back().level != LogLevel::Error);
}

}  // namespace
}  // namespace upshot

// The four story levels as laid out: each loads without an error line, its spawners are wired to
// pools of the right items, every level piece appears in some level, and a ball can get from the
// start to the end height without meeting a wall across the course.
#include <algorithm>
#include <cmath>
#include <set>

#include "StoryLevel.h"
#include "endless_pieces/WalkerGroup.h"
#include "pieces/QueuePool.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "story_pieces/Attractor.h"
#include "story_pieces/ContactObstacle.h"
#include "story_pieces/Shard.h"
#include "story_pieces/SplitterObstacle.h"
#include "story_pieces/StoryObstacle.h"
#include "story_pieces/WalkerDropper.h"
#include "story_pieces/WandererDropper.h"
#include "story_pieces/WanderingShard.h"
#include "ui/UIMgr.h"

namespace upshot {
namespace {

struct StoryScene {
    Level level;
    const char* name;
};
void PrintTo(const StoryScene& scene, std::ostream* out) { *out << scene.name; }

const StoryScene kStoryScenes[] = {{Level::Level_1, "Level_1"},
                                   {Level::Level_2, "Level_2"},
                                   {Level::Level_3, "Level_3"},
                                   {Level::Level_4, "Level_4"}};

/// A collider's world rectangle (circles by their bounding square), units.
struct Span {
    float left, right, bottom, top;
};

Span SpanOf(const Collider2D& collider) {
    const Transform* t = collider.transform();
    const Vector3 scale = t->lossyScale();
    const Vector3 centre =
        t->position() + Vector3{collider.offset().x * scale.x, collider.offset().y * scale.y, 0};
    Vector2 half{0, 0};
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&collider))
        half = {box->size().x * std::abs(scale.x) / 2, box->size().y * std::abs(scale.y) / 2};
    else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&collider))
        half.x = half.y = circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    return {centre.x - half.x, centre.x + half.x, centre.y - half.y, centre.y + half.y};
}

/// Is there room for a ball of `radius` at height `y` between the side bounds?
bool BallFitsAt(float y, const std::vector<Span>& blockers, float innerLeft, float innerRight,
                float radius) {
    std::vector<std::pair<float, float>> taken;
    for (const Span& s : blockers)
        if (s.bottom - radius <= y && y <= s.top + radius)
            taken.emplace_back(s.left - radius, s.right + radius);
    std::sort(taken.begin(), taken.end());
    float free = innerLeft + radius;
    for (const auto& [from, to] : taken) {
        if (from > free) return true;
        free = std::max(free, to);
    }
    return free < innerRight - radius;
}

struct StorySceneTest : StoryLevel, ::testing::WithParamInterface<StoryScene> {
    std::vector<Span> Blockers() const {
        std::vector<Span> spans;
        for (GameObject* go : SceneObjects()) {
            if (!go->activeInHierarchy() ||
                !(go->GetComponent<StoryObstacle>() || go->GetComponent<Attractor>()))
                continue;
            if (auto* collider = go->GetComponent<Collider2D>()) spans.push_back(SpanOf(*collider));
        }
        return spans;
    }
    /// The inner edges of the side bounds.
    std::pair<float, float> Course() const {
        float left = -100, right = 100;
        for (GameObject* bound : GameObject::FindGameObjectsWithTag("Bound"))
            if (auto* collider = bound->GetComponent<Collider2D>()) {
                const Span s = SpanOf(*collider);
                if (s.left < 0)
                    left = std::max(left, s.right);
                else
                    right = std::min(right, s.left);
            }
        return {left, right};
    }
};

TEST_P(StorySceneTest, LoadsCleanlyWithEverySpawnerOnAPoolOfItsOwnItems) {
    Enter(GetParam().level);
    ASSERT_EQ(world->sceneName(), GetParam().name);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});

    auto poolMakes = [](QueuePool* pool, auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        return pool && pool->prefab && pool->prefab->template GetComponent<Kind>() != nullptr;
    };
    for (GameObject* go : SceneObjects()) {
        SCOPED_TRACE(go->Path());
        if (auto* bt = go->GetComponent<SplitterObstacle>()) {
            EXPECT_TRUE(poolMakes(bt->itemPool.get(), static_cast<Shard*>(nullptr)));
            EXPECT_TRUE(bt->companion && bt->companion->GetComponent<ContactObstacle>())
                << "its companion must be a plain obstacle";
        }
        if (auto* ds = go->GetComponent<WalkerDropper>()) {
            EXPECT_TRUE(poolMakes(ds->itemPool.get(), static_cast<WalkerGroup*>(nullptr)));
        }
        if (auto* dy = go->GetComponent<WandererDropper>()) {
            EXPECT_TRUE(poolMakes(dy->itemPool.get(), static_cast<WanderingShard*>(nullptr)));
        }
    }
}

TEST_P(StorySceneTest, TheWayUpIsOpenAndNeverLongWithoutAnObstacleToBreak) {
    Enter(GetParam().level);
    CameraFollow* follow = Follow();
    ASSERT_NE(follow, nullptr);
    const float start = Ball()->transform()->position().y;
    const float end = follow->ballHighest;
    ASSERT_GT(end, start + 40) << "the level must climb to its own end height";

    GameObject* finish = world->FindByPath("Finish");
    ASSERT_NE(finish, nullptr) << "a finish marker shows where the level ends";
    // Just under the top of the last view, where the tanks and the pause button leave it visible.
    EXPECT_NEAR(finish->transform()->position().y, end - 1.9f, 0.6f);

    const auto [left, right] = Course();
    const float radius =
        Ball()->GetComponent<CircleCollider2D>()->radius() * 1.25f;  // a little room to spare
    const std::vector<Span> blockers = Blockers();
    for (float y = start; y <= end; y += 0.05f)
        ASSERT_TRUE(BallFitsAt(y, blockers, left, right, radius)) << "a wall at y = " << y;

    // Every break gives one energy back: one-hit obstacles keep coming within one launch's reach.
    std::vector<float> refills{start, end};
    for (GameObject* go : SceneObjects())
        if (auto* obstacle = go->GetComponent<StoryObstacle>();
            obstacle && go->activeInHierarchy() && obstacle->requiredCount <= 1)
            refills.push_back(go->transform()->position().y);
    std::sort(refills.begin(), refills.end());
    for (size_t i = 1; i < refills.size(); ++i)
        EXPECT_LE(refills[i] - refills[i - 1], 15)
            << "no energy to break between " << refills[i - 1] << " and " << refills[i];
}

INSTANTIATE_TEST_SUITE_P(StoryLevels, StorySceneTest, ::testing::ValuesIn(kStoryScenes),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoryContentTest : StoryLevel {};

TEST_F(StoryContentTest, EveryLevelPieceAppearsAndOnlyTheFirstLevelShowsTheBeginnerOverlay) {
    std::set<std::string> kinds;
    for (const StoryScene& scene : kStoryScenes) {
        SCOPED_TRACE(scene.name);
        Enter(scene.level);
        std::set<std::string> here;
        for (GameObject* go : SceneObjects())
            for (const auto& component : go->components()) here.insert(component->GetType().name);
        EXPECT_EQ(here.count("BeginnerOverlayCue"), scene.level == Level::Level_1 ? 1u : 0u);
        kinds.insert(here.begin(), here.end());
    }
    for (const char* kind : {"ContactObstacle", "FadingObstacle", "Shard", "WanderingShard",
                             "SplitterObstacle", "WalkerDropper", "WandererDropper", "GemPickup",
                             "StarPickup", "ReverserPad", "BoostPad", "Portal", "Attractor"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind << " appears in no story level";

    if (World::IsScene("Level_Start")) {
        flow()->GoToStart();
        Step(3);
        EXPECT_EQ(world->sceneName(), "Level_Start");
    }
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// The overlay waits for the level's title card to come and go, then shows; it goes with the first
// launch; a ball that reached the top without one (a portal, a test) still finds the tutorial page
// alone on the screen.
TEST_F(StoryContentTest, TheFirstLevelOpensWithTheBeginnerOverlayAndItGivesWayToTheTutorialPage) {
    Enter(Level::Level_1);
    Image* overlay = UIMgr::Instance()->beginnerOverlay.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->gameObject()->activeInHierarchy())
        << "the title card has the screen first";
    Step(static_cast<int>(2.8f * 144) - 10);
    EXPECT_FALSE(overlay->gameObject()->activeInHierarchy());
    Step(20);
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
    HoldBallAt(86);
    Step(144);
    EXPECT_FALSE(overlay->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace upshot

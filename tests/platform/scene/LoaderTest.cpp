/*
 * Loads scenes and templates from a test content folder and checks what comes out of them: live
 * objects, cached templates, or error lines in the log. Broken input must make the load return
 * false, name the file at fault and leave the scene that was there before. Good input must give
 * instances whose references point inside the new copy. The content root, template cache and log
 * are reached through static calls, so the fixture sets them afresh before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

// The reset of the content root matters because one test below points it at a temporary folder.
// Clearing the cache makes templates load again from the root just set, and clearing the log lets
// tests count errors from zero.
struct LoaderTest : ::testing::Test {
    void SetUp() override {
        ContentPaths::SetContentRoot(UPSHOT_TEST_CONTENT);
        Templates::ClearCache();
        Log::Clear();
    }
};

TEST_F(LoaderTest, EachBrokenFileIsOneErrorLineNamingTheFileAndTheSceneStays) {
    struct Case {
        const char* scene;
        const char* mentions;  // the error line names the file and this
    };
    const std::vector<Case> cases = {
        {"BadJson", "not valid JSON"},
        {"BadFieldType", "count"},
        {"BadRef", "Nobody/Here"},
        {"BadType", "NoSuchComponent"},
        {"BadTemplate", "Res/Test/Missing"},
        {"BadField", "noSuchField"},
        {"BadInt", "32-bit"},
        {"BadLoop", "Res/Test/Loop"},
        {"BadName", "objects/0/name: expects a string, got 5"},
        {"BadFloat", "speed: expects a number, got 1e+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        World world;
        // A good scene goes in first, so there is something that the failed load could wrongly
        // tear down.
        ASSERT_TRUE(world.LoadSceneNow("Small"));
        // Drops whatever the good load wrote, so that the lines taken below come from the broken
        // load alone.
        Log::Clear();
        EXPECT_FALSE(world.LoadSceneNow(c.scene));
        const auto lines = Log::TakeLines();
        ASSERT_FALSE(lines.empty());
        // One single line has to carry the error level, the file name and the detail together;
        // three lines with one part each do not pass.
        bool named = false;
        for (const auto& line : lines)
            named = named || (line.level == LogLevel::Error &&
                              line.text.find(std::string(c.scene) + ".json") != std::string::npos &&
                              line.text.find(c.mentions) != std::string::npos);
        EXPECT_TRUE(named) << lines.front().text;
        EXPECT_EQ(world.sceneName(), "Small");
        EXPECT_NE(GameObject::Find("Root"), nullptr);
    }
}

TEST_F(LoaderTest, AWronglyTypedTemplateIsOneErrorLineNamingTheTemplateFile) {
    World world;
    EXPECT_FALSE(world.LoadSceneNow("BadTemplateName"));
    bool named = false;
    // The message must blame the template's own file, not the scene that asked for it.
    for (const auto& line : Log::Lines())
        named = named || line.text.find("Res/Test/BadName.json: name: expects a string, got {}") !=
                             std::string::npos;
    EXPECT_TRUE(named) << Log::Lines().front().text;
}

TEST_F(LoaderTest, AChainOfChildrenTooDeepToBuildIsOneErrorLine) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "upshot-deep-content";
    std::filesystem::create_directories(root / "scenes");
    std::string text = R"({"objects": [)";
    // Each turn opens one object and one children array, and the second loop closes them in
    // reverse, so the text is valid JSON that is 50000 children deep. Only its depth can make the
    // load fail.
    for (int i = 0; i < 50000; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < 50000; ++i) text += "]}";
    std::ofstream(root / "scenes" / "Deep.json") << text << "]}";
    ContentPaths::SetContentRoot(root.string());
    World world;
    EXPECT_FALSE(world.LoadSceneNow("Deep"));
    ASSERT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Lines().back().text.find("Deep.json nests deeper than 300 levels"),
              std::string::npos)
        << Log::Lines().back().text;
}

TEST_F(LoaderTest, TemplateInstancesTakeOverridesAndKeepInnerReferences) {
    World world;
    ASSERT_TRUE(world.LoadSceneNow("Instances"));
    GameObject* first = GameObject::Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, "OB");
    EXPECT_EQ(first->transform()->position(), Vector3(5, 0, 0));
    auto* probe = first->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(probe->label, "thing");
    // The template's reference to its own part must lead to the part of this instance, not to that
    // of the template.
    EXPECT_EQ(probe->target.get(), first->transform()->Find("Part")->gameObject());

    auto* pointer = GameObject::Find("Pointer")->GetComponent<Probe>();
    EXPECT_EQ(pointer->target.get(), first->transform()->Find("Part")->gameObject());
    ASSERT_EQ(pointer->list.size(), 3u);
    EXPECT_EQ(pointer->list[0].get(), first);
    EXPECT_FALSE(pointer->list[1]->activeSelf());
    EXPECT_EQ(pointer->list[2].get(), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(LoaderTest, TemplatesAreCachedAndReferencedAsOriginals) {
    GameObject* holder = Templates::Get("Res/Test/Holder");
    ASSERT_NE(holder, nullptr);
    GameObject* thing = Templates::Get("Res/Test/Thing");
    EXPECT_EQ(Templates::Get("Res/Test/Thing"), thing);
    auto* probe = holder->GetComponent<Probe>();
    EXPECT_EQ(probe->target.get(), thing);
    EXPECT_EQ(probe->other.get(), thing->GetComponent<Probe>());
    EXPECT_TRUE(thing->isTemplate());
    // A path that climbs out of the content folder gives null, just like a template that does not
    // exist.
    EXPECT_EQ(Templates::Get("../secrets"), nullptr);
    EXPECT_EQ(Templates::Get("Res/Test/Nope"), nullptr);

    World world;
    // Instantiating clears the template mark and moves inner references over to the copy.
    GameObject* copy = Instantiate(thing);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->GetComponent<Probe>()->target.get(),
              copy->transform()->Find("Part")->gameObject());
}

}  // namespace
}  // namespace upshot

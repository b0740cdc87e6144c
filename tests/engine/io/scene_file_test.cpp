/*
 * Loads scenes and prefabs from JSON written into a temporary assets folder and checks the
 * objects, fields and references that come out, or the error text when the data is bad. The
 * component types at the top are registered under the names the JSON uses, so registration has to
 * come before any load. A loaded scene stands alone until it is handed to the world, after which
 * objects are looked up by path. Parsed files are kept by path, so a test that changes a file must
 * use a new name or clear that cache. Background loading, copying, paths outside the assets and
 * nesting limits follow the same pattern.
 */
#include "engine/io/scene_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/instantiate.hpp"
#include "engine/io/operation_binding.hpp"
#include "engine/io/scene_manager.hpp"
#include "engine/io/type_registry.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::GameObject;

// Scene files give these by registered name, so "Run" loads as 1 and "Walk" is an error.
enum class Mode { Idle = 0, Run = 1 };

// A record rather than a component: it appears in JSON as a nested object, alone or in a list, and
// its own references are resolved like those of a component.
struct Leg {
    int a = 0;
    std::string b;
    GameObject* who = nullptr;
};

// Has a field for each kind of value the tests load: numbers, text, enumerator, references to an
// object and to a component, a list of vectors, a record, a list of records and bound calls.
class Probe : public engine::Component {
public:
    float speed = 1.0f;
    int count = 0;
    std::string label;
    Mode mode = Mode::Idle;
    GameObject* target = nullptr;
    Probe* peer = nullptr;
    std::vector<glm::vec3> points;
    Leg leg;
    std::vector<Leg> legs;
    std::vector<engine::OperationBinding> onClick;
    // This counter and the next are not registered, so a scene cannot set them; they change only
    // when a bound call really arrives.
    int pings = 0;
    int added = 0;
    void Ping() { ++pings; }
    // Its int parameter makes "arg" compulsory in a binding; Ping takes none and is bound without
    // it.
    void Add(int n) { added += n; }
};

class FastProbe : public Probe {
public:
    float boost = 2.0f;
};

// Runs before every test of the fixture although the registry is one shared instance, so
// registering the same names again has to be harmless.
void registerTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.enumeration<Mode>("Mode", {{"Idle", Mode::Idle}, {"Run", Mode::Run}});
    r.record<Leg>("Leg").field("a", &Leg::a).field("b", &Leg::b).field("who", &Leg::who);
    r.component<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("label", &Probe::label)
        .field("mode", &Probe::mode)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("points", &Probe::points)
        .field("leg", &Probe::leg)
        .field("legs", &Probe::legs)
        .field("onClick", &Probe::onClick)
        .operation("Ping", &Probe::Ping)
        .operation("Add", &Probe::Add);
    // base<Probe>() is what lets a FastProbe in JSON use "speed", "target" and "peer"; only boost
    // is registered on the type itself.
    r.component<FastProbe>("FastProbe").base<Probe>().field("boost", &FastProbe::boost);
}

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        // The assets root is shared by the whole process, so it is saved here and put back in
        // TearDown, before the temporary folder is destroyed.
        previous_ = engine::Assets::root();
        engine::Assets::setRoot(folder.path());
        // References in a prefab start at its own root: "Body/Head" is a grandchild and "." the
        // root object. The peer names no component, so the field's type decides which one is
        // taken.
        folder.write("prefabs/runner.json", R"({
            "name": "Runner", "tag": "Player",
            "components": [ { "type": "FastProbe", "speed": 3, "target": { "ref": "Body/Head" },
                              "peer": { "ref": "." } } ],
            "children": [ { "name": "Body", "children": [ { "name": "Head" } ] } ] })");
    }
    void TearDown() override { engine::Assets::setRoot(previous_); }

    // Each test names its own file, since parsed files are cached by path.
    std::string writeScene(const std::string& name, const std::string& objects) {
        // Wraps the objects in a whole scene file and returns the path relative to the assets
        // root, the form in which the loader takes it and repeats it in errors.
        folder.write("scenes/" + name + ".json", "{ \"objects\": [" + objects + "] }");
        return "scenes/" + name + ".json";
    }

    TempFolder folder;
    std::filesystem::path previous_;
    engine::World world;
};

// Ctl comes first in the file yet refers to objects under Runners, so references can be resolved
// only after every object exists.
TEST_F(SceneFileTest, ReadsFieldsReferencesRecordsAndPrefabInstances) {
    auto path = writeScene("good", R"(
        { "name": "Ctl", "layer": 3, "transform": { "position": [1, 2, 3], "euler": [0, 90, 0] },
          "components": [ { "type": "Probe", "speed": 7.5, "count": 4, "label": "hi", "mode": "Run",
              "target": { "ref": "Runners/P1/Body" },
              "peer": { "ref": "Runners/P1", "component": "FastProbe" },
              "points": [[0, 0, 1], [0, 0, 2]],
              "leg": { "a": 5, "b": "x", "who": { "ref": "Ctl" } },
              "legs": [ { "a": 1 }, { "a": 2, "who": { "ref": "Runners" } } ],
              "onClick": [ { "target": "Ctl", "component": "Probe", "call": "Add", "arg": 3 },
                           { "target": "Ctl", "component": "Probe", "call": "Ping" } ] } ] },
        { "name": "Runners", "children": [
          { "prefab": "prefabs/runner.json", "name": "P1", "transform": { "position": [0, 0, 5] },
            "overrides": { "FastProbe": { "speed": 9, "boost": 4 } } },
          { "prefab": "prefabs/runner.json", "name": "P2", "active": false,
            "components": [ { "type": "Probe", "count": 2 } ] } ] })");
    auto scene = engine::loadSceneFile(path, "Good");
    ASSERT_TRUE(scene) << scene.error();
    // References were resolved while loading, before this move; the pointer comparisons below
    // therefore also show that objects keep their addresses when the world takes the scene.
    world.setScene(std::move(*scene));

    GameObject* ctl = world.find("Ctl");
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->layer(), 3);
    EXPECT_NEAR(ctl->transform().eulerAngles().y, 90.0f, 1e-3);
    auto* probe = ctl->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 7.5f);
    EXPECT_EQ(probe->count, 4);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->mode, Mode::Run);
    EXPECT_EQ(probe->target, world.find("Runners/P1/Body"));
    EXPECT_EQ(probe->peer, world.find("Runners/P1")->getComponent<FastProbe>());
    ASSERT_EQ(probe->points.size(), 2u);
    EXPECT_FLOAT_EQ(probe->points[1].z, 2.0f);
    EXPECT_EQ(probe->leg.a, 5);
    EXPECT_EQ(probe->leg.who, ctl);
    ASSERT_EQ(probe->legs.size(), 2u);
    EXPECT_EQ(probe->legs[1].who, world.find("Runners"));

    // The bindings run in file order: Add with its stored argument 3, then Ping, leaving added at
    // 3 and pings at 1.
    for (auto& binding : probe->onClick) EXPECT_TRUE(binding.invoke());
    EXPECT_EQ(probe->added, 3);
    EXPECT_EQ(probe->pings, 1);

    // Prefab references resolve inside each instance; overrides only touch their instance.
    auto* p1 = world.find("Runners/P1")->getComponent<FastProbe>();
    // P2 is inactive, and lookup by path still has to find it.
    auto* p2 = world.find("Runners/P2")->getComponent<FastProbe>();
    EXPECT_EQ(world.find("Runners/P1")->tag(), "Player");
    // Three sources set speed: the class says 1, the prefab 3 and P1's override 9. P2 has no
    // override and stays at 3, so the override did not leak into the shared prefab data.
    EXPECT_FLOAT_EQ(p1->speed, 9.0f);
    EXPECT_FLOAT_EQ(p1->boost, 4.0f);
    EXPECT_FLOAT_EQ(p2->speed, 3.0f);
    EXPECT_EQ(p1->target, world.find("Runners/P1/Body/Head"));
    EXPECT_EQ(p2->target, world.find("Runners/P2/Body/Head"));
    EXPECT_EQ(p1->peer, p1);
    EXPECT_FALSE(world.find("Runners/P2")->activeSelf());
    ASSERT_EQ(world.find("Runners/P2")->getComponents<Probe>().size(),
              2u);  // the prefab's and the added one
    // Asking for Probe also yields the derived FastProbe. The prefab's component comes first, so
    // the one added in the scene is at index 1.
    EXPECT_EQ(world.find("Runners/P2")->getComponents<Probe>()[1]->count, 2);
    EXPECT_FLOAT_EQ(world.find("Runners/P1")->transform().position().z, 5.0f);
}

TEST_F(SceneFileTest, EachKindOfBadDataIsOneErrorNamingFileObjectAndField) {
    struct Case {
        const char* objects;
        // Every one of these must occur in the single error text, along with the file's path.
        std::vector<std::string> mentions;
    };
    // The expected pieces show how errors locate a fault: objects by path from the root, as 'A/B',
    // and fields from the component's type down through lists and records, as
    // Probe.onClick[0].arg.
    const Case cases[] = {
        {R"({ "name": "A", "components": [ { "type": "Nope" } ] })",
         {"object 'A'", "components[0].type", "Nope"}},
        {R"({ "name": "A", "children": [ { "name": "B", "components": [ { "type": "Probe", "sped": 1 } ] } ] })",
         {"object 'A/B'", "Probe.sped", "unknown field"}},
        {R"({ "name": "A", "components": [ { "type": "Probe", "mode": "Walk" } ] })",
         {"Probe.mode", "unknown enumerator 'Walk'"}},
        {R"({ "name": "A", "components": [ { "type": "Probe", "target": { "ref": "Missing/Thing" } } ] })",
         {"object 'A'", "Probe.target", "no object 'Missing/Thing'"}},
        {R"({ "name": "A", "components": [ { "type": "Probe", "peer": { "ref": "A", "component": "FastProbe" } } ] })",
         {"Probe.peer", "has no FastProbe"}},
        {R"({ "name": "A", "components": [ { "type": "Probe", "count": "four" } ] })",
         {"Probe.count", "integer"}},
        {R"({ "name": "A", "components": [ { "type": "Probe", "leg": { "c": 1 } } ] })",
         {"Probe.leg.c"}},
        {R"({ "name": "A", "components": [ { "type": "Probe", "onClick": [ { "target": "A", "component": "Probe", "call": "Pong" } ] } ] })",
         {"Probe.onClick[0].call", "Pong"}},
        {R"({ "name": "A", "components": [ { "type": "Probe", "onClick": [ { "target": "A", "component": "Probe", "call": "Add" } ] } ] })",
         {"Probe.onClick[0].arg", "takes an int"}},
        {R"({ "name": "A", "prefab": "prefabs/none.json" })",
         {"object 'A'", "prefab", "none.json"}},
        {R"({ "prefab": "prefabs/runner.json", "name": "R", "overrides": { "FastProbe": { "bost": 1 } } })",
         {"object 'R'", "overrides.FastProbe.bost"}},
        {R"({ "name": "A", "layer": 40 })", {"layer", "0..31"}},
        {R"({ "name": "A", "colour": 1 })", {"colour", "unknown member"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string path = writeScene("bad" + std::to_string(index++), c.objects);
        auto scene = engine::loadSceneFile(path, "Bad");
        ASSERT_FALSE(scene) << c.objects;
        EXPECT_NE(scene.error().find(path), std::string::npos) << scene.error();
        for (const auto& m : c.mentions)
            EXPECT_NE(scene.error().find(m), std::string::npos) << scene.error();
    }
    // Written directly, since writeScene would add the closing brackets whose absence is being
    // tested.
    folder.write("scenes/broken.json", "{ \"objects\": [ ");
    auto broken = engine::loadSceneFile("scenes/broken.json", "Broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("scenes/broken.json"), std::string::npos);
}

TEST_F(SceneFileTest, BackgroundLoadReportsRisingProgressAndSwitchesWhenBuilt) {
    std::string objects;
    for (int i = 0; i < 40; ++i)
        objects += std::string(i ? "," : "") + R"({ "name": "O)" + std::to_string(i) + "\" }";
    writeScene("many", objects);
    engine::SceneManager scenes(world);
    scenes.registerScene("Many", "scenes/many.json");
    // At 10 objects a frame, 40 objects need at least four frames, hence the minimum of four
    // progress values below.
    scenes.setObjectsPerFrame(10);
    auto load = scenes.loadSceneAsync("Many");
    std::vector<float> seen;
    // The cap of 10 frames turns a load that never finishes into a failed test instead of an
    // endless loop.
    for (int f = 0; f < 10 && !load->isDone; ++f) {
        world.frame(1 / 60.0f);
        seen.push_back(load->progress);
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_EQ(world.scene().name(), "Many");
    EXPECT_EQ(world.scene().roots().size(), 40u);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_GT(seen.front(), 0.0f);
    // Progress strictly between 0 and 1 after the first frame shows that the work is spread out
    // and not done in one go.
    EXPECT_LT(seen.front(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);

    engine::LogCapture log;
    // An unknown scene name is reported as one logged error and a false result. The capture starts
    // just before, so earlier lines are not counted.
    EXPECT_FALSE(scenes.loadScene("Nowhere"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(SceneFileTest, CopiesAimInternalReferencesAtTheCopy) {
    auto runner = engine::instantiatePrefab("prefabs/runner.json", world.scene());
    ASSERT_TRUE(runner) << runner.error();
    // The first star opens the result, the second follows the pointer to the prefab's root object.
    GameObject& copy = engine::instantiate(**runner);
    auto* original = (*runner)->getComponent<FastProbe>();
    auto* copied = copy.getComponent<FastProbe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original);
    // A plain copy of the fields would leave target and peer pointing into the original; they must
    // lead to the matching objects under the copy.
    EXPECT_EQ(copied->target, copy.find("Body/Head"));
    EXPECT_EQ(copied->peer, copied);
    EXPECT_EQ(copy.tag(), "Player");
}

// Only the scene path a user typed may lie outside the assets; a prefab reference written in a
// file is an asset path, however it begins.
TEST_F(SceneFileTest, PrefabReferencesStayInsideTheAssetsFolder) {
    TempFolder outside;
    outside.write("evil.json", R"({ "name": "Evil" })");
    const std::string absolute = (outside / "evil.json").string();
    // Gives the same file as a path from the working directory that begins with "..". From
    // /work/run, a file /tmp/t/evil.json is ../tmp/t/evil.json seen from /work, and the added ".."
    // makes it ../../tmp/t/evil.json.
    const std::string upward =
        (std::filesystem::path("..") / std::filesystem::relative(absolute, "..")).string();
    // Makes sure the path leads to a real file, so that the refusal below is not merely a missing
    // file.
    ASSERT_TRUE(std::filesystem::exists(upward)) << upward;
    for (const std::string& bad : {absolute, upward}) {
        SCOPED_TRACE(bad);
        outside.write("typed.json",
                      R"({ "objects": [ { "name": "A", "prefab": ")" + bad + R"(" } ] })");
        // The scene file itself lies outside the assets and is accepted; the error must name the
        // object and its prefab member, not the typed path.
        auto scene = engine::loadSceneFile((outside / "typed.json").string(), "Typed");
        ASSERT_FALSE(scene);
        EXPECT_NE(scene.error().find("object 'A'"), std::string::npos) << scene.error();
        EXPECT_NE(scene.error().find("prefab"), std::string::npos) << scene.error();
        // typed.json is rewritten under the same path on each pass and once more after the loop;
        // without this the loader could answer from the text parsed before.
        engine::clearSceneFileCache();
    }

    // "./" is read inside the assets folder, from a scene file typed on the command line.
    outside.write("typed.json",
                  R"({ "objects": [ { "name": "A", "prefab": "./prefabs/runner.json" } ] })");
    auto scene = engine::loadSceneFile((outside / "typed.json").string(), "Typed");
    ASSERT_TRUE(scene) << scene.error();
    world.setScene(std::move(*scene));
    ASSERT_NE(world.find("A/Body/Head"), nullptr);
    EXPECT_EQ(world.find("A")->tag(), "Player");
}

// Dots are judged by where the path ends up: "a/../../x" climbs one folder above the root and is
// refused, while "scenes/../prefabs/x.json" comes back inside.
TEST(AssetsTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    for (const char* bad : {"../secret.txt", "a/../../x", "/etc/passwd", ""})
        EXPECT_FALSE(engine::Assets::resolve(bad)) << bad;
    EXPECT_TRUE(engine::Assets::resolve("scenes/../prefabs/x.json"));
}

}  // namespace

namespace {

// `levels` objects, each the only child of the one before, the deepest holding `innermost`.
std::string nestedObjects(int levels, const std::string& innermost = "") {
    std::string text;
    // Two levels give { children [ { children [ innermost ] } ] }. The result is one object, fit
    // to be a prefab file as it is or an entry for writeScene.
    for (int i = 0; i < levels; ++i) text += R"({ "name": "N", "children": [ )";
    text += innermost;
    for (int i = 0; i < levels; ++i) text += " ] }";
    return text;
}

TEST_F(SceneFileTest, NestingPastTheLimitsIsAnErrorNamingTheFileAndTheDepth) {
    folder.write("prefabs/tower.json", nestedObjects(10));  // 10 levels of its own
    struct Case {
        const char* name;
        std::string objects;
        std::vector<std::string> mentions;  // empty: the scene loads
    };
    // Two limits are at work. Objects may nest 64 deep, prefabs included: 55 levels around a tower
    // of 10 make 65. The text itself may nest 256 deep: 65 objects open 2 + 65 * 2 = 132 brackets,
    // so they pass that check and meet the object limit. Brackets within a string do not count,
    // and the escaped quote must not end the string early.
    const Case cases[] = {
        {"64 levels", nestedObjects(64), {}},
        {"65 levels", nestedObjects(65), {"65 levels deep", "more than the 64 allowed"}},
        {"a prefab past the limit",
         nestedObjects(55, R"({ "prefab": "prefabs/tower.json" })"),
         {"prefabs/tower.json", "65 levels deep"}},
        {"a million levels", nestedObjects(1000000), {"deeper than 256 levels"}},
        {"a field a million lists deep",
         R"({ "name": "A", "components": [ { "type": "Probe", "points": )" +
             std::string(1000000, '[') + std::string(1000000, ']') + " } ] }",
         {"deeper than 256 levels"}},
        {"brackets inside texts", R"({ "name": ")" + std::string(5000, '[') + R"(\"{" })", {}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeScene("deep" + std::to_string(index++), c.objects);
        auto scene = engine::loadSceneFile(path, "Deep");
        if (c.mentions.empty()) {
            EXPECT_TRUE(scene) << scene.error();
            continue;
        }
        ASSERT_FALSE(scene);
        // When a prefab goes past the limit the error names the prefab's file, so the scene's path
        // is not required in that case.
        if (c.mentions[0].find("prefabs/") == std::string::npos) {
            EXPECT_NE(scene.error().find(path), std::string::npos) << scene.error();
        }
        for (const auto& m : c.mentions)
            EXPECT_NE(scene.error().find(m), std::string::npos) << scene.error();
    }
}

TEST_F(SceneFileTest, APrefabNestedPastTheLimitIsRefusedWhereverItIsPlaced) {
    folder.write("prefabs/deep.json", nestedObjects(65));
    // Placed directly, with no scene file around it, the prefab's own 65 levels must still meet
    // the limit.
    auto placed = engine::instantiatePrefab("prefabs/deep.json", world.scene());
    ASSERT_FALSE(placed);
    EXPECT_NE(placed.error().find("prefabs/deep.json"), std::string::npos) << placed.error();
    EXPECT_NE(placed.error().find("65 levels deep"), std::string::npos) << placed.error();
}

}  // namespace

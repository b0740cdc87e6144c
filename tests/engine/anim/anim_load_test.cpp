/*
 * Checks loading of animation clips and animator controllers, both from fixture files and from
 * JSON text given inline. Good files are examined for their content, for sharing of clips and
 * controllers, and for how a clip is sampled past its end. Bad input goes through tables of small
 * documents, each with the words its error must contain. A load or parse gives either a value or
 * an error string, so each test asserts which one it got before it reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator_controller.hpp"
#include "fixture_root.hpp"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;

// gtest builds a new fixture object for each test, so root is set up before the test body and
// destroyed after it.
class AnimLoadTest : public ::testing::Test {
protected:
    FixtureRoot root;
};

// Looks for each fragment anywhere in the error, in no fixed order, so the wording around them may
// change freely. The checks are non-fatal, and one run therefore lists every fragment that is
// missing.
void expectMentions(const std::string& error, const std::vector<std::string>& fragments) {
    for (const auto& f : fragments)
        EXPECT_NE(error.find(f), std::string::npos) << "'" << f << "' not in: " << error;
}

TEST_F(AnimLoadTest, LoadsControllerWithSharedCachedClips) {
    auto ctrl = AnimatorController::load("anim/runner.json");
    ASSERT_TRUE(ctrl) << ctrl.error();
    // The first star unwraps the load result and the second the pointer inside it. The reference
    // is good for as long as ctrl holds the controller.
    const AnimatorController& c = **ctrl;
    EXPECT_EQ(c.parameters().size(), 4u);
    EXPECT_EQ(c.states()[c.defaultState()].name, "Run");
    // A transition from "any" has no state index of its own; it is stored with the special value
    // kAnyState.
    EXPECT_EQ(c.transitions().front().from, engine::AnimatorTransition::kAnyState);
    // A transition without an exit time keeps the field empty instead of holding 0, which would be
    // a valid time.
    EXPECT_FALSE(c.transitions()[1].exitTime.has_value());
    // value_or(-1) turns an absent exit time into an ordinary mismatch with 0.9.
    EXPECT_FLOAT_EQ(c.transitions()[2].exitTime.value_or(-1), 0.9f);
    // Run and Sprint play one file: one clip object.
    EXPECT_EQ(c.states()[c.findState("Run")].clip, c.states()[c.findState("Sprint")].clip);
    // Compares addresses, not content: loading the same path again while ctrl is still held has to
    // give the very same object.
    EXPECT_EQ(AnimatorController::load("anim/runner.json")->get(), &c);

    auto run = AnimationClip::load("anim/clips/run.json");
    ASSERT_TRUE(run);
    ASSERT_EQ((*run)->events().size(), 2u);
    EXPECT_EQ((*run)->events()[0].function, "FootLeft");  // sorted by time, not file order
    EXPECT_EQ((*run)->events()[1].intArgument, 3);
}

TEST_F(AnimLoadTest, ClipWrapsWhenLoopingAndHoldsOtherwise) {
    auto run = AnimationClip::load("anim/clips/run.json");
    auto hurdle = AnimationClip::load("anim/clips/hurdle.json");
    // Both results are dereferenced below, so the test must end here if either clip failed to
    // load.
    ASSERT_TRUE(run && hurdle);
    // A looping clip folds the time back into its length, so 2.25 gives a pose from inside the
    // clip. The hurdle clip does not loop and at 7.0 still gives its last pose.
    EXPECT_NEAR((*run)->sample(2.25).find("LeftLeg")->position.y, 1.0f, 1e-5);
    const engine::Pose held = (*hurdle)->sample(7.0);
    EXPECT_NEAR(held.find("LeftLeg")->position.y, 1.5f, 1e-5);
    EXPECT_NEAR(held.find("Body")->position.y, 1.0f, 1e-5);  // one key holds throughout
    // A track whose keys have no rotation says so by this flag, so a missing rotation can be told
    // from a rotation of zero.
    EXPECT_FALSE(held.find("Body")->hasRotation);
}

// One row of a table: a title for the failure trace, the JSON to parse and the fragments the error
// must contain.
struct BadCase {
    const char* what;
    const char* text;
    std::vector<std::string> mentions;  // besides the file name
};

TEST_F(AnimLoadTest, BadControllerIsOneErrorNamingPlaceAndField) {
    // The rows are kept valid apart from the mistake under test, so that another error does not
    // hide it: the row with the unknown target has an exitTime because a transition with neither
    // that nor conditions is refused as well. In the misspelt row the unknown field has to be
    // named although no valid exitTime is left. The clips named here are fixture files even though
    // the controller text is inline.
    const std::vector<BadCase> cases = {
        {"unknown parameter in a condition",
         R"({"parameters":[{"name":"Jump","type":"trigger"}],
             "states":[{"name":"Run","clip":"anim/clips/run.json"}],
             "transitions":[{"from":"any","to":"Run",
                             "conditions":[{"parameter":"Jmp","mode":"if"}]}]})",
         {"transition 0", "condition 0", "'parameter'", "Jmp"}},
        {"unknown target state",
         R"({"states":[{"name":"Run","clip":"anim/clips/run.json"}],
             "transitions":[{"from":"Run","to":"Fly","exitTime":1}]})",
         {"transition 0", "'to'", "Fly"}},
        {"unknown source state",
         R"({"states":[{"name":"Run","clip":"anim/clips/run.json"}],
             "transitions":[{"from":"Walk","to":"Run","exitTime":1}]})",
         {"transition 0", "'from'", "Walk"}},
        {"state without a clip",
         R"({"states":[{"name":"Run"}]})",
         {"state 0 ('Run')", "'clip'", "missing"}},
        {"parameter of no known type",
         R"({"parameters":[{"name":"X","type":"int"}],"states":[]})",
         {"parameter 0 ('X')", "'type'", "int"}},
        {"float mode on a bool",
         R"({"parameters":[{"name":"B","type":"bool"}],
             "states":[{"name":"Run","clip":"anim/clips/run.json"}],
             "transitions":[{"from":"any","to":"Run",
                             "conditions":[{"parameter":"B","mode":"greater","threshold":1}]}]})",
         {"transition 0", "'mode'", "bool"}},
        {"greater without threshold",
         R"({"parameters":[{"name":"F","type":"float"}],
             "states":[{"name":"Run","clip":"anim/clips/run.json"}],
             "transitions":[{"from":"any","to":"Run",
                             "conditions":[{"parameter":"F","mode":"greater"}]}]})",
         {"condition 0", "'threshold'", "missing"}},
        {"misspelt member",
         R"({"states":[{"name":"Run","clip":"anim/clips/run.json"}],
             "transitions":[{"from":"Run","to":"Run","exittime":1}]})",
         {"transition 0", "'exittime'", "unknown field"}},
        {"transition that would fire every frame",
         R"({"states":[{"name":"Run","clip":"anim/clips/run.json"}],
             "transitions":[{"from":"any","to":"Run"}]})",
         {"transition 0", "'conditions'"}},
        {"wrong type of value",
         R"({"states":[{"name":"Run","clip":"anim/clips/run.json","speed":"fast"}]})",
         {"state 0 ('Run')", "'speed'", "number"}},
        {"unknown default state",
         R"({"defaultState":"Idle","states":[{"name":"Run","clip":"anim/clips/run.json"}]})",
         {"'defaultState'", "Idle"}},
        {"bad JSON", R"({"states":[{"name":"Run",}]})", {"bad JSON", "line 1"}},
        {"not an object", R"([1, 2])", {"expected an object"}},
    };
    for (const BadCase& c : cases) {
        // Adds the row's title to every failure in this pass, including those raised inside
        // expectMentions.
        SCOPED_TRACE(c.what);
        auto result = AnimatorController::parse("anim/inline.json", c.text);
        // Fatal because error() may be read only when parsing failed; text that is wrongly
        // accepted ends the whole test at that row.
        ASSERT_FALSE(result);
        // The name handed to parse() has to open the message, although the text itself did not
        // come from a file.
        EXPECT_TRUE(result.error().starts_with("anim/inline.json: ")) << result.error();
        expectMentions(result.error(), c.mentions);
    }
}

TEST_F(AnimLoadTest, BadClipIsOneErrorNamingPlaceAndField) {
    // Indexes in the messages count from 0, so the second key of Arm, which lacks its t, is
    // keyframe 1. The range rows use a length of 1: a key at 1.5 and an event at 2 both lie past
    // the end. An int argument of 1.5 has to be refused, not rounded.
    const std::vector<BadCase> cases = {
        {"zero length", R"({"length":0})", {"'length'"}},
        {"missing length", R"({"loop":true})", {"'length'", "missing"}},
        {"keyframe without t",
         R"({"length":1,"tracks":{"Arm":[{"t":0},{"euler":[0,0,0]}]}})",
         {"track 'Arm' keyframe 1", "'t'", "missing"}},
        {"euler of two numbers",
         R"({"length":1,"tracks":{"Arm":[{"t":0,"euler":[0,0]}]}})",
         {"track 'Arm' keyframe 0", "'euler'"}},
        {"keyframe past the end",
         R"({"length":1,"tracks":{"Arm":[{"t":1.5,"position":[0,0,0]}]}})",
         {"keyframe 0", "'t'", "outside"}},
        {"event past the end",
         R"({"length":1,"events":[{"time":2,"function":"F"}]})",
         {"event 0", "'time'"}},
        {"event without function",
         R"({"length":1,"events":[{"time":0.5}]})",
         {"event 0", "'function'", "missing"}},
        {"fractional int argument",
         R"({"length":1,"events":[{"time":0.5,"function":"F","int":1.5}]})",
         {"event 0", "'int'", "integer"}},
        {"misspelt member", R"({"length":1,"loops":true})", {"'loops'", "unknown field"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = AnimationClip::parse("anim/clips/inline.json", c.text);
        ASSERT_FALSE(result);
        // The clip parser follows the same rule as the controller's: file name first, then the
        // place and the field.
        EXPECT_TRUE(result.error().starts_with("anim/clips/inline.json: ")) << result.error();
        expectMentions(result.error(), c.mentions);
    }
}

TEST_F(AnimLoadTest, FileErrorsNameTheFile) {
    auto broken = AnimatorController::load("anim/broken_json.json");
    ASSERT_FALSE(broken);
    // The line number has to survive from the JSON parser into the message, beside the name of the
    // file.
    expectMentions(broken.error(), {"anim/broken_json.json", "bad JSON", "line 2"});

    // A broken clip names the controller's state and the clip's own place.
    auto badClip = AnimatorController::load("anim/bad_clip_ref.json");
    ASSERT_FALSE(badClip);
    // The message is nested: the controller's file, state and field come from the outer load, the
    // clip's file, event and field from the inner one. Both halves are needed to find the mistake.
    expectMentions(badClip.error(), {"anim/bad_clip_ref.json", "state 1 ('Trip')", "'clip'",
                                     "anim/clips/bad_event.json", "event 0", "'time'"});

    auto missing = AnimationClip::load("anim/clips/nope.json");
    ASSERT_FALSE(missing);
    expectMentions(missing.error(), {"anim/clips/nope.json"});

    auto outside = AnimatorController::load("../anim/runner.json");
    ASSERT_FALSE(outside);
    // A path that climbs out with ".." is refused for that reason, and the message must say so
    // instead of reporting a file not found.
    expectMentions(outside.error(), {"leaves the assets folder"});
}

}  // namespace

/*
 * Checks that a scroller records its position on the first frame and goes back to it whenever it
 * is enabled again.
 */
#include "game/ui/scroller_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

TEST(UiBehaviourScroller, ReEnablingReturnsToTheStartPosition) {
    engine::World world;
    auto& content = world.createObject("Content");
    content.transform().setPosition({3, 4, 0});
    auto& s = content.addComponent<game::ScrollerManager>();
    EXPECT_EQ(s.initialPosition, glm::vec3(0.0f)) << "the first enabling comes before the start";
    world.frame(1 / 60.0f);
    EXPECT_EQ(s.initialPosition, glm::vec3(3, 4, 0));

    content.transform().setPosition({3, -40, 0});  // scrolled
    content.setActive(false);
    content.setActive(true);
    // Had the first enabling already restored a position, the zero initialPosition would have
    // moved the content to the origin.
    EXPECT_EQ(content.transform().position(), glm::vec3(3, 4, 0));
}

}  // namespace

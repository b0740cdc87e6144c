#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "support/shipped_assets.hpp"

namespace {

using engine::GameObject;

constexpr int kSide = 200;

// A hidden window with the context the game asks for; without a display the offscreen driver.
class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        videoUp_ = true;
        const bool es = engine::defaultGraphicsApi() == engine::GraphicsApi::OpenGLES30;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        window_ = SDL_CreateWindow("ui", 0, 0, kSide, kSide, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no window: " << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) GTEST_SKIP() << "no GL context: " << SDL_GetError();
        SDL_GL_MakeCurrent(window_, context_);
        world_ = std::make_unique<engine::World>();
        ui_ = std::make_unique<engine::UiSystem>(*world_);
    }
    void TearDown() override {
        ui_.reset();  // GL objects go while the context is still current
        world_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A widget given by its rect in window pixels (the canvas is one unit per pixel).
    GameObject& widget(GameObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        GameObject& o = world_->createObject("W", &parent);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.setAnchor({0, 1});
        rt.pivot = {0, 1};
        rt.sizeDelta = size;
        rt.anchoredPosition = {topLeft.x, -topLeft.y};
        return o;
    }

    // RGBA of a window pixel, origin top left.
    glm::u8vec4 pixel(int x, int y) const {
        glm::u8vec4 p{};
        glReadPixels(x, kSide - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
        return p;
    }

    ShippedAssets assets_;  // the text finds its font
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoUp_ = false;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::UiSystem> ui_;
};

TEST_F(UiDrawTest, ImagesAndTextBlendOverTheFrame) {
    GameObject& root = world_->createObject("Canvas");
    root.addComponent<engine::Canvas>().referenceResolution = {kSide, kSide};
    widget(root, {50, 50}, {100, 100}).addComponent<engine::Image>().color = {1, 0, 0, 0.5f};
    auto& bar = widget(root, {0, 160}, {200, 40}).addComponent<engine::Image>();
    bar.color = {0, 1, 0, 1};
    bar.type = engine::Image::Type::Filled;
    bar.fillAmount = 0.5f;
    auto& label = widget(root, {0, 0}, {200, 50}).addComponent<engine::Text>();
    label.text = "HH";
    label.fontSize = 48;
    label.bold = true;
    label.color = {1, 0, 0, 1};

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui_->draw({kSide, kSide});
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const glm::u8vec4 half = pixel(100, 100);  // half red over blue
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.g, 0);
    EXPECT_NEAR(half.b, 127, 3);
    EXPECT_EQ(pixel(10, 120), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pixel(50, 180), glm::u8vec4(0, 255, 0, 255));   // the filled half of the bar
    EXPECT_EQ(pixel(150, 180), glm::u8vec4(0, 0, 255, 255));  // the empty half

    // Text colour survives the upload: the strongest glyph pixel is red, not blue.
    glm::u8vec4 strongest{0};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < kSide; ++x)
            if (const glm::u8vec4 p = pixel(x, y); p.r > strongest.r) strongest = p;
    EXPECT_GT(strongest.r, 200);
    EXPECT_LT(strongest.b, 60);

    // Once on the GPU the label's pixels go; asked for, it draws them again.
    const auto& drawn = label.render(1, kSide);
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->holdsPixels());
    EXPECT_EQ(drawn->pixels().size(), size_t(drawn->width()) * size_t(drawn->height()) * 4);
}

}  // namespace

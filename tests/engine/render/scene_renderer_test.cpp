#include "engine/render/scene_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gpu_texture.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "support/temp_folder.hpp"

namespace engine {
void PrintTo(GraphicsApi api, std::ostream* out) { *out << graphicsApiName(api); }
}  // namespace engine

namespace {

using engine::GraphicsApi;
using P = glm::ivec3;

constexpr int kWidth = 64;
constexpr int kHeight = 96;

const glm::vec3 kSkyTop{0.1f, 0.2f, 0.6f};
const glm::vec3 kSkyBottom{0.9f, 0.8f, 0.7f};

P rgb(glm::u8vec4 p) { return {p.r, p.g, p.b}; }
P rgb(glm::vec3 c) { return glm::ivec3(glm::round(c * 255.0f)); }

::testing::AssertionResult near(P actual, P expected, int tolerance = 3) {
    const P d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// One window per test, on SDL's offscreen driver, so no display is needed.
class SceneRendererTest : public ::testing::TestWithParam<GraphicsApi> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings settings;
        settings.title = "render test";
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.api = GetParam();
        auto opened = engine::Window::open(settings);
        if (!opened)
            GTEST_SKIP() << "no " << engine::graphicsApiName(GetParam())
                         << " context here: " << opened.error();
        window = std::move(*opened);
        renderer = std::make_unique<engine::SceneRenderer>(world, *window);
        ASSERT_TRUE(renderer->ready()) << renderer->error();
    }
    void TearDown() override {
        world.clear();
        renderer.reset();
        window.reset();
    }

    engine::Camera& camera(glm::vec3 position = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
        engine::GameObject& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        auto& c = o.addComponent<engine::Camera>();
        c.backgroundTop = kSkyTop;
        c.backgroundBottom = kSkyBottom;
        return c;
    }
    engine::Material& shape(const char* mesh, glm::vec3 position, glm::vec4 color,
                            glm::vec3 scale = glm::vec3(1), bool lit = false) {
        engine::GameObject& o = world.createObject(mesh);
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        engine::Material m("Test");
        m.setColor(color);
        m.setShader(lit ? engine::ShaderKind::Lit : engine::ShaderKind::Unlit);
        auto& r = o.addComponent<engine::MeshRenderer>(mesh);
        r.setMaterial(m);
        return *r.material();
    }
    engine::PixelImage frame() {
        world.frame(1.0f / 60);
        return window->readPixels();  // before the swap
    }

    engine::World world;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

// The box's colour in the middle, the sky in the corners, whether read back directly or from
// the screenshot file; the file has the window's size.
TEST_P(SceneRendererTest, DrawsABoxInFrontOfTheCameraOverTheSky) {
    EXPECT_EQ(window->api(), GetParam());
    const bool es = window->glVersion().find("OpenGL ES") != std::string::npos;
    EXPECT_EQ(es, GetParam() == GraphicsApi::OpenGLES30) << window->glVersion();
    EXPECT_EQ(window->drawableSize(), glm::ivec2(kWidth, kHeight));
    camera();
    shape("box", {0, 0, 5}, {1, 0, 0, 1});
    const engine::PixelImage image = frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_TRUE(near(rgb(image.at(kWidth / 2, kHeight / 2)), {255, 0, 0}, 0));
    EXPECT_TRUE(near(rgb(image.at(0, 0)), rgb(kSkyTop)));
    EXPECT_TRUE(near(rgb(image.at(kWidth - 1, kHeight - 1)), rgb(kSkyBottom)));
    EXPECT_EQ(renderer->stats().opaqueDraws, 1);

    TempFolder folder;
    const std::string png = (folder / "shot.png").string();
    ASSERT_TRUE(window->saveScreenshot(png));
    window->present();
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* file = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->w, kWidth);
    EXPECT_EQ(file->h, kHeight);
    auto filePixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(file->pixels) + y * file->pitch + x * 4;
        return P(p[0], p[1], p[2]);
    };
    for (glm::ivec2 p : {glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(0, 0),
                         glm::ivec2(kWidth - 1, kHeight - 1), glm::ivec2(3, kHeight / 2)})
        EXPECT_EQ(filePixel(p.x, p.y), rgb(image.at(p.x, p.y))) << p.x << ", " << p.y;
    SDL_FreeSurface(file);
}

// One directional light and ambient light: a face turned to the light gets both.
TEST_P(SceneRendererTest, LitFacesTakeTheLightAndTheAmbient) {
    camera();
    engine::GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({0, 0, 0});  // shines along +z, onto the faces looking back
    auto& light = sun.addComponent<engine::Light>();
    light.color = {1, 1, 1};
    light.intensity = 0.6f;
    light.ambient = {0.2f, 0.2f, 0.2f};
    shape("box", {0, 0, 5}, {0.5f, 1.0f, 0.25f, 1}, glm::vec3(1), true);
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), rgb(glm::vec3(0.4f, 0.8f, 0.2f))));

    sun.transform().setEulerAngles({0, 180, 0});  // now from in front: only ambient is left
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), rgb(glm::vec3(0.1f, 0.2f, 0.05f))));
}

// Opaque first, then the transparent ones back to front, whatever the scene order: red over
// green over an opaque blue wall.
TEST_P(SceneRendererTest, TransparentOnesBlendBackToFrontOverTheOpaqueOnes) {
    camera();
    engine::Material& red = shape("box", {0, 0, 3}, {1, 0, 0, 0.5f}, {2, 2, 0.1f});
    shape("box", {0, 0, 4}, {0, 1, 0, 0.5f}, {2, 2, 0.1f});
    shape("box", {0, 0, 6}, {0, 0, 1, 1}, {4, 4, 0.1f});
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), {128, 64, 64}, 2));
    EXPECT_EQ(renderer->stats().opaqueDraws, 1);
    EXPECT_EQ(renderer->stats().transparentDraws, 1);  // neighbours of one look share a call

    // The transparent flag alone blends too (and an alpha of 1 then covers what is behind).
    red.setColor({1, 0, 0, 1});
    red.setTransparent(true);
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), {255, 0, 0}, 1));
    EXPECT_EQ(renderer->stats().transparentDraws, 1);
}

// The sun's disc stands where the main light comes from and follows it; clouds hang over the
// horizon in their colour, as many as asked for, and none when there are none.
TEST_P(SceneRendererTest, TheSunsDiscWhereTheLightComesFromAndCloudsOverTheHorizon) {
    engine::Camera& eye = camera();
    engine::GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({0, 180, 0});  // shines back along -z: the sun ahead
    auto& light = sun.addComponent<engine::Light>();
    light.color = {1.0f, 0.9f, 0.8f};
    const glm::ivec2 middle{kWidth / 2, kHeight / 2};
    auto warmWhite = [](P c) { return c.x > 240 && c.y > 225 && c.z > 210; };
    EXPECT_TRUE(warmWhite(rgb(frame().at(middle.x, middle.y))));
    // Round it the sky, a little brighter in the sun's glow.
    EXPECT_TRUE(near(rgb(frame().at(0, kHeight - 1)), rgb(kSkyBottom), 10));

    sun.transform().setEulerAngles({0, 0, 0});  // now behind the camera: no disc ahead
    EXPECT_FALSE(warmWhite(rgb(frame().at(middle.x, middle.y))));

    // Red clouds just above the horizon (the middle row, looking level), all round the sky.
    auto reds = [&] {
        const engine::PixelImage shot = frame();
        int n = 0;
        for (int x = 0; x < kWidth; ++x)
            for (int y = kHeight / 2 - 20; y < kHeight / 2; ++y) {
                const P c = rgb(shot.at(x, y));
                n += c.x > 200 && c.y < 60 && c.z < 60;
            }
        return n;
    };
    eye.cloudColor = {1, 0, 0, 1};
    eye.clouds = 32;
    EXPECT_GT(reds(), 50);
    eye.clouds = 0;
    EXPECT_EQ(reds(), 0);
}

// What lies wholly beyond the far plane costs nothing; something big whose centre is beyond it
// but whose near side is not still shows.
TEST_P(SceneRendererTest, OnlyWhatLiesWhollyBeyondTheFarPlaneIsLeftOut) {
    camera().farClip = 50;
    shape("box", {0, 0, 60}, {1, 0, 0, 1});
    frame();
    EXPECT_EQ(renderer->stats().instances, 0);
    shape("box", {0, 0, 70}, {0, 1, 0, 1}, {60, 60, 60});  // its near face at 40
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), {0, 255, 0}, 1));
    EXPECT_EQ(renderer->stats().instances, 1);
}

// Repeated meshes share one instanced call however their colours, sizes and places differ, and
// each still shows its own; a texture, a mirroring scale or another mesh starts a call of its own.
TEST_P(SceneRendererTest, RepeatedMeshesDrawInOneCallEachInItsOwnColourAndPlace) {
    camera();
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i)  // a column of boxes down the middle, the lowest biggest
        shape("box", {0, 1.5f - float(i), 6}, colours[i], glm::vec3(0.8f, 0.8f, 0.8f + 0.1f * i));
    engine::PixelImage shot = frame();
    EXPECT_EQ(renderer->stats().opaqueDraws, 1);
    for (int i = 0; i < 4; ++i) {
        const int y = kHeight / 2 - int(std::lround((1.5f - float(i)) / 6.0f * kHeight / 2 /
                                                    std::tan(glm::radians(30.0f))));
        EXPECT_TRUE(near(rgb(shot.at(kWidth / 2, y)), rgb(glm::vec3(colours[i])), 1))
            << "box " << i;
    }

    auto image = engine::Texture::fromPixels("grey", 1, 1, {128, 128, 128, 255});
    shape("box", {-1.5f, 0, 6}, {1, 1, 1, 1}).setTexture("_MainTex", image);
    shape("box", {1.5f, 0, 6}, {1, 1, 1, 1}, {-0.5f, 0.5f, 0.5f});
    shape("sphere", {1.5f, 1.5f, 6}, {1, 1, 1, 1});
    shot = frame();
    EXPECT_EQ(renderer->stats().opaqueDraws, 4);
    EXPECT_TRUE(near(rgb(shot.at(kWidth / 2, kHeight / 2 + 2)), {0, 0, 255}, 1));
}

// A 2x2 image on the face looking at the camera: upright, not mirrored; an offset of half its
// width swaps the columns, as a scrolling material moves.
TEST_P(SceneRendererTest, MainTextureWithOffsetAndScale) {
    camera();
    // Placed so that the spots below fall on the texel centres.
    engine::Material& m = shape("box", {0, 0, 3.564f}, {1, 1, 1, 1}, {2, 2, 0.2f});
    auto image = engine::Texture::fromPixels("quad", 2, 2,
                                             {255, 0, 0, 255, 0, 255, 0, 255,        // red, green
                                              0, 0, 255, 255, 255, 255, 255, 255});  // blue, white
    ASSERT_TRUE(image);
    m.setTexture("_MainTex", image);
    EXPECT_FALSE(engine::gpu::isUploaded(*image, *window));
    struct Spot {
        int x, y;
    };
    const Spot topLeft{kWidth / 2 - 12, kHeight / 2 - 12},
        topRight{kWidth / 2 + 12, kHeight / 2 - 12}, bottomLeft{kWidth / 2 - 12, kHeight / 2 + 12},
        bottomRight{kWidth / 2 + 12, kHeight / 2 + 12};
    auto colours = [&] {
        const engine::PixelImage shot = frame();
        auto at = [&](Spot s) {
            const P p = rgb(shot.at(s.x, s.y));
            return P(p.x > 128, p.y > 128, p.z > 128);  // which channels are lit
        };
        return std::array<P, 4>{at(topLeft), at(topRight), at(bottomLeft), at(bottomRight)};
    };
    const P kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};
    EXPECT_EQ(colours(), (std::array<P, 4>{kRed, kGreen, kBlue, kWhite}));
    EXPECT_TRUE(engine::gpu::isUploaded(*image, *window));

    m.setMainTextureOffset({0.5f, 0});
    EXPECT_EQ(colours(), (std::array<P, 4>{kGreen, kRed, kWhite, kBlue}));

    m.setMainTextureOffset({0, 0});
    m.setTexture("_MainTex", nullptr);
    m.setTexture("_BaseMap", image);  // the other name of the main texture
    m.setMainTextureScale({1, -1});   // flipped upside down (repeat wraps it back in)
    EXPECT_EQ(colours(), (std::array<P, 4>{kBlue, kWhite, kRed, kGreen}));
}

// The handedness check: +x on the right, +y at the top, and a camera turned right by a yaw of
// +90 sees +x ahead and +z on its left.
TEST_P(SceneRendererTest, PlusXIsOnTheRightOfACameraLookingAlongPlusZ) {
    engine::Camera& eye = camera();
    shape("box", {1.5f, 0, 6}, {1, 0, 0, 1});
    shape("box", {0, 2.5f, 6}, {0, 1, 0, 1});
    engine::PixelImage image = frame();
    const glm::vec3 right = eye.worldToScreen({1.5f, 0, 6}, glm::vec2(kWidth, kHeight));
    EXPECT_GT(right.x, kWidth / 2);
    EXPECT_TRUE(near(rgb(image.at(int(right.x), int(right.y))), {255, 0, 0}, 0));
    EXPECT_TRUE(
        near(rgb(image.at(kWidth - 1 - int(right.x), int(right.y))),
             rgb(glm::mix(kSkyBottom, kSkyTop, 1.0f - (float(int(right.y)) + 0.5f) / kHeight)), 4));
    const glm::vec3 up = eye.worldToScreen({0, 2.5f, 6}, glm::vec2(kWidth, kHeight));
    EXPECT_LT(up.y, kHeight / 2);
    EXPECT_TRUE(near(rgb(image.at(int(up.x), int(up.y))), {0, 255, 0}, 0));

    eye.transform().setEulerAngles({0, 90, 0});
    shape("box", {6, 0, 0}, {0, 0, 1, 1});
    shape("box", {6, 0, 1.5f}, {1, 1, 0, 1});
    image = frame();
    EXPECT_TRUE(near(rgb(image.at(kWidth / 2, kHeight / 2)), {0, 0, 255}, 0));
    int yellowLeft = 0, yellowRight = 0;
    for (int x = 0; x < kWidth; ++x)
        if (near(rgb(image.at(x, kHeight / 2)), {255, 255, 0}, 0))
            ++(x < kWidth / 2 ? yellowLeft : yellowRight);
    EXPECT_GT(yellowLeft, 0);
    EXPECT_EQ(yellowRight, 0);
}

// Faces are one-sided: a plane shows from above and vanishes from below; a mirrored box (a
// negative scale) still shows its outside.
TEST_P(SceneRendererTest, BackFacesAreCulledWhateverTheScaleSign) {
    engine::Camera& eye = camera({0, 3, 0}, {90, 0, 0});  // looking down
    shape("plane", {0, 0, 0}, {0, 1, 0, 1}, glm::vec3(10));
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), {0, 255, 0}, 0));
    eye.transform().setPosition({0, -3, 0});
    eye.transform().setEulerAngles({-90, 0, 0});  // looking up at its underside
    EXPECT_FALSE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), {0, 255, 0}, 40));

    eye.transform().setPosition({0, 0, -5});
    eye.transform().setEulerAngles({0, 0, 0});
    shape("box", {0, 0, 0}, {1, 0, 1, 1}, {-1, 1, 1});
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), {255, 0, 255}, 0));
    EXPECT_EQ(renderer->stats().opaqueDraws, 2);
}

// Every built-in shape draws; inactive objects, disabled renderers and part-figure markers
// do not.
TEST_P(SceneRendererTest, DrawsEveryActiveShapeOnly) {
    camera({0, 0, -6});
    const char* shapes[] = {"box", "sphere", "capsule", "cylinder"};
    for (int i = 0; i < 4; ++i) shape(shapes[i], {-3.0f + 2.0f * float(i), 0, 0}, {1, 1, 1, 1});
    shape("box", {0, 3, 0}, {1, 1, 1, 1});
    world.find("box")->setActive(false);
    world.find("capsule")->getComponent<engine::MeshRenderer>()->setEnabled(false);
    world.createObject("Marker").addComponent<engine::MeshRenderer>("Hips");
    frame();
    EXPECT_EQ(renderer->stats().opaqueDraws, 3);
}

// Emitters are found again once the hierarchy changed: one that comes or goes between frames
// is drawn from the next frame on, or no more.
TEST_P(SceneRendererTest, EmittersThatComeAndGoAreDrawnFromTheNextFrame) {
    camera({0, 0, -6});
    auto emitter = [&](const char* name) -> engine::GameObject& {
        engine::GameObject& o = world.createObject(name);
        auto& e = o.addComponent<engine::ParticleEmitter>();
        e.lifetime = 100.0f;
        e.gravity = 0.0f;
        e.emit(5);
        return o;
    };
    emitter("First");
    frame();
    EXPECT_EQ(renderer->stats().particleDraws, 1);
    engine::GameObject& second = emitter("Second");
    frame();
    EXPECT_EQ(renderer->stats().particleDraws, 2);
    world.destroy(second);
    frame();  // freed at the end of this one
    frame();
    EXPECT_EQ(renderer->stats().particleDraws, 1);
}

// Overlays come after the 3D view, with the drawable size; without a camera the view is black.
TEST_P(SceneRendererTest, OverlaysDrawOnTopAndWithoutACamera) {
    glm::ivec2 seen{0, 0};
    const int id = renderer->addOverlay([&](glm::ivec2 size) {
        seen = size;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 4);  // the bottom left corner
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    engine::PixelImage image = frame();
    EXPECT_EQ(seen, glm::ivec2(kWidth, kHeight));
    EXPECT_TRUE(near(rgb(image.at(kWidth / 2, kHeight / 2)), {0, 0, 0}, 0));
    EXPECT_TRUE(near(rgb(image.at(1, kHeight - 2)), {255, 255, 0}, 0));

    camera();
    shape("box", {0, 0, 6}, {1, 0, 0, 1}, glm::vec3(10));
    image = frame();
    EXPECT_TRUE(near(rgb(image.at(1, kHeight - 2)), {255, 255, 0}, 0));
    EXPECT_TRUE(near(rgb(image.at(kWidth / 2, kHeight / 2)), {255, 0, 0}, 0));

    renderer->removeOverlay(id);
    EXPECT_TRUE(near(rgb(frame().at(1, kHeight - 2)), {255, 0, 0}, 0));
}

// Far things fade into the sky behind them.
TEST_P(SceneRendererTest, FogFadesIntoTheSky) {
    engine::Camera& eye = camera();
    eye.fogStart = 10;
    eye.fogEnd = 50;
    shape("box", {0, 0, 80}, {1, 0, 0, 1}, glm::vec3(30));
    const glm::vec3 sky = glm::mix(kSkyBottom, kSkyTop, 1.0f - (kHeight / 2 + 0.5f) / kHeight);
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), rgb(sky)));
    eye.fog = false;
    EXPECT_TRUE(near(rgb(frame().at(kWidth / 2, kHeight / 2)), {255, 0, 0}, 0));
}

// Every event reaches the caller; a quit request closes.
// Smoothed edges: a tilted box's rim blends into the sky, so only pixels along it differ from
// the plain view; its middle, the sky and an overlay drawn after the resolve stay as they were.
TEST_P(SceneRendererTest, MultisampledViewSmoothsEdgesAndKeepsTheRest) {
    camera();
    shape("box", {0, 0, 5}, {1, 0, 0, 1});
    world.find("box")->transform().setEulerAngles({0, 0, 30});
    const engine::PixelImage plain = frame();
    renderer.reset();
    renderer = std::make_unique<engine::SceneRenderer>(
        world, *window,
        engine::SceneRenderer::Settings{.multisamples = 4, .multisampleInSoftware = true});
    if (renderer->multisamples() == 0) GTEST_SKIP() << "no multisampled framebuffer here";
    bool overlaid = false;
    renderer->addOverlay([&](glm::ivec2) { overlaid = true; });
    const engine::PixelImage smooth = frame();
    EXPECT_TRUE(overlaid);
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!near(rgb(smooth.at(x, y)), rgb(plain.at(x, y)), 8)) ++changed;
    EXPECT_GT(changed, 20);                     // the rim, some 4 x 40 pixels long
    EXPECT_LT(changed, kWidth * kHeight / 10);  // and nothing else
    EXPECT_TRUE(near(rgb(smooth.at(kWidth / 2, kHeight / 2)), {255, 0, 0}, 0));
    EXPECT_TRUE(near(rgb(smooth.at(0, 0)), rgb(kSkyTop)));
}

TEST_P(SceneRendererTest, PollEventsHandsOverEventsAndReportsAQuit) {
    int seen = 0;
    auto count = [&](const SDL_Event& e) { seen += e.type == SDL_QUIT || e.type == SDL_USEREVENT; };
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    EXPECT_TRUE(window->pollEvents(count));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pollEvents(count));
    EXPECT_EQ(seen, 2);
}

INSTANTIATE_TEST_SUITE_P(Apis, SceneRendererTest,
                         ::testing::Values(GraphicsApi::OpenGL33, GraphicsApi::OpenGLES30),
                         [](const auto& info) {
                             return std::string(engine::graphicsApiName(info.param));
                         });

}  // namespace

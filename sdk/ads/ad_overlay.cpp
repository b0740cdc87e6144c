#include "sdk/ads/ad_overlay.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "sdk/ads/ad_service.hpp"

namespace sdk {
namespace {

engine::GameObject& widget(engine::World& world, engine::GameObject& parent, const std::string& name,
                           glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position) {
    engine::GameObject& o = world.createObject(name, &parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return o;
}

engine::Text& label(engine::GameObject& o, const std::string& text, float size, bool bold = false) {
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    return t;
}

}  // namespace

void AdOverlay::awake() {
    engine::World& w = world();
    engine::GameObject& canvas = w.createObject("AdCanvas", &gameObject());
    canvas.addComponent<engine::Canvas>().sortingOrder = 1000;  // over every scene's interface

    fullScreen_ = &widget(w, canvas, "FullScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fullScreen_->addComponent<engine::Image>().color = {0.08f, 0.06f, 0.14f, 0.97f};
    title_ = &label(widget(w, *fullScreen_, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 160}, {0, 420}), "", 80, true);
    label(widget(w, *fullScreen_, "Pitch", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 400}, {0, 60}),
          "TIDE SPRINT 2\nRace the surf on six new islands.\nComing soon!", 64);
    countdown_ = &label(widget(w, *fullScreen_, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 120}, {0, -300}), "", 60);
    close_ = &widget(w, *fullScreen_, "CloseButton", {1, 1}, {1, 1}, {140, 140}, {-100, -100});
    close_->addComponent<engine::Image>().color = {1, 1, 1, 0.9f};
    close_->addComponent<engine::Button>().addListener([] {
        if (AdService* service = AdService::instance()) service->close();
    });
    auto& x = label(widget(w, *close_, "X", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140}, {0, 0}), "X", 80, true);
    x.color = {0.1f, 0.1f, 0.1f, 1};
    fullScreen_->setActive(false);

    banner_ = &widget(w, canvas, "Banner", {0, 0}, {1, 0}, {0, 150}, {0, 75});
    banner_->addComponent<engine::Image>().color = {0.1f, 0.1f, 0.1f, 0.92f};
    bannerText_ = &label(widget(w, *banner_, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 46);
    banner_->setActive(false);
}

void AdOverlay::showFullScreen(const std::string& placement, bool video) {
    if (!fullScreen_) return;
    title_->text = video ? "REWARDED VIDEO" : "ADVERTISEMENT";
    countdown_->text = video ? "" : placement;
    fullScreen_->setActive(true);
}

void AdOverlay::hideFullScreen() {
    if (fullScreen_) fullScreen_->setActive(false);
}

void AdOverlay::setCountdown(float secondsLeft) {
    if (countdown_) countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
}

void AdOverlay::showBanner(const std::string& placement) {
    if (!banner_) return;
    bannerText_->text = "More races from Tide Sprint  -  " + placement;
    banner_->setActive(true);
}

void AdOverlay::hideBanner() {
    if (banner_) banner_->setActive(false);
}

bool AdOverlay::fullScreenShown() const { return fullScreen_ && fullScreen_->activeSelf(); }
bool AdOverlay::bannerShown() const { return banner_ && banner_->activeSelf(); }

}  // namespace sdk

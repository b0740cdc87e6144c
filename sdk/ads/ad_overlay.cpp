/*
 * Builds the ad interface once in awake() and afterwards just refills and toggles it. The
 * full-screen card and the banner each have a Face that remembers the widgets to fill; dress()
 * puts a house ad into one or clears it when there is none. The ad service decides what is shown
 * and when; the close button reports back to it instead of hiding the card itself. Before awake()
 * has run the widget pointers are null, and the public calls then leave the screen alone.
 */
#include "sdk/ads/ad_overlay.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/io/url_opener.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "sdk/ads/ad_service.hpp"
#include "sdk/ads/house_ads.hpp"

namespace sdk {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kInstall{0.16f, 0.7f, 0.34f, 1};
constexpr glm::vec4 kAdTag{1.0f, 0.8f, 0.2f, 1};
constexpr const char* kPanel = "textures/ui/panel.png";
constexpr const char* kButton = "textures/ui/menu_button.png";

// Both anchors go to the same point of the parent, which makes size the widget's own size and
// position its offset from that point.
engine::GameObject& widget(engine::World& world, engine::GameObject& parent,
                           const std::string& name, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 position) {
    engine::GameObject& o = world.createObject(name, &parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return o;
}

engine::GameObject& stretched(engine::World& world, engine::GameObject& parent,
                              const std::string& name) {
    engine::GameObject& o = widget(world, parent, name, {0, 0}, {0, 0}, {0, 0});
    // widget() left both anchors in one corner with a size of zero. Moving the upper one to the
    // opposite corner makes the object span its parent.
    o.getComponent<engine::RectTransform>()->anchorMax = {1, 1};
    return o;
}

engine::Image& picture(engine::GameObject& o, glm::vec4 color, const char* sprite = nullptr) {
    auto& image = o.addComponent<engine::Image>();
    image.color = color;
    // Without a sprite the image stays a plain area of the given colour.
    if (sprite) image.sprite = engine::Texture::load(sprite);
    return image;
}

engine::Text& label(engine::GameObject& o, const std::string& text, float size,
                    glm::vec4 color = kWhite, bool bold = false) {
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    return t;
}

// A button opening the link of the ad it belongs to.
engine::GameObject& installButton(engine::World& world, engine::GameObject& parent,
                                  glm::vec2 anchor, glm::vec2 size, glm::vec2 position, float font,
                                  const std::string& caption, const std::string& link) {
    engine::GameObject& o = widget(world, parent, "StoreButton", anchor, size, position);
    picture(o, kInstall, kButton);
    // The link is captured by reference and read at the click, so a text that dress() assigns
    // later takes effect without a new listener. The string must therefore outlive the button:
    // pass a Face member, never a temporary.
    o.addComponent<engine::Button>().addListener([&link] {
        if (!link.empty()) engine::openUrl(link);
    });
    label(stretched(world, o, "Label"), caption, font, kWhite, true);
    return o;
}

engine::Text& adTag(engine::World& world, engine::GameObject& parent, glm::vec2 anchor,
                    glm::vec2 position, float scale) {
    // One factor scales box and lettering together: 1.3 on the full-screen ad gives about 125 by
    // 73 with font size 49, and 0.6 on the banner about 58 by 34 with size 23.
    engine::GameObject& tag =
        widget(world, parent, "AdTag", anchor, glm::vec2(96, 56) * scale, position);
    picture(tag, kAdTag);
    return label(stretched(world, tag, "Label"), "AD", 38 * scale, {0.1f, 0.08f, 0.02f, 1}, true);
}

}  // namespace

void AdOverlay::awake() {
    engine::World& w = world();
    // Made a child of the overlay's own object, so the canvas shares its lifetime.
    engine::GameObject& canvas = w.createObject("AdCanvas", &gameObject());
    canvas.addComponent<engine::Canvas>().sortingOrder = 1000;  // over every scene's interface

    // Full screen: a card for one game, closed from the top right.
    fullScreen_ = &stretched(w, canvas, "FullScreen");
    picture(*fullScreen_, {0.04f, 0.06f, 0.14f, 1});  // opaque: the game waits behind it
    adTag(w, *fullScreen_, {0, 1}, {100, -90}, 1.3f);
    heading_ = &label(widget(w, *fullScreen_, "Heading", {0.5f, 1}, {760, 100}, {0, -90}), "", 46,
                      {0.75f, 0.8f, 0.95f, 1}, true);
    engine::GameObject& card = widget(w, *fullScreen_, "Card", {0.5f, 0.5f}, {900, 1180}, {0, 20});
    picture(card, {0.12f, 0.18f, 0.36f, 1}, kPanel);
    // The Face keeps pointers to icon, name and store button because dress() changes them for each
    // ad; the store caption below stays the same and needs none.
    fullFace_.icon = &picture(widget(w, card, "Icon", {0.5f, 0.5f}, {520, 520}, {0, 230}), kWhite);
    fullFace_.name =
        &label(widget(w, card, "Name", {0.5f, 0.5f}, {840, 120}, {0, -120}), "", 80, kWhite, true);
    label(widget(w, card, "Store", {0.5f, 0.5f}, {840, 70}, {0, -210}), "FREE ON GOOGLE PLAY", 40,
          {0.7f, 0.8f, 0.95f, 1});
    fullFace_.store =
        &installButton(w, card, {0.5f, 0.5f}, {640, 170}, {0, -390}, 70, "INSTALL", fullFace_.link);
    countdown_ = &label(widget(w, *fullScreen_, "Countdown", {0.5f, 0}, {900, 110}, {0, 150}), "",
                        56, kWhite, true);
    engine::GameObject& close =
        widget(w, *fullScreen_, "CloseButton", {1, 1}, {130, 130}, {-95, -95});
    picture(close, {1, 1, 1, 0.92f});
    // Goes through the service because closing also has to restore the sound, the banner and the
    // service's own state. Without an instance the click does nothing.
    close.addComponent<engine::Button>().addListener([] {
        if (AdService* service = AdService::instance()) service->close();
    });
    label(stretched(w, close, "X"), "X", 76, {0.1f, 0.1f, 0.1f, 1}, true);
    // Hidden after everything is built, until showFullScreen() is called.
    fullScreen_->setActive(false);

    // The banner: a strip along the bottom with a smaller face of another game.
    banner_ = &widget(w, canvas, "Banner", {0.5f, 0}, {0, 150}, {0, 75});
    // widget() can anchor to a single point only, so the anchors are spread here across the bottom
    // edge. With a width of 0 the strip then adds nothing to the parent's width, and it keeps its
    // height of 150.
    auto* strip = banner_->getComponent<engine::RectTransform>();
    strip->anchorMin = {0, 0};
    strip->anchorMax = {1, 0};
    picture(*banner_, {0.05f, 0.07f, 0.16f, 0.96f});
    adTag(w, *banner_, {0, 1}, {40, -24}, 0.6f);
    bannerFace_.icon =
        &picture(widget(w, *banner_, "Icon", {0, 0.5f}, {116, 116}, {150, 0}), kWhite);
    bannerFace_.name = &label(widget(w, *banner_, "Name", {0.5f, 0.5f}, {560, 110}, {-60, 0}), "",
                              50, kWhite, true);
    bannerFace_.name->alignment = engine::Text::Alignment::Left;
    // Bound to the banner's own link, so the two store buttons can lead to different games at the
    // same time.
    bannerFace_.store = &installButton(w, *banner_, {1, 0.5f}, {260, 104}, {-165, 0}, 44, "INSTALL",
                                       bannerFace_.link);
    banner_->setActive(false);
}

void AdOverlay::dress(Face& face, const HouseAd* ad) {
    // Assigns into the existing string, the very one the button's listener refers to. Without an
    // ad it becomes empty, and a click opens nothing.
    face.link = ad ? ad->storeLink : std::string();
    if (face.icon) {
        face.icon->sprite = ad ? ad->icon : nullptr;
        face.icon->setEnabled(face.icon->sprite != nullptr);  // rather nothing than a blank tile
    }
    if (face.name) face.name->text = ad ? ad->name : "";
    // Without an ad there is no store page to offer, so the button disappears along with the name
    // and icon.
    if (face.store) face.store->setActive(ad != nullptr);
}

void AdOverlay::showFullScreen(const HouseAd* ad, bool video) {
    // This one check is enough for heading_ and countdown_ too, since awake() sets all of them
    // together.
    if (!fullScreen_) return;
    dress(fullFace_, ad);
    heading_->text = video ? "REWARDED VIDEO" : "SPONSORED";
    // Removes what an earlier video left behind; for a new video the service sets the countdown
    // right after this call.
    countdown_->text = "";
    fullScreen_->setActive(true);
}

void AdOverlay::hideFullScreen() {
    if (fullScreen_) fullScreen_->setActive(false);
}

void AdOverlay::setCountdown(float secondsLeft) {
    // Rounds up, so 4.2 s reads as 5 and the text reaches 0 only when no time is left.
    if (countdown_)
        countdown_->text =
            "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
}

// Needs no check of its own, because dress() tests each widget pointer.
void AdOverlay::setBannerAd(const HouseAd* ad) { dress(bannerFace_, ad); }

void AdOverlay::setBannerVisible(bool visible) {
    // The service calls this on every update, so the object is touched just when its state really
    // changes.
    if (banner_ && banner_->activeSelf() != visible) banner_->setActive(visible);
}

}  // namespace sdk

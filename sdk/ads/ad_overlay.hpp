#pragma once
// What the ad service puts on screen: a full-screen ad for one of the publisher's games (icon,
// name, a store button and a close control; a rewarded video counts down on it) and the banner
// strip along the bottom with another. Built from UI widgets under the service's own object, so
// it lives as long as the service.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdk {

struct HouseAd;

class AdOverlay : public engine::Component {
public:
    void awake() override;  // builds the canvas, hidden

    void showFullScreen(const HouseAd* ad, bool video);  // null: an ad without a game to show
    void hideFullScreen();
    void setCountdown(float secondsLeft);
    void setBannerAd(const HouseAd* ad);
    void setBannerVisible(bool visible);

private:
    struct Face {  // what one ad shows of its game
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        engine::GameObject* store = nullptr;
        std::string link;
    };
    static void dress(Face& face, const HouseAd* ad);

    engine::GameObject* fullScreen_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::Text* heading_ = nullptr;
    engine::Text* countdown_ = nullptr;
    Face fullFace_;
    Face bannerFace_;
};

}  // namespace sdk

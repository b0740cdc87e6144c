#pragma once
// What the ad service puts on screen: a full-screen overlay with a close control (a rewarded
// video counts down on it) and the banner strip along the bottom. Built from UI widgets under
// the service's own object, so it lives as long as the service.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

class AdOverlay : public engine::Component {
public:
    void awake() override;  // builds the canvas, hidden

    void showFullScreen(const std::string& placement, bool video);
    void hideFullScreen();
    void setCountdown(float secondsLeft);
    void showBanner(const std::string& placement);
    void hideBanner();

    bool fullScreenShown() const;
    bool bannerShown() const;
    engine::GameObject* closeButton() const { return close_; }  // for scripts and tests

private:
    engine::GameObject* fullScreen_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::GameObject* close_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Text* bannerText_ = nullptr;
};

}  // namespace sdk

#pragma once
// An offer panel: buttons that each promise a reward for watching a rewarded video. Two seconds
// after it starts it asks the ad service whether a video is ready; a tap then plays it, or plays
// the button's "NoVideoAnim" when none is. A video watched to the end pays by the slot tapped
// last and hides every offer, so each panel plays at most one video per scene visit. A placement
// whose videos for today are used up shows no offer at all.
#include <vector>

#include "engine/core/component.hpp"
#include "game/services/rewarded_videos_properties.hpp"

namespace engine {
class GameObject;
}

namespace sdk {
class AdService;
}

namespace game {

class Zorv_OfferWall : public engine::Component {
public:
    // --- lifecycle ---
    void onEnable() override;   // listens for watched videos while enabled
    void onDisable() override;  // stops listening: a hidden panel pays nothing
    void start() override;      // binds the slots' buttons, starts the availability check

    // --- operations ---
    void ShowRewardedVideo(int _Index);        // handler of slot _Index's button
    void RewardedVideoCompleted();             // a video was watched to the end
    void DisableOfferWalls();                  // hides every slot
    void EnableOfferWalls();                   // shows every slot
    engine::Routine CheckVideoAvailability();  // loads a video, answers 2 real seconds later

    // --- fields ---
    std::vector<Rewarded_Videos_Properties> videosProperties;  // the offer slots, in button order
    int SequenceID = 5;                                        // placement of the rewarded video
    int rewardIndex = 0;                         // slot tapped last; decides the payout
    bool isVideo = false;                        // a rewarded video is ready to be shown
    engine::GameObject* NoVideosLeft = nullptr;  // says so in place of the buttons once today's
                                                 // videos are used up; without it the offers hide

private:
    const Rewarded_Videos_Properties* slot(int index, const char* use) const;  // null: logged
    void setSlotsShown(bool shown);
    void showNoneLeft();
    void payCoinsBoost();

    sdk::AdService* listeningTo_ = nullptr;  // the service our handler is registered with
    int completionHandler_ = 0;
};

}  // namespace game

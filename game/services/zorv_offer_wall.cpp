/*
 * Ties together three events that come at different times: the availability answer, a tap and the
 * end of a video. The answer sets isVideo. A tap stores its slot in rewardIndex and, if isVideo is
 * set, uses that flag up to play the video. The completion callback reads rewardIndex back to
 * choose the payout, then hides the slots. The callback is registered on enable and removed on
 * disable, while the buttons are bound in start.
 */
#include "game/services/zorv_offer_wall.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/coin_reward_receiver.hpp"
#include "game/services/zorv_ads_manager.hpp"
#include "sdk/ads/ad_service.hpp"

namespace game {

namespace {

// The first active component of the running scenes that takes coin rewards.
CoinRewardReceiver* findCoinReceiver(const engine::World& world) {
    for (engine::Component* c : world.findObjectsOfType<engine::Component>())
        if (auto* receiver = dynamic_cast<CoinRewardReceiver*>(c)) return receiver;
    return nullptr;
}

}  // namespace

void Zorv_OfferWall::onEnable() {
    sdk::AdService* ads = sdk::AdService::instance();
    if (!ads) return;
    listeningTo_ = ads;
    // The lambda holds this component, so onDisable has to remove it by the id kept here.
    completionHandler_ = ads->onRewardedVideoCompleted([this] { RewardedVideoCompleted(); });
}

void Zorv_OfferWall::onDisable() {
    // Only the service we registered with knows our handler's id.
    if (listeningTo_ && listeningTo_ == sdk::AdService::instance())
        listeningTo_->removeRewardedVideoHandler(completionHandler_);
    listeningTo_ = nullptr;
    completionHandler_ = 0;
}

void Zorv_OfferWall::start() {
    // A slot without a button is skipped but keeps its number: with none in slot 0, the next
    // button still reports 1. Binding comes before the early return below, so buttons shown later
    // by EnableOfferWalls respond as well.
    for (size_t i = 0; i < videosProperties.size(); ++i)
        if (engine::Button* button = videosProperties[i].AdVideoBtn)
            button->addListener([this, index = static_cast<int>(i)] { ShowRewardedVideo(index); });
    if (sdk::AdService* ads = sdk::AdService::instance();
        ads && ads->rewardedVideosLeftToday(SequenceID) == 0) {
        showNoneLeft();
        return;
    }
    startRoutine(CheckVideoAvailability());
}

void Zorv_OfferWall::showNoneLeft() {
    engine::log::info("Offer wall '" + gameObject().path() + "': no rewarded videos left today");
    if (!NoVideosLeft) {
        DisableOfferWalls();
        return;
    }
    // Reward panels are left alone here, so a notice placed inside one can still be seen.
    for (const Rewarded_Videos_Properties& s : videosProperties)
        if (s.AdVideoBtn) s.AdVideoBtn->gameObject().setActive(false);
    NoVideosLeft->setActive(true);
}

engine::Routine Zorv_OfferWall::CheckVideoAvailability() {
    if (sdk::AdService* ads = sdk::AdService::instance()) ads->requestRewardedVideo(SequenceID);
    co_await engine::WaitForSecondsRealtime{2.0f};
    // Looked up again, since the service may have changed during the wait. The question is asked
    // once per run of this routine.
    if (sdk::AdService* ads = sdk::AdService::instance())
        isVideo = ads->isRewardedVideoAvailable(SequenceID);
}

void Zorv_OfferWall::ShowRewardedVideo(int _Index) {
    // A slot that does not exist could never be paid for, so no video is played for it.
    const Rewarded_Videos_Properties* tapped = slot(_Index, "tapped");
    if (!tapped) return;
    // Stored before playback because RewardedVideoCompleted pays by it; a tap that finds no video
    // moves it too.
    rewardIndex = _Index;
    if (isVideo) {
        isVideo = false;
        Zorv_AdsManager::ShowRewardedVideo(SequenceID, "Rewarded Video");
        return;
    }
    if (!tapped->AdVideoBtn) return;
    if (auto* animator =
            tapped->AdVideoBtn->gameObject().getComponentInChildren<engine::Animator>())
        animator->play("NoVideoAnim");
}

void Zorv_OfferWall::RewardedVideoCompleted() {
    if (const Rewarded_Videos_Properties* paid = slot(rewardIndex, "paid")) {
        switch (paid->rewardType) {
            case Rewarded_Videos_Properties::RewardType::coinsBoost:
                payCoinsBoost();
                break;
            case Rewarded_Videos_Properties::RewardType::revivePlayer:
                engine::log::info("Revive Player");
                break;
            case Rewarded_Videos_Properties::RewardType::skipLevel:
                engine::log::info("Skip Level");
                break;
        }
    }
    // Comes last, and also when the slot lookup failed: hiding a panel that holds this component
    // runs onDisable, which removes the completion handler.
    DisableOfferWalls();
}

void Zorv_OfferWall::payCoinsBoost() {
    if (CoinRewardReceiver* receiver = findCoinReceiver(world())) receiver->GetCoins();
}

void Zorv_OfferWall::DisableOfferWalls() { setSlotsShown(false); }

void Zorv_OfferWall::EnableOfferWalls() { setSlotsShown(true); }

void Zorv_OfferWall::setSlotsShown(bool shown) {
    // Copied first: hiding the panel that holds this component disables it on the way.
    const std::vector<Rewarded_Videos_Properties> slots = videosProperties;
    for (const Rewarded_Videos_Properties& s : slots) {
        if (s.rewardPanel)
            s.rewardPanel->setActive(shown);
        else if (s.AdVideoBtn)
            s.AdVideoBtn->gameObject().setActive(shown);
    }
}

// With 3 slots, 0 to 2 pass, while -1 and 3 are logged and give null. The pointer leads into
// videosProperties, so it holds only until that vector changes.
const Rewarded_Videos_Properties* Zorv_OfferWall::slot(int index, const char* use) const {
    if (index >= 0 && index < static_cast<int>(videosProperties.size()))
        return &videosProperties[static_cast<size_t>(index)];
    engine::log::warning("Offer wall '" + gameObject().path() + "': slot " + std::to_string(index) +
                         " " + use + ", but it has " + std::to_string(videosProperties.size()) +
                         " slots");
    return nullptr;
}

}  // namespace game

/*
 * Describes the offer wall, coin store, daily and timed rewards to the type registry, so that
 * scene files can name them, fill their fields and call their operations. One function per group
 * does the work, and registerRewardServicesTypes runs the three in turn on the shared registry.
 * Within a group, enumerations and records come before the component that follows them. Two
 * components also carry a validation rule, which returns the name of the part at fault and a
 * message, or nothing when the setup holds.
 */
#include "game/services/rewards_services_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/render/texture.hpp"
#include "game/services/daily_reward_ui.hpp"
#include "game/services/daily_rewards_interface.hpp"
#include "game/services/integration_daily_rewards.hpp"
#include "game/services/integration_timed_rewards.hpp"
#include "game/services/rewarded_videos_properties.hpp"
#include "game/services/timed_gift.hpp"
#include "game/services/virtual_item.hpp"
#include "game/services/zorv_offer_wall.hpp"
#include "game/services/zorv_store_manager.hpp"
#include "sdk/rewards/daily_rewards_service.hpp"
#include "sdk/rewards/timed_rewards_service.hpp"

namespace game {

namespace {

using Problem = std::optional<std::pair<std::string, std::string>>;

// Rewarded_Videos_Properties is a plain struct with no Component base, so it is registered as a
// record, and the offer wall as a component.
void registerOffers(engine::TypeRegistry& r) {
    using P = Rewarded_Videos_Properties;
    using RT = P::RewardType;
    // A new reward type needs a line here as well as in the struct, or scene files have no text
    // for it.
    r.enumeration<RT>("RewardType", {{"coinsBoost", RT::coinsBoost},
                                     {"revivePlayer", RT::revivePlayer},
                                     {"skipLevel", RT::skipLevel}});
    r.record<P>("Rewarded_Videos_Properties")
        .field("rewardType", &P::rewardType)
        .field("rewardPanel", &P::rewardPanel)
        .field("AdVideoBtn", &P::AdVideoBtn);
    using W = Zorv_OfferWall;
    r.component<W>("Zorv_OfferWall")
        .field("videosProperties", &W::videosProperties)
        .field("SequenceID", &W::SequenceID)
        .field("rewardIndex", &W::rewardIndex)
        .field("isVideo", &W::isVideo)
        .field("NoVideosLeft", &W::NoVideosLeft)
        .operation("ShowRewardedVideo", &W::ShowRewardedVideo)
        .operation("DisableOfferWalls", &W::DisableOfferWalls)
        .operation("EnableOfferWalls", &W::EnableOfferWalls);
}

void registerStore(engine::TypeRegistry& r) {
    using V = VirtualItem;
    // An item is a struct without a Component base, hence a record; ItemButton points at a control
    // that lives elsewhere and is not owned by the item.
    r.record<V>("VirtualItem")
        .field("Name", &V::Name)
        .field("ItemKey", &V::ItemKey)
        .field("Price", &V::Price)
        .field("AmountToGive", &V::AmountToGive)
        .field("Icon", &V::Icon)
        .field("ItemButton", &V::ItemButton);
    using S = Zorv_StoreManager;
    // Both operations are offered by name, so renaming either method means keeping its string here
    // for scenes that already use it.
    r.component<S>("Zorv_StoreManager")
        .field("Coins", &S::Coins)
        .field("VirtualItems", &S::VirtualItems)
        .operation("PurchaseVirtualItem", &S::PurchaseVirtualItem)
        .operation("CloseStore", &S::CloseStore);
}

void registerDailyRewards(engine::TypeRegistry& r) {
    // Both calendars are registered by name, without fields added here. The rules further down
    // look for them on the same object as the panel or the gift.
    r.component<sdk::DailyRewardsService>("DailyRewardsService");
    r.component<sdk::TimedRewardsService>("TimedRewardsService");

    using C = DailyRewardUI;
    r.component<C>("DailyRewardUI")
        .field("textDay", &C::textDay)
        .field("textReward", &C::textReward)
        .field("imageRewardBackground", &C::imageRewardBackground)
        .field("imageReward", &C::imageReward)
        .field("rewardBackgroundAvailable", &C::rewardBackgroundAvailable)
        .field("rewardBackgroundUnavailable", &C::rewardBackgroundUnavailable)
        .field("rewardBackgroundClaimed", &C::rewardBackgroundClaimed);

    using D = DailyRewardsInterface;
    r.component<D>("DailyRewardsInterface")
        .field("canvas", &D::canvas)
        .field("iconAd", &D::iconAd)
        .field("totalCoins", &D::totalCoins)
        .field("dailyReward", &D::dailyReward)
        .field("dailyRewardBtns", &D::dailyRewardBtns)
        .field("dailyRewardsGroup", &D::dailyRewardsGroup)
        .field("buttonClaim", &D::buttonClaim)
        .field("buttonClose", &D::buttonClose)
        .field("buttonCloseWindow", &D::buttonCloseWindow)
        .field("buttonCloseReward", &D::buttonCloseReward)
        .field("panelReward", &D::panelReward)
        .field("textReward", &D::textReward)
        .field("imageReward", &D::imageReward)
        .field("textTimeDue", &D::textTimeDue)
        .field("isDebug", &D::isDebug)
        .field("panelDebug", &D::panelDebug)
        .field("buttonAdvanceDay", &D::buttonAdvanceDay)
        .field("buttonAdvanceHour", &D::buttonAdvanceHour)
        .field("buttonReset", &D::buttonReset)
        .field("buttonReloadScene", &D::buttonReloadScene)
        .operation("Claim", &D::Claim)
        // The panel is nothing without its calendar, and hiding its canvas must not hide itself.
        .validate([](D& panel) -> Problem {
            // Only the first problem found is returned. A panel that lacks the service and is also
            // its own canvas is reported under dailyRewards, and under canvas once the service is
            // added.
            if (!panel.gameObject().getComponent<sdk::DailyRewardsService>())
                return std::pair<std::string, std::string>{
                    "dailyRewards", "needs a DailyRewardsService on the same object"};
            if (panel.canvas == &panel.gameObject())
                return std::pair<std::string, std::string>{
                    "canvas", "must be a child: the panel would stop listening when it hides"};
            return std::nullopt;
        });

    // Their handlers answer the calendars' claims only: a button must not add to the total.
    r.component<IntegrationDailyRewards>("IntegrationDailyRewards");
    r.component<IntegrationTimedRewards>("IntegrationTimedRewards");

    using G = TimedGift;
    // TimedGift::start already binds giftButton to Claim, so wiring that button to the operation
    // as well would run Claim twice for one tap.
    r.component<G>("TimedGift")
        .field("giftButton", &G::giftButton)
        .field("textTimeLeft", &G::textTimeLeft)
        .field("readyBadge", &G::readyBadge)
        .field("panelReward", &G::panelReward)
        .field("textReward", &G::textReward)
        .field("buttonCloseReward", &G::buttonCloseReward)
        .field("readyText", &G::readyText)
        .operation("Claim", &G::Claim)
        .validate([](G& gift) -> Problem {
            // TimedGift looks for the service once, on its own object. Without it Refresh and
            // Claim return at once, so the gift would show no time and give no reward.
            if (!gift.gameObject().getComponent<sdk::TimedRewardsService>())
                return std::pair<std::string, std::string>{
                    "rewards", "needs a TimedRewardsService on the same object"};
            return std::nullopt;
        });
}

}  // namespace

void registerRewardServicesTypes() {
    auto& r = engine::TypeRegistry::instance();
    registerOffers(r);
    registerStore(r);
    registerDailyRewards(r);
}

}  // namespace game

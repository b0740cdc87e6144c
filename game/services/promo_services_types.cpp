/*
 * Ties the cross-promotion panel, its two enumerations and the notification component to the text
 * names that scene files use. Both enumerations are registered before the panel, whose Developr
 * and PromoType fields have those types. A rule on the panel checks its repeat rate.
 */
#include "game/services/promo_services_types.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/io/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/services/pyrel_notifications.hpp"
#include "game/services/zorv_cross_promotion.hpp"

namespace game {

void registerPromoServicesTypes() {
    auto& r = engine::TypeRegistry::instance();
    using D = Developers;
    r.enumeration<D>("Developers", {{"Halvane", D::Halvane},
                                    {"Quorrel", D::Quorrel},
                                    {"Tindrel", D::Tindrel},
                                    {"Pellumin", D::Pellumin},
                                    {"Vessard", D::Vessard}});
    r.enumeration<Promo>("Promo", {{"Banner", Promo::Banner}, {"Frame", Promo::Frame}});

    using C = Zorv_CrossPromotion;
    // The strings match the members letter for letter, EnabePromotion and Developr included; a
    // scene file that uses one stops matching if it changes here.
    r.component<C>("Zorv_CrossPromotion")
        .field("EnabePromotion", &C::EnabePromotion)
        .field("Developr", &C::Developr)
        .field("PromoType", &C::PromoType)
        .field("RepeatRate", &C::RepeatRate)
        .field("PromotionPanel", &C::PromotionPanel)
        .field("BannerPanel", &C::BannerPanel)
        .field("FramePanel", &C::FramePanel)
        .field("Icon_banner", &C::Icon_banner)
        .field("Icon_frame", &C::Icon_frame)
        .field("Name_banner", &C::Name_banner)
        .operation("RepeatPromo", &C::RepeatPromo)
        .operation("OpenPromoGame", &C::OpenPromoGame)
        .operation("GetGames", &C::GetGames)
        // A rate of 0 or less would change the game every frame.
        .validate([](C& c) -> std::optional<std::pair<std::string, std::string>> {
            // Written as greater-than so that NaN is refused as well, since comparing it gives
            // false: 0.0 is reported, 0.1 passes.
            if (c.RepeatRate > 0.0f) return std::nullopt;
            return std::pair<std::string, std::string>{"RepeatRate", "must be more than 0 seconds"};
        });

    // Registered by name alone: its service pointer and listener numbers are filled in start, not
    // by a scene.
    r.component<PyrelNotifications>("PyrelNotifications");
}

}  // namespace game

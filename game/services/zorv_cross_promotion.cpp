#include "game/services/zorv_cross_promotion.hpp"

#include <pugixml.hpp>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"
#include "engine/core/optional_refs.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/url_opener.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "sdk/ads/package_id.hpp"

namespace game {

bool Zorv_CrossPromotion::Initialized = false;
std::vector<Games> Zorv_CrossPromotion::PromoGames;

namespace {

using sdk::isPackageId;
using sdk::trimmed;

constexpr std::string_view kResources = "resources";  // the only folder data may name files in
constexpr std::string_view kDevelopers = "CrossPromotion/Developers/";
constexpr std::string_view kIcons = "CrossPromotion/Icons/";
constexpr float kFirstStep = 1.0f;  // seconds before the first game shows

void warn(const std::string& text) { engine::log::warning("Cross promotion: " + text); }

// The game's icon, or null (with a warning) when the account ships none for it.
std::shared_ptr<engine::Texture> loadIcon(std::string_view account, const std::string& bundleID) {
    const std::string icon = std::string(kIcons) + std::string(account) + "/" + bundleID + ".png";
    auto path = engine::Assets::pathIn(kResources, icon);
    if (!path || !engine::Assets::exists(*path)) {
        warn("no icon for " + bundleID);
        return nullptr;
    }
    return engine::Texture::load(*path);
}

void showIcon(engine::Image* image, const Games& game) {
    if (!image) return;
    image->sprite = game.Icon;
    image->setEnabled(game.Icon != nullptr);  // rather nothing than a blank tile
}

}  // namespace

void Zorv_CrossPromotion::start() {
    started_ = true;
    if (!Initialized) GetGames();
    // An empty list has nothing to show or open, so the panel stays out of the way.
    if (!EnabePromotion || PromoGames.empty()) {
        show(PromotionPanel, false);
        return;
    }
    startRotation();
    show(PromotionPanel, true);
    show(BannerPanel, PromoType == Promo::Banner);
    show(FramePanel, PromoType == Promo::Frame);
}

void Zorv_CrossPromotion::onEnable() {
    // Hiding the panel's object ended its rotation; showing it again brings the rotation back.
    if (started_ && EnabePromotion && !PromoGames.empty()) startRotation();
}

void Zorv_CrossPromotion::startRotation() {
    if (rotation_) stopRoutine(rotation_);
    rotation_ = startRoutine(rotate());
}

engine::Routine Zorv_CrossPromotion::rotate() {
    // Real time, so the promotion rotates in menus whatever the time scale. Steps are timed from
    // the first one, so frame lengths never add up into drift.
    const auto now = [this] { return world().time().unscaledTime; };
    double next = now() + kFirstStep;
    while (true) {
        co_await engine::WaitForSecondsRealtime{static_cast<float>(next - now())};
        RepeatPromo();
        next += RepeatRate;
        if (next <= now()) next = now() + RepeatRate;  // after a long stall, no burst of steps
    }
}

void Zorv_CrossPromotion::RepeatPromo() {
    if (PromoGames.empty()) return;
    const int count = static_cast<int>(PromoGames.size());
    if (index < 0 || index >= count) index = 0;
    const Games& game = PromoGames[static_cast<size_t>(index)];
    if (PromoType == Promo::Banner) {
        showIcon(Icon_banner, game);
        promoName = game.Name;
        if (Name_banner) Name_banner->text = promoName;
    } else {
        showIcon(Icon_frame, game);
        promoName = game.Name;
    }
    promoLink = kStoreDetailsPage + game.BundleID;
    index = index == count - 1 ? 0 : index + 1;
}

void Zorv_CrossPromotion::OpenPromoGame() {
    if (promoLink.empty()) return;  // tapped before the first game showed
    engine::openUrl(promoLink);
}

void Zorv_CrossPromotion::GetGames() {
    PromoGames.clear();
    // Set first: a developer file that cannot be read is reported once, not by every panel.
    Initialized = true;
    DeveloperFile.clear();
    const std::string_view account = developerName(Developr);
    if (account.empty()) {
        warn("no developer account " + std::to_string(static_cast<int>(Developr)));
        return;
    }
    const std::string source = std::string(kDevelopers) + std::string(account);
    const auto path = engine::Assets::pathIn(kResources, source + ".xml");
    if (!path) {
        warn("no developer file for " + source + ": " + path.error());
        return;
    }
    auto text = engine::Assets::readText(*path);
    if (!text) {
        warn("cannot read the developer file " + source + ": " + text.error());
        return;
    }
    DeveloperFile = std::move(*text);

    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(DeveloperFile.data(), DeveloperFile.size());
    if (!parsed) {
        warn(*path + " is not valid XML: " + parsed.description() + " at byte " +
             std::to_string(parsed.offset));
        return;
    }
    pugi::xml_node list = document.last_child();
    while (list && list.type() != pugi::node_element) list = list.previous_sibling();
    if (!list) {
        warn(*path + " holds no game list");
        return;
    }

    int position = 0;
    for (pugi::xml_node entry : list.children()) {
        if (entry.type() != pugi::node_element) continue;  // comments and stray text
        ++position;
        const std::string where = *path + ", game " + std::to_string(position);
        const pugi::xml_node name = entry.child("name");
        const pugi::xml_node bundle = entry.child("bundleid");
        const pugi::xml_node app = entry.child("appid");
        if (!name || !bundle || !app) {
            warn(where + " needs name, bundleid and appid; skipped");
            continue;
        }
        std::string gameName = trimmed(name.text().get());
        std::string bundleID = trimmed(bundle.text().get());
        if (gameName.empty()) {
            warn(where + " has an empty name; skipped");
            continue;
        }
        if (!isPackageId(bundleID)) {
            warn(where + " has a bundle id that is not a store package id: '" +
                 engine::escapeForLog(bundleID) + "'; skipped");
            continue;
        }
        auto icon = loadIcon(account, bundleID);
        PromoGames.emplace_back(std::move(gameName), std::move(icon), std::move(bundleID),
                                trimmed(app.text().get()));
    }
}

}  // namespace game

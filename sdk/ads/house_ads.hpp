#pragma once
// The ads the service shows: the publisher's own games from the cross-promotion files shipped
// with the game (resources/CrossPromotion/Developers/<account>.xml and the icons beside them).
#include <memory>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace engine {
class Texture;
}

namespace sdk {

struct HouseAd {
    std::string name;                       // the game's display name
    std::string storeLink;                  // its store page
    std::shared_ptr<engine::Texture> icon;  // null when the account ships none for it
};

// The account's games in display order. A game without a usable name or package id is left out
// with a warning; a missing or unreadable file is an error naming it.
tl::expected<std::vector<HouseAd>, std::string> loadHouseAds(const std::string& account,
                                                             const std::string& storePage);

}  // namespace sdk

/*
 * Reads an account's cross-promotion XML entry by entry into ads. Failures come in two sizes:
 * trouble with the file as a whole ends the load with an error text, while a bad entry costs only
 * itself. Names and ids are trimmed and the id is checked before it becomes part of a link and an
 * icon path.
 */
#include "sdk/ads/house_ads.hpp"

#include <pugixml.hpp>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/render/texture.hpp"
#include "sdk/ads/package_id.hpp"

namespace sdk {

tl::expected<std::vector<HouseAd>, std::string> loadHouseAds(const std::string& account,
                                                             const std::string& storePage) {
    const auto path =
        engine::Assets::pathIn("resources", "CrossPromotion/Developers/" + account + ".xml");
    if (!path) return tl::unexpected("house ads of '" + account + "': " + path.error());
    auto text = engine::Assets::readText(*path);
    if (!text) return tl::unexpected(text.error());
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(text->data(), text->size()); !parsed)
        return tl::unexpected(*path + ": not valid XML: " + parsed.description());
    // Walks back from the end past trailing comments and the like to the last top-level element.
    // Its name is not checked.
    pugi::xml_node list = document.last_child();
    while (list && list.type() != pugi::node_element) list = list.previous_sibling();
    if (!list) return tl::unexpected(*path + ": no game list");

    std::vector<HouseAd> ads;
    int position = 0;
    for (pugi::xml_node entry : list.children()) {
        if (entry.type() != pugi::node_element) continue;
        // Counted before the checks, so the warning gives the entry's place among the file's
        // elements, skipped ones included.
        ++position;
        const std::string name = trimmed(entry.child("name").text().get());
        const std::string bundle = trimmed(entry.child("bundleid").text().get());
        if (name.empty() || !isPackageId(bundle)) {
            engine::log::warning(*path + ", game " + std::to_string(position) +
                                 ": needs a name and a store package id; not shown in ads");
            continue;
        }
        HouseAd ad{name, storePage + bundle, nullptr};
        const auto icon = engine::Assets::pathIn(
            "resources", "CrossPromotion/Icons/" + account + "/" + bundle + ".png");
        if (icon && engine::Assets::exists(*icon)) ad.icon = engine::Texture::load(*icon);
        ads.push_back(std::move(ad));
    }
    // May be empty: a list without usable games is not an error.
    return ads;
}

}  // namespace sdk

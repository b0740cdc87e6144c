/*
 * Builds a small assets folder once, then for each input rewrites the developer file in it and has
 * the promotion object read its games from there.
 */
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/borrowed_settings.hpp"
#include "fuzz/entry_points.hpp"
#include "fuzz/scratch.hpp"
#include "game/services/zorv_cross_promotion.hpp"

namespace fuzz {
namespace fs = std::filesystem;

// The input as the Halvane account's developer file; its games' icons are the shipped ones.
void crossPromotion(std::string_view input) {
    // Built on the first input and kept for the process; only Halvane.xml changes between inputs.
    static const fs::path root = [] {
        const fs::path folder = scratchFolder("cross_promotion");
        std::error_code ec;
        fs::create_directories(folder / "resources/CrossPromotion", ec);
        fs::create_symlink(sourceAssets() / "resources/CrossPromotion/Icons",
                           folder / "resources/CrossPromotion/Icons", ec);
        return folder;
    }();
    BorrowedAssetsRoot assets(root);
    writeFile(root / "resources/CrossPromotion/Developers/Halvane.xml", input);

    game::Zorv_CrossPromotion promotion;
    promotion.Developr = game::Developers::Halvane;
    promotion.GetGames();
    // PromoGames and Initialized are static and outlive the local object, so they are reset to
    // keep one input's games from reaching the next.
    game::Zorv_CrossPromotion::PromoGames.clear();
    game::Zorv_CrossPromotion::Initialized = false;
}

}  // namespace fuzz

#include "fuzz/borrowed_settings.hpp"
#include "fuzz/entry_points.hpp"
#include "fuzz/scratch.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace fuzz {

// The input is the data folder's save file at start-up; the game saves again soon after, so the
// record it loaded is written back as well.
void saveLoader(std::string_view input) {
    static const auto folder = scratchFolder("save_loader");
    emptyFolder(folder);  // files set aside and temporaries of the last input
    BorrowedDataFolder data(folder);
    writeFile(folder / Zorv_SaveLoad::kFileName, input);

    const SaveData before = SaveData::Instance();
    SaveData::Instance() = SaveData{};
    Zorv_SaveLoad::LoadProgress();
    Zorv_SaveLoad::SaveProgress();
    SaveData::Instance() = before;
}

}  // namespace fuzz

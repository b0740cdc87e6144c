#include "game/state/zorv_save_load.hpp"

#include <openssl/evp.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/persisted.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

// What the last load left for the saves of one file; a change of data folder leaves it behind.
struct Guard {
    std::string unreadable;  // a file that could not be read: saves leave it alone
    bool refusalLogged = false;
    std::string keepOriginal;  // a file the next save would lose part of: copied aside first
};
Guard& guard() {
    static Guard state;
    return state;
}

// The text with every byte that is not UTF-8 replaced by U+FFFD, as the JSON library writes it.
std::string withUtf8Replaced(const std::string& text) {
    const std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    const Json back = Json::parse(quoted, nullptr, false);
    return back.is_string() ? back.get<std::string>() : text;
}

}  // namespace

void Zorv_SaveLoad::fixFilePath() { filePath = engine::DataFolder::join(kFileName).string(); }

Zorv_SaveLoad::Reading Zorv_SaveLoad::ReadProgress(SaveData& record) {
    fixFilePath();
    Reading reading;
    auto fail = [&](Reading::Found found, std::string problem) {
        reading.found = found;
        reading.problem = std::move(problem);
        return reading;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(filePath, ec);
    if (status.type() == fs::file_type::not_found) return reading;
    if (ec) return fail(Reading::Found::Unreachable, ec.message());
    if (fs::is_directory(status)) return fail(Reading::Found::Damaged, "a folder, not a file");
    // A pipe or a device would block the read or never end.
    if (!fs::is_regular_file(status))
        return fail(Reading::Found::Unreachable, "not a regular file");

    auto text = engine::readWholeFile(filePath);
    if (!text) return fail(Reading::Found::Unreachable, text.error());
    // One stray byte in a name should not cost the whole progress.
    const std::string repaired = withUtf8Replaced(*text);
    const Json document = Json::parse(repaired, nullptr, false);
    if (document.is_discarded()) return fail(Reading::Found::Damaged, "not valid JSON");
    if (!document.is_object()) return fail(Reading::Found::Damaged, "not a JSON object");
    if (repaired != *text) {
        engine::log::warning("save file " + filePath +
                             ": bytes that are not UTF-8 were read as U+FFFD");
        reading.lossy = true;
    }

    // The digest is read like any other member and never checked here.
    if (!record.overwriteFromJson(document, filePath)) reading.lossy = true;
    reading.found = Reading::Found::Record;
    return reading;
}

void Zorv_SaveLoad::LoadProgress() {
    fixFilePath();
    guard() = {};
    if (const int removed = engine::removeStaleTemporaries(filePath))
        engine::log::info("removed " + std::to_string(removed) + " temporary file" +
                          (removed == 1 ? "" : "s") + " of interrupted saves beside " + filePath);

    const Reading reading = ReadProgress(SaveData::Instance());
    switch (reading.found) {
        case Reading::Found::Nothing:
            engine::log::info("New Game Creation Successful --> " + filePath);
            SaveProgress();
            return;
        case Reading::Found::Unreachable:
            // Not damage we can see: the file may be fine once the problem is gone.
            engine::log::error("save file " + filePath + " cannot be read (" + reading.problem +
                               "); it is left as it is, and this new game is not saved over it");
            SaveData::Instance() = SaveData{};
            guard().unreadable = filePath;
            return;
        case Reading::Found::Damaged: {
            // Keep the damaged file for a look later and go on as a new game.
            auto aside = engine::moveAside(filePath);
            SaveData::Instance() = SaveData{};
            if (!aside) {
                engine::log::error(
                    "save file " + filePath + " is damaged (" + reading.problem + "); " +
                    aside.error() +
                    ", so it is left as it is and this new game is not saved over it");
                guard().unreadable = filePath;
                return;
            }
            engine::log::error("save file " + filePath + " is damaged (" + reading.problem +
                               "); moved aside to " + aside->string() + "; starting a new game");
            engine::log::info("New Game Creation Successful --> " + filePath);
            SaveProgress();
            return;
        }
        case Reading::Found::Record:
            if (reading.lossy) guard().keepOriginal = filePath;
            engine::log::info("Game Load Successful --> " + filePath);
            return;
    }
}

void Zorv_SaveLoad::LoadOnce() {
    // The flag goes first, as every scene's controller has always done it.
    GameManager& session = GameManager::Instance();
    if (session.Initialized) return;
    session.Initialized = true;
    LoadProgress();
}

bool Zorv_SaveLoad::SaveProgress() {
    fixFilePath();
    Guard& state = guard();
    if (state.unreadable == filePath) {
        if (!state.refusalLogged)
            engine::log::warning("progress not saved: " + filePath +
                                 " could not be read and is left as it is");
        state.refusalLogged = true;
        return false;
    }
    std::error_code ec;
    if (state.keepOriginal == filePath && fs::exists(fs::symlink_status(filePath, ec))) {
        auto kept = engine::copyAside(filePath);
        if (!kept) {
            engine::log::error("progress not saved: " + kept.error() +
                               ", and this save would drop part of it");
            return false;
        }
        engine::log::warning("save file " + filePath + ": the original is kept as " +
                             kept->string() + ", since this save drops what could not be loaded");
    }
    state.keepOriginal.clear();

    SaveData& live = SaveData::Instance();
    SaveData unsignedRecord(live.ProfileName, live.SelectedAvatar, live.ProfileCreated,
                            live.LevelsUnlocked, live.EventsUnlocked, live.Coins, live.isSound,
                            live.isMusic, live.isVibration, live.isRightControls, live.Players);
    unsignedRecord.PendingClaim = live.PendingClaim;

    // The digest changes only with a written file, so memory never claims a save that failed.
    std::string previous = std::move(live.hashOfSaveData);
    live.hashOfSaveData = HashGenerator(unsignedRecord.toText());
    auto written = engine::writeFileAtomically(filePath, live.toText());
    if (!written) {
        live.hashOfSaveData = std::move(previous);
        engine::log::error("progress not saved: " + written.error());
        return false;
    }
    engine::persisted(filePath);
    return true;
}

void Zorv_SaveLoad::DeleteProgress() {
    fixFilePath();
    // A link goes, not what it points at; a file that could not be read goes as well.
    std::error_code ec;
    fs::remove(filePath, ec);
    if (ec) {
        engine::log::error("cannot delete save file " + filePath + ": " + ec.message());
        return;
    }
    engine::persisted(filePath);
    guard() = {};
}

std::string Zorv_SaveLoad::HashGenerator(std::string_view saveContent) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(saveContent.data(), saveContent.size(), digest, &length, EVP_sha256(),
                   nullptr) != 1) {
        engine::log::error("SHA-256 digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

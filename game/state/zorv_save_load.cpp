#include "game/state/zorv_save_load.hpp"

#include <openssl/evp.h>

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"

namespace fs = std::filesystem;

void Zorv_SaveLoad::fixFilePath() { filePath = engine::DataFolder::join(kFileName).string(); }

void Zorv_SaveLoad::LoadProgress() {
    fixFilePath();
    std::error_code ec;
    if (!fs::exists(filePath, ec)) {
        engine::log::info("New Game Creation Successful --> " + filePath);
        SaveProgress();
        return;
    }

    auto text = engine::readWholeFile(filePath);
    nlohmann::ordered_json document;
    std::string reason;
    if (!text) {
        reason = text.error();
    } else {
        document = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (document.is_discarded())
            reason = "not valid JSON";
        else if (!document.is_object())
            reason = "not a JSON object";
    }
    if (!reason.empty()) {
        // Keep the damaged file for a look later and go on as a new game.
        auto aside = engine::moveAside(filePath);
        engine::log::error("save file " + filePath + " is damaged (" + reason + "); " +
                           (aside ? "moved aside to " + aside->string() : aside.error()) +
                           "; starting a new game");
        SaveData::Instance() = SaveData{};
        engine::log::info("New Game Creation Successful --> " + filePath);
        SaveProgress();
        return;
    }

    // The digest is read like any other member and never checked here.
    SaveData::Instance().overwriteFromJson(document, filePath);
    engine::log::info("Game Load Successful --> " + filePath);
}

void Zorv_SaveLoad::LoadOnce() {
    // The flag goes first, as every scene's controller has always done it.
    GameManager& session = GameManager::Instance();
    if (session.Initialized) return;
    session.Initialized = true;
    LoadProgress();
}

void Zorv_SaveLoad::SaveProgress() {
    fixFilePath();
    SaveData& live = SaveData::Instance();
    const SaveData unsignedRecord(live.ProfileName, live.SelectedAvatar, live.ProfileCreated,
                                  live.LevelsUnlocked, live.EventsUnlocked, live.Coins,
                                  live.isSound, live.isMusic, live.isVibration,
                                  live.isRightControls, live.Players);

    // The digest changes only with a written file, so memory never claims a save that failed.
    std::string previous = std::move(live.hashOfSaveData);
    live.hashOfSaveData = HashGenerator(unsignedRecord.toText());
    auto written = engine::writeFileAtomically(filePath, live.toText());
    if (!written) {
        live.hashOfSaveData = std::move(previous);
        engine::log::error("progress not saved: " + written.error());
    }
}

void Zorv_SaveLoad::DeleteProgress() {
    fixFilePath();
    std::error_code ec;
    if (!fs::exists(filePath, ec)) return;
    fs::remove(filePath, ec);
    if (ec) engine::log::error("cannot delete save file " + filePath + ": " + ec.message());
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

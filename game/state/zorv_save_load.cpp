#include "game/state/zorv_save_load.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/folder_lock.hpp"
#include "engine/io/persisted.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_members.hpp"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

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

constexpr std::chrono::seconds kFirstBackOff{2};
constexpr std::chrono::seconds kLongestBackOff{60};

// The saves handed to the writer, and how they went.
struct Writes {
    std::string file;      // the file the numbers below belong to
    std::string lastText;  // the text last handed over (or loaded, when nothing was saved yet)
    uint64_t lastNumber = 0;
    uint64_t landedSeen = 0;
    bool failing = false;  // the last save failed and has not been followed by one that landed
    bool warned = false;   // the run of failures has had its error line
    int failures = 0;
    std::chrono::seconds backOff = kFirstBackOff;
    std::optional<Clock::time_point> retryAt;  // set by the first Tick after a failure
};
Writes& writes() {
    static Writes state;
    return state;
}

// A fresh account for `file`; `text` is what it holds as far as this process knows.
Writes freshWrites(std::string file, std::string text = {}, uint64_t number = 0) {
    Writes w;
    w.file = std::move(file);
    w.lastText = std::move(text);
    w.lastNumber = number;
    w.landedSeen = number;
    return w;
}

// Reads what the writer says of the last save, on the main thread.
void noteOutcome() {
    Writes& w = writes();
    if (w.lastNumber == 0 || w.file.empty()) return;
    const engine::FileWriter::Status status = engine::FileWriter::instance().status(w.file);
    if (status.landed > w.landedSeen) {
        w.landedSeen = status.landed;
        engine::persisted(w.file);
    }
    if (status.landed == w.lastNumber && w.failing) {
        engine::log::info("progress saved to " + w.file + " after " + std::to_string(w.failures) +
                          " failed tr" + (w.failures == 1 ? "y" : "ies"));
        w = freshWrites(w.file, std::move(w.lastText), w.lastNumber);
        return;
    }
    if (status.failed == w.lastNumber && !w.failing) {
        w.failing = true;
        ++w.failures;
        w.retryAt.reset();
        if (!w.warned)
            engine::log::error("progress not saved: " + status.error +
                               "; it is tried again until it lands");
        w.warned = true;
    }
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
    SaveMembers members = readSaveMembers(repaired, &SaveData::isKnownMember);
    Json& document = members.document;
    if (document.is_discarded()) return fail(Reading::Found::Damaged, "not valid JSON");
    if (!document.is_object()) return fail(Reading::Found::Damaged, "not a JSON object");
    if (repaired != *text) {
        engine::log::warning("save file " + filePath +
                             ": bytes that are not UTF-8 were read as U+FFFD");
        reading.lossy = true;
    }

    // The digest is read like any other member and never checked here.
    if (!record.overwriteFromJson(document, filePath)) reading.lossy = true;
    record.laterMembers.clear();
    if (!members.unknown.empty()) {
        nlohmann::ordered_json later = nlohmann::ordered_json::object();
        for (const std::string& key : members.unknown) later[key] = document[key];
        record.laterMembers = later.dump();
        engine::log::info("save file " + filePath + ": " + std::to_string(members.unknown.size()) +
                          " member" + (members.unknown.size() == 1 ? "" : "s") +
                          " of a newer version kept as they are");
    }
    for (const std::string& duplicate : members.duplicates) {
        engine::log::warning("save file " + filePath + ": member \"" + duplicate +
                             "\" is there twice; the first one is loaded");
        reading.lossy = true;
    }
    if (members.unknownDropped > 0) {
        engine::log::warning("save file " + filePath + ": " +
                             std::to_string(members.unknownDropped) +
                             " more members this version does not know were not loaded");
        reading.lossy = true;
    }
    reading.found = Reading::Found::Record;
    return reading;
}

void Zorv_SaveLoad::LoadProgress() {
    fixFilePath();
    engine::FileWriter::instance().wait();  // a save still on its way is part of the file
    guard() = {};
    writes() = freshWrites(filePath);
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
            // As loaded is as saved: a quit with no change writes nothing.
            writes().lastText = SaveData::Instance().toText();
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
    if (engine::FolderLock::writesRefused()) {
        if (!state.refusalLogged)
            engine::log::warning("progress not saved: " + engine::FolderLock::refusal());
        state.refusalLogged = true;
        return false;
    }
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
    unsignedRecord.laterMembers = live.laterMembers;  // part of the text, so of the digest

    std::string previous = std::move(live.hashOfSaveData);
    live.hashOfSaveData = HashGenerator(unsignedRecord.toText());
    Writes& w = writes();
    if (w.file != filePath) w = freshWrites(filePath);
    w.lastText = live.toText();
    w.lastNumber = engine::FileWriter::instance().write(filePath, w.lastText);
    noteOutcome();  // at once where the write was made inside the call
    // Where that is so, memory never claims a digest the file does not have.
    if (engine::FileWriter::instance().status(filePath).failed == w.lastNumber)
        live.hashOfSaveData = std::move(previous);
    // Handed to the writer: false only where it failed inside the call (no thread, or refused).
    return engine::FileWriter::instance().status(filePath).failed != w.lastNumber;
}

bool Zorv_SaveLoad::SaveDurably() {
    if (!SaveProgress()) return false;
    engine::FileWriter::instance().wait();
    noteOutcome();
    return !writes().failing;
}

bool Zorv_SaveLoad::HasUnsavedChanges() {
    if (!GameManager::Instance().Initialized) return false;
    fixFilePath();
    noteOutcome();
    const Writes& w = writes();
    if (w.file != filePath) return false;  // loaded from another folder: this file was never read
    return w.failing || SaveData::Instance().toText() != w.lastText;
}

void Zorv_SaveLoad::SaveIfChanged() {
    if (HasUnsavedChanges()) SaveProgress();
}

void Zorv_SaveLoad::Flush() {
    SaveIfChanged();
    engine::FileWriter::instance().wait();
    noteOutcome();
}

void Zorv_SaveLoad::Tick(Clock::time_point now) {
    noteOutcome();
    Writes& w = writes();
    if (!w.failing) return;
    if (!w.retryAt) {
        w.retryAt = now + w.backOff;
        return;
    }
    if (now < *w.retryAt) return;
    w.backOff = std::min(w.backOff * 2, kLongestBackOff);
    w.retryAt.reset();
    const engine::FileWriter::Status status = engine::FileWriter::instance().status(w.file);
    if (status.settled()) SaveProgress();  // the same record or a newer one
}

bool Zorv_SaveLoad::LastSaveFailed() {
    noteOutcome();
    return writes().failing;
}

void Zorv_SaveLoad::DeleteProgress() {
    fixFilePath();
    engine::FileWriter::instance().wait();  // or a queued save would bring the file back
    // A link goes, not what it points at; a file that could not be read goes as well.
    std::error_code ec;
    fs::remove(filePath, ec);
    if (ec) {
        engine::log::error("cannot delete save file " + filePath + ": " + ec.message());
        return;
    }
    engine::persisted(filePath);
    guard() = {};
    // The record in memory is what a quit would write now; the caller decides whether it saves.
    writes() = freshWrites(filePath, SaveData::Instance().toText());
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

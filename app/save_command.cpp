/*
 * Runs the three save-file commands: the words are parsed first, then one command function does
 * the work and its result becomes the exit code. Printing the record and checking the digest run
 * in the data folder's look-only mode without a lock, while deleting first takes the folder lock.
 * The data folder is process-wide state, so an override has to be set before a command or the lock
 * asks for a path. Results go to one stream and complaints to the other, which lets a caller
 * capture them separately.
 */
#include "app/save_command.hpp"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/command_args.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/folder_lock.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_members.hpp"
#include "game/state/zorv_save_load.hpp"

namespace fs = std::filesystem;
namespace {

constexpr std::string_view kUsage =
    "usage: tidesprint save show|verify|reset [--data-dir DIR]\n"
    "  show    print the saved record (a new game's when there is none); changes nothing\n"
    "  verify  check the stored digest against the file's text (exit 0 ok, 1 not)\n"
    "  reset   delete the save file\n";

// Where the value string of the top-level "hashOfSaveData" member sits in raw JSON text: the
// characters between its quotes. The text must already be known to be a valid JSON object.
std::optional<std::pair<size_t, size_t>> digestValueSpan(std::string_view text) {
    constexpr std::string_view kKey = "hashOfSaveData";
    // Depth 1 means directly inside the outermost object. Brackets inside strings never reach this
    // count, because each string is skipped whole once its opening quote is met.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
        if (c != '"') continue;

        const size_t begin = i + 1;
        // A backslash takes the character after it along, so an escaped quote does not end the
        // string. That double step can pass the end of the text, hence the >= test below.
        size_t end = begin;
        while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size()) return std::nullopt;
        i = end;
        // The scan has already moved to the closing quote, so continuing resumes after this
        // string. The key is compared as raw characters, with no escapes decoded.
        if (depth != 1 || text.substr(begin, end - begin) != kKey) continue;

        // Only a key is followed by a colon; a value that happens to read hashOfSaveData is not.
        size_t next = text.find_first_not_of(" \t\r\n", end + 1);
        if (next == std::string_view::npos || text[next] != ':') continue;
        next = text.find_first_not_of(" \t\r\n", next + 1);
        if (next == std::string_view::npos || text[next] != '"') return std::nullopt;
        size_t valueEnd = next + 1;
        while (valueEnd < text.size() && text[valueEnd] != '"')
            valueEnd += text[valueEnd] == '\\' ? 2 : 1;
        if (valueEnd >= text.size()) return std::nullopt;
        // Half-open offsets without the quotes: in {"hashOfSaveData":"ab"} the value's opening
        // quote is at 18, so this returns 19 and 21. An empty value gives two equal offsets.
        return std::pair{next + 1, valueEnd};
    }
    return std::nullopt;
}

// Only looks: a damaged file stays where it is, and no file is made when there is none.
int show(std::ostream& out, std::ostream& err) {
    SaveData record;
    const auto reading = Zorv_SaveLoad::ReadProgress(record);
    using Found = Zorv_SaveLoad::Reading::Found;
    switch (reading.found) {
        case Found::Nothing:
            // A missing file is no failure: the notice goes to err, the record is still printed to
            // out and the exit code stays 0.
            err << "show: no save file at " << Zorv_SaveLoad::filePath
                << "; a new game's values:\n";
            break;
        case Found::Damaged:
            err << "show: " << Zorv_SaveLoad::filePath << " is damaged (" << reading.problem
                << ")\n";
            return 1;
        case Found::Unreachable:
            err << "show: " << Zorv_SaveLoad::filePath << " cannot be read (" << reading.problem
                << ")\n";
            return 1;
        case Found::Record:
            break;
    }
    out << record.toText() << "\n";
    return 0;
}

// Recomputes the digest from the file's raw text rather than from a record written out again, so a
// change in spacing or member order counts too. Each early return is a failure with exit code 1.
int verify(std::ostream& out, std::ostream& err) {
    const std::string path = engine::DataFolder::join(Zorv_SaveLoad::kFileName).string();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, since a missing file may set ec as well and would then be reported as an
    // unreadable one. The status follows links, so a link that leads nowhere also ends here.
    if (status.type() == fs::file_type::not_found) {
        err << "verify: no save file at " << path << "\n";
        return 1;
    }
    if (ec) {
        err << "verify: cannot look at " << path << ": " << ec.message() << "\n";
        return 1;
    }
    if (!fs::is_regular_file(status)) {
        err << "verify: " << path << " is not a regular file\n";
        return 1;
    }
    auto text = engine::readWholeFile(path);
    if (!text) {
        err << "verify: " << text.error() << "\n";
        return 1;
    }
    // Linear whatever the number of members, like the game's own load.
    const auto document = readSaveMembers(*text, &SaveData::isKnownMember).document;
    if (document.is_discarded() || !document.is_object()) {
        err << "verify: " << path << " is not a valid save file ("
            << (document.is_discarded() ? "not valid JSON" : "not a JSON object") << ")\n";
        return 1;
    }
    auto stored = document.find("hashOfSaveData");
    if (stored == document.end() || !stored->is_string()) {
        err << "verify: " << path << " has no \"hashOfSaveData\" string\n";
        return 1;
    }
    // The parsed document can hold the member while this raw search misses it, for instance when
    // the key is spelled with escapes, so both lookups need their own check.
    const auto span = digestValueSpan(*text);
    if (!span) {
        err << "verify: cannot find the \"hashOfSaveData\" value in " << path << "\n";
        return 1;
    }
    // The digest covers the text with its own value emptied: "hashOfSaveData":"ab" is hashed as
    // "hashOfSaveData":"". The quotes and all other bytes must stay as they are, or the result
    // changes.
    std::string unsignedText = *text;
    unsignedText.erase(span->first, span->second - span->first);
    const std::string expected = Zorv_SaveLoad::HashGenerator(unsignedText);
    const std::string actual = stored->get<std::string>();
    if (actual != expected) {
        err << "verify: digest MISMATCH in " << path << "\n  stored:   " << actual
            << "\n  computed: " << expected << "\n";
        return 1;
    }
    out << "verify: digest ok (" << expected << ") " << path << "\n";
    return 0;
}

int reset(std::ostream& out, std::ostream& err) {
    const std::string path = engine::DataFolder::join(Zorv_SaveLoad::kFileName).string();
    // The entry itself, so a link that leads nowhere is still deleted.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        out << "reset: no save file at " << path << "; nothing to delete\n";
        return 0;
    }
    Zorv_SaveLoad::DeleteProgress();
    // The outcome is judged by looking at the entry again, not by anything the deletion reports.
    if (fs::exists(fs::symlink_status(path, ec))) {
        err << "reset: could not delete " << path << "\n";
        return 1;
    }
    out << "reset: deleted " << path << "\n";
    return 0;
}

}  // namespace

int runSaveCommand(const std::vector<std::string>& args) {
    return runSaveCommand(args, std::cout, std::cerr);
}

int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string command;
    std::optional<std::string> dataDir;
    // Both "save reset" and plain "reset" work. Only the first word is skipped, so "save save"
    // ends as an unknown command.
    size_t i = !args.empty() && args[0] == "save" ? 1 : 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string problem;
        // A true result with a problem text means the option was recognised but cannot be used,
        // which is a usage error.
        if (app::takeDataDir(args, i, dataDir, problem)) {
            if (!problem.empty()) {
                err << problem << "\n" << kUsage;
                return 2;
            }
        } else if (command.empty() && !arg.starts_with("-")) {
            command = arg;
        } else {
            err << "unexpected argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (command != "show" && command != "verify" && command != "reset") {
        if (!command.empty()) err << "unknown save command '" << command << "'\n";
        err << kUsage;
        return 2;
    }
    // Must come before the lock and the commands below, which all take their path from the data
    // folder.
    if (dataDir) engine::DataFolder::setOverride(*dataDir);

    if (command == "show" || command == "verify") {
        // They only look, beside a running game too: no lock, and no folder made.
        engine::DataFolder::setLookOnly(true);
        const int code = command == "show" ? show(out, err) : verify(out, err);
        engine::DataFolder::setLookOnly(false);
        return code;
    }
    // A running game would write its record straight back.
    if (auto locked = engine::FolderLock::acquire(engine::DataFolder::path()); !locked) {
        err << "reset: " << locked.error().message << "\n";
        return 1;
    }
    // The code is kept in a variable so that the lock is released whether the deletion worked or
    // not.
    const int code = reset(out, err);
    engine::FolderLock::release();
    return code;
}

#pragma once
// One game per data folder. Two games writing one save lose each other's progress, so the game
// takes an advisory lock (flock) on "tidesprint.lock" in the folder at start and holds it until
// the process ends; the lock file holds the holder's process id for the message of a second one.
// The commands that only look (save show, save verify, analytics) take no lock.
//
// The browser has no flock across tabs: its page asks for a Web Lock, and when another tab holds
// it the page calls FolderLock::refuseWrites (through app/platform/web): from then on the save,
// the preferences and the start-up sweep of temporaries write nothing.
#include <filesystem>
#include <functional>
#include <string>
#include <tl/expected.hpp>

namespace engine {

class FolderLock {
public:
    struct HeldElsewhere {
        std::filesystem::path folder;
        long pid = 0;         // the other process, 0 when it is not known
        std::string message;  // the plain sentence for the player and the log
    };

    // Takes the folder's lock for the rest of the process (the folder is made when missing). A
    // folder whose lock file cannot be made or locked at all (a read-only or network disk) is
    // not refused: the error says why and the game goes on unlocked, as before.
    static tl::expected<void, HeldElsewhere> acquire(const std::filesystem::path& folder);
    static void release();  // lets it go (tests; the process's end does it anyway)
    static bool holds(const std::filesystem::path& folder);  // by this process

    // Another instance holds the folder: refuse to write anything into it from now on. `why` is
    // logged as an error the first time.
    static void refuseWrites(std::string why);
    static bool writesRefused();
    static const std::string& refusal();  // the `why` given, empty while writes are allowed
    static void allowWrites();            // undoes refuseWrites (tests)

    // Runs `sweep` only while the folder's lock is held: by this process already, or taken for
    // the call when nobody holds it. False, without running it, while another process holds it,
    // so a sweep never deletes a temporary that another game is writing.
    static bool whileHeld(const std::filesystem::path& folder, const std::function<void()>& sweep);

    static constexpr const char* kFileName = "tidesprint.lock";
};

}  // namespace engine

#include "engine/io/assets.hpp"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& rootStorage() {
    static fs::path root = [] {
        if (const char* env = std::getenv("TIDESPRINT_ASSETS"); env && *env) return fs::path(env);
        std::error_code ec;
        // Empty when the working folder is gone: then a relative "assets".
        const fs::path here = fs::current_path(ec);
        return here / "assets";
    }();
    return root;
}

}  // namespace

const fs::path& Assets::root() { return rootStorage(); }

void Assets::setRoot(fs::path root) { rootStorage() = std::move(root); }

namespace {

// The folder the running executable sits in, whatever argv[0] says (a bare name found on PATH,
// a launcher's relative path): SDL's base path, else /proc/self/exe, else argv[0] itself.
fs::path executableFolder(const fs::path& executable) {
    if (char* base = SDL_GetBasePath()) {
        fs::path folder(base);
        SDL_free(base);
        return folder.has_filename() ? folder : folder.parent_path();
    }
    std::error_code ec;
    if (fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec) return exe.parent_path();
    fs::path exe = fs::weakly_canonical(executable, ec);
    return (ec ? executable : exe).parent_path();
}

}  // namespace

bool Assets::locate(const fs::path& executable) {
    const fs::path dir = executableFolder(executable);
    std::vector<fs::path> candidates{dir.parent_path() / "share" / "tidesprint" / "assets",
                                     dir / "assets"};
    if (const char* env = std::getenv("TIDESPRINT_ASSETS"); env && *env)
        candidates.emplace_back(env);
    std::error_code ec;
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate, ec)) {
            setRoot(candidate);
            log::debug("assets from " + candidate.string());
            return true;
        }
    }
    return false;
}

namespace {

// Judged by the normalised path, so "a/../../x" is caught as well as "../x".
bool staysInside(const fs::path& normal) { return !normal.empty() && *normal.begin() != ".."; }

}  // namespace

tl::expected<fs::path, std::string> Assets::resolve(std::string_view relative) {
    const fs::path rel(relative);
    if (relative.empty()) return tl::unexpected(std::string("empty asset path"));
    if (rel.is_absolute())
        return tl::unexpected("asset path '" + std::string(relative) + "' is absolute");
    const fs::path normal = rel.lexically_normal();
    if (!staysInside(normal))
        return tl::unexpected("asset path '" + std::string(relative) +
                              "' leaves the assets folder");
    return root() / normal;
}

tl::expected<std::string, std::string> Assets::pathIn(std::string_view folder,
                                                      std::string_view relative) {
    const fs::path rel(relative);
    const fs::path normal = rel.lexically_normal();
    // The folder itself ("." once normalised) names no file in it.
    if (relative.empty() || rel.is_absolute() || !staysInside(normal) || normal == ".") {
        std::string why =
            escapeForLog(relative);  // built in place: GCC 12 misreads the usual `+` chain here
        why.insert(0, 1, '\'');
        why.append("' leaves the ").append(folder).append(" folder");
        return tl::unexpected(std::move(why));
    }
    return (fs::path(folder) / normal).generic_string();
}

namespace {

AssetError failure(AssetError::Kind kind, std::string_view relative, const fs::path& file,
                   std::string_view why) {
    std::string message =
        "cannot read asset '" + std::string(relative) + "' (" + file.string() + "): ";
    message.append(why);
    return {kind, std::move(message)};
}

// The real path of the assets folder, worked out again only when the root is set to another
// one (or is relative: the working folder may change). Were a link on its way changed while the
// game runs, its files would be refused, not read from elsewhere: each file's own real path is
// still worked out from the root as it is named.
const fs::path& realRoot(std::error_code& ec) {
    static fs::path named;
    static fs::path real;
    if (real.empty() || named != Assets::root() || !named.is_absolute()) {
        real = fs::weakly_canonical(Assets::root(), ec);
        named = ec ? fs::path() : Assets::root();
        if (ec) real.clear();
    }
    return real;
}

// The file behind an asset path, judged by its real path: a link inside the folder may point
// elsewhere in it, never out of it.
tl::expected<fs::path, AssetError> locateFile(std::string_view relative) {
    auto path = Assets::resolve(relative);
    if (!path) return tl::unexpected(AssetError{AssetError::Kind::Refused, path.error()});
    // A name the file system refuses (too long, a link loop) is an unreadable file, not a crash.
    std::error_code ec;
    const fs::path& base = realRoot(ec);
    fs::path real;
    if (!ec) real = fs::weakly_canonical(*path, ec);
    if (ec)
        return tl::unexpected(failure(AssetError::Kind::Unreadable, relative, *path, ec.message()));
    if (!staysInside(real.lexically_relative(base)))
        return tl::unexpected(AssetError{AssetError::Kind::Refused,
                                         "asset path '" + std::string(relative) +
                                             "' leads out of the assets folder through a link"});
    const fs::file_status status = fs::status(real, ec);
    if (status.type() == fs::file_type::not_found)
        return tl::unexpected(failure(AssetError::Kind::Missing, relative, *path, "no such file"));
    if (ec)
        return tl::unexpected(failure(AssetError::Kind::Unreadable, relative, *path, ec.message()));
    if (!fs::is_regular_file(status))  // a folder names no asset
        return tl::unexpected(failure(AssetError::Kind::Missing, relative, *path, "not a file"));
    return real;
}

// The whole stream into `out` (a string or a byte vector).
template <class Out>
tl::expected<Out, std::string> readAll(std::string_view relative) {
    auto stream = Assets::open(relative);
    if (!stream) return tl::unexpected(stream.error().message);
    size_t size = 0;
    void* data = SDL_LoadFile_RW(stream->release(), &size, 1);
    if (!data)
        return tl::unexpected("cannot read asset '" + std::string(relative) +
                              "': " + SDL_GetError());
    const auto* bytes = static_cast<const typename Out::value_type*>(data);
    Out out(bytes, bytes + size);
    SDL_free(data);
    return out;
}

}  // namespace

tl::expected<AssetStream, AssetError> Assets::open(std::string_view relative) {
    auto file = locateFile(relative);
    if (!file) return tl::unexpected(file.error());
    SDL_RWops* stream = SDL_RWFromFile(file->c_str(), "rb");
    if (!stream)
        return tl::unexpected(
            failure(AssetError::Kind::Unreadable, relative, *file, SDL_GetError()));
    return AssetStream(stream);
}

tl::expected<std::vector<unsigned char>, std::string> Assets::readBytes(std::string_view relative) {
    return readAll<std::vector<unsigned char>>(relative);
}

tl::expected<std::string, std::string> Assets::readText(std::string_view relative) {
    return readAll<std::string>(relative);
}

bool Assets::exists(std::string_view relative) {
    auto file = locateFile(relative);
    if (!file && file.error().kind == AssetError::Kind::Unreadable)
        log::warning("cannot look up asset '" + escapeForLog(relative) +
                     "': " + file.error().message);
    return file.has_value();
}

}  // namespace engine

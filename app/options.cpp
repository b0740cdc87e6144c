/*
 * Turns the game's command-line words into an Options value or one error text, and holds the help
 * text. The parser walks the words once from left to right, and an option that takes a value
 * consumes the next word too. The first bad word ends the parse, while clashes between options are
 * looked for only after the loop. Nothing is printed or applied here; the caller acts on the
 * result.
 */
#include "app/options.hpp"

#include <charconv>

namespace app {
namespace {

// Succeeds only if the whole text is one number that fits T. std::from_chars skips no spaces and
// takes no plus sign, and it accepts a minus only for signed types, so "-1" fails as a uint64_t
// seed.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The end check refuses trailing characters: "12x" parses as 12 but stops one short of the
    // end. Empty or overflowing text is caught by the error code.
    return ec == std::errc{} && ptr == end;
}

}  // namespace

// The raw string is printed exactly as laid out, so its line breaks and column alignment count.
// The save, analytics and validate-levels commands listed in it are picked out by main before
// parseOptions runs; here they would be unknown options.
std::string usage() {
    return R"(Tide Sprint - a runner race for one player.

Usage:
  tidesprint [options]             play
  tidesprint save show|verify|reset [--data-dir DIR]
                                   look at, check or delete the saved progress
  tidesprint analytics [--data-dir DIR]
                                   the analytics events and user properties recorded
  tidesprint validate-levels [--seeds N] [--jobs N] [--no-races]
                                   every level raced by the bot, with a balance table and
                                   the coin economy; fails when the levels of a coast stop
                                   rising in length and difficulty, an obstacle lacks its save
                                   point or the prices leave the plan (--jobs: levels raced at
                                   once, default one per core; --no-races: data checks only)

Options:
  --headless          no window and no sound; fixed 1/60 s frames as fast as possible
  --fullscreen        cover the whole screen (F11 switches while playing)
  --window-size WxH   the window's size in screen points (default: 9:16, fitted to the display)
  --data-dir DIR      where progress is kept (default: the per-user data folder;
                      the environment variable TIDESPRINT_DATA_DIR also sets it)
  --scene NAME|FILE   start on a registered scene or on a scene file
  --seed N            seed of the random source
  --frames N          stop after N frames
  --script FILE       run an automation script
  --report FILE       write the automation report here
  --autoplay MODE     a bot plays the human runner: perfect, good, casual
                      (mostly good), bad or random
  --screenshot FILE   save frame N of --frames as a PNG (or the end of a script); it needs
                      the window, so not with --headless
  --fixed-step        each frame moves the game on 1/60 s, however long it took (tests
                      on a busy machine race as on a fast one)
  --frame-stats       print median and 99th-percentile frame time at exit (and a line
                      once the first frame is on screen)
  --verbose           log debug lines too
  --quiet             log errors only (TIDESPRINT_LOG=debug|info|warn|error sets the level;
                      these two options win over it)
  --help              this text
  --version           the game's version
)";
}

// Options may come in any order, and a repeated one that takes a value keeps the last. Asking for
// help or the version does not end the parse, so a mistake elsewhere on the line is still returned
// as an error.
tl::expected<Options, std::string> parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the current option and moves i onto it, so the loop's own ++i
        // then steps past it. For "--seed 7" at index 0, i becomes 1 and the loop goes on at 2.
        // The reference a still names the option afterwards, which the callers rely on.
        auto value = [&](const char* what) -> tl::expected<std::string, std::string> {
            // Tested before i moves, so an option standing last gives an error such as "--scene
            // needs a value" and nothing is read past the end.
            if (i + 1 >= args.size()) return tl::unexpected(a + " needs " + what);
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir" || a == "--scene" || a == "--script" || a == "--report" ||
                   a == "--autoplay" || a == "--screenshot") {
            // These six options share one fetch; the tests below then store the text in the one
            // field that belongs to the option.
            auto v = value("a value");
            if (!v) return tl::unexpected(v.error());
            if (a == "--data-dir") o.dataDir = *v;
            if (a == "--scene") o.scene = *v;
            if (a == "--script") o.script = *v;
            if (a == "--report") o.report = *v;
            if (a == "--screenshot") o.screenshot = *v;
            if (a == "--autoplay") {
                // The mode is checked while parsing, so whoever reads autoplay finds one of these
                // five words or no value.
                if (*v != "perfect" && *v != "good" && *v != "bad" && *v != "random" &&
                    *v != "casual")
                    return tl::unexpected(
                        "--autoplay takes perfect, good, casual, bad or random, not '" + *v + "'");
                o.autoplay = *v;
            }
        } else if (a == "--window-size") {
            auto v = value("a size such as 540x960");
            // Splits at the first x: "540x960" gives 3, so the width is read from "540" and the
            // height from "960". A second x ends up in the height text and makes it fail.
            const size_t x = v ? v->find('x') : std::string::npos;
            int w = 0, h = 0;
            // The order matters: a missing value or a missing x must end the test before substr
            // uses them. Each of these failures gets the same message, so the text from value() is
            // not shown.
            if (!v || x == std::string::npos || !parseNumber(v->substr(0, x), w) ||
                !parseNumber(v->substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                return tl::unexpected(
                    std::string("--window-size needs WxH, such as 540x960 (64 to 16384 each)"));
            o.windowSize = std::pair{w, h};
        } else if (a == "--seed") {
            auto v = value("a number");
            uint64_t seed = 0;
            if (!v || !parseNumber(*v, seed))
                return tl::unexpected(std::string("--seed needs a whole number"));
            o.seed = seed;
        } else if (a == "--frames") {
            auto v = value("a number");
            int64_t frames = 0;
            // The count is signed, so "-5" does parse and needs its own test to be refused; 0 is
            // accepted.
            if (!v || !parseNumber(*v, frames) || frames < 0)
                return tl::unexpected(std::string("--frames needs a count"));
            o.frames = frames;
        } else {
            return tl::unexpected("unknown option '" + a + "' (see --help)");
        }
    }
    // Clashes are tested after the loop because either option of a pair may come first.
    if (o.screenshot && o.headless)
        return tl::unexpected(
            std::string("--screenshot needs the window; it does not go with --headless"));
    if (o.verbose && o.quiet)
        return tl::unexpected(std::string("--verbose and --quiet do not go together"));
    return o;
}

}  // namespace app

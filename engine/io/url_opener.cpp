/*
 * Hands http and https links to a replaceable opener, which is SDL's until another is set. openUrl
 * tests each link with isWebLink before the opener sees it, so a replacement installed through
 * setUrlOpener is called from here only with links that passed. The current opener is a single
 * function-local static, built at first use and shared by all callers.
 */
#include "engine/io/url_opener.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/log_escape.hpp"

namespace engine {
namespace {

// SDL starts the desktop's opener (xdg-open) with an argument vector; no shell reads the link.
bool desktopOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::warning(std::string("Could not open the link: ") + SDL_GetError());
    return false;
}

UrlOpener& opener() {
    static UrlOpener current = desktopOpen;
    return current;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(b)) == a;
           });
}

}  // namespace

bool isWebLink(std::string_view url) {
    const bool controls = std::any_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    });
    if (controls) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (startsWithNoCase(url, scheme)) return url.size() > scheme.size();
    return false;
}

bool openUrl(std::string_view url) {
    if (!isWebLink(url)) {
        log::warning("Refused to open a link that is not http or https: " + escapeForLog(url));
        return false;
    }
    return opener()(std::string(url));
}

void setUrlOpener(UrlOpener replacement) {
    opener() = replacement ? std::move(replacement) : desktopOpen;
}

UrlOpener recordingUrlOpener() {
    return [](const std::string& url) {
        log::info("Open link: " + url);
        return true;
    };
}

}  // namespace engine

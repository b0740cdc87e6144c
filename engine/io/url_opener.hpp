#pragma once
// Opening a link in the desktop's browser. Only http and https links leave the game; anything
// else is refused with a warning. Headless runs and tests swap the opener for one that records.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using UrlOpener = std::function<bool(const std::string& url)>;

bool openUrl(std::string_view url);    // false when refused or when the opener failed
bool isWebLink(std::string_view url);  // http:// or https:// with something after it
void setUrlOpener(UrlOpener opener);   // null puts the desktop opener back
UrlOpener recordingUrlOpener();        // logs the link instead of opening it

}  // namespace engine

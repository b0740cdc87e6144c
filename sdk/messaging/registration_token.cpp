/*
 * Returns the token stored in the folder's file when its text passes isValid, and otherwise draws
 * a new one, writes it and returns it. Trouble while looking for or reading the file leads to a
 * new token; a failed write is the error the caller gets.
 */
#include "sdk/messaging/registration_token.hpp"

#include <random>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"

namespace sdk {

tl::expected<std::string, std::string> RegistrationToken::loadOrCreate(
    const std::filesystem::path& folder) {
    const auto file = folder / kFileName;
    engine::removeStaleTemporaries(file);
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (ec)
        engine::log::warning("Messaging: cannot look at " + file.string() + ": " + ec.message() +
                             "; a new token is made");
    if (exists) {
        if (auto text = engine::readWholeFile(file)) {
            std::string token = *text;
            // The file is written with a closing newline, which would make the text longer than
            // kLength and fail isValid.
            while (!token.empty() && (token.back() == '\n' || token.back() == '\r'))
                token.pop_back();
            if (isValid(token)) return token;
        }
        engine::log::warning("Messaging: " + file.string() + " is damaged; a new token is made");
    }
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token;
    // Each draw from 0 to 15 picks one lowercase hex digit, so the result passes isValid on the
    // next run.
    for (size_t i = 0; i < kLength; ++i) token += "0123456789abcdef"[digit(device)];
    if (auto written = engine::writeFileAtomically(file, token + "\n"); !written)
        return tl::unexpected(written.error());
    return token;
}

bool RegistrationToken::isValid(const std::string& token) {
    if (token.size() != kLength) return false;
    for (const char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace sdk

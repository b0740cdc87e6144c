/*
 * Takes the digest out of a save file's text and works out what it should be, by emptying the
 * digest in that text and hashing the result byte for byte.
 */
#pragma once
// Digest checks done the long way, with OpenSSL directly, so they do not lean on the code
// under test.
#include <openssl/evp.h>

#include <cstdio>
#include <regex>
#include <string>
#include <string_view>

inline std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits are always written, so byte 1 gives "01"; the third char holds the
        // terminator.
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// Groups 1 and 3 are the text around the digest and group 2 is the digest, so "$1$3" empties it.
inline const std::regex kDigestMember(R"re(("hashOfSaveData": ")([^"]*)("))re");

inline std::string storedDigest(const std::string& text) {
    std::smatch match;
    return std::regex_search(text, match, kDigestMember) ? match[2].str() : std::string("<none>");
}

inline std::string withDigestEmptied(const std::string& text) {
    return std::regex_replace(text, kDigestMember, "$1$3");
}

inline std::string expectedDigest(const std::string& text) {
    return sha256Hex(withDigestEmptied(text));
}

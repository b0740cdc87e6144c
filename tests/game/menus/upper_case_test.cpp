#include "game/menus/upper_case.hpp"

#include <gtest/gtest.h>

namespace {

TEST(UpperCase, LettersOfTheCommonAlphabetsAndEverythingElseUnchanged) {
    struct Case {
        const char* typed;
        const char* upper;
    };
    const Case cases[] = {
        {"anna", "ANNA"},
        {"Runner 7!", "RUNNER 7!"},
        {"zoë", "ZOË"},
        {"élodie çà", "ÉLODIE ÇÀ"},
        {"þór ÿ", "ÞÓR Ÿ"},
        {"straße", "STRAßE"},  // no capital sharp s in one letter
        {"÷×", "÷×"},          // signs between the Latin-1 letters
        {"łukasz ğ ı", "ŁUKASZ Ğ I"},
        {"αθήνα ς", "ΑΘΉΝΑ Σ"},
        {"иван ёж", "ИВАН ЁЖ"},
        {"李 🏃", "李 🏃"},  // no case: kept byte for byte
        {"a\xff"
         "b\xc3",
         "A\xff"
         "B\xc3"},  // stray bytes pass through
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::toUpperCase(c.typed), c.upper) << c.typed;
}

}  // namespace

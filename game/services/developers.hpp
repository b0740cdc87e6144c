#pragma once
// The publisher accounts whose games the cross promotion can show. An account's name is part of
// the paths of its developer file and icons.
#include <string_view>

namespace game {

enum class Developers { Halvane = 0, Quorrel = 1, Tindrel = 2, Pellumin = 3, Vessard = 4 };

// The account's name as its resource folders spell it; empty for a value that names no account.
constexpr std::string_view developerName(Developers developer) {
    switch (developer) {
        case Developers::Halvane:
            return "Halvane";
        case Developers::Quorrel:
            return "Quorrel";
        case Developers::Tindrel:
            return "Tindrel";
        case Developers::Pellumin:
            return "Pellumin";
        case Developers::Vessard:
            return "Vessard";
    }
    return {};
}

}  // namespace game

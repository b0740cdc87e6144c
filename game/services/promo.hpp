#pragma once
// How a cross-promotion panel shows its game: a banner with icon and name, or an icon frame.

namespace game {

enum class Promo { Banner = 0, Frame = 1 };

}  // namespace game

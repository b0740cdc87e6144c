#pragma once
// Something an animation clip can fade: a component that draws, with its own fade factor on top
// of its colour, so a clip fading it never overwrites the colour the game set.
namespace engine {

class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual void setFade(float alpha) = 0;  // 0 hides the drawing, 1 shows it as it is
    virtual float fade() const = 0;         // the fade in force
};

}  // namespace engine

#pragma once
// A text label on a canvas, drawn with SDL_ttf. The rendered image is cached and made again only
// when what it shows changes: text, face, pixel size, colour, alignment or wrap width. Alpha goes
// through the draw colour instead, so fades never render the text again.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"

namespace engine {

class Texture;

class Text : public Graphic {
public:
    enum class Alignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    Text();  // labels let taps through unless raycastTarget is set

    // The label at a pixel density, wrapped at a width in canvas units; null for empty text.
    const std::shared_ptr<Texture>& render(float pixelsPerUnit, float widthUnits);

    std::string text;                         // what it shows, UTF-8
    std::string font = "DejaVuSans";          // face: assets/fonts/<font>.ttf
    float fontSize = 40.0f;                   // in canvas units
    Alignment alignment = Alignment::Center;  // across the rect
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;  // up and down the rect
    bool wrap = true;   // breaks lines at the rect's width
    bool bold = false;  // the bold face

private:
    struct Key {
        std::string text;
        std::string font;
        bool bold = false;
        int pixelSize = 0;
        glm::u8vec3 rgb{0};
        int wrapPixels = 0;
        Alignment alignment = Alignment::Center;
        bool operator==(const Key&) const = default;
    };
    // The label's RGBA rows and size; empty when it cannot be drawn.
    static std::vector<uint8_t> draw(const Key& key, int& width, int& height);

    Key rendered_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine

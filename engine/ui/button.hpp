#pragma once
// A button: a press that is let go over it clicks it, as on a phone. A click runs the scene
// file's bindings, then the listeners added in code. While held its graphic shows the pressed
// colour; a button that is not interactable shows the disabled colour.
#include <functional>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/io/operation_binding.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Graphic;

class Button : public Selectable {
public:
    Button() = default;
    Button(const Button& other);  // same settings and bindings; code listeners stay behind

    // --- clicks ---
    void click();  // bindings, then listeners, even when not interactable
    int addListener(std::function<void()> listener);  // runs on every click; returns its id
    void removeListener(int id);                      // unknown ids are ignored
    void removeAllListeners();                        // the scene bindings stay

    // --- looks ---
    Graphic* graphic() const;  // targetGraphic, else the Image on this object
    void refreshTint();        // puts the colour of its state on the graphic

    void pointerUp(bool over) override;

    std::vector<OperationBinding> onClick;  // calls from the scene file, in order
    Graphic* targetGraphic = nullptr;       // tinted by state; null: the Image on this object
    glm::vec4 normalColor{1.0f};            // tint at rest
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};   // tint while held over it
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // tint when not interactable

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine

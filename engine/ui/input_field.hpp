#pragma once
// A one-line text entry. A click focuses it; while focused, desktop typing arrives as SDL text
// input through handleEvent (the app passes its events on), backspace deletes and return ends
// the edit. The field shows its text in its Text child and the placeholder while it is empty.
// Lengths count characters (UTF-8 code points), not bytes.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/selectable.hpp"

union SDL_Event;

namespace engine {

class Text;

class InputField : public Selectable {
public:
    InputField() = default;
    InputField(const InputField& other);  // same settings and text; unfocused, no listeners
    ~InputField() override;

    // --- lifecycle ---
    void onEnable() override;   // shows the text it holds
    void start() override;      // references from the scene file are set by now
    void onDisable() override;  // ends an edit in progress

    // --- text ---
    const std::string& text() const { return text_; }
    void setText(std::string text);       // for scripts; cut to the limit, notifies
    void insert(std::string_view typed);  // typed text at the end, up to the limit
    void backspace();                     // deletes the last character
    int characterLimit() const { return characterLimit_; }
    // What a field with that limit (0: none) keeps of a text: no control characters, cut.
    static std::string fitted(std::string_view text, int characterLimit);
    void setCharacterLimit(int limit);  // 0: no limit; cuts the text already there

    // --- focus and keyboard ---
    static InputField* focused();  // the field that takes typing, if any
    bool isFocused() const { return focused() == this; }
    void activate();                           // takes the keyboard (from any other field)
    void deactivate();                         // gives it back and ends the edit
    bool handleEvent(const SDL_Event& event);  // typing while focused; true when it was used
    void pointerUp(bool over) override;        // a click focuses it

    // --- listeners; ids are shared by both kinds ---
    int addValueChangedListener(std::function<void(const std::string&)> listener);  // each change
    int addEndEditListener(std::function<void(const std::string&)> listener);       // focus lost
    void removeListener(int id);

    Text* textComponent =
        nullptr;  // shows the text; null: the first Text below that is not the placeholder
    Text* placeholder = nullptr;  // shown while the text is empty

private:
    using Listener = std::pair<int, std::function<void(const std::string&)>>;
    void changed();
    void refreshDisplay();
    Text* display() const;
    static void notify(const std::vector<Listener>& listeners, const std::string& text);

    std::string text_;
    int characterLimit_ = 0;
    std::vector<Listener> valueChanged_;
    std::vector<Listener> endEdit_;
    int nextListenerId_ = 1;
};

}  // namespace engine

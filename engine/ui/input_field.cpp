/*
 * Edits one line of UTF-8 text for whichever field holds the single shared focus. A release over
 * the field activates it; handleEvent() then feeds typed text and backspace into it until Enter,
 * disabling or another field's activation ends the edit. Edits that alter the text go through
 * changed(), which refreshes the shown text before telling the listeners.
 */
#include "engine/ui/input_field.hpp"

#include <SDL.h>

#include <exception>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/utf8.hpp"

namespace engine {
namespace {

// At most one field has focus. Not an owning pointer, so the destructor must reset it.
InputField* gFocused = nullptr;

using utf8::isContinuation;

// Counts lead bytes only, so a two-byte letter such as é counts as one character.
int countCharacters(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// The first `count` characters, never splitting one.
std::string_view firstCharacters(std::string_view s, int count) {
    size_t i = 0;
    for (int seen = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Stops at the lead byte of the next character, so the continuation bytes of the last kept
        // one are included. For "éa" and a count of 1, it stops at i = 2 and returns both bytes of
        // é.
        if (seen == count) break;
        ++seen;
    }
    return s.substr(0, i);
}

// A one-line field: line breaks and other control characters are dropped.
std::string printable(std::string_view s) {
    std::string out;
    // The unsigned cast keeps bytes from 0x80 up, which UTF-8 needs; as signed values they would
    // fall below 0x20.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
    return out;
}

// Lets focus work without a window: the SDL text input calls are skipped when video is not
// started.
bool videoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

// Listeners, their ids and the focus are not copied.
InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      text_(other.text_),
      characterLimit_(other.characterLimit_) {}

// Drops the focus without running the end-edit listeners, unlike deactivate().
InputField::~InputField() {
    if (gFocused == this) gFocused = nullptr;
}

void InputField::onEnable() { refreshDisplay(); }

void InputField::start() { refreshDisplay(); }

void InputField::onDisable() { deactivate(); }

std::string InputField::fitted(std::string_view text, int characterLimit) {
    std::string kept = printable(text);
    if (characterLimit > 0) kept.resize(firstCharacters(kept, characterLimit).size());
    return kept;
}

void InputField::setText(std::string text) {
    text = fitted(text, characterLimit_);
    // Compared after fitting, so setting text that trims to the current value notifies nobody.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void InputField::insert(std::string_view typed) {
    std::string add = printable(typed);
    if (characterLimit_ > 0) {
        // With a limit of 5 and 3 characters present, the first 2 typed are kept and the rest
        // dropped.
        const int room = characterLimit_ - countCharacters(text_);
        if (room <= 0) return;
        add = std::string(firstCharacters(add, room));
    }
    if (add.empty()) return;
    text_ += add;
    changed();
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Removes the trailing continuation bytes first, then the lead byte below, so a whole
    // character goes at once.
    while (!text_.empty() && isContinuation(static_cast<unsigned char>(text_.back())))
        text_.pop_back();
    if (!text_.empty()) text_.pop_back();
    changed();
}

void InputField::setCharacterLimit(int limit) {
    // Negative limits become 0, which means unlimited.
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && countCharacters(text_) > characterLimit_) {
        text_ = std::string(firstCharacters(text_, characterLimit_));
        changed();
    }
}

InputField* InputField::focused() { return gFocused; }

void InputField::activate() {
    if (gFocused == this) return;
    // The old field ends its edit first, so its stop of SDL text input comes before this field's
    // start.
    if (gFocused) gFocused->deactivate();
    gFocused = this;
    if (videoRunning()) SDL_StartTextInput();
}

void InputField::deactivate() {
    if (gFocused != this) return;
    // Cleared before the listeners run, so one that calls deactivate() again returns at once and
    // the edit ends only once.
    gFocused = nullptr;
    if (videoRunning()) SDL_StopTextInput();
    notify(endEdit_, text_);
}

// Returns true only for events it used; other keys stay available to the caller.
bool InputField::handleEvent(const SDL_Event& event) {
    if (!isFocused()) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            insert(event.text.text);
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    backspace();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    deactivate();
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void InputField::pointerUp(bool over) {
    if (over && isInteractable()) activate();
}

int InputField::addValueChangedListener(std::function<void(const std::string&)> listener) {
    // Both listener lists draw from one id counter, so removeListener() can search both without
    // hitting a wrong entry.
    valueChanged_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

int InputField::addEndEditListener(std::function<void(const std::string&)> listener) {
    endEdit_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void InputField::removeListener(int id) {
    std::erase_if(valueChanged_, [id](const Listener& l) { return l.first == id; });
    std::erase_if(endEdit_, [id](const Listener& l) { return l.first == id; });
}

void InputField::changed() {
    refreshDisplay();
    notify(valueChanged_, text_);
}

// The first listener that throws is logged and ends the round; those after it are not called.
void InputField::notify(const std::vector<Listener>& listeners, const std::string& text) {
    const auto copy = listeners;  // a listener may remove itself
    try {
        for (const auto& [id, listener] : copy)
            if (listener) listener(text);
    } catch (const std::exception& e) {
        log::error(std::string("Input field listener failed: ") + e.what());
    } catch (...) {
        log::error("Input field listener failed");
    }
}

Text* InputField::display() const {
    if (textComponent) return textComponent;
    // Skips the placeholder, so typed text is not written into the hint.
    for (Text* t : gameObject().getComponentsInChildren<Text>(true))
        if (t != placeholder) return t;
    return nullptr;
}

void InputField::refreshDisplay() {
    if (Text* shown = display()) shown->text = text_;
    // The hint shows only while the text is empty.
    if (placeholder) placeholder->setEnabled(text_.empty());
}

}  // namespace engine

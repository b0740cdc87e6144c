/*
 * Binds the names that scene files use for UI components to the C++ types and members behind them.
 * A single function fills the shared TypeRegistry, first with the enumerations, then with one
 * chain of entries per component. Within a chain, a field entry points straight at a data member,
 * a property entry goes through a setter, and an operation entry names a method to call.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/active_switch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"

namespace engine {

// Everything is written through one reference to the registry's single instance, so nothing is
// kept here between calls.
void registerUiTypes() {
    auto& r = TypeRegistry::instance();
    // The strings are the spelling used in files and the enumerators are the C++ side. Renaming an
    // enumerator leaves existing files readable as long as its string stays the same.
    r.enumeration<Text::Alignment>("Alignment", {{"Left", Text::Alignment::Left},
                                                 {"Center", Text::Alignment::Center},
                                                 {"Right", Text::Alignment::Right}});
    // A separate enumeration from Alignment, with its own middle name: "Middle" belongs here and
    // "Center" to the horizontal one.
    r.enumeration<Text::VerticalAlignment>("VerticalAlignment",
                                           {{"Top", Text::VerticalAlignment::Top},
                                            {"Middle", Text::VerticalAlignment::Middle},
                                            {"Bottom", Text::VerticalAlignment::Bottom}});
    r.enumeration<Image::Type>("ImageType",
                               {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
    r.enumeration<Image::FillMethod>("FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                    {"Radial360", Image::FillMethod::Radial360}});
    using A = LayoutGroup::ChildAlignment;
    // Each name gives the row first, then the column, so "LowerLeft" is the bottom row's left
    // place. The enumeration is nested in LayoutGroup, so it is registered once for the row,
    // column and grid groups below.
    r.enumeration<A>("ChildAlignment", {{"UpperLeft", A::UpperLeft},
                                        {"UpperCenter", A::UpperCenter},
                                        {"UpperRight", A::UpperRight},
                                        {"MiddleLeft", A::MiddleLeft},
                                        {"MiddleCenter", A::MiddleCenter},
                                        {"MiddleRight", A::MiddleRight},
                                        {"LowerLeft", A::LowerLeft},
                                        {"LowerCenter", A::LowerCenter},
                                        {"LowerRight", A::LowerRight}});

    r.component<ActiveSwitch>("ActiveSwitch")
        .operation("Show", &ActiveSwitch::Show)
        .operation("Hide", &ActiveSwitch::Hide)
        .operation("Toggle", &ActiveSwitch::Toggle);
    // These are plain member writes. A changed sortingOrder needs no setter to announce it,
    // because UiSystem keeps the orders its node tree was built from and builds again when they
    // differ.
    r.component<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("worldSpace", &Canvas::worldSpace)
        .field("size", &Canvas::size);
    // Short names as the scene files write them, and the long ones too.
    r.component<RectTransform>("RectTransform")
        .property("anchor", &RectTransform::setAnchor)
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("size", &RectTransform::sizeDelta)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("position", &RectTransform::anchoredPosition)
        .field("anchoredPosition", &RectTransform::anchoredPosition);
    r.component<Text>("Text")
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("verticalAlignment", &Text::verticalAlignment)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("raycastTarget", &Text::raycastTarget);
    r.component<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("imageType", &Image::type)  // "type" names the component itself
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget);
    // Every entry is a plain field, so no Button code runs when a value is written. A member that
    // comes to need a check or a derived value has to move to a property with a setter, as the
    // slider's value does.
    r.component<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
    // The two limits and the value go through setters, while the rest are written directly.
    // Writing wholeNumbers therefore does not by itself run setValue again.
    r.component<Slider>("Slider")
        .property("minValue", &Slider::setMinValue)
        .property("maxValue", &Slider::setMaxValue)
        .property("value", &Slider::setValue)
        .field("interactable", &Slider::interactable)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("fillImage", &Slider::fillImage);
    r.component<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("wheelStep", &ScrollRect::wheelStep);
    // Here "text" runs setText, whereas the same key on a Text component writes the member
    // directly.
    r.component<InputField>("InputField")
        .property("characterLimit", &InputField::setCharacterLimit)
        .property("text", &InputField::setText)
        .field("interactable", &InputField::interactable)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder);
    r.component<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .field("padding", &HorizontalLayoutGroup::padding)
        .field("spacing", &HorizontalLayoutGroup::spacing)
        .field("childAlignment", &HorizontalLayoutGroup::childAlignment);
    // Only spacing is declared by the class itself; padding and childAlignment come from
    // LayoutGroup, so field() must also accept pointers to a base class's members. Spacing counts
    // between neighbours: three children 30 units tall with spacing 10 take 3 * 30 + 2 * 10 = 110
    // units.
    r.component<VerticalLayoutGroup>("VerticalLayoutGroup")
        .field("padding", &VerticalLayoutGroup::padding)
        .field("spacing", &VerticalLayoutGroup::spacing)
        .field("childAlignment", &VerticalLayoutGroup::childAlignment);
    // Of the three groups, only the grid has entries for cellSize and constraintCount.
    r.component<GridLayoutGroup>("GridLayoutGroup")
        .field("padding", &GridLayoutGroup::padding)
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("childAlignment", &GridLayoutGroup::childAlignment)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine

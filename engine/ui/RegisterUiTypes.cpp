/*
 * Makes the UI's enums and components known to a TypeRegistry under the names written here. It is
 * one function that runs straight through, first the enums, then the components, and it keeps no
 * state of its own. The registry passed in receives everything.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutOverlay.h"
#include "engine/ui/CutoutTouchFilter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Each name is a plain string next to its type or value, and nothing here ties the two together.
// Renaming a C++ type or enumerator therefore leaves the registered name as it was.
void RegisterUiTypes(TypeRegistry& registry) {
    registry.RegisterEnum<TextAlignment>(
        "TextAlignment",
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    registry.RegisterEnum<TextVerticalAlignment>("TextVerticalAlignment",
                                                 {{"Top", TextVerticalAlignment::Top},
                                                  {"Middle", TextVerticalAlignment::Middle},
                                                  {"Bottom", TextVerticalAlignment::Bottom}});
    registry.RegisterEnum<CanvasScaleMode>("CanvasScaleMode",
                                           {{"Expand", CanvasScaleMode::Expand},
                                            {"Shrink", CanvasScaleMode::Shrink},
                                            {"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight}});
    registry.RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                               {"RightToLeft", SliderDirection::RightToLeft},
                                                               {"BottomToTop", SliderDirection::BottomToTop},
                                                               {"TopToBottom", SliderDirection::TopToBottom}});
    // These names are the values that ScrollRect's `_movementType` field lists for content.
    registry.RegisterEnum<ScrollMovement>("ScrollMovement", {{"Elastic", ScrollMovement::Elastic},
                                                             {"Clamped", ScrollMovement::Clamped},
                                                             {"Unrestricted", ScrollMovement::Unrestricted}});
    // Lists every enumerator of InputContentType; one added to the enum has to be added here by
    // hand to get a name.
    registry.RegisterEnum<InputContentType>("InputContentType",
                                            {{"Standard", InputContentType::Standard},
                                             {"IntegerNumber", InputContentType::IntegerNumber},
                                             {"DecimalNumber", InputContentType::DecimalNumber},
                                             {"Alphanumeric", InputContentType::Alphanumeric}});
    registry.RegisterComponent<Canvas>("Canvas");
    registry.RegisterComponent<RectTransform>("RectTransform");
    registry.RegisterComponent<CanvasGroup>("CanvasGroup");
    registry.RegisterComponent<Image>("Image");
    registry.RegisterComponent<Text>("Text");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<Toggle>("Toggle");
    registry.RegisterComponent<Slider>("Slider");
    registry.RegisterComponent<ScrollRect>("ScrollRect");
    // InputField's base, Selectable, has no entry of its own here; InputField describes the
    // inherited fields itself through DescribeSelectable.
    registry.RegisterComponent<InputField>("InputField");
    // RectMask describes no fields, so its presence on an element is all that content can state.
    // The same holds for SafeAreaFitter below.
    registry.RegisterComponent<RectMask>("RectMask");
    registry.RegisterComponent<GridLayout>("GridLayout");
    registry.RegisterComponent<SafeAreaFitter>("SafeAreaFitter");
    registry.RegisterComponent<CutoutOverlay>("CutoutOverlay");
    // CutoutHole has no header named after it among the includes; its declaration arrives with one
    // of the others.
    registry.RegisterComponent<CutoutHole>("CutoutHole");
    registry.RegisterComponent<CutoutTouchFilter>("CutoutTouchFilter");
}

}  // namespace engine

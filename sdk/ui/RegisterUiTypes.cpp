/*
 * Gives the content reader the names it needs for screen identifiers, layers, asset entries and
 * the manager component, with identifier names taken from ToString so that both spellings agree.
 */
#include "sdk/ui/RegisterUiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "sdk/ui/UIItemLoadData.h"
#include "sdk/ui/UILayer.h"
#include "sdk/ui/UIManager.h"
#include "sdk/ui/UITypeName.h"

namespace MorvaneSdk::UI {

void RegisterUiTypes(engine::TypeRegistry& registry) {
    std::vector<std::pair<std::string, UITypeName>> names;
    // TransitionUI is the upper bound, so an identifier numbered after it stays unknown to content
    // until this bound moves.
    for (int32_t id = 0; id <= static_cast<int32_t>(UITypeName::TransitionUI); ++id)
        names.emplace_back(ToString(static_cast<UITypeName>(id)), static_cast<UITypeName>(id));
    registry.RegisterEnum<UITypeName>("UITypeName", std::move(names));
    registry.RegisterEnum<UILayer>(
        "UILayer",
        {{"Normal", UILayer::Normal}, {"Popup", UILayer::Popup}, {"AlwaysTop", UILayer::AlwaysTop}});
    registry.RegisterRecord<UIItemLoadData>("UIItemLoadData");
    registry.RegisterComponent<UIManager>("UIManager");
}

}  // namespace MorvaneSdk::UI

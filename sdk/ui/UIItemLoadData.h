#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/assets/TypeBuilder.h"
#include "sdk/ui/UITypeName.h"

namespace MorvaneSdk::UI {

// Which screen asset serves an identifier: in content {"TypeName": "WinUI", "UIAsset": "ui/win"}.
// The asset is a prefab whose root carries the screen's BaseUI component.
struct UIItemLoadData {
    UITypeName TypeName = UITypeName::Loading;
    engine::AssetReference UIAsset;

    static void Describe(engine::TypeBuilder<UIItemLoadData>& t) {
        t.Field("TypeName", &UIItemLoadData::TypeName);
        t.Field("UIAsset", &UIItemLoadData::UIAsset);
    }
};

}  // namespace MorvaneSdk::UI

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/serialization/ClassInfo.h"
#include "engine/serialization/MemberType.h"

namespace MorvaneSdk::GameTool::SaveData {

// The classes of the save file's graph: how the game writes them, and every way a stream of the
// platform's serializer may name them. The game's library counts by its simple name, whatever the
// version, culture or key token (a build of another version wrote it, or a serializer that writes
// the bare name); the generic list is a system class or a class of the core library.
class SaveDataClasses {
  public:
    static constexpr std::string_view kLibraryName = "Upright";
    static constexpr std::string_view kLibrary =
        "Upright, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kGameDataClass = "MorvaneSdk.GameTool.SaveData.GameData";
    static constexpr std::string_view kItemClass = "MorvaneSdk.GameTool.SaveData.ItemSaveData";
    static constexpr std::string_view kItemListClass =
        "System.Collections.Generic.List`1[[MorvaneSdk.GameTool.SaveData.ItemSaveData, Upright, "
        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

    // The classes as the game writes them.
    static const std::shared_ptr<const engine::nrbf::ClassInfo>& GameDataInfo();
    static const std::shared_ptr<const engine::nrbf::ClassInfo>& ItemInfo();
    static const std::shared_ptr<const engine::nrbf::ClassInfo>& ItemListInfo();

    // The simple name of an assembly display name ("Upright" of "Upright, Version=1.0.0.0, ...").
    static std::string_view SimpleName(std::string_view displayName);
    static bool IsGameLibrary(std::string_view displayName);

    static bool IsGameData(const engine::nrbf::ClassInfo& info);
    static bool IsItem(const engine::nrbf::ClassInfo& info);
    static bool IsItemList(const engine::nrbf::ClassInfo& info);
    // An array element type of ItemSaveData.
    static bool IsItemType(const engine::nrbf::MemberType& type);

    // The members of the three classes, for a stream that describes them without member types; null
    // for any other class (the reader's KnownClasses).
    static const std::vector<engine::nrbf::MemberInfo>* KnownMembers(
        const engine::nrbf::ClassInfo& described);
};

}  // namespace MorvaneSdk::GameTool::SaveData

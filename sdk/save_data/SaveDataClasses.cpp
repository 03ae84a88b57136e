/*
 * Defines the three classes of the save graph and recognises them in streams that name them
 * differently. The Info functions supply the descriptions used for writing, and KnownMembers hands
 * out the same member lists for reading. Recognition compares type names exactly but reduces an
 * assembly's display name to its simple name first. The list needs more work, since its own name
 * embeds the assembly-qualified name of its element.
 */
#include "sdk/save_data/SaveDataClasses.h"

#include <algorithm>
#include <string>

namespace MorvaneSdk::GameTool::SaveData {
namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::ClassInfo;
using engine::nrbf::MemberInfo;
using engine::nrbf::MemberType;
using engine::nrbf::PrimitiveType;

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";
constexpr std::string_view kCoreLibrary = "mscorlib";

const std::string kLibraryText(SaveDataClasses::kLibrary);
const std::string kItemClassText(SaveDataClasses::kItemClass);

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Assembly names compare without regard to ASCII case, as the platform compares them.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Only A to Z are folded, by hand, so the result does not depend on the process
               // locale.
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

bool IsCoreLibrary(const std::optional<std::string>& library) {
    // A system class carries no library at all, which counts the same as naming the core library.
    return !library || SameName(SaveDataClasses::SimpleName(*library), kCoreLibrary);
}

// "List`1[[<type>, <assembly>]]": the list of ItemSaveData of the game's library.
bool IsItemListName(std::string_view name) {
    if (!name.starts_with(kListPrefix) || !name.ends_with(kListSuffix))
        return false;
    // The subtraction cannot wrap: the prefix ends in "[[" and the suffix is "]]", so they cannot
    // overlap in a name that passed both tests.
    name = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - kListSuffix.size());
    const std::size_t comma = name.find(',');
    return comma != std::string_view::npos && Trim(name.substr(0, comma)) == SaveDataClasses::kItemClass &&
           SaveDataClasses::IsGameLibrary(name.substr(comma + 1));
}

MemberType Int32Type() {
    return MemberType::Primitive(PrimitiveType::Int32);
}
MemberType BooleanType() {
    return MemberType::Primitive(PrimitiveType::Boolean);
}

}  // namespace

// Built on the first call and shared by every item node afterwards. The member order is the order
// in which SaveDataCodec supplies an item's values, so the two must change together.
const std::shared_ptr<const ClassInfo>& SaveDataClasses::ItemInfo() {
    static const auto info = std::make_shared<const ClassInfo>(
        ClassInfo{kItemClassText,
                  kLibraryText,
                  {{"ID", Int32Type()}, {"IsBuyed", BooleanType()}, {"CountAds", Int32Type()}}});
    return info;
}

const std::shared_ptr<const ClassInfo>& SaveDataClasses::ItemListInfo() {
    // The list has no library because it is written as a system class; its item array does name
    // the game's library, since the element type lives there.
    static const auto info = std::make_shared<const ClassInfo>(
        ClassInfo{std::string(kItemListClass),
                  std::nullopt,
                  {{"_items", MemberType::Class(kItemClassText + "[]", kLibraryText)},
                   {"_size", Int32Type()},
                   {"_version", Int32Type()}}});
    return info;
}

const std::shared_ptr<const ClassInfo>& SaveDataClasses::GameDataInfo() {
    static const auto info = [] {
        // Both list members are declared with the very name ItemListInfo carries, so the declared
        // type and the written object agree.
        const MemberType list = MemberType::SystemClass(std::string(kItemListClass));
        return std::make_shared<const ClassInfo>(ClassInfo{std::string(kGameDataClass),
                                                           kLibraryText,
                                                           {{"IsNotFirstGame", BooleanType()},
                                                            {"Ver", MemberType::String()},
                                                            {"PlayerName", MemberType::String()},
                                                            {"Coin", Int32Type()},
                                                            {"Diamond", Int32Type()},
                                                            {"Level", Int32Type()},
                                                            {"PlayerBodyID", Int32Type()},
                                                            {"PlayerTrailID", Int32Type()},
                                                            {"ListSkins", list},
                                                            {"ListTrails", list}}});
    }();
    return info;
}

// The name ends at the first comma that no backslash escapes.
std::string_view SaveDataClasses::SimpleName(std::string_view displayName) {
    std::size_t end = 0;
    while (end < displayName.size() && displayName[end] != ',')
        end += displayName[end] == '\\' ? 2 : 1;
    // A backslash as the last character takes end one past the text, hence the min.
    return Trim(displayName.substr(0, std::min(end, displayName.size())));
}

bool SaveDataClasses::IsGameLibrary(std::string_view displayName) {
    return SameName(SimpleName(displayName), kLibraryName);
}

bool SaveDataClasses::IsGameData(const ClassInfo& info) {
    // A class without a library is a system class, so it is refused even when its name matches.
    return info.name == kGameDataClass && info.library && IsGameLibrary(*info.library);
}

bool SaveDataClasses::IsItem(const ClassInfo& info) {
    return info.name == kItemClass && info.library && IsGameLibrary(*info.library);
}

bool SaveDataClasses::IsItemList(const ClassInfo& info) {
    return IsCoreLibrary(info.library) && IsItemListName(info.name);
}

bool SaveDataClasses::IsItemType(const MemberType& type) {
    return type.kind == BinaryType::Class && type.className == kItemClass && IsGameLibrary(type.library);
}

// The pointers lead into descriptions held in function statics, so they stay valid after the call
// and the caller must not free them.
const std::vector<MemberInfo>* SaveDataClasses::KnownMembers(const ClassInfo& described) {
    if (IsGameData(described))
        return &GameDataInfo()->members;
    if (IsItem(described))
        return &ItemInfo()->members;
    if (IsItemList(described))
        return &ItemListInfo()->members;
    return nullptr;
}

}  // namespace MorvaneSdk::GameTool::SaveData

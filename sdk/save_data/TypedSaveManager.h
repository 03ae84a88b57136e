#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "sdk/save_data/SaveManager.h"

namespace MorvaneSdk::GameTool::SaveData {

// A catalogue data asset with a skin list and a trail list whose entries carry ID, IsBuyed and
// IsBuyAds, such as the game's skin database.
template <class Database>
concept ItemCatalogueAsset = std::derived_from<Database, engine::DataAsset> && requires(const Database& d) {
    { d.ListSKinDatas.size() } -> std::convertible_to<std::size_t>;
    { d.ListTrailDatas.size() } -> std::convertible_to<std::size_t>;
    { d.ListSKinDatas[0].ID } -> std::convertible_to<std::int32_t>;
    { d.ListSKinDatas[0].IsBuyed } -> std::convertible_to<bool>;
    { d.ListSKinDatas[0].IsBuyAds } -> std::convertible_to<bool>;
    { d.ListTrailDatas[0].ID } -> std::convertible_to<std::int32_t>;
    { d.ListTrailDatas[0].IsBuyed } -> std::convertible_to<bool>;
    { d.ListTrailDatas[0].IsBuyAds } -> std::convertible_to<bool>;
};

// A channel data asset raised with a 32-bit integer, such as the game's integer channel.
template <class Event>
concept CoinChannelAsset = std::derived_from<Event, engine::DataAsset> &&
    requires(Event& e, std::int32_t value) {
    e.RaiseEvent(value);
};

// The save manager with its editor fields typed by the game that uses the toolkit: the game names
// its catalogue and channel types once, when it registers this component (RegisterSaveDataTypes).
template <ItemCatalogueAsset Database, CoinChannelAsset CoinEvent>
class TypedSaveManager final : public SaveManager {
  public:
    static void Describe(engine::TypeBuilder<TypedSaveManager>& t) {
        t.template Inherit<SaveManager>();
        t.Field("_coinChangeEvent", &TypedSaveManager::_coinChangeEvent);
        t.Field("_skinDatabase", &TypedSaveManager::_skinDatabase);
    }

    // For code that builds the manager itself: set both before its creation step, as content does.
    void SetCoinChangeEvent(std::shared_ptr<CoinEvent> channel) { _coinChangeEvent = std::move(channel); }
    void SetSkinDatabase(std::shared_ptr<Database> database) { _skinDatabase = std::move(database); }

  protected:
    std::optional<std::vector<CatalogueItem>> CatalogueItems(ItemKind kind) const override {
        if (!_skinDatabase)
            return std::nullopt;
        return kind == ItemKind::Skin ? ItemsOf(_skinDatabase->ListSKinDatas)
                                      : ItemsOf(_skinDatabase->ListTrailDatas);
    }

    bool RaiseCoinChange(std::int32_t coin) override {
        if (!_coinChangeEvent)
            return false;
        _coinChangeEvent->RaiseEvent(coin);
        return true;
    }

  private:
    template <class List>
    static std::vector<CatalogueItem> ItemsOf(const List& list) {
        std::vector<CatalogueItem> items;
        items.reserve(list.size());
        for (const auto& entry : list)
            items.push_back(CatalogueItem{static_cast<std::int32_t>(entry.ID),
                                          static_cast<bool>(entry.IsBuyed),
                                          static_cast<bool>(entry.IsBuyAds)});
        return items;
    }

    std::shared_ptr<CoinEvent> _coinChangeEvent;
    std::shared_ptr<Database> _skinDatabase;
};

}  // namespace MorvaneSdk::GameTool::SaveData

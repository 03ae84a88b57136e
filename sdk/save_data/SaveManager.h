#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/prefs/AtomicFile.h"
#include "sdk/core/Singleton.h"
#include "sdk/save_data/GameData.h"
#include "sdk/save_data/SaveDataCodec.h"

namespace MorvaneSdk::GameTool::SaveData {

// Owns the player's progress record for the whole run: loads it from the save file when created,
// keeps its skin and trail lists in step with the game's catalogue, answers the shop's ownership
// questions, and writes the whole record back after every change.
//
// The toolkit does not know the game's catalogue or channel types. This base holds every operation;
// TypedSaveManager<Database, CoinEvent> (the component content files create under the name
// "SaveManager") adds the two editor fields _skinDatabase and _coinChangeEvent and answers the two
// hooks below from them. Other code reaches the one instance through SaveManager::Instance().
//
// The save file is saveFileName inside the folder given to SetDataFolder, which the application sets
// to its data folder before the first scene loads. Writes are crash-safe (a temporary file beside it,
// flushed, then renamed over it). A file that exists but cannot be read or decoded is moved aside
// ("<file>.corrupt-<n>") with a warning before a fresh record replaces it.
//
// A change made of several steps (the win's coins and the next level) is written once, with all of
// its steps, through a SaveChange (SaveChange.h).
//
// An index outside a list is the caller's fault: it is logged as an error, a query answers false or
// 0 and a setter changes and writes nothing.
//
// Main thread only.
class SaveManager : public Core::Singleton<SaveManager> {
  public:
    static constexpr std::string_view saveFileName = "RixanUvnwanMfoFTSNSfhXqDYbDXQNXF";
    static constexpr std::string_view kNotFoundWarning = "Save file not found.";
    static constexpr const char* kCorruptTag = ".corrupt";

    // What the save manager needs of one catalogue entry.
    struct CatalogueItem {
        std::int32_t ID = 0;
        bool IsBuyed = false;   // owned from the start
        bool IsBuyAds = false;  // an advert item, never unlocked by the random unlock
    };
    enum class ItemKind { Skin, Trail };

    static void Describe(engine::TypeBuilder<SaveManager>& t);

    // The folder that holds the save file; empty (the default) keeps the record in memory only.
    static void SetDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& DataFolder();
    // The save file's path, or empty while no data folder is set.
    static std::filesystem::path SaveFilePath();

    // The live record. Other code may write its plain fields, then call SaveGameData.
    SaveData::GameData& GameData() { return _gameData; }
    const SaveData::GameData& GameData() const { return _gameData; }

    void LoadSaveData();
    // Writes the live record; false (and an error in the log) when it could not be written. While a
    // SaveChange is open the write waits for the change's end, and this answers true.
    bool SaveGameData();
    // Deletes the file and starts a fresh default record (no lists), which is not written.
    void ClearSaveData();
    // Sets the coin total (not a difference), writes the file, then raises the coin channel.
    void ChangeCoin(std::int32_t coin);

    bool CheckSkinBuyed(std::int32_t id) const;
    bool CheckTrailBuyed(std::int32_t id) const;
    void SetSkinBuyed(std::int32_t id, bool isBuyed);
    void SetTrailBuyed(std::int32_t id, bool isBuyed);
    std::int32_t GetSkinCountWatchedAds(std::int32_t id) const;
    std::int32_t GetTrailCountWatchedAds(std::int32_t id) const;
    void SetSkinCountWatchedAds(std::int32_t id, std::int32_t countAds);
    void SetTrailCountWatchedAds(std::int32_t id, std::int32_t countAds);

    // True when every saved skin (trail) is owned or an advert item.
    bool CheckUnlockAllSkinNormal() const;
    bool CheckUnlockAllTrailNormal() const;
    // The ascending indices of the normal items still locked.
    std::vector<std::int32_t> GetRandomLockSkinIndex() const;
    std::vector<std::int32_t> GetRandomLockTrailIndex() const;

    // Serializes the record and replaces the file; false (logged) on failure.
    static bool SaveGameDataToFile(const SaveData::GameData& gameData);
    // The record in the file, or a fresh default one when there is none or it is unusable.
    static SaveData::GameData LoadGameDataFromFile();
    // Removes the file; true when it is gone (also when it was never there).
    static bool DeleteSaveDataFile();

  protected:
    void OnCreate() override;

    // The catalogue's entries of one kind in list order; none while no catalogue is set.
    virtual std::optional<std::vector<CatalogueItem>> CatalogueItems(ItemKind kind) const = 0;
    // Raises the coin channel with the new total; false while no channel is set.
    virtual bool RaiseCoinChange(std::int32_t coin) = 0;

  private:
    friend class SaveChange;
    void HoldWrites();
    // Ends one hold; the last one writes the record if a write was asked for meanwhile. False when
    // that write failed.
    bool ReleaseWrites();

    using ItemList = std::optional<std::vector<ItemSaveData>>;

    static SaveDataCodec::EncodeResult SerializeData(const SaveData::GameData& gameData);
    static SaveDataCodec::DecodeResult DeserializeData(std::span<const std::uint8_t> serializedData);
    static std::string SaveToFile(const std::vector<std::uint8_t>& data);
    static engine::AtomicFile::ReadResult LoadFromFile();
    static void KeepUnusableFile(const std::string& reason);
    static SaveDataCodec::DecodeResult ReadSaveFile();

    static const char* KindName(ItemKind kind);
    ItemList& ListOf(ItemKind kind);
    const ItemList& ListOf(ItemKind kind) const;
    void KeepLevelInRange();
    void BringIntoStep(ItemKind kind, const std::vector<std::size_t>& nullEntries);
    const ItemSaveData* ItemAt(ItemKind kind, std::int32_t id) const;
    ItemSaveData* ItemAt(ItemKind kind, std::int32_t id);
    bool IsLockedNormal(ItemKind kind, std::size_t index, const std::vector<CatalogueItem>& catalogue) const;
    std::vector<std::int32_t> GetRandomLockIndex(ItemKind kind) const;

    SaveData::GameData _gameData;
    int _writeHolds = 0;
    bool _writeWaiting = false;
};

}  // namespace MorvaneSdk::GameTool::SaveData

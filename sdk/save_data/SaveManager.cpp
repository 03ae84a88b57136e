/*
 * Carries the player's record between memory and the save file, and answers the item questions
 * from memory. Loading runs from ReadSaveFile through the codec into _gameData, then mends the
 * level and both item lists against the catalogue and writes the result back. Setters change one
 * entry and go through SaveGameData, which either writes the whole record at once or, while a hold
 * is open, leaves one write for ReleaseWrites. The data folder is shared by the static functions
 * and has to be set before the first load, or nothing reaches the disk.
 */
#include "sdk/save_data/SaveManager.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace MorvaneSdk::GameTool::SaveData {
namespace {

// A function-local static is built on first use, so the folder can be set from any start-up code
// without depending on the order in which globals are initialised.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void Warn(const std::string& message) {
    engine::Log::Warning("SaveManager: " + message);
}

void Fail(const std::string& message) {
    engine::Log::Error("SaveManager: " + message);
}

}  // namespace

// Only the inherited flag is described here; the record and the write bookkeeping are not, so they
// do not become described fields.
void SaveManager::Describe(engine::TypeBuilder<SaveManager>& t) {
    t.Field("_isDontDestroyAndLoad", &SaveManager::_isDontDestroyAndLoad);
}

// ---------------------------------------------------------------- the file

void SaveManager::SetDataFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& SaveManager::DataFolder() {
    return Folder();
}

// The empty case is tested first because an empty folder joined with the name would give a bare
// relative path, which points into the working directory.
std::filesystem::path SaveManager::SaveFilePath() {
    return Folder().empty() ? std::filesystem::path() : Folder() / saveFileName;
}

SaveDataCodec::EncodeResult SaveManager::SerializeData(const SaveData::GameData& gameData) {
    return SaveDataCodec::Encode(gameData);
}

SaveDataCodec::DecodeResult SaveManager::DeserializeData(std::span<const std::uint8_t> serializedData) {
    return SaveDataCodec::Decode(serializedData);
}

// Building the string from a begin and end pair keeps zero bytes, which a binary record is full
// of. The answer is an error text, empty on success.
std::string SaveManager::SaveToFile(const std::vector<std::uint8_t>& data) {
    return engine::AtomicFile::Replace(SaveFilePath(), std::string(data.begin(), data.end()));
}

engine::AtomicFile::ReadResult SaveManager::LoadFromFile() {
    return engine::AtomicFile::Read(SaveFilePath());
}

// The bytes may be the only copy of the player's progress that a later build or support could
// still recover, so they are never replaced in place.
void SaveManager::KeepUnusableFile(const std::string& reason) {
    // Reached both when reading failed and when decoding failed. The outcome only changes what is
    // logged: the caller goes on with a fresh record either way.
    const engine::AtomicFile::KeepResult kept = engine::AtomicFile::KeepAside(SaveFilePath(), kCorruptTag);
    if (kept.error.empty())
        Warn("the save file cannot be used (" + reason + "); it was kept as '" + kept.keptAs.string() +
             "' and a fresh record starts");
    else
        Fail("the save file cannot be used (" + reason + ") nor moved aside (" + kept.error +
             "); a fresh record starts and will replace it");
}

bool SaveManager::SaveGameDataToFile(const SaveData::GameData& gameData) {
    // Without a folder this answers false and logs nothing; ReadSaveFile gives that warning when
    // the record is loaded.
    if (Folder().empty())
        return false;
    const SaveDataCodec::EncodeResult encoded = SerializeData(gameData);
    if (!encoded.Ok()) {
        Fail("cannot encode the save record: " + encoded.error);
        return false;
    }
    if (const std::string error = SaveToFile(encoded.bytes); !error.empty()) {
        Fail("cannot write the save file: " + error);
        return false;
    }
    return true;
}

SaveData::GameData SaveManager::LoadGameDataFromFile() {
    return std::move(*ReadSaveFile().data);
}

// Always holds a record: the file's, or a fresh one when there is none or it is unusable.
SaveDataCodec::DecodeResult SaveManager::ReadSaveFile() {
    // Every early return hands back this value, whose data is set, so callers may dereference data
    // without testing it.
    SaveDataCodec::DecodeResult fresh{SaveData::GameData{}, "", {}, {}, {}};
    if (Folder().empty()) {
        Warn("no data folder is set; progress is kept in memory only");
        return fresh;
    }
    const engine::AtomicFile::ReadResult read = LoadFromFile();
    // An absent file leaves nothing to keep aside, unlike one that exists but cannot be read.
    if (read.status == engine::AtomicFile::ReadStatus::Absent) {
        engine::Log::Warning(kNotFoundWarning);
        return fresh;
    }
    if (read.status == engine::AtomicFile::ReadStatus::Failed) {
        KeepUnusableFile(read.error);
        return fresh;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.contents.data());
    // The span points into read.contents, which has to stay alive until decoding is done.
    SaveDataCodec::DecodeResult decoded = DeserializeData({bytes, read.contents.size()});
    if (!decoded.Ok()) {
        KeepUnusableFile(decoded.error);
        return fresh;
    }
    for (const std::string& warning : decoded.warnings)
        Warn("save file: " + warning);
    return decoded;
}

bool SaveManager::DeleteSaveDataFile() {
    if (Folder().empty())
        return true;
    // The error_code overload reports failure without throwing, and a file that does not exist is
    // not an error to it, so deleting twice still answers true.
    std::error_code error;
    std::filesystem::remove(SaveFilePath(), error);
    if (error) {
        Fail("cannot delete the save file '" + SaveFilePath().string() + "': " + error.message());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the record

void SaveManager::OnCreate() {
    Singleton::OnCreate();
    // A copy that is being removed never registered as the instance: the file is not its to touch.
    if (IsDuplicate())
        return;
    LoadSaveData();
}

void SaveManager::LoadSaveData() {
    SaveDataCodec::DecodeResult loaded = ReadSaveFile();
    _gameData = std::move(*loaded.data);
    // A record not yet marked as started loses its lists and coins, while its other fields stay as
    // loaded. Setting the flag makes the next load of the written record keep what it finds.
    if (!_gameData.IsNotFirstGame) {
        _gameData.ListSkins.emplace();
        _gameData.ListTrails.emplace();
        _gameData.Coin = 0;
        _gameData.IsNotFirstGame = true;
        // These indices refer to the lists that were just dropped.
        loaded.nullSkins.clear();
        loaded.nullTrails.clear();
    }
    KeepLevelInRange();
    BringIntoStep(ItemKind::Skin, loaded.nullSkins);
    BringIntoStep(ItemKind::Trail, loaded.nullTrails);
    // Writes even when nothing needed mending, and comes last so that the file holds the corrected
    // level and lists.
    SaveGameData();
}

// No level comes before the first, and a negative one would load no map at all. A level past the
// list is kept: those are the random draws.
void SaveManager::KeepLevelInRange() {
    if (_gameData.Level >= 0)
        return;
    Warn("save file: Level " + std::to_string(_gameData.Level) + " is negative; it is read as 0");
    _gameData.Level = 0;
}

// Entries are matched by position only: the catalogue's order is what gives an item its index. An
// entry the file held as null gets the catalogue's default, as an entry the file lacks does.
void SaveManager::BringIntoStep(ItemKind kind, const std::vector<std::size_t>& nullEntries) {
    // The list is created before the catalogue is asked for, so after a load both lists exist even
    // when no catalogue is set.
    ItemList& list = ListOf(kind);
    if (!list)
        list.emplace();
    const std::optional<std::vector<CatalogueItem>> catalogue = CatalogueItems(kind);
    if (!catalogue) {
        // Cutting the lists to an absent catalogue would throw away the player's items.
        Fail(std::string("no skin database is set; the saved ") + KindName(kind) + "s are kept as they are");
        return;
    }
    // A fresh entry takes its ID and starting ownership from the catalogue, with no adverts
    // watched.
    auto fresh = [&](std::size_t i) { return ItemSaveData{(*catalogue)[i].ID, (*catalogue)[i].IsBuyed, 0}; };
    // An index at or past the catalogue's end is skipped, as that entry is cut off below.
    for (std::size_t i : nullEntries)
        if (i < list->size() && i < catalogue->size())
            (*list)[i] = fresh(i);
    // With 3 saved entries and a catalogue of 5, entries 3 and 4 are added; with 7 saved, the two
    // at the end are dropped. Entries present in both keep their saved values.
    for (std::size_t i = list->size(); i < catalogue->size(); ++i)
        list->push_back(fresh(i));
    if (list->size() > catalogue->size())
        list->resize(catalogue->size());
}

bool SaveManager::SaveGameData() {
    // The true given here means the write was put off, not that it succeeded; its real outcome
    // comes from ReleaseWrites.
    if (_writeHolds > 0) {
        _writeWaiting = true;
        return true;
    }
    return SaveGameDataToFile(_gameData);
}

// Holds nest, and each needs its own ReleaseWrites: writes stay put off until the count is back at
// 0.
void SaveManager::HoldWrites() {
    ++_writeHolds;
}

bool SaveManager::ReleaseWrites() {
    // The test for 0 comes before the decrement, so a release without a hold cannot make the count
    // negative. With two holds and a save asked for in between, the first release goes from 2 to 1
    // and writes nothing; the second reaches 0 and writes.
    if (_writeHolds == 0 || --_writeHolds > 0 || !_writeWaiting)
        return true;
    // Cleared before the write, so a failed write is not tried again until something calls
    // SaveGameData.
    _writeWaiting = false;
    return SaveGameDataToFile(_gameData);
}

void SaveManager::ClearSaveData() {
    // A write still waiting would bring back the file just deleted.
    _writeWaiting = false;
    // The record in memory is reset even if the deletion fails. Open holds are left as they are,
    // so a later SaveGameData within them still leads to a write.
    DeleteSaveDataFile();
    _gameData = SaveData::GameData();
}

// The record is updated before the channel is raised, so a listener that reads it sees the new
// total. Under a hold only the write is delayed, and a failed write does not stop the
// announcement.
void SaveManager::ChangeCoin(std::int32_t coin) {
    _gameData.Coin = coin;
    SaveGameData();
    if (!RaiseCoinChange(coin))
        Warn("no coin channel is set; the new total " + std::to_string(coin) + " is not announced");
}

// ---------------------------------------------------------------- items

const char* SaveManager::KindName(ItemKind kind) {
    return kind == ItemKind::Skin ? "skin" : "trail";
}

SaveManager::ItemList& SaveManager::ListOf(ItemKind kind) {
    return kind == ItemKind::Skin ? _gameData.ListSkins : _gameData.ListTrails;
}

const SaveManager::ItemList& SaveManager::ListOf(ItemKind kind) const {
    return kind == ItemKind::Skin ? _gameData.ListSkins : _gameData.ListTrails;
}

// The id is a position in the list, not the entry's ID field. With 5 entries 0 to 4 are valid, and
// a missing list counts as 0 entries. The pointer is good only until the list is resized or the
// record replaced, so use it at once and do not store it.
const ItemSaveData* SaveManager::ItemAt(ItemKind kind, std::int32_t id) const {
    const ItemList& list = ListOf(kind);
    const std::size_t count = list ? list->size() : 0;
    if (id < 0 || static_cast<std::size_t>(id) >= count) {
        Fail(std::string(KindName(kind)) + " " + std::to_string(id) + " is outside the " +
             std::to_string(count) + " saved " + KindName(kind) + "s");
        return nullptr;
    }
    return &(*list)[static_cast<std::size_t>(id)];
}

ItemSaveData* SaveManager::ItemAt(ItemKind kind, std::int32_t id) {
    // as_const selects the const overload; without it this method would call itself without end.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<ItemSaveData*>(std::as_const(*this).ItemAt(kind, id));
}

bool SaveManager::CheckSkinBuyed(std::int32_t id) const {
    const ItemSaveData* item = ItemAt(ItemKind::Skin, id);
    return item && item->IsBuyed;
}

bool SaveManager::CheckTrailBuyed(std::int32_t id) const {
    const ItemSaveData* item = ItemAt(ItemKind::Trail, id);
    return item && item->IsBuyed;
}

// Changes ownership only: coins and the advert count are the caller's business. The record is
// saved even if the value was already the same.
void SaveManager::SetSkinBuyed(std::int32_t id, bool isBuyed) {
    if (ItemSaveData* item = ItemAt(ItemKind::Skin, id)) {
        item->IsBuyed = isBuyed;
        SaveGameData();
    }
}

void SaveManager::SetTrailBuyed(std::int32_t id, bool isBuyed) {
    if (ItemSaveData* item = ItemAt(ItemKind::Trail, id)) {
        item->IsBuyed = isBuyed;
        SaveGameData();
    }
}

std::int32_t SaveManager::GetSkinCountWatchedAds(std::int32_t id) const {
    const ItemSaveData* item = ItemAt(ItemKind::Skin, id);
    return item ? item->CountAds : 0;
}

std::int32_t SaveManager::GetTrailCountWatchedAds(std::int32_t id) const {
    const ItemSaveData* item = ItemAt(ItemKind::Trail, id);
    return item ? item->CountAds : 0;
}

// Stores the given total rather than adding to it, and does not grant the item whatever the count.
void SaveManager::SetSkinCountWatchedAds(std::int32_t id, std::int32_t countAds) {
    if (ItemSaveData* item = ItemAt(ItemKind::Skin, id)) {
        item->CountAds = countAds;
        SaveGameData();
    }
}

void SaveManager::SetTrailCountWatchedAds(std::int32_t id, std::int32_t countAds) {
    if (ItemSaveData* item = ItemAt(ItemKind::Trail, id)) {
        item->CountAds = countAds;
        SaveGameData();
    }
}

// An entry the catalogue does not (or no longer) describe counts as a normal item.
bool SaveManager::IsLockedNormal(ItemKind kind, std::size_t index,
                                 const std::vector<CatalogueItem>& catalogue) const {
    // The caller guarantees that the list exists and that index is inside it; only the catalogue's
    // range is tested here.
    const bool advert = index < catalogue.size() && catalogue[index].IsBuyAds;
    return !(*ListOf(kind))[index].IsBuyed && !advert;
}

// Nothing is drawn here: all candidates are returned and the caller picks. With four entries, 0
// owned and 2 an unowned advert item, the answer is 1 and 3.
std::vector<std::int32_t> SaveManager::GetRandomLockIndex(ItemKind kind) const {
    std::vector<std::int32_t> locked;
    const ItemList& list = ListOf(kind);
    if (!list)
        return locked;
    // Fetched once for the whole loop. With no catalogue no entry counts as an advert item, so
    // each unowned one is listed.
    const std::vector<CatalogueItem> catalogue = CatalogueItems(kind).value_or(std::vector<CatalogueItem>{});
    for (std::size_t i = 0; i < list->size(); ++i)
        if (IsLockedNormal(kind, i, catalogue))
            locked.push_back(static_cast<std::int32_t>(i));
    return locked;
}

// Every item owned or an advert item is the same as no normal item still locked.
bool SaveManager::CheckUnlockAllSkinNormal() const {
    // A record without the list, as after ClearSaveData, also gives an empty answer and so counts
    // as all unlocked.
    return GetRandomLockIndex(ItemKind::Skin).empty();
}

bool SaveManager::CheckUnlockAllTrailNormal() const {
    return GetRandomLockIndex(ItemKind::Trail).empty();
}

std::vector<std::int32_t> SaveManager::GetRandomLockSkinIndex() const {
    return GetRandomLockIndex(ItemKind::Skin);
}

std::vector<std::int32_t> SaveManager::GetRandomLockTrailIndex() const {
    return GetRandomLockIndex(ItemKind::Trail);
}

}  // namespace MorvaneSdk::GameTool::SaveData

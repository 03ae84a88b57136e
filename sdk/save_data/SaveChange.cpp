#include "sdk/save_data/SaveChange.h"

namespace MorvaneSdk::GameTool::SaveData {

SaveChange::SaveChange(SaveManager& manager) : _manager(manager) {
    manager.HoldWrites();
}

SaveChange::~SaveChange() {
    Commit();
}

bool SaveChange::Commit() {
    if (!_open)
        return _written;
    _open = false;
    // A manager destroyed meanwhile took its record with it: there is nothing left to write.
    if (_manager)
        _written = _manager->ReleaseWrites();
    return _written;
}

}  // namespace MorvaneSdk::GameTool::SaveData

#pragma once

#include "engine/core/Handle.h"
#include "sdk/save_data/SaveManager.h"

namespace MorvaneSdk::GameTool::SaveData {

// Several changes of the save record written as one save, so that a process killed, or a write
// that fails, between two of them leaves the file with all of them or none. While a change is open
// every write the save manager would make (ChangeCoin, the setters, SaveGameData) only marks the
// record as changed; the change writes it once when it ends:
//
//     SaveChange win(*save);          // from here on writes wait
//     save->ChangeCoin(total);        // Coin set and the coin channel raised at once; not written
//     ++save->GameData().Level;
//     save->SaveGameData();           // not written either
//     win.Commit();                   // one write with both (the destructor commits too)
//
// Everything other code can observe keeps its order: the record changes at once and the coin
// channel is raised at once, with the new total already in GameData(); only the file waits.
// Changes nest: the outermost one writes. A change in which nothing asked for a write writes
// nothing. Main thread only, like the save manager.
class SaveChange {
  public:
    explicit SaveChange(SaveManager& manager);
    ~SaveChange();
    SaveChange(const SaveChange&) = delete;
    SaveChange& operator=(const SaveChange&) = delete;

    // Ends the change: the record is written once if a step asked for a write and this is the
    // outermost change. False when that write failed (the manager logs why); the live record keeps
    // every change either way. Later calls do nothing and give the same answer.
    bool Commit();

  private:
    engine::Handle<SaveManager> _manager;
    bool _open = true;
    bool _written = true;
};

}  // namespace MorvaneSdk::GameTool::SaveData

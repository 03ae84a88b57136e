#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "game/data/SkinData.h"

namespace Upright {

// The shop's catalogue. The order of each list fixes the indices the save record, the bottle and
// the shop use: add new items at the end so that existing saves stay valid.
class SkinDatabase : public engine::DataAsset {
  public:
    std::vector<SkinData> ListSKinDatas;
    std::vector<SkinData> ListTrailDatas;

    static void Describe(engine::TypeBuilder<SkinDatabase>& t) {
        t.Field("ListSKinDatas", &SkinDatabase::ListSKinDatas);
        t.Field("ListTrailDatas", &SkinDatabase::ListTrailDatas);
    }
};

}  // namespace Upright

#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/TypeBuilder.h"

namespace Upright {

// One bottle skin or jump trail of the shop. ID must equal the entry's position in its list: the
// shop passes ID where the save record and the bottle expect that position.
struct SkinData {
    int32_t ID = 0;
    std::string Name;  // for authors only
    engine::AssetReference Icon;
    bool IsBuyed = false;   // owned from the start
    bool IsBuyAds = false;  // unlocked by rewarded adverts, never by the coin-priced random unlock
    int32_t Cost = 0;       // adverts needed to unlock an advert item; unused for coin items

    static void Describe(engine::TypeBuilder<SkinData>& t) {
        t.Field("ID", &SkinData::ID);
        t.Field("Name", &SkinData::Name);
        t.Field("Icon", &SkinData::Icon);
        t.Field("IsBuyed", &SkinData::IsBuyed);
        t.Field("IsBuyAds", &SkinData::IsBuyAds);
        t.Field("Cost", &SkinData::Cost);
    }
};

}  // namespace Upright

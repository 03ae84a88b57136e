#pragma once

#include <memory>

#include "engine/assets/LoadResult.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/ToneDescription.h"

namespace engine {

// The samples of generated tones, rendered once per process for each description and shared by every
// clip that describes the same tone. A headless run builds its world anew for each game (the level
// checker plays thousands), and rendering the same sounds for each of them took a quarter of its
// time. The samples are immutable, so sharing them is safe across worlds and threads. A description
// that cannot be rendered is not kept: each clip reports it.
class RenderedTones {
  public:
    // What all kept renderings may hold together; a tone past it is rendered for its caller alone.
    static constexpr size_t kMaxKeptSamples = size_t(16) << 20;

    static LoadResult<std::shared_ptr<const PcmBuffer>> Render(const ToneDescription& recipe);
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/PcmBuffer.h"
#include "engine/audio/sdl/ConvertedPcm.h"
#include "engine/audio/sdl/DeviceFormat.h"

namespace engine {

// Converts float buffers of any rate and channel count to the device's format, once per buffer: a
// clip's samples live as long as the clip, and it is played many times. A conversion is kept while
// its buffer lives; one whose buffer has gone is dropped at the next conversion (voices that still
// play it hold their own share).
class PcmConverter {
  public:
    explicit PcmConverter(DeviceFormat format) : _format(format) {}

    // None, with a message, when SDL cannot convert the layout.
    std::shared_ptr<const ConvertedPcm> Convert(const std::shared_ptr<const PcmBuffer>& pcm,
                                                std::string& error);
    size_t Kept() const { return _kept.size(); }

  private:
    struct Entry {
        std::weak_ptr<const PcmBuffer> source;
        std::shared_ptr<const ConvertedPcm> converted;
    };

    std::shared_ptr<const ConvertedPcm> Make(const PcmBuffer& pcm, std::string& error) const;
    void DropGone();

    DeviceFormat _format;
    std::map<const PcmBuffer*, Entry> _kept;
};

}  // namespace engine

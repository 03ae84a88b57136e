/*
 * Looks a tone up by its full description and renders it only when no equal one is kept. The mutex
 * guards both the list and the sample count, but is released while rendering, so a slow tone does
 * not hold up other threads.
 */
#include "engine/audio/RenderedTones.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/ToneSynth.h"

namespace engine {

namespace {

struct Kept {
    ToneDescription recipe;
    std::shared_ptr<const PcmBuffer> pcm;
};

// A content folder describes a few dozen tones, so a scan with the description's equality is enough.
struct Store {
    std::mutex mutex;
    std::vector<Kept> kept;
    size_t samples = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

LoadResult<std::shared_ptr<const PcmBuffer>> RenderedTones::Render(const ToneDescription& recipe) {
    Store& store = TheStore();
    {
        std::lock_guard lock(store.mutex);
        for (const Kept& k : store.kept)
            if (k.recipe == recipe)
                return LoadResult<std::shared_ptr<const PcmBuffer>>::Success(k.pcm);
    }
    LoadResult<PcmBuffer> rendered = ToneSynth::Render(recipe);
    if (!rendered)
        return LoadResult<std::shared_ptr<const PcmBuffer>>::Failure(rendered.Error());
    auto pcm = std::make_shared<const PcmBuffer>(std::move(rendered.Value()));
    std::lock_guard lock(store.mutex);
    // Two threads may render the same tone at once; the second to return drops its copy and shares
    // the first.
    for (const Kept& k : store.kept)
        if (k.recipe == recipe)
            return LoadResult<std::shared_ptr<const PcmBuffer>>::Success(k.pcm);  // rendered meanwhile
    // Nothing is evicted. At 22050 Hz a 60 s tone has 1323000 samples, so twelve fit and a
    // thirteenth is not kept.
    if (store.samples + pcm->samples.size() <= kMaxKeptSamples) {
        store.samples += pcm->samples.size();
        store.kept.push_back({recipe, pcm});
    }
    return LoadResult<std::shared_ptr<const PcmBuffer>>::Success(std::move(pcm));
}

}  // namespace engine

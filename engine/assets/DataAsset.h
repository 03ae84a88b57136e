#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// Base of editor-authored data that many components share: event channels, databases, settings.
// A data-asset file {"version": 1, "type": "<registered type>", "fields": {...}} is read into a new
// instance of the registered type; the world's AssetCache keeps one instance per key.
class DataAsset : public Object {
  public:
    // The key the asset was loaded from; empty for assets made in code.
    const std::string& Key() const { return _key; }

  private:
    friend class AssetCache;
    std::string _key;
};

}  // namespace engine

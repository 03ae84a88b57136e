#pragma once

#include <string>
#include <utility>

namespace engine {

// A key of an asset to be loaded later (a scene, a prefab, a data asset), as a component field
// holds it. Content writes it as {"asset": "ui/win"} or just "ui/win"; null leaves it empty.
class AssetReference {
  public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    bool Empty() const { return _key.empty(); }
    explicit operator bool() const { return !_key.empty(); }
    bool operator==(const AssetReference&) const = default;

  private:
    std::string _key;
};

}  // namespace engine

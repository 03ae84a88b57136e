#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The outcome of reading content: a value, or one message that names the file, the object and the
// field at fault. Loaders return it instead of throwing.
template <class T>
class LoadResult {
  public:
    static LoadResult Success(T value) {
        LoadResult result;
        result._value.emplace(std::move(value));
        return result;
    }
    static LoadResult Failure(std::string error) {
        LoadResult result;
        result._error = std::move(error);
        return result;
    }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only on success.
    T& Value() { return *_value; }
    const T& Value() const { return *_value; }
    // Empty on success.
    const std::string& Error() const { return _error; }

  private:
    LoadResult() = default;
    std::optional<T> _value;
    std::string _error;
};

}  // namespace engine

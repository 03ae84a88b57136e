#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AsyncStatus {
    None,  // still running, or released
    Succeeded,
    Failed,
};

// The shared state behind an asynchronous load: done or not, the outcome and its message, and the
// completion callbacks. Operations finish on a later frame than the one that started them, on the
// main thread, in FrameStage::AfterStart: after the start steps of that frame.
class AsyncOperation {
  public:
    AsyncOperation(std::string key, uint64_t startFrame) : _key(std::move(key)), _startFrame(startFrame) {}
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    const std::string& Key() const { return _key; }
    uint64_t StartFrame() const { return _startFrame; }
    bool IsDone() const { return _done; }
    bool IsReleased() const { return _released; }
    AsyncStatus Status() const { return _released ? AsyncStatus::None : _status; }
    const std::string& Error() const { return _error; }

    // Runs once the operation is done; at once when it is done already. Released operations call nothing.
    void AddCompletion(std::function<void()> callback);

    void Succeed() { Finish(AsyncStatus::Succeeded, {}); }
    void Fail(std::string error) { Finish(AsyncStatus::Failed, std::move(error)); }
    void MarkReleased() {
        _released = true;
        _callbacks.clear();
    }

  private:
    void Finish(AsyncStatus status, std::string error);

    std::string _key;
    uint64_t _startFrame;
    bool _done = false;
    bool _released = false;
    AsyncStatus _status = AsyncStatus::None;
    std::string _error;
    std::vector<std::function<void()>> _callbacks;
};

}  // namespace engine

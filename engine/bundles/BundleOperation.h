#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One asynchronous bundle operation. The work runs on worker threads; the
// result becomes visible on the main thread, at the start of a frame (never
// within the call that started it), so a caller polling IsDone once per frame
// sees a stable state for the whole frame.
class BundleOperation {
public:
    virtual ~BundleOperation() = default;

    bool IsDone() const { return _done; }
    // 0 to 1; 1 once done.
    virtual float Progress() const { return _done ? 1.0f : 0.0f; }
    // Empty on success, else why it failed.
    const std::string& Error() const { return _error; }
    // Runs once on the main thread when the operation is done; at once when it already is.
    void OnCompleted(std::function<void()> callback);

protected:
    void Finish(std::string error);

private:
    bool _done = false;
    std::string _error;
    std::vector<std::function<void()>> _completed;
};

}  // namespace engine

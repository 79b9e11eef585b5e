#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "SettingsEdit.h"

namespace kelvadro {

// This game's changes of one settings file, in order. A change is written at once when the
// lock is free; one that finds it held by another writer waits here, written by a thread of
// its own as soon as the holder lets go (all that wait then in one replace), so the window never
// waits for another copy of the game. The thread runs only while changes wait.
class ChangeQueue {
  public:
    // A change puts values: made twice on the same bytes, it gives what it gives once (a read
    // may see it made on a file that already holds it).
    using Edit = std::function<void(SettingsEdit&)>;
    // Makes one change under the lock, calling `locked` once it has the lock, before its read;
    // false when the lock is held by another writer and `keepWaiting` (asked between tries)
    // said to wait no more. Every other outcome, a failed write included, ends the change.
    using Write = std::function<bool(const Edit& edit, const std::function<bool()>& keepWaiting,
                                     const std::function<void()>& locked)>;

    explicit ChangeQueue(Write write) : write_(std::move(write)) {}
    // Waits up to SettingsFile::kLastWritesPatience for the waiting changes.
    ~ChangeQueue();
    ChangeQueue(const ChangeQueue&) = delete;
    ChangeQueue& operator=(const ChangeQueue&) = delete;

    void Submit(Edit edit);
    // `bytes` with the waiting changes made on them.
    [[nodiscard]] std::optional<std::string> WithWaiting(std::optional<std::string> bytes) const;
    // True when no change waits (any more) within `patience`.
    bool WaitUntilWritten(std::chrono::milliseconds patience);

  private:
    void WriteWaiting();
    bool KeepWaiting();

    const Write write_;
    mutable std::mutex mutex_;
    std::condition_variable written_;
    std::condition_variable stop_;
    std::deque<Edit> waiting_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kelvadro

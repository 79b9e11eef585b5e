#include "ChangeQueue.h"

#include <system_error>

#include "SettingsFile.h"

namespace kelvadro {

ChangeQueue::~ChangeQueue() {
    WaitUntilWritten(SettingsFile::kLastWritesPatience);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ChangeQueue::Submit(Edit edit) {
    std::unique_lock lock(mutex_);
    // Written here only when nothing waits before it, so the changes reach the file in order.
    if (waiting_.empty() && write_(
                                edit, [] { return false; }, [] {})) {
        return;
    }
    waiting_.push_back(std::move(edit));
    if (running_) {
        return;
    }
    // A thread that ended its run is past its last use of the queue.
    if (thread_.joinable()) {
        thread_.join();
    }
    try {
        thread_ = std::thread([this] { WriteWaiting(); });
        running_ = true;
    } catch (const std::system_error&) {
        // No thread to wait with: the change is lost, as a failed write is.
        waiting_.pop_back();
    }
}

std::optional<std::string> ChangeQueue::WithWaiting(std::optional<std::string> bytes) const {
    const std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        return bytes;
    }
    SettingsEdit edit(std::move(bytes));
    for (const Edit& change : waiting_) {
        change(edit);
    }
    return edit.bytes();
}

bool ChangeQueue::WaitUntilWritten(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    return written_.wait_for(lock, patience, [this] { return waiting_.empty(); });
}

bool ChangeQueue::KeepWaiting() {
    constexpr auto kBetweenTries = std::chrono::milliseconds(2);
    std::unique_lock lock(mutex_);
    return !stop_.wait_for(lock, kBetweenTries, [this] { return stopping_; });
}

void ChangeQueue::WriteWaiting() {
    for (;;) {
        Edit next;
        {
            const std::lock_guard lock(mutex_);
            if (waiting_.empty() || stopping_) {
                running_ = false;
                return;
            }
            next = waiting_.front();
        }
        // From its read to its rename the change keeps reads out, so none sees the file with
        // the change and the change still waiting.
        std::unique_lock lock(mutex_, std::defer_lock);
        const bool done = write_(
            next, [this] { return KeepWaiting(); }, [&lock] { lock.lock(); });
        if (!lock.owns_lock()) {
            lock.lock();
        }
        if (done) {
            waiting_.pop_front();
        }
        lock.unlock();
        written_.notify_all();
    }
}

}  // namespace kelvadro

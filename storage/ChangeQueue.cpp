#include "ChangeQueue.h"

#include <system_error>
#include <vector>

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
    if (!written_.wait_for(lock, patience, [this] { return waiting_.empty() && !running_; })) {
        return false;
    }
    // The thread ended its run: past its last use of the queue.
    if (thread_.joinable()) {
        thread_.join();
    }
    return true;
}

bool ChangeQueue::KeepWaiting() {
    constexpr auto kBetweenTries = std::chrono::milliseconds(2);
    std::unique_lock lock(mutex_);
    return !stop_.wait_for(lock, kBetweenTries, [this] { return stopping_; });
}

void ChangeQueue::WriteWaiting() {
    for (;;) {
        // Every change waiting now goes in one replace, in order: one read and one pair of
        // flushes for all that came while the holder kept the lock.
        std::vector<Edit> next;
        {
            std::unique_lock lock(mutex_);
            if (waiting_.empty() || stopping_) {
                running_ = false;
                lock.unlock();
                written_.notify_all();
                return;
            }
            next.assign(waiting_.begin(), waiting_.end());
        }
        const Edit all = [&next](SettingsEdit& edit) {
            for (const Edit& change : next) {
                change(edit);
            }
        };
        // From its read to its rename the change keeps reads out, so none sees the file with
        // the change and the change still waiting.
        std::unique_lock lock(mutex_, std::defer_lock);
        const bool done = write_(
            all, [this] { return KeepWaiting(); }, [&lock] { lock.lock(); });
        if (!lock.owns_lock()) {
            lock.lock();
        }
        if (done) {
            waiting_.erase(waiting_.begin(),
                           waiting_.begin() + static_cast<std::ptrdiff_t>(next.size()));
        }
        lock.unlock();
        written_.notify_all();
    }
}

}  // namespace kelvadro

#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kelvadro::storage_test {

constexpr uid_t kNobody = 65534;
// The exit code of a child that could not set itself up; the test then skips.
constexpr int kCannotSetUp = 77;

// Runs `body` in a child process and gives its exit code (-1 when a signal ended it). The child
// leaves through _exit, so nothing of the test's own clean-up runs twice.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child of root becomes another account, which needs no entry in the user database; false
// when that fails.
inline bool BecomeUser(uid_t uid) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0;
}

// Root passes every permission check, so a test of what a player may not do drops to the user
// nobody in its child first; false when that fails.
inline bool BecomeNobodyIfRoot() { return ::geteuid() != 0 || BecomeUser(kNobody); }

}  // namespace kelvadro::storage_test

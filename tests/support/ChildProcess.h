#pragma once

#include <QString>

#include <functional>

#include <sys/resource.h>
#include <sys/types.h>

namespace kalvento::test {

// What a child process came to: its exit code (or the signal that ended it)
// and the text its body returned.
struct ChildOutcome {
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0;
    QString report;
};

// Runs `body` in a child process of this one (fork) and waits for it. The
// child lives under real system conditions that it sets up itself (a file-size
// limit, another user) without touching the test process. Its report is what
// `body` returns (exit code 0), or the description of what it threw (exit
// code 2). The child never returns into the test framework.
ChildOutcome runInChild(const std::function<QString()>& body);

// Starts `body` in a child process and returns at once; the caller ends it
// (kill) and reaps it (waitForChild).
pid_t startChild(const std::function<void()>& body);
ChildOutcome waitForChild(pid_t child);

// In a child: writes beyond `bytes` into any file fail as on a full disk
// (EFBIG; the signal that would end the process is ignored).
void limitFileSize(rlim_t bytes);

// In a child run by the superuser: becomes `uid` with group `gid`, for good.
void becomeUser(uid_t uid, gid_t gid);

// Whether the tests run as the superuser (as in CI), who may act as others.
bool runAsRoot();

// Ids of an account that the tests never run as (the "nobody" user and
// group, and a third id beside them).
inline constexpr uid_t OtherUser = 65534;
inline constexpr gid_t OtherGroup = 65534;
inline constexpr uid_t ThirdUser = 65533;

} // namespace kalvento::test

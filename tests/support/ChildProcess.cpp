/*
 * Forks child processes for tests and turns the way they end into a ChildOutcome. runInChild joins
 * the other two process functions with a pipe that carries the report from child to parent. The
 * helpers for limits and users change the calling process itself, so they belong inside a child's
 * body. They end it with code 3 or 4 when the system refuses, which keeps such a failure apart
 * from code 2 for an exception.
 */
#include "ChildProcess.h"

#include <QByteArray>

#include <csignal>
#include <cstdio>
#include <exception>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvento::test {

namespace {

void writeAllTo(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the loop continues after those already
        // written.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

QByteArray readAllFrom(int fd)
{
    QByteArray bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, qsizetype(n));
    return bytes;
}

} // namespace

pid_t startChild(const std::function<void()>& body)
{
    // Output still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    return child;
}

ChildOutcome waitForChild(pid_t child)
{
    ChildOutcome outcome;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        // A signal may interrupt the wait, which is then repeated; other errors return the default
        // outcome.
        if (errno != EINTR)
            return outcome;
    }
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

ChildOutcome runInChild(const std::function<QString()>& body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = startChild([&] {
        ::close(pipeEnds[0]);
        int code = 0;
        QString report;
        try {
            report = body();
        } catch (const std::exception& failure) {
            report = QString::fromUtf8(failure.what());
            code = 2;
        }
        writeAllTo(pipeEnds[1], report.toUtf8());
        ::_exit(code);
    });
    ::close(pipeEnds[1]);
    // Read before waiting: a report larger than the pipe's buffer would block the child, and both
    // would wait forever.
    const QByteArray report = readAllFrom(pipeEnds[0]);
    ::close(pipeEnds[0]);
    ChildOutcome outcome = waitForChild(child);
    outcome.report = QString::fromUtf8(report);
    return outcome;
}

void limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ::_exit(3);
}

void becomeUser(uid_t uid, gid_t gid)
{
    // The user changes last, because giving up root also gives up the right to change groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        ::_exit(4);
}

bool runAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace kalvento::test

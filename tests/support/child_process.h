#pragma once

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Child processes for the tests of what a process may do to files: one that
// runs without privileges, one on whose file systems there are no unnamed
// files (the kernel refuses O_TMPFILE, as file systems without them do).

constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;

// An exit code no step of a test's child gives: the child could not become
// what it was asked to be.
constexpr int CHILD_NOT_MADE = 125;

inline bool RunningAsRoot()
{
    return geteuid() == 0;
}

// Root becomes nobody; anyone else has no privileges already.
inline bool DropPrivileges()
{
    return !RunningAsRoot() || (setgroups(0, nullptr) == 0 && setgid(NOGROUP) == 0 && setuid(NOBODY) == 0);
}

// Makes every O_TMPFILE open of this process fail with EOPNOTSUPP. False
// where the filter is not written for the processor.
inline bool RefuseUnnamedFiles()
{
#if defined(__x86_64__)
    constexpr unsigned TMPFILE_BIT = O_TMPFILE & ~O_DIRECTORY;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags' low word
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, TMPFILE_BIT, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

struct ChildKind {
    bool unprivileged = false;
    bool noUnnamedFiles = false;
};

// Makes the calling process, a fresh child, what kind asks for.
inline bool BecomeChild(const ChildKind& kind)
{
    return (!kind.noUnnamedFiles || RefuseUnnamedFiles()) && (!kind.unprivileged || DropPrivileges());
}

// Runs step() (an int from 0 to 124) in a child process of that kind and
// gives what it returned: CHILD_NOT_MADE when the child could not be made so,
// -1 when it ended otherwise.
template <typename Step>
int RunInChild(const ChildKind& kind, Step step)
{
    const pid_t child = fork();
    if (child == 0) {
        _exit(BecomeChild(kind) ? step() : CHILD_NOT_MADE);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

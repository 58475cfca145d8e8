/*
 * Gives the test process a mount namespace of its own and, inside it, a fresh tmpfs on /dev/shm.
 * Enter_Private_Mount_Namespace has to succeed before Mount_Private_Shm: it unshares the
 * namespace, maps a non-root caller to root of a new user namespace, then makes every mount
 * private. Both return an error text, empty on success.
 */
#include "common/private_mounts.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace lw::test {

namespace {

QString Errno_Text(int err)
{
    return QString::fromLocal8Bit(strerror(err));
}

bool Write_Proc(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

} // namespace

QString Enter_Private_Mount_Namespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // Root may unshare a mount namespace alone; any other user also needs a new user namespace, in
    // which mounting is allowed.
    const int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (::unshare(flags) != 0)
        return QStringLiteral("cannot make a mount namespace (unshare: %1)").arg(Errno_Text(errno));
    if (uid != 0) {
        Write_Proc("/proc/self/setgroups", "deny");
        // Each map is one id long and sends id 0 inside to the caller's id: for uid 1000 the line
        // is "0 1000 1".
        if (!Write_Proc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !Write_Proc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("cannot map the user into the new user namespace");
    }
    // Nothing mounted here may show outside this process.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("cannot make the mounts private (%1)").arg(Errno_Text(errno));
    return {};
}

QString Mount_Private_Shm()
{
    if (::mount("tmpfs", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777,size=1m") != 0)
        return QStringLiteral("cannot mount a private /dev/shm (%1)").arg(Errno_Text(errno));
    return {};
}

} // namespace lw::test

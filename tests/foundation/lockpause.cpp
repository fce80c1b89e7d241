// Preloaded into a terminal by tst_startup: its first flock() on a "*.lock" file waits at a gate,
// so that another start runs while this one has made its lock file and not yet locked it.
//   LOCKPAUSE_GATE=PATH   PATH.reached is made on arrival; the call goes on once PATH.open exists
//                         (or after 20 s, so a test that fails never leaves it waiting).
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {
bool isLockFile(int fd)
{
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 5 && std::strcmp(target + n - 5, ".lock") == 0;
}

void waitAtGate(const char *gate)
{
    const std::string reached = std::string(gate) + ".reached";
    const std::string open = std::string(gate) + ".open";
    const int fd = ::open(reached.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    const timespec tick{0, 10 * 1000 * 1000};
    for (int i = 0; i < 2000 && ::access(open.c_str(), F_OK) != 0; ++i) ::nanosleep(&tick, nullptr);
}
} // namespace

extern "C" int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    static std::atomic<bool> passed{false};
    const char *gate = std::getenv("LOCKPAUSE_GATE");
    if (gate && *gate && isLockFile(fd) && !passed.exchange(true)) waitAtGate(gate);
    return real(fd, operation);
}

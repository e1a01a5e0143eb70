// Descriptors are taken lowest first, so /dev/null opened while 0 to fd - 1
// are open lands on fd itself; dup2 places it if it does not.
#include "shell/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool wasClosed[3] = {false, false, false};

}  // namespace

bool openStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0) return false;
        if (opened != fd) {
            const bool placed = ::dup2(opened, fd) == fd;
            ::close(opened);
            if (!placed) return false;
        }
        wasClosed[fd] = true;
    }
    return true;
}

bool standardStreamWasClosed(int fd) { return fd >= 0 && fd <= 2 && wasClosed[fd]; }

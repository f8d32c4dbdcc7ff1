#pragma once
// Takes away, for its lifetime, root's right to read and write any file, so that a test run as
// root (as in CI) meets a file's permissions as any user does: the effective user and group
// become nobody's and are root's again afterwards. A process that is not root keeps its user:
// permissions hold for it already.

#include <cstdlib>

#include <sys/types.h>
#include <unistd.h>

namespace kestrin::testing {

class WithoutRootsRights {
public:
    WithoutRootsRights() {
        if (::geteuid() != 0) return;
        groupLowered_ = ::setegid(kNobody) == 0;
        userLowered_ = ::seteuid(kNobody) == 0;
    }
    ~WithoutRootsRights() {
        if (userLowered_ && ::seteuid(0) != 0) std::abort();
        if (groupLowered_ && ::setegid(0) != 0) std::abort();
    }
    WithoutRootsRights(const WithoutRootsRights&) = delete;
    WithoutRootsRights& operator=(const WithoutRootsRights&) = delete;

    // Whether a file's permissions now hold for this process.
    bool permissionsHold() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool groupLowered_ = false;
    bool userLowered_ = false;
};

}  // namespace kestrin::testing

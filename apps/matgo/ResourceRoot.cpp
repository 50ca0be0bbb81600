#include "ResourceRoot.h"

#include <filesystem>
#include <system_error>

std::string resourceRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The program's own file, links resolved: a link to it in /usr/local/bin still finds its tree.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = self.parent_path() / ".." / "share" / "matgo" / "res";
        if (fs::is_regular_file(installed / "manifest.txt", ec))
            return fs::weakly_canonical(installed, ec).string();
    }
    return MATGO_RES_DIR;
}

#include "DataFolderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "player/Log.h"
#include "player/Prefs.h"

namespace DataFolderCheck {

std::optional<std::string> problem(const std::string& dataDir) {
    std::string folder = dataDir;
    if (folder.empty()) {
        // Working out the default folder logs its own complaint; the one line below says it all.
        PlayerLog::setSink([](std::string_view) {});
        folder = Prefs::getDataPath();
        PlayerLog::setSink({});
    }
    if (folder.back() != '/') folder += '/';
    const std::string quoted = "the data folder '" + folder + "'";
    std::error_code ec;
    // Asked without the trailing '/', which would make a plain file look absent.
    const std::string bare = folder.substr(0, folder.size() - 1);
    if (!bare.empty() && std::filesystem::exists(bare, ec) && !std::filesystem::is_directory(bare, ec))
        return quoted + " is not a folder";
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create " + quoted + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return quoted + " is not a folder";
    // A real file is the only sure test: permissions, read-only mounts and a full disk all show here,
    // also for root.
    std::string probe = folder + ".matgo-sim-probe-XXXXXX";
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return "cannot save in " + quoted + ": " + std::strerror(errno);
    const bool written = ::write(fd, "x", 1) == 1;
    const int writeError = errno;
    ::close(fd);
    ::unlink(name.data());
    if (!written) return "cannot save in " + quoted + ": " + std::strerror(writeError);
    return std::nullopt;
}

}  // namespace DataFolderCheck

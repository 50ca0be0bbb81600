/*
 * Counts the open settlements and gathers their files in one list; the commit that brings the
 * count back to zero passes that list to SaveFile::commitAll.
 */
#include "player/Settlement.h"

#include <vector>

#include "player/SaveCommit.h"
#include "player/SaveFile.h"

namespace {

// The files saved inside the open settlements (main thread only, like every record).
int g_depth = 0;
std::vector<SaveCommit::File> g_staged;

}  // namespace

Settlement::Settlement() {
    ++g_depth;
}

Settlement::~Settlement() {
    if (!_done) commit();
}

bool Settlement::commit() {
    if (_done) return true;
    _done = true;
    if (--g_depth > 0) return true;
    std::vector<SaveCommit::File> files;
    // Emptied before the write, so a failed commit leaves nothing behind for the next settlement.
    files.swap(g_staged);
    return SaveFile::commitAll(files);
}

bool Settlement::stage(const std::string& path, std::string_view bytes) {
    if (g_depth == 0) return false;
    for (SaveCommit::File& f : g_staged) {
        if (f.path == path) {
            // A second save of a path replaces its bytes, so a path is listed once.
            f.bytes.assign(bytes);
            return true;
        }
    }
    g_staged.push_back({path, std::string(bytes)});
    return true;
}

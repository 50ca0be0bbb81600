// Reading a property list through the search paths, apart from the parser so that the parser
// builds on its own (its fuzz target has no files).
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace engine {

std::optional<PlistValue> loadPlist(FileUtils& files, const std::string& name) {
    auto text = files.readText(name);
    if (!text) return std::nullopt;
    auto v = parsePlist(*text);
    if (!v) logWarning("property list %s is not readable", name.c_str());
    return v;
}

}  // namespace engine

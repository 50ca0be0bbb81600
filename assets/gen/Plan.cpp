/*
 * Stores jobs in the order they are added without running them, and reads whole files into
 * strings.
 */
#include "Plan.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gen {

void Plan::add(std::string path, std::function<std::string()> make) {
    jobs_.push_back({std::move(path), std::move(make), false});
}

void Plan::addReview(std::string path, std::function<std::string()> make) {
    jobs_.push_back({std::move(path), std::move(make), true});
}

// Binary mode keeps the bytes unchanged; an empty file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace gen

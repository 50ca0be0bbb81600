// Copies of the pictures at other resolutions, beside each picture under a name of the game's rule
// ("a/b.png" -> "a/b@2x.png", "a/b@0.5x.png"): the same drawing made again on canvases of more or
// fewer pixels (see DrawingScale), so no picture's drawing code knows about them. The game draws
// the copy that best fits the size a picture is shown at in the window.
//
//   @2x     every picture of the game: a window larger than 480 x 800, and pictures shown enlarged
//           (the effect words, the hand cards) would otherwise be blown up from too few pixels.
//   @0.5x,  the card faces and backs, drawn 200 pixels wide and shown 65 units wide on the board and
//   @0.25x  42 in the capture piles: shrunk in one step they lose their thin lines, drawn small they
//           keep them.
//
// Left out: the opponents' portraits and their talking frames, in the story and at the table
// (thousands of files, shown at or under their size), and the program icons (one file per size
// already).
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Plan.h"

namespace gen {
namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail = suffix;
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<double> copyFactors(const std::string& path) {
    if (!startsWith(path, "images/") || !endsWith(path, ".png")) return {};
    for (const char* left : {"images/vs/character/", "images/vs/talk/", "images/icons/"})
        if (startsWith(path, left)) return {};
    // The opponents' faces at the table, with their blinking, talking and name frames: one set of
    // each of hundreds of opponents, small pictures shown at their size (the seat's own lights,
    // backs and turn tag get copies).
    const char* seat = "images/game/seat/";
    if (startsWith(path, seat) && path.size() > std::string(seat).size() &&
        std::isdigit(static_cast<unsigned char>(path[std::string(seat).size()])))
        return {};
    if (startsWith(path, "images/game/pae/l/")) return {0.25, 0.5, 2};
    return {2};
}

}  // namespace

std::string copyPath(const std::string& path, double factor) {
    const size_t dot = path.rfind('.');
    char tag[16];
    std::snprintf(tag, sizeof tag, "@%gx", factor);
    return path.substr(0, dot) + tag + path.substr(dot);
}

void addCopies(Plan& plan) {
    const std::vector<Job> originals = plan.jobs();
    for (const Job& job : originals) {
        if (job.review) continue;
        for (double factor : copyFactors(job.path))
            plan.add(copyPath(job.path, factor), [make = job.make, factor] {
                DrawingScale scale(factor);
                return make();
            });
    }
}

}  // namespace gen

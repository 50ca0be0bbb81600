// The interface pictures listed in tables/images.txt, one job per file.
#include <stdexcept>

#include "Plan.h"
#include "Tables.h"
#include "UiArt.h"

namespace gen {

void addTable(Plan& plan, const Settings&, const Tables& tables) {
    for (const Row& row : tables.rows("images.txt")) {
        if (row.size() < 3) throw std::runtime_error("images.txt: short row " + row[0]);
        size_t x = row[1].find('x');
        int w = std::stoi(row[1].substr(0, x)), h = std::stoi(row[1].substr(x + 1));
        std::vector<std::string> paths = expandBraces(row[0]);
        // A pattern in the text runs alongside the pattern in the path ("x{2,4}" with "push_{2,4}").
        std::vector<std::string> texts = expandBraces(row.size() > 3 ? row[3] : "");
        for (size_t i = 0; i < paths.size(); ++i) {
            UiPicture picture{row[2], w, h, texts.size() == paths.size() ? texts[i] : texts[0],
                              row.size() > 4 ? row[4] : ""};
            plan.add("images/" + paths[i], [picture] { return paintUiPng(picture); });
        }
    }
}

}  // namespace gen

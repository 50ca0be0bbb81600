#include "ReviewSheets.h"

#include "Canvas.h"
#include "Text.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace gen {

void writeReviewSheets(const std::string& res, const std::vector<std::string>& images, const std::string& dir) {
    // Group by the first two folder levels; long numbered series show their first dozen only.
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string& path : images) {
        std::string rel = path.substr(7);
        size_t a = rel.find('/'), b = a == std::string::npos ? a : rel.find('/', a + 1);
        std::string key = b == std::string::npos ? rel.substr(0, a == std::string::npos ? 0 : a) : rel.substr(0, b);
        if (key.empty()) key = "top";
        if (groups[key].size() < 48) groups[key].push_back(path);
    }
    std::filesystem::create_directories(dir);
    const int cell = 170, label = 26, cols = 6;
    for (const auto& [key, paths] : groups) {
        int rows = static_cast<int>((paths.size() + cols - 1) / cols);
        Canvas c(cols * cell, rows * (cell + label) + 10);
        cairo_t* cr = c.cr();
        for (int y = 0; y < c.height(); y += 16)
            for (int x = 0; x < c.width(); x += 16) {
                cairo_rectangle(cr, x, y, 16, 16);
                setColor(cr, Rgb::hex((x / 16 + y / 16) % 2 ? 0x6a6a6a : 0x808080));
                cairo_fill(cr);
            }
        for (size_t i = 0; i < paths.size(); ++i) {
            cairo_surface_t* img = cairo_image_surface_create_from_png((res + "/" + paths[i]).c_str());
            double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            double x0 = (i % cols) * cell, y0 = (i / cols) * (cell + label);
            if (w > 0 && h > 0) {
                double k = std::min(1.0, (cell - 10) / std::max(w, h));
                cairo_save(cr);
                cairo_translate(cr, x0 + (cell - w * k) / 2, y0 + 5 + (cell - 10 - h * k) / 2);
                cairo_scale(cr, k, k);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
            TextStyle s;
            s.family = "Roboto";
            s.bold = false;
            s.size = 11;
            std::string name = paths[i].substr(7);
            drawText(cr, name + " " + std::to_string(int(w)) + "x" + std::to_string(int(h)), fitText(name, s, cell - 4, label), x0 + cell / 2.0,
                     y0 + cell + label / 2.0 - 4);
        }
        std::string file = key;
        std::replace(file.begin(), file.end(), '/', '_');
        std::string bytes = c.png();
        FILE* f = std::fopen((dir + "/" + file + ".png").c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
}

}  // namespace gen

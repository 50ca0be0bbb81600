#pragma once
// TrueType fonts and their fallback chains.
//
// A label names one font ("Roboto-Medium.ttf"). Its chain is that font, found through the
// resource search paths or else in the system font folders, followed by the fallback fonts (a
// Nanum font for Hangul). Each character is drawn with the first font of the chain that has it,
// so "1만냥" mixes Roboto digits and Nanum syllables in one line.

#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FileUtils;

class FontCache {
  public:
    explicit FontCache(FileUtils& files);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Fonts tried after the named one, in order (file names or absolute paths).
    void setFallbackFonts(std::vector<std::string> names) { fallbacks_ = std::move(names); }
    // The chain for a font at a pixel size; `outline` > 0 gives the stroked versions. Empty when
    // no font at all can be opened.
    std::vector<TTF_Font*> chain(const std::string& fontName, int pixelSize, int outline = 0);
    // Where a font file was found: search paths first, then the system folders. Empty if nowhere.
    std::string locate(const std::string& fontName);

  private:
    TTF_Font* open(const std::string& path, int pixelSize, int outline);

    FileUtils& files_;
    std::vector<std::string> fallbacks_;
    std::map<std::string, std::string> located_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine

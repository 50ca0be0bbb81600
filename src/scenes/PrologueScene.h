#pragma once
// PrologueScene: the story in three picture pages (the girl's or the boy's), laid one over the
// other with the next button; after the third, the audition map. Shown when a start from the
// character selection finds the story of the next opponent due.
#include <memory>

#include "engine/Layer.h"

namespace engine {
class Scene;
}
class OOButton;

class PrologueScene : public engine::Layer {
  public:
    static constexpr int kPages = 3;

    static std::unique_ptr<engine::Scene> scene();
    PrologueScene();

    // The next page, or after the last one a fade to the audition map (once).
    void nextPage();
    // Back towards the main menu: the character selection.
    void keyBackClicked() override;

    int page() const { return _page; }
    bool leaving() const { return _leaving; }
    OOButton* nextButton() const { return _next; }
    // "sel_charac/page_g0.png" for the girl's page 0, "page_b..." for the boy's.
    static std::string pageImage(int page);

  private:
    void showPage(int page);

    int _page = 0;
    bool _leaving = false;
    OOButton* _next = nullptr;
};

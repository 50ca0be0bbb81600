#pragma once
// The list of files to make. Every drawing, sound and text module adds its files here as jobs; the
// runner then makes them on worker threads. A job's bytes depend only on its inputs, never on the
// order in which jobs run, so the output is the same on every run and with any number of threads.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gen {

struct Tables;

struct Job {
    std::string path;                   // relative to res/, e.g. "images/game/pae/l/0.png"
    std::function<std::string()> make;  // the file's bytes
    bool review = false;                // a picture for people (contact sheet, gallery), not for the game
};

struct Settings {
    std::string tables;                           // folder of the text tables
    std::string espeak;                           // the espeak-ng program
    std::vector<std::string> fonts;               // font files copied into fonts/
    std::map<std::string, std::string> licences;  // font family -> its licence file
};

class Plan {
  public:
    void add(std::string path, std::function<std::string()> make);
    void addReview(std::string path, std::function<std::string()> make);
    const std::vector<Job>& jobs() const { return jobs_; }

  private:
    std::vector<Job> jobs_;
};

// The modules. Each one adds the files it owns.
void addCards(Plan& plan);
void addTable(Plan& plan, const Settings& settings, const Tables& tables);
void addDigits(Plan& plan);
void addEffects(Plan& plan);
void addPortraits(Plan& plan, const Tables& tables);
void addSpeech(Plan& plan, const Tables& tables);
void addTexts(Plan& plan, const Tables& tables);
void addFonts(Plan& plan, const Settings& settings);
void addSounds(Plan& plan);
void addVoices(Plan& plan, const Settings& settings, const Tables& tables);
void addPages(Plan& plan, const Tables& tables);
void addReviews(Plan& plan);
// The program icon, images/icons/NxN/matgo.png in the usual desktop sizes.
void addIcons(Plan& plan);
// Last: the copies of the pictures added so far at other resolutions (Copies.cpp).
void addCopies(Plan& plan);
// The name of a picture's copy at `factor` pixels per pixel: "a/b.png", 2 -> "a/b@2x.png".
std::string copyPath(const std::string& path, double factor);

std::string readFile(const std::string& path);

}  // namespace gen

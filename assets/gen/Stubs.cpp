/*
 * Gives the plan-filling functions empty bodies, so calling them adds nothing.
 */
#include "Plan.h"
namespace gen {
void addEffects(Plan&) {}
void addPortraits(Plan&, const Tables&) {}
void addSpeech(Plan&, const Tables&) {}
void addSounds(Plan&) {}
void addVoices(Plan&, const Settings&, const Tables&) {}
}

#include "player/Records.h"

#include "player/Prefs.h"

namespace Records {

// Ten, ten and sixteen bytes, none of them zero.
ScrambleKeys::ScrambleKeys()
    : player(Prefs::keySetting("MATGO_PLAYER_KEY", "h2Ma7go#Pq")),
      opponent(Prefs::keySetting("MATGO_OPP_KEY", "Hw4tu0pp!z")),
      setting(Prefs::keySetting("MATGO_SETTING_KEY", "gS3tt1ng$Mg0!k7Q")) {}

State state;

}  // namespace Records

#pragma once

// The match effects, which double as the event codes a turn reports: the throw and flip checks return
// some of them, the match flow names the others when it wants the screen to play an effect.
enum H2Effect {
    H2E_JJOK = 0,
    H2E_BBUK = 1,
    H2E_DDADAK = 2,
    H2E_EAT_JABBUK = 3,
    H2E_EAT_BBUK = 4,
    H2E_CHOOSE = 5,
    H2E_QUIET6 = 6,
    H2E_BOMB = 7,
    H2E_SHAKE = 8,
    H2E_SSUL = 9,
    H2E_KWANG3 = 10,
    H2E_KWANG4 = 11,
    H2E_KWANG5 = 12,
    H2E_GODORI = 13,
    H2E_CHONGDAN = 14,
    H2E_HONGDAN = 15,
    H2E_CHODAN = 16,
    H2E_ALERT_GODORI = 17,
    H2E_ALERT_CHONGDAN = 18,
    H2E_ALERT_HONGDAN = 19,
    H2E_ALERT_CHODAN = 20,
    H2E_NAGARI = 21,
    H2E_CHONGTONG = 22,
    H2E_GO = 23,
    H2E_STOP = 24,
    H2E_MISSION = 25,
    H2E_NONE = 26,
};

#pragma once
// The game's sound effects, each a short one-shot.
#include "Track.h"

namespace audio::effects {

Track antiHurdle();     // shield: a bright metallic shimmer
Track buttonEnter();    // menu buttons pop in
Track buttonOk();       // button click
Track changeScene();    // screen change swoosh
Track die();            // a man knocked out: falling tone and a puff
Track fullPower();      // full gauge: a short power-up sparkle
Track go();             // "go!" sting
Track heartBeat();      // lub-dub
Track hit();            // a tissue ball hits a man: soft thump
Track hurdleFire();     // fire burns a ball: crackle
Track hurdleHit();      // thorns and stones hurt: a sharp smack
Track hurdleStun();     // stunned: boing and twittering
Track hurdleTumble();   // slips: slide down and a bump
Track lose01();         // loss jingle (played with lose02)
Track lose02();         // its low answer
Track popupEnter();     // a popup or panel comes in
Track powerGage();      // the gauge charging: a rising tone
Track ready();          // "ready": a roll that builds up
Track regenBallGain();  // balls arrive at the counter: coin chime
Track regenBallGen();   // a pick-up appears: twinkle
Track regenBallHit();   // a pick-up is collected: pop
Track resultMedal();    // medals awarded: ka-ching
Track resultStar();     // stars: sparkling bells
Track throwBall();      // throw: whoosh
Track win01();          // win fanfare (played with win02)
Track win02();          // applause

}  // namespace audio::effects

#pragma once
// How well a person plays: the named levels of the human-like player, their parameters all here.
#include <string>
#include <vector>

struct HumanSkill {
    std::string name;
    int sightMs = 250;         // the field is seen this late
    float dragSpeed = 600.0f;  // points a second a man is dragged at, at most
    int pauseMs = 330;         // from letting go to the next touch
    float holdError = 0.12f;   // spread (one standard deviation) of a hold, as a share of the hold meant
    float aimError = 20.0f;    // spread, in points, of where he thinks the enemy's middle is
    bool leads = true;         // allows for where a walking enemy will be when the ball arrives
    std::vector<int> powers;   // the holds he has learned, as the powers they give
    int dodgeMs = 700;         // a ball seen coming is watched this far ahead
    float dodgeShare = 1.0f;   // share of the balls coming at a man he notices
    int fewBalls = 10;         // with fewer he fetches pick-ups farther away
    int patienceMs = 1500;     // with no clear line this long he throws over obstacles; -1: never

    // The named levels, practised first.
    static const std::vector<HumanSkill>& levels();
    // The level of that name; null if there is none.
    static const HumanSkill* find(const std::string& name);
};

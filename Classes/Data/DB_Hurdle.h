#pragma once
// An obstacle of the catalogue: picture, reaction and its two boxes (offsets from its
// bottom-left corner; a zero size means it never touches men, or balls).
#include "engine/Ref.h"

#include "Data/TableKeys.h"

// What an obstacle does to a dragged man (and to a ball), as its table writes it. A value past
// Fire has no name but a meaning: it stops balls and nothing else.
enum class HurdleReaction : int {
    Tumble = 0,   // knocks the man over
    Stun = 1,     // stuns him
    Hurt = 2,     // one hit point
    Bounce = 3,   // sends the player's balls back
    HurtTwo = 4,  // two hit points, and stops balls
    Fire = 5,     // burns a ball of the stock
};

// The number the table, and the state dump, write for a reaction.
constexpr int tableCode(HurdleReaction reaction) { return static_cast<int>(reaction); }

class DB_Hurdle : public engine::Ref {
public:
    int UID = 0;
    char NAME[50] = {};
    char DESC[100] = {};
    HurdleReaction REACTION = HurdleReaction::Tumble;
    int LOCATION_NO = 0;
    int STAGE_NO = 0;
    char PNG[50] = {};
    // Men and balls have separate boxes, so an obstacle can stop one and let the other pass.
    float MAN_CX = 0.0f;
    float MAN_CY = 0.0f;
    float MAN_CW = 0.0f;
    float MAN_CH = 0.0f;
    float BALL_CX = 0.0f;
    float BALL_CY = 0.0f;
    float BALL_CW = 0.0f;
    float BALL_CH = 0.0f;
};

constexpr auto tableKeys(const DB_Hurdle*) {
    return std::make_tuple(intKey("UID", &DB_Hurdle::UID),
                           textKey("NAME", &DB_Hurdle::NAME),
                           textKey("DESC", &DB_Hurdle::DESC),
                           enumKey("REACTION", &DB_Hurdle::REACTION),
                           intKey("LOCATION_NO", &DB_Hurdle::LOCATION_NO),
                           intKey("STAGE_NO", &DB_Hurdle::STAGE_NO),
                           textKey("PNG", &DB_Hurdle::PNG),
                           floatKey("MAN_CX", &DB_Hurdle::MAN_CX),
                           floatKey("MAN_CY", &DB_Hurdle::MAN_CY),
                           floatKey("MAN_CW", &DB_Hurdle::MAN_CW),
                           floatKey("MAN_CH", &DB_Hurdle::MAN_CH),
                           floatKey("BALL_CX", &DB_Hurdle::BALL_CX),
                           floatKey("BALL_CY", &DB_Hurdle::BALL_CY),
                           floatKey("BALL_CW", &DB_Hurdle::BALL_CW),
                           floatKey("BALL_CH", &DB_Hurdle::BALL_CH));
}

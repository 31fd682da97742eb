/*
 * Describes one catalogue row as fixed-size text, ints and floats, and maps each column name to
 * its member through tableKeys. The members start at zero or as empty text.
 */
#pragma once
// An obstacle of the catalogue: picture, reaction and its two boxes (offsets from its
// bottom-left corner; a zero size means it never touches men, or balls).
#include "engine/Ref.h"

#include "Data/TableKeys.h"

class DB_Hurdle : public engine::Ref {
public:
    int UID = 0;
    // The text lies inside the record, so 50 bytes leave room for 49 characters and the
    // terminating zero; DESC has room for 99.
    char NAME[50] = {};
    char DESC[100] = {};
    int REACTION = 0;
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

// The key helper follows the member's type: text, int or float.
constexpr auto tableKeys(const DB_Hurdle*) {
    return std::make_tuple(intKey("UID", &DB_Hurdle::UID),
                           textKey("NAME", &DB_Hurdle::NAME),
                           textKey("DESC", &DB_Hurdle::DESC),
                           intKey("REACTION", &DB_Hurdle::REACTION),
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

/*
 * Makes players by name and tells which men they may deal with. create, exists and names draw on
 * the same two sources, the built-in name and the HumanSkill levels, so they agree on what is
 * valid. inPlay and readyToTake add a test of size to the field's own rules.
 */
#include "Battle/Player.h"

#include "Battle/AutoPlayer.h"
#include "Battle/DeliveryMan.h"
#include "Battle/HumanPlayer.h"
#include "Battle/HumanSkill.h"
#include "Battle/ObjLayer.h"

std::unique_ptr<Player> Player::create(const std::string& name, unsigned seed) {
    if (name == kBuiltIn) return std::make_unique<AutoPlayer>();
    if (const HumanSkill* skill = HumanSkill::find(name)) return std::make_unique<HumanPlayer>(*skill, seed);
    return nullptr;
}

bool Player::exists(const std::string& name) { return name == kBuiltIn || HumanSkill::find(name) != nullptr; }

std::vector<std::string> Player::names() {
    std::vector<std::string> all{kBuiltIn};
    for (const HumanSkill& skill : HumanSkill::levels()) all.push_back(skill.name);
    return all;
}

// canBeHit looks at the state alone; the scale test leaves out a man with no visible size.
bool Player::inPlay(const DeliveryMan& man) { return ObjLayer::canBeHit(man) && man.getScale() > 0.0f; }

bool Player::readyToTake(const DeliveryMan& man) { return ObjLayer::canBeTaken(man) && man.getScale() > 0.95f; }

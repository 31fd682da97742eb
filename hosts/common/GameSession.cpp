/*
 * Ties tb_native_init and tb_shutdown to one object's lifetime.
 */
#include "GameSession.h"

#include "TissueBallApi.h"

namespace host {

GameSession::GameSession(int width, int height) { tb_native_init(width, height); }

GameSession::~GameSession() { tb_shutdown(); }

}  // namespace host
